#include "platform/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tv {

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(10);

// Ends every process of the group and collects the child.
void KillGroup(pid_t pid)
{
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ChildRun RunInOwnProcessGroup(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                              int timeoutMs, const std::function<bool()>& cancelled)
{
    ChildRun run;
    // The child reports a failed exec through this pipe; it closes on a successful exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        run.detail = std::strerror(errno);
        return run;
    }
    const std::string path = program.string();
    const std::string directory = workingDirectory.string();
    const pid_t pid = ::fork();
    if (pid < 0) {
        run.detail = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return run;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        int error = 0;
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::chdir(directory.c_str()) != 0)
            error = errno;
        if (!error) {
            char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
            ::execv(path.c_str(), argv);
            error = errno;
        }
        [[maybe_unused]] ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    // Also from this side, so a kill cannot miss a child that has not yet run setpgid.
    ::setpgid(pid, pid);
    ::close(report[1]);
    int execError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.result = ChildRun::Result::FailedToStart;
        run.detail = std::strerror(execError);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // Whatever the program left running in its group goes with it.
            ::kill(-pid, SIGKILL);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                run.result = ChildRun::Result::Finished;
            } else if (WIFEXITED(status)) {
                run.result = ChildRun::Result::Failed;
                run.detail = "exit status " + std::to_string(WEXITSTATUS(status));
            } else {
                run.result = ChildRun::Result::Failed;
                run.detail = std::string("ended by signal ") + ::strsignal(WTERMSIG(status));
            }
            return run;
        }
        if (done < 0 && errno != EINTR) {
            run.result = ChildRun::Result::Failed;
            run.detail = std::strerror(errno);
            return run;
        }
        if (cancelled && cancelled()) {
            KillGroup(pid);
            run.result = ChildRun::Result::Cancelled;
            run.detail = "cancelled";
            return run;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            KillGroup(pid);
            run.result = ChildRun::Result::TimedOut;
            run.detail = "still running after " + std::to_string(timeoutMs) + " ms";
            return run;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace tv
