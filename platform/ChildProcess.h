#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tv {

// How one run of a child program went.
struct ChildRun {
    enum class Result { Finished, FailedToStart, Failed, TimedOut, Cancelled };
    Result result = Result::FailedToStart;
    std::string detail; // the system's reason, the exit status or the signal

    bool Succeeded() const { return result == Result::Finished; }
};

// Starts `program` with no arguments in `workingDirectory`, its standard input from the null
// device and its output channels shared with ours, in a process group of its own. Waits until it
// ends, `timeoutMs` pass or `cancelled` answers true; a timeout or a cancellation kills the whole
// group, so nothing the program started keeps running. An exit status other than 0 or a signal
// counts as Failed.
ChildRun RunInOwnProcessGroup(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                              int timeoutMs, const std::function<bool()>& cancelled = {});

} // namespace tv
