/*
 * Tests the platform layer: where the data folder is found, the program and executable paths,
 * atomic file replacement, creating and opening files, mapping system error codes to file causes,
 * the temporary and per-user state folders, and the UAC queries. The PlatformFolder fixture gives
 * each test its own empty folder, named after the test, and deletes it afterwards, so tests that
 * share the fixture never see each other's files. The Unix-only tests change environment variables
 * and put them back. The Windows test writes registry values and then removes or restores them.
 */
#include "platform/FileSystem.h"
#include "platform/ProgramDirectory.h"
#include "platform/StateDirectory.h"
#include "platform/Uac.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace tv {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so line endings come back exactly as written. If the file
// cannot be opened, the iterator range is empty and the result is an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens in binary mode, which truncates any existing contents, so the file ends up holding exactly
// `text`.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh folder under the temporary folder, removed afterwards.
class PlatformFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so every test that uses this fixture gets a
        // different folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = TemporaryDirectory() / (std::string("tallyvest-platform-") + info->name());
        // Removing first clears anything left by an earlier run that stopped before TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

using DataDirectoryTest = PlatformFolder;

// Installed, the data sit in <prefix>/share/tallyvest; in a build tree they sit beside the program.
TEST_F(DataDirectoryTest, InstalledLayoutAndBuildTree)
{
    // Four layouts. Only a bin folder whose sibling share folder contains tallyvest counts as
    // installed. The other three cases expect the executable's own folder back.
    fs::create_directories(folder / "installed" / "bin");
    fs::create_directories(folder / "installed" / "share" / "tallyvest");
    fs::create_directories(folder / "build" / "bin");
    fs::create_directories(folder / "tools" / "share" / "tallyvest");
    fs::create_directories(folder / "tools" / "programs");
    fs::create_directories(folder / "other" / "bin");
    fs::create_directories(folder / "other" / "share");
    struct Case {
        const char* name;
        fs::path executableFolder;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed", folder / "installed" / "bin", folder / "installed" / "share" / "tallyvest"},
        {"build tree", folder / "build" / "bin", folder / "build" / "bin"},
        {"not a bin folder", folder / "tools" / "programs", folder / "tools" / "programs"},
        {"share without tallyvest", folder / "other" / "bin", folder / "other" / "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataDirectoryFor(c.executableFolder), c.expected);
    }
}

TEST_F(DataDirectoryTest, ChosenFolderWinsUntilCleared)
{
    // Records the default before overriding it, so the test can check that clearing with an empty
    // path restores exactly that default.
    const fs::path standard = ProgramDirectory();
    SetProgramDirectory(folder);
    EXPECT_EQ(ProgramDirectory(), folder);
    SetProgramDirectory({});
    EXPECT_EQ(ProgramDirectory(), standard);
}

TEST(ExecutablePathTest, NamesThisProgram)
{
    // The stem check ties this test to the test binary being named platform_tests.
    const fs::path exe = ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(fs::is_regular_file(exe));
    EXPECT_EQ(exe.stem(), "platform_tests");
    // Without an installed data folder beside it, the program's folder is the data folder.
    EXPECT_EQ(ProgramDirectory(), exe.parent_path());
}

using AtomicReplaceTest = PlatformFolder;

TEST_F(AtomicReplaceTest, ReplacesAnExistingFileAndCreatesAMissingOne)
{
    const fs::path target = folder / "inventory.tvx";
    WriteText(target, "old");
    WriteText(folder / "new.tmp", "new contents");
    // ReplaceFileAtomically reports its outcome both as the return value and through this
    // error_code, which it clears on success.
    std::error_code error;
    ASSERT_TRUE(ReplaceFileAtomically(folder / "new.tmp", target, error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadText(target), "new contents");
    // The source is moved into place rather than copied, so it is gone afterwards.
    EXPECT_FALSE(fs::exists(folder / "new.tmp"));

    WriteText(folder / "second.tmp", "second");
    // The target does not exist yet, so replacing also covers creating a file.
    ASSERT_TRUE(ReplaceFileAtomically(folder / "second.tmp", folder / "fresh.tvx", error)) << error.message();
    EXPECT_EQ(ReadText(folder / "fresh.tvx"), "second");
}

TEST_F(AtomicReplaceTest, FailuresLeaveTheTargetAndNameTheirCause)
{
    const fs::path target = folder / "inventory.tvx";
    WriteText(target, "old");
    std::error_code error;
    // A missing source makes the call fail with a set error whose cause is FileNotFound, and the
    // existing target keeps its old contents.
    EXPECT_FALSE(ReplaceFileAtomically(folder / "missing.tmp", target, error));
    EXPECT_TRUE(error);
    EXPECT_EQ(FileCauseFromSystemError(error), FileCause::FileNotFound);
    EXPECT_EQ(ReadText(target), "old");

    WriteText(folder / "new.tmp", "new");
    // The target's folder does not exist. Either FileNotFound or BadPath is accepted, because
    // systems report this failure differently.
    EXPECT_FALSE(ReplaceFileAtomically(folder / "new.tmp", folder / "no such folder" / "inventory.tvx", error));
    const FileCause cause = FileCauseFromSystemError(error);
    EXPECT_TRUE(cause == FileCause::FileNotFound || cause == FileCause::BadPath) << static_cast<int>(cause);
    // On failure the source is left where it was, with its contents intact.
    EXPECT_EQ(ReadText(folder / "new.tmp"), "new");
}

using FileOpenTest = PlatformFolder;

TEST_F(FileOpenTest, NewFileRefusesATakenNameAndAnyNameWorks)
{
    // The u8 literal gives a name with non-ASCII letters, which checks that paths are converted
    // correctly for the file API on each system.
    const fs::path name = folder / fs::path(u8"tabl\u00e9 \u00fcber.txt");
    std::FILE* file = CreateNewFile(name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("row", file) >= 0, true);
    EXPECT_TRUE(FlushToDisk(file));
    std::fclose(file);
    EXPECT_TRUE(fs::exists(name));

    // errno is cleared first so that the EEXIST check reflects this call only. CreateNewFile
    // refuses a name that already exists and leaves that file untouched.
    errno = 0;
    EXPECT_EQ(CreateNewFile(name), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadText(name), "row");

    std::FILE* read = OpenFile(name, "rb");
    ASSERT_NE(read, nullptr);
    char buffer[8] = {};
    // Asks for up to eight bytes, but only the three bytes written earlier come back.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, read), 3u);
    std::fclose(read);

    errno = 0;
    EXPECT_EQ(OpenFile(folder / "missing.txt", "rb"), nullptr);
    EXPECT_EQ(FileCauseFromErrno(errno), FileCause::FileNotFound);
}

TEST(FileCauseTest, SystemErrorsMapToTheirCauses)
{
    struct Case {
        int code;
        FileCause cause;
    };
#ifdef _WIN32
    // The operating system's own error codes.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, FileCause::FileNotFound},
        {ERROR_PATH_NOT_FOUND, FileCause::BadPath},
        {ERROR_TOO_MANY_OPEN_FILES, FileCause::TooManyOpenFiles},
        {ERROR_ACCESS_DENIED, FileCause::AccessDenied},
        {ERROR_INVALID_HANDLE, FileCause::InvalidFile},
        {ERROR_CURRENT_DIRECTORY, FileCause::RemoveCurrentDir},
        {ERROR_NEGATIVE_SEEK, FileCause::BadSeek},
        {ERROR_CRC, FileCause::HardIO},
        {ERROR_SHARING_VIOLATION, FileCause::SharingViolation},
        {ERROR_LOCK_VIOLATION, FileCause::LockViolation},
        {ERROR_DISK_FULL, FileCause::DiskFull},
        {ERROR_HANDLE_EOF, FileCause::EndOfFile},
        {ERROR_NOT_SUPPORTED, FileCause::Generic},
    };
#else
    // The POSIX errno values. EACCES and EROFS both map to AccessDenied, and EINVAL falls to
    // Generic.
    const Case cases[] = {
        {ENOENT, FileCause::FileNotFound},  {ENOTDIR, FileCause::BadPath},    {EMFILE, FileCause::TooManyOpenFiles},
        {EACCES, FileCause::AccessDenied},  {EROFS, FileCause::AccessDenied}, {EBADF, FileCause::InvalidFile},
        {ESPIPE, FileCause::BadSeek},       {EIO, FileCause::HardIO},         {EBUSY, FileCause::SharingViolation},
        {ENOLCK, FileCause::LockViolation}, {ENOSPC, FileCause::DiskFull},    {EINVAL, FileCause::Generic},
    };
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each code is wrapped in the system category, the same way an OS call would report it.
        EXPECT_EQ(FileCauseFromSystemError(std::error_code(c.code, std::system_category())), c.cause);
    }
    // Errors of the C library keep their meaning on every system.
    EXPECT_EQ(FileCauseFromSystemError(std::make_error_code(std::errc::no_such_file_or_directory)),
              FileCause::FileNotFound);
    // Codes in the generic category map the same way. The check after this one shows that an empty
    // error_code maps to None.
    EXPECT_EQ(FileCauseFromSystemError(std::make_error_code(std::errc::no_space_on_device)), FileCause::DiskFull);
    EXPECT_EQ(FileCauseFromSystemError(std::error_code()), FileCause::None);
}

TEST(TemporaryDirectoryTest, IsAnExistingFolder)
{
    const fs::path temporary = TemporaryDirectory();
    EXPECT_TRUE(fs::is_directory(temporary)) << temporary;
#ifndef _WIN32
    // Saves TMPDIR so it can be restored or unset at the end, whichever matches how it was before.
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    ::setenv("TMPDIR", "/nonexistent-tallyvest", 1);
    // A TMPDIR pointing at a folder that does not exist is skipped, and some other existing folder
    // is returned instead.
    EXPECT_TRUE(fs::is_directory(TemporaryDirectory())); // a missing folder is passed over
    ::setenv("TMPDIR", fs::current_path().c_str(), 1);
    // A TMPDIR that names an existing folder is returned unchanged.
    EXPECT_EQ(TemporaryDirectory(), fs::current_path());
    if (saved)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
#endif
}

#ifndef _WIN32
// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    // Records whether the variable was set, and its old value, before changing it. Passing a null
    // value unsets the variable instead of setting it.
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old ? old : ""});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores in reverse order, so a name that was Set twice ends up with the value it had before
    // the first Set.
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                ::unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

TEST(StateDirectoryTest, XdgStateHomeElseTheHomeFolder)
{
    struct Case {
        const char* name;
        const char* stateHome;
        const char* home;
        const char* expected;
    };
    // XDG_STATE_HOME is used only when it is set, non-empty and absolute. In every other case the
    // folder falls back to HOME/.local/state, with Tallyvest appended in both cases.
    const Case cases[] = {
        {"state home", "/state", "/home/me", "/state/Tallyvest"},
        {"no state home", nullptr, "/home/me", "/home/me/.local/state/Tallyvest"},
        {"empty state home", "", "/home/me", "/home/me/.local/state/Tallyvest"},
        {"relative state home is ignored", "state", "/home/me", "/home/me/.local/state/Tallyvest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so both variables are restored at the end of each case and
        // cannot leak into the next one.
        ScopedEnvironment environment;
        environment.Set("XDG_STATE_HOME", c.stateHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(UserStateDirectory(), fs::path(c.expected));
    }
}
#endif

#ifdef _WIN32
// The registry values the two questions read, written and removed by the test.
TEST(SystemUacTest, ReadsTheRegistry)
{
    const wchar_t* policies = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    const wchar_t* layers = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
    // Saves EnableLUA, if it exists, so the machine's setting can be put back after the test.
    DWORD saved = 0;
    DWORD size = sizeof saved;
    const bool hadValue = ::RegGetValueW(HKEY_LOCAL_MACHINE, policies, L"EnableLUA", RRF_RT_REG_DWORD, nullptr, &saved,
                                         &size) == ERROR_SUCCESS;
    const DWORD on = 1;
    // Writing under HKEY_LOCAL_MACHINE needs rights that many users lack, so in that case the
    // whole test is skipped rather than failed.
    if (::RegSetKeyValueW(HKEY_LOCAL_MACHINE, policies, L"EnableLUA", REG_DWORD, &on, sizeof on) != ERROR_SUCCESS)
        GTEST_SKIP() << "the machine's policies cannot be written by this user";
    EXPECT_TRUE(SystemUac().IsUacEnabled());
    const DWORD off = 0;
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, policies, L"EnableLUA", REG_DWORD, &off, sizeof off);
    EXPECT_FALSE(SystemUac().IsUacEnabled());
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, policies, L"EnableLUA");
    // A missing EnableLUA value counts as UAC being disabled.
    EXPECT_FALSE(SystemUac().IsUacEnabled());
    if (hadValue)
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, policies, L"EnableLUA", REG_DWORD, &saved, sizeof saved);

    const std::wstring exe = ExecutablePath().wstring();
    EXPECT_FALSE(SystemUac().IsRunAsAdmin());
    // A compatibility-layer string for this executable. IsRunAsAdmin is true only while RUNASADMIN
    // appears among the flags.
    const std::wstring flags = L"~ HIGHDPIAWARE RUNASADMIN";
    // The size is given in bytes and includes the terminating null character of the wide string.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, layers, exe.c_str(), REG_SZ, flags.c_str(),
                                static_cast<DWORD>((flags.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_TRUE(SystemUac().IsRunAsAdmin());
    const std::wstring other = L"~ HIGHDPIAWARE";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, layers, exe.c_str(), REG_SZ, other.c_str(),
                      static_cast<DWORD>((other.size() + 1) * sizeof(wchar_t)));
    EXPECT_FALSE(SystemUac().IsRunAsAdmin());
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, layers, exe.c_str());
}
#else
// On systems other than Windows, both questions always answer false.
TEST(SystemUacTest, NoneOutsideWindows)
{
    EXPECT_FALSE(SystemUac().IsUacEnabled());
    EXPECT_FALSE(SystemUac().IsRunAsAdmin());
}
#endif

} // namespace
} // namespace tv
