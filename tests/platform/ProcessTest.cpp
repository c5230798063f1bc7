// Running an update package so that nothing it started outlives the run, and the private folders
// that name the process that made them.
#include "platform/ChildProcess.h"
#include "platform/OwnedFolder.h"
#include "tests/support/InheritedPipe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tv {
namespace {

namespace fs = std::filesystem;

class ProcessFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "process-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

TEST_F(ProcessFolder, NothingThePackageStartedOutlivesTheRun)
{
    // Each package leaves a process behind that has left the package's process group in its own
    // way (a package waits until it has), then ends or waits.
    struct Case {
        const char* name;
        const char* script;
        bool cancel; // stopped by a cancel once it says it is ready, else it ends with 0
    };
    const Case cases[] = {
        {"a new session",
         "setsid sh -c 'touch detached; exec sleep 1000' &\n"
         "while [ ! -e detached ]; do sleep 0.01; done\n",
         false},
        {"a double fork", "sh -c 'sleep 1000 &'\n", false},
        {"a new process group",
         "python3 -c 'import os; os.setpgid(0, 0); open(\"detached\", \"w\"); os.execvp(\"sleep\", [\"sleep\", "
         "\"1000\"])' &\n"
         "while [ ! -e detached ]; do sleep 0.01; done\n",
         false},
        {"a new session of a package that is cancelled",
         "setsid sh -c 'touch detached; exec sleep 1000' &\n"
         "while [ ! -e detached ]; do sleep 0.01; done\n"
         "touch ready\nwait\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path work = folder / "work";
        fs::remove_all(work);
        fs::create_directory(work);
        const fs::path program = folder / "package";
        std::ofstream(program) << "#!/bin/sh\n" << c.script;
        fs::permissions(program, fs::perms::owner_all);
        test::CInheritedPipe pipe;
        const ChildRun run =
            RunInOwnProcessGroup(program, work, 300000, [&] { return c.cancel && fs::exists(work / "ready"); });
        EXPECT_EQ(run.result, c.cancel ? ChildRun::Result::Cancelled : ChildRun::Result::Finished) << run.detail;
        EXPECT_FALSE(pipe.HeldElsewhere());
    }
}

TEST_F(ProcessFolder, FoldersOfEndedRunsAreRemovedOthersKept)
{
    // A process that has ended: it waits for the pipe to close, and is collected.
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(hold[1]);
        char byte;
        [[maybe_unused]] ssize_t got = ::read(hold[0], &byte, 1);
        ::_exit(0);
    }
    ::close(hold[0]);
    const std::optional<ProcessIdentity> ended = IdentifyProcess(child);
    ::close(hold[1]);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(ended);
    ASSERT_FALSE(IdentifyProcess(child));

    std::string problem;
    const ProcessIdentity self = ThisProcess();
    const fs::path ours = MakeOwnedFolder(folder, "tallyvest-update", problem);
    const fs::path endedRun = MakeOwnedFolder(folder, "tallyvest-update", problem, *ended);
    // This process's number with another start time: a process that ended, whose number came back.
    const fs::path reused = MakeOwnedFolder(folder, "tallyvest-update", problem, {self.pid, self.startTime + 1});
    const fs::path otherPrefix = MakeOwnedFolder(folder, "tallyvest-package", problem, *ended);
    const fs::path unnamed = folder / "tallyvest-update-abc";
    const fs::path link = folder / ("tallyvest-update-" + std::to_string(ended->pid) + "-" +
                                    std::to_string(ended->startTime) + "-linked");
    fs::create_directory(unnamed);
    fs::create_directory_symlink(ours, link);
    std::ofstream(endedRun / "tvxcrv.exe") << "left behind";

    RemoveAbandonedFolders(folder, "tallyvest-update");

    const struct {
        fs::path path;
        bool kept;
    } expected[] = {{ours, true},        {endedRun, false}, {reused, false},
                    {otherPrefix, true}, {unnamed, true},   {link, true}};
    for (const auto& e : expected)
        EXPECT_EQ(fs::exists(fs::symlink_status(e.path)), e.kept) << e.path;
}

} // namespace
} // namespace tv
