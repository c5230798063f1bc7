#include "platform/ChildProcess.h"

#include "platform/Termination.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The program runs under a keeper: a process of our own, forked for this run alone, that makes
// itself the reaper of every orphan below it. However the program's processes detach (a new
// session, a double fork, a new process group), they stay descendants of the keeper, and when the
// program has ended, or is to be stopped, the keeper kills every process below it and collects
// each one before it ends itself. The keeper has no other children, so nothing of ours is touched,
// and it never changes how this process collects its own children. The keeper also ends the run
// when the thread that started it goes away (the program killed outright).
//
// Between fork and exec (the keeper never execs) only calls that are safe after a fork in a
// process with threads are made: system calls, no allocation.

namespace tv {

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(10);

// What the keeper reports when it ends.
struct KeeperReport {
    enum Kind : int { Ended, Stopped, NoStart } kind = NoStart;
    int status = 0; // the program's wait status (Ended) or the errno of its start (NoStart)
};

void WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

// Kills every child of the calling process (the keeper), as /proc lists them. Reads with system
// calls only.
void KillChildren(pid_t self)
{
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return;
    alignas(8) char entries[4096];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, proc, entries, sizeof entries);
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
            at += entry->d_reclen;
            pid_t pid = 0;
            const char* name = entry->d_name;
            if (*name == '\0')
                continue;
            for (; *name >= '0' && *name <= '9'; ++name)
                pid = pid * 10 + (*name - '0');
            if (*name != '\0' || pid <= 0 || pid == self)
                continue;
            char path[64] = "/proc/";
            size_t length = 6;
            for (size_t i = 0; entry->d_name[i] != '\0' && length < 40; ++i)
                path[length++] = entry->d_name[i];
            std::memcpy(path + length, "/stat", 6);
            const int file = ::open(path, O_RDONLY | O_CLOEXEC);
            if (file < 0)
                continue;
            char stat[512];
            const ssize_t read = ::read(file, stat, sizeof stat - 1);
            ::close(file);
            if (read <= 0)
                continue;
            // "pid (name) state ppid ...": the name may hold anything, so the fields are found
            // after its last ')'.
            ssize_t close = read - 1;
            while (close > 0 && stat[close] != ')')
                --close;
            ssize_t field = close + 2; // the state
            while (field < read && stat[field] != ' ')
                ++field;
            pid_t parent = 0;
            for (++field; field < read && stat[field] >= '0' && stat[field] <= '9'; ++field)
                parent = parent * 10 + (stat[field] - '0');
            if (parent == self)
                ::kill(pid, SIGKILL);
        }
    }
    ::close(proc);
}

// The keeper's life: start the program, wait for it to end or for the order to stop, then kill
// and collect everything below, report and end. Never returns.
[[noreturn]] void Keep(pid_t caller, const char* path, const char* directory, int report, int result,
                       const sigset_t& held)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &standard, nullptr);
    ::setpgid(0, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    KeeperReport outcome;
    if (::getppid() != caller) { // the caller went before the signal was arranged
        outcome.kind = KeeperReport::Stopped;
        WriteAll(result, &outcome, sizeof outcome);
        ::_exit(0);
    }

    const pid_t program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        int error = 0;
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::chdir(directory) != 0)
            error = errno;
        if (!error) {
            char* const argv[] = {const_cast<char*>(path), nullptr};
            ::execv(path, argv);
            error = errno;
        }
        WriteAll(report, &error, sizeof error);
        ::_exit(127);
    }
    if (program < 0) {
        const int error = errno;
        WriteAll(report, &error, sizeof error);
        outcome.kind = KeeperReport::NoStart;
        outcome.status = error;
        WriteAll(result, &outcome, sizeof outcome);
        ::_exit(0);
    }
    ::setpgid(program, program);
    ::close(report);

    bool programEnded = false;
    bool stopped = false;
    while (!programEnded && !stopped) {
        siginfo_t info{};
        if (::sigwaitinfo(&held, &info) < 0)
            continue;
        if (info.si_signo != SIGCHLD) {
            stopped = true;
            break;
        }
        // Orphans that ended on their own are collected here too.
        int status = 0;
        pid_t done;
        while ((done = ::waitpid(-1, &status, WNOHANG)) > 0) {
            if (done == program) {
                programEnded = true;
                outcome.kind = KeeperReport::Ended;
                outcome.status = status;
            }
        }
    }
    if (stopped)
        outcome.kind = KeeperReport::Stopped;

    // Whatever is left below goes: each round kills every child; the children of a killed
    // process become ours before its end is reported, so the next round sees them.
    const pid_t self = ::getpid();
    if (!programEnded) // its number is still held, so its group is still its own
        ::kill(-program, SIGKILL);
    for (;;) {
        KillChildren(self);
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            break; // ECHILD: nothing is left
        }
        if (done == program && !programEnded && !stopped) {
            programEnded = true;
            outcome.kind = KeeperReport::Ended;
            outcome.status = status;
        }
    }
    WriteAll(result, &outcome, sizeof outcome);
    ::_exit(0);
}

void Collect(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ChildRun RunInOwnProcessGroup(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                              int timeoutMs, const std::function<bool()>& cancelled)
{
    // A request to end the program stops the run like a cancel, and is carried out afterwards.
    const CDeferredTermination termination;
    ChildRun run;
    // The program reports a failed exec through `report`, which closes on a successful exec; the
    // keeper reports how the run ended through `result`.
    int report[2];
    int result[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        run.detail = std::strerror(errno);
        return run;
    }
    if (::pipe2(result, O_CLOEXEC) != 0) {
        run.detail = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return run;
    }
    const std::string path = program.string();
    const std::string directory = workingDirectory.string();
    // The keeper waits for these; they are held from before the fork so none is lost.
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT})
        sigaddset(&held, signal);
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    const pid_t caller = ::getpid();
    const pid_t keeper = ::fork();
    if (keeper == 0) {
        ::close(report[0]);
        ::close(result[0]);
        Keep(caller, path.c_str(), directory.c_str(), report[1], result[1], held);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(report[1]);
    ::close(result[1]);
    if (keeper < 0) {
        run.detail = std::strerror(forkError);
        ::close(report[0]);
        ::close(result[0]);
        return run;
    }

    int execError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    ChildRun::Result stoppedAs = ChildRun::Result::Failed;
    if (got != static_cast<ssize_t>(sizeof execError)) {
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(keeper, &status, WNOHANG);
            if (done == keeper || (done < 0 && errno != EINTR))
                break;
            if (CDeferredTermination::Requested() || (cancelled && cancelled())) {
                stoppedAs = ChildRun::Result::Cancelled;
                run.detail = CDeferredTermination::Requested() ? "the program was asked to end" : "cancelled";
            } else if (std::chrono::steady_clock::now() >= deadline) {
                stoppedAs = ChildRun::Result::TimedOut;
                run.detail = "still running after " + std::to_string(timeoutMs) + " ms";
            } else {
                std::this_thread::sleep_for(PollInterval);
                continue;
            }
            ::kill(keeper, SIGTERM);
            Collect(keeper);
            break;
        }
    } else {
        Collect(keeper);
    }

    KeeperReport outcome;
    ssize_t reported;
    while ((reported = ::read(result[0], &outcome, sizeof outcome)) < 0 && errno == EINTR) {
    }
    ::close(result[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        run.result = ChildRun::Result::FailedToStart;
        run.detail = std::strerror(execError);
        return run;
    }
    if (reported != static_cast<ssize_t>(sizeof outcome)) {
        run.result = ChildRun::Result::Failed;
        run.detail = "the process that watched it ended unexpectedly";
        return run;
    }
    switch (outcome.kind) {
    case KeeperReport::Stopped:
        run.result = stoppedAs;
        if (run.detail.empty())
            run.detail = "stopped";
        break;
    case KeeperReport::NoStart:
        run.result = ChildRun::Result::FailedToStart;
        run.detail = std::strerror(outcome.status);
        break;
    case KeeperReport::Ended:
        if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) {
            run.result = ChildRun::Result::Finished;
        } else if (WIFEXITED(outcome.status)) {
            run.result = ChildRun::Result::Failed;
            run.detail = "exit status " + std::to_string(WEXITSTATUS(outcome.status));
        } else {
            run.result = ChildRun::Result::Failed;
            run.detail = std::string("ended by signal ") + ::strsignal(WTERMSIG(outcome.status));
        }
        break;
    }
    return run;
}

} // namespace tv
