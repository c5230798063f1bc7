#pragma once

#include <QString>

namespace tv::update {

// How one run of the update package went.
struct PackageRun {
    enum class Result { Finished, FailedToStart, Failed, TimedOut };
    Result result = Result::FailedToStart;
    QString detail; // for the log: the system's reason or the exit status

    bool Succeeded() const { return result == Result::Finished; }
};

// Starts the package as a program of its own (never through a shell), with no arguments, in
// `workingDirectory`, and waits until it has ended or `timeoutMs` have passed (then it is
// stopped). A package that exits with a status other than 0, or is killed, counts as Failed.
// Events of the calling thread are processed while it waits. The package runs with the user's
// rights (there is no elevation to ask for here): a program directory the user may not write
// makes it fail, which the caller reports.
PackageRun RunPackage(const QString& path, const QString& workingDirectory, int timeoutMs);

} // namespace tv::update
