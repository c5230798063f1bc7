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
// ends, `timeoutMs` pass, `cancelled` answers true or the program is asked to end (SIGTERM, SIGHUP,
// SIGINT; see CDeferredTermination, which carries that out after the caller's clean-up). Before
// this returns, every process the program started, however it detached (a new session, a double
// fork, a new process group), has been killed and collected, also when the program finished. An
// exit status other than 0 or a signal counts as Failed; a request to end counts as Cancelled.
ChildRun RunInOwnProcessGroup(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                              int timeoutMs, const std::function<bool()>& cancelled = {});

} // namespace tv
