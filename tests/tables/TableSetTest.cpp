// Table sets as files: the check of a set, installing it in one step with the previous set kept,
// update packages and their signatures, and the choice of the folder the program prices from.
#include "tables/TableSet.h"
#include "tables/Manifest.h"
#include "tables/Signature.h"
#include "tables/TableInstall.h"
#include "tables/TablesFolder.h"

#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/RedemptionTable.h"
#include "platform/ProgramDirectory.h"
#include "tests/support/InheritedPipe.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace tv::tables;

namespace {

// Example: Row(650, 643, 19.45) gives "650643 19.453.10 3.00 651", 25 characters, with the next
// accrual month one after the redemption month.
std::string Row(int redemption, int issue, double value)
{
    char line[64];
    std::snprintf(line, sizeof line, "%3d%3d%6.2f%4.2f %4.2f %3d", redemption, issue, value, 3.10, 3.00,
                  redemption + 1);
    return line;
}

// A small complete set: range 06/1995 (650) to `last` (08/1995, 652, unless given). The accrual
// files hold issue months 11/1994 (643) to `last`, by redemption month then issue month; each run
// starts at its issue month or, for a bond issued earlier, at the December before the range
// (12/1994, 644), and ends at `last`, so the last issue month has one row. The current-income
// files hold every month from the first issue month of Series R, 06/1952 (134), to `last`, one a
// line.
std::map<std::string, std::string> SmallSet(int last = 652)
{
    std::map<std::string, std::string> files;
    std::string accrual;
    // Months 644 to 652 hold 2 to 10 issue months each, 54 rows in all. The value grows by 0.1 for
    // each month of age, so no run ever decreases.
    for (int month = 644; month <= last; ++month)
        for (int issue = 643; issue <= month; ++issue)
            accrual += Row(month, issue, 18.75 + (month - issue) * 0.1) + "\n";
    std::string income;
    // Income rows carry issue 0; months 134 to 652 make 519 rows.
    for (int month = 134; month <= last; ++month)
        income += Row(month, 0, 0) + "\n";
    for (const char* name : {"crvx_m.txt", "crvx_mm.txt", "crvx_v.txt", "crvx_tn.txt"})
        files[name] = accrual;
    files["crvx_r.txt"] = income;
    files["crvx_rr.txt"] = income;
    // Three-digit months only: "650" + "652" gives "650652\n".
    files["crvx_periods.txt"] = "650" + std::to_string(last) + "\n";
    return files;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tables-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so each fixture gets a
        // folder of its own.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // Installed sets are read-only: their folders are opened up first.
        std::error_code ignored;
        // The root is opened first so the walk can enter it. Only real folders get owner rights,
        // so the targets of links are never touched, and the walk stops at the first error.
        fs::permissions(path, fs::perms::owner_all, ignored);
        for (auto it = fs::recursive_directory_iterator(path, ignored);
             !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        // Errors go into the error code instead of being thrown, so the destructor never throws.
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void WriteFile(const fs::path& path, const std::string& text)
{
    // Parent folders are created, and an existing file is replaced whole.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFile(const fs::path& path)
{
    // A missing or unreadable file reads as an empty string, and the polling loops below rely on
    // that.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteSet(const fs::path& folder, const std::map<std::string, std::string>& files)
{
    // Files not named in the map are left as they are, so erasing a key does not remove a copy of
    // that file written earlier.
    fs::create_directories(folder);
    for (const auto& [name, text] : files)
        WriteFile(folder / name, text);
}

// Signs `file` with the build's development key, which this build trusts.
void SignWithDevelopmentKey(const fs::path& file)
{
    std::string hex;
    std::ifstream(TALLYVEST_SIGNING_DIR "/development.secret") >> hex;
    std::array<unsigned char, SecretKeySize> secret{};
    ASSERT_TRUE(FromHex(hex, secret.data(), secret.size()));
    const std::vector<unsigned char> signature = SignFile(file, secret);
    std::ofstream(file.string() + ".sig", std::ios::binary)
        .write(reinterpret_cast<const char*>(signature.data()), static_cast<std::streamsize>(signature.size()));
}

fs::path WritePackage(const fs::path& folder, const std::string& script, bool sign = true)
{
    const fs::path package = folder / "tvxcrv.exe";
    // The package is a shell script under the installer's expected name, and its body runs after
    // the shebang line.
    WriteFile(package, "#!/bin/sh\n" + script);
    // Cases share one download folder, so an unsigned package must also lose any signature an
    // earlier case left there.
    if (sign)
        SignWithDevelopmentKey(package);
    else
        fs::remove(package.string() + ".sig");
    return package;
}

} // namespace

TEST(TableSetTest, SmallSetIsValid)
{
    TempFolder temp;
    WriteSet(temp.path, SmallSet());
    const TableSetReport report = ValidateTableSet(temp.path);
    EXPECT_TRUE(report.Valid()) << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(report.firstMonth, 650);
    EXPECT_EQ(report.lastMonth, 652);
    // These are the row counts worked out in SmallSet: 54 accrual rows and 519 income rows.
    EXPECT_EQ(report.rows[static_cast<size_t>(tv::SeriesId::MM)], 54u);
    EXPECT_EQ(report.rows[static_cast<size_t>(tv::SeriesId::R)], 519u);
}

TEST(TableSetTest, EveryMonthMissingFromARunIsRefused)
{
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        std::vector<std::string> problems;
    };
    std::map<std::string, std::string> small = SmallSet();
    const std::string accrual = small["crvx_mm.txt"];
    const std::string income = small["crvx_r.txt"];
    // The text without the row of these months (issue -1: of any issue month; redemption -1:
    // every row of the issue month), or with that row written twice.
    auto withoutRow = [](const std::string& text, int redemption, int issue) {
        std::string out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Rows are read back in the classic layout that Row writes.
            const tv::CCRV row = tv::ParseTableLine(line, tv::TableLayout::Classic);
            if (row.redemptionDate == redemption && (issue < 0 || row.issueDate == issue))
                continue;
            if (redemption < 0 && row.issueDate == issue)
                continue; // every row of the issue month
            out += line + "\n";
        }
        return out;
    };
    auto repeated = [](const std::string& text, int redemption, int issue) {
        std::string out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out += line + "\n";
            const tv::CCRV row = tv::ParseTableLine(line, tv::TableLayout::Classic);
            if (row.redemptionDate == redemption && row.issueDate == issue)
                out += line + "\n";
        }
        return out;
    };
    const std::vector<Case> cases = {
        {"a row from the middle of a run",
         "crvx_mm.txt",
         withoutRow(accrual, 648, 645),
         {"crvx_mm.txt line 22: issue month 01/1995 (645) has no row for 04/1995 (648)"}},
        {"an issue month",
         "crvx_m.txt",
         withoutRow(accrual, -1, 647),
         {"crvx_m.txt line 18: issue month 03/1995 (647) has no rows"}},
        {"the December row that starts a run",
         "crvx_tn.txt",
         withoutRow(accrual, 644, 643),
         {"crvx_tn.txt line 2: issue month 11/1994 (643) has no row for 12/1994 (644)"}},
        {"the December rows before the range",
         "crvx_m.txt",
         withoutRow(accrual, 644, -1),
         {"crvx_m.txt line 1: issue month 11/1994 (643) has no row for 12/1994 (644)",
          "crvx_m.txt line 2: issue month 12/1994 (644) has no row for 12/1994 (644)"}},
        {"the issue month's own row that starts a run",
         "crvx_v.txt",
         withoutRow(accrual, 648, 648),
         {"crvx_v.txt line 25: issue month 04/1995 (648) has no row for 04/1995 (648)"}},
        {"the last row of a run",
         "crvx_mm.txt",
         withoutRow(accrual, 652, 645),
         {"crvx_mm.txt line 38: issue month 01/1995 (645) has no row for 08/1995 (652)"}},
        {"the last issue month of a series still sold",
         "crvx_v.txt",
         withoutRow(accrual, 652, 652),
         {"crvx_v.txt line 53: issue month 08/1995 (652) has no rows"}},
        {"a month of a current-income table",
         "crvx_r.txt",
         withoutRow(income, 645, -1),
         {"crvx_r.txt line 512: no row for 01/1995 (645)"}},
        {"the first month of Series R",
         "crvx_r.txt",
         withoutRow(income, 134, -1),
         {"crvx_r.txt line 1: no row for 06/1952 (134)"}},
        {"a current-income month repeated",
         "crvx_rr.txt",
         repeated(income, 646, 0),
         {"crvx_rr.txt line 514: month 02/1995 (646) does not follow 02/1995 (646)"}},
        {"a redemption month repeated",
         "crvx_tn.txt",
         repeated(accrual, 648, 645),
         {"crvx_tn.txt line 18: issue month 01/1995 (645): redemption month 04/1995 (648) does not follow 04/1995 "
          "(648)"}},
    };
    // Each case gets a fresh folder with one file replaced. The problems must match exactly, so
    // any extra or missing problem fails the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        std::map<std::string, std::string> files = SmallSet();
        files[c.file] = c.text;
        WriteSet(temp.path, files);
        const TableSetReport report = ValidateTableSet(temp.path);
        EXPECT_EQ(report.problems, c.problems);
    }
}

TEST(TableSetTest, BadSetsAreRefusedWithTheirProblems)
{
    // Unlike the exact match above, a case here only needs its problem to be among those listed.
    struct Case {
        const char* name;
        const char* file;    // changed file
        std::string text;    // its new text; "-" removes it
        const char* problem; // a problem that must be listed
    };
    const std::string accrual = SmallSet()["crvx_mm.txt"];
    const std::vector<Case> cases = {
        {"missing file", "crvx_rr.txt", "-", "crvx_rr.txt: missing"},
        {"truncated row", "crvx_mm.txt", accrual.substr(0, 40), "crvx_mm.txt line 2: 14 characters where a row has 25"},
        {"binary file", "crvx_v.txt",
         std::string("\x7f"
                     "ELF\0\1\2",
                     7),
         "crvx_v.txt: not a text file"},
        {"redemption months out of order", "crvx_m.txt",
         Row(651, 600, 20.0) + "\n" + Row(650, 600, 20.0) + "\n" + Row(652, 600, 20.0) + "\n",
         "crvx_m.txt line 2: issue month 04/1991 (600): redemption month 06/1995 (650) does not follow 07/1995 (651)"},
        {"value decreases", "crvx_tn.txt", Row(651, 600, 20.0) + "\n" + Row(652, 600, 19.99) + "\n",
         "crvx_tn.txt line 2: issue month 04/1991 (600): the value decreases"},
        {"range not covered", "crvx_mm.txt", Row(650, 600, 20.0) + "\n",
         "crvx_mm.txt: rows end at 06/1995 (650), before the range's last month 08/1995 (652)"},
        {"income months out of order", "crvx_r.txt", Row(652, 0, 0) + "\n" + Row(600, 0, 0) + "\n",
         "crvx_r.txt line 2: month 04/1991 (600) does not follow 08/1995 (652)"},
        {"range line too long", "crvx_periods.txt", "6506520\n", "crvx_periods.txt line 1: not a range of months"},
        {"range backwards", "crvx_periods.txt", "652650\n", "crvx_periods.txt line 1: not a range of months"},
        {"blank line", "crvx_v.txt", Row(652, 600, 20.0) + "\n\n", "crvx_v.txt line 2: a blank line"},
        {"digit where the blank belongs", "crvx_m.txt", Row(652, 600, 20.0).replace(16, 1, "5") + "\n",
         "crvx_m.txt line 1: not a row of the table layout"},
        {"empty file", "crvx_tn.txt", "", "crvx_tn.txt: the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        std::map<std::string, std::string> files = SmallSet();
        // An erased file is never written, so the check finds it missing.
        if (c.text == "-")
            files.erase(c.file);
        else
            files[c.file] = c.text;
        WriteSet(temp.path, files);
        const TableSetReport report = ValidateTableSet(temp.path);
        EXPECT_FALSE(report.Valid());
        EXPECT_NE(std::find(report.problems.begin(), report.problems.end(), c.problem), report.problems.end())
            << "problems: " << ::testing::PrintToString(report.problems);
    }
}

TEST(TableSetTest, OversizedFileIsRefusedUnread)
{
    TempFolder temp;
    WriteSet(temp.path, SmallSet());
    // resize_file pads the file with zero bytes to one past the limit, and the size problem must
    // be the first one listed.
    fs::resize_file(temp.path / "crvx_m.txt", MaxTableFileBytes + 1);
    const TableSetReport report = ValidateTableSet(temp.path);
    ASSERT_FALSE(report.Valid());
    EXPECT_EQ(report.problems[0], "crvx_m.txt: larger than 64 MiB");
}

TEST(TableSetTest, ManyProblemsAreCounted)
{
    TempFolder temp;
    std::map<std::string, std::string> files = SmallSet();
    // Thirty blank lines give more problems than a file may list. The count expected is
    // MaxProblemsPerFile listed problems plus one line that counts the rest.
    files["crvx_m.txt"] = std::string(30, '\n');
    WriteSet(temp.path, files);
    const TableSetReport report = ValidateTableSet(temp.path);
    const auto aboutM = std::count_if(report.problems.begin(), report.problems.end(),
                                      [](const std::string& p) { return p.starts_with("crvx_m.txt"); });
    EXPECT_EQ(aboutM, static_cast<long>(MaxProblemsPerFile + 1));
    EXPECT_NE(std::find(report.problems.begin(), report.problems.end(), "crvx_m.txt: 21 more problems"),
              report.problems.end());
}

class InstallTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so temp exists before the two paths made from it.
    TempFolder temp;
    fs::path tableFolder = temp.path / "data" / "tables";
    fs::path source = temp.path / "source";

    InstallOptions Options() const
    {
        // The install target and the set in use are the same folder, work folders go under the
        // test's own temporary folder, and a package gets 60 seconds.
        InstallOptions options;
        options.tableFolder = tableFolder;
        options.inUse = tableFolder;
        options.temporaryRoot = temp.path;
        options.packageTimeoutMs = 60000;
        return options;
    }
    // The set in use in the table folder.
    fs::path InUse() const { return SetInUse(NormalFolder(tableFolder)); }
};

TEST_F(InstallTest, InstallsKeepsThePreviousSetAndRestoresIt)
{
    WriteSet(source, SmallSet());
    InstallResult first = InstallFolderSet(source, Options());
    ASSERT_EQ(first.status, InstallStatus::Installed) << first.message;
    EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650652\n");

    std::map<std::string, std::string> newer = SmallSet();
    newer["crvx_periods.txt"] = "650651\n";
    WriteSet(source, newer);
    const InstallResult second = InstallFolderSet(source, Options());
    ASSERT_EQ(second.status, InstallStatus::Installed) << second.message;
    EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650651\n");
    // The second install kept the first set as the previous one.
    EXPECT_EQ(ReadFile(PreviousSet(tableFolder) / "crvx_periods.txt"), "650652\n");
    // Nothing of the work is left: the folder alone beside it, the two sets alone inside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tableFolder.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(tableFolder / "sets"), fs::directory_iterator()), 2);

    const std::optional<Manifest> manifest = ReadManifest(InUse());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->source, "folder " + source.string());
    EXPECT_EQ(manifest->sha256.at("crvx_periods.txt"), FileSha256(source / "crvx_periods.txt"));
    // The manifest holds one digest for each set file.
    EXPECT_EQ(manifest->sha256.size(), SetFileCount);
    EXPECT_FALSE(manifest->installed.empty());

    // The same set again changes nothing.
    EXPECT_EQ(InstallFolderSet(source, Options()).status, InstallStatus::Unchanged);

    // Each restore swaps the current and previous sets, so two restores bring back the newer set.
    ASSERT_EQ(RestorePrevious(tableFolder).status, InstallStatus::Installed);
    EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650652\n");
    ASSERT_EQ(RestorePrevious(tableFolder).status, InstallStatus::Installed);
    EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650651\n");

    // A third set replaces the oldest.
    newer["crvx_periods.txt"] = "650650\n";
    WriteSet(source, newer);
    ASSERT_EQ(InstallFolderSet(source, Options()).status, InstallStatus::Installed);
    EXPECT_EQ(ReadFile(PreviousSet(tableFolder) / "crvx_periods.txt"), "650651\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(tableFolder / "sets"), fs::directory_iterator()), 2);
}

TEST_F(InstallTest, RefusedSetChangesNothing)
{
    WriteSet(source, SmallSet());
    ASSERT_EQ(InstallFolderSet(source, Options()).status, InstallStatus::Installed);
    const std::string before = ReadFile(InUse() / "crvx_mm.txt");
    WriteFile(source / "crvx_mm.txt", "garbage\n");
    WriteFile(source / "crvx_periods.txt", "650660\n");
    const InstallResult result = InstallFolderSet(source, Options());
    EXPECT_EQ(result.status, InstallStatus::Refused);
    EXPECT_NE(result.message.find("crvx_mm.txt line 1"), std::string::npos) << result.message;
    EXPECT_EQ(ReadFile(InUse() / "crvx_mm.txt"), before);
    EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650652\n");
    EXPECT_TRUE(PreviousSet(tableFolder).empty());
}

TEST_F(InstallTest, FolderThatCannotBeWritten)
{
    WriteSet(source, SmallSet());
    // Nothing can be created beneath a regular file, so a table folder under "a-file" cannot be
    // made.
    WriteFile(temp.path / "a-file", "x");
    InstallOptions options = Options();
    options.tableFolder = temp.path / "a-file" / "tables";
    EXPECT_EQ(InstallFolderSet(source, options).status, InstallStatus::NotWritable);
}

// What a folder holds, name by name with each file's bytes and each link's target.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    std::error_code error;
    // The walk stops at the first error. Links are recorded by their target and not followed, and
    // folders are recorded as "/".
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            contents[name] = "-> " + fs::read_symlink(it->path()).string();
        else
            contents[name] = it->is_directory() ? "/" : ReadFile(it->path());
    }
    return contents;
}

TEST_F(InstallTest, FoldersTheProgramDidNotMakeAreRefusedUntouched)
{
    WriteSet(source, SmallSet());
    struct Case {
        const char* name;
        std::map<std::string, std::string> files; // empty: `tableFolder` is a file
        const char* message;
    };
    std::map<std::string, std::string> aSet = SmallSet();
    aSet["crvx_manifest.json"] = "{}\n";
    const std::vector<Case> cases = {
        {"an inventory and its backup",
         {{"bonds.tvx", "inventory"}, {"bonds.bak", "backup"}},
         "holds files that the program did not put there"},
        {"the program folder", {{"tvx", "program"}, {"crvx_m.txt", "table"}}, "holds files that the program did not"},
        {"a set of its own", aSet, "To install that set, install from that folder into a new or empty folder"},
        {"a file", {}, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Each case starts from an empty spot, so files from the last case do not mix in.
        fs::remove_all(tableFolder, ignored);
        if (c.files.empty())
            WriteFile(tableFolder, "a file");
        for (const auto& [name, text] : c.files)
            WriteFile(tableFolder / name, text);
        const auto before = Contents(tableFolder);
        const std::string fileBefore = c.files.empty() ? ReadFile(tableFolder) : "";
        // The braced list runs InstallFolderSet before RestorePrevious, and both must refuse with
        // "Nothing was changed.".
        for (const InstallResult& result : {InstallFolderSet(source, Options()), RestorePrevious(tableFolder)}) {
            EXPECT_EQ(result.status, InstallStatus::Refused);
            EXPECT_NE(result.message.find("Nothing was changed."), std::string::npos) << result.message;
        }
        // A third install checks the case's own reason, and then the folder is compared with what
        // it held before.
        const InstallResult result = InstallFolderSet(source, Options());
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(Contents(tableFolder), before);
        if (c.files.empty()) {
            EXPECT_EQ(ReadFile(tableFolder), fileBefore);
        }
        // Nothing was made beside it either.
        EXPECT_EQ(std::distance(fs::directory_iterator(tableFolder.parent_path()), fs::directory_iterator()), 1);
    }
}

TEST_F(InstallTest, EverySpellingOfTheFolderIsTheSameFolder)
{
    fs::create_directories(tableFolder);
    // The link sits in temp, outside the parent that the counts below look at.
    fs::create_directory_symlink(tableFolder, temp.path / "link");
    const fs::path working = fs::current_path();
    // Relative spellings resolve against the table folder's parent. The working folder is set back
    // at the end, which only runs because the checks in between are all EXPECTs.
    fs::current_path(tableFolder.parent_path());
    const std::vector<fs::path> spellings = {tableFolder,        tableFolder.string() + "/",
                                             "tables",           "./tables/",
                                             temp.path / "link", (temp.path / "link").string() + "/"};
    // Each spelling installs a set that reaches one month further, so no install is Unchanged. For
    // example, the install through 653 finds 652 as its previous set.
    int last = 652;
    for (const fs::path& spelling : spellings) {
        SCOPED_TRACE(spelling.string());
        WriteSet(source, SmallSet(last));
        InstallOptions options = Options();
        options.tableFolder = spelling;
        options.inUse = spelling;
        const InstallResult result = InstallFolderSet(source, options);
        EXPECT_EQ(result.status, InstallStatus::Installed) << result.message;
        EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650" + std::to_string(last) + "\n");
        // The first spelling has no previous set.
        if (last != 652) {
            EXPECT_EQ(ReadFile(PreviousSet(spelling) / "crvx_periods.txt"), "650" + std::to_string(last - 1) + "\n");
        }
        // Reading through any spelling leads to the same set in use.
        EXPECT_EQ(NormalFolder(ReadFolder(spelling)), InUse());
        // Back and forth again (the first set is put aside and brought back).
        EXPECT_EQ(RestorePrevious(spelling).status, InstallStatus::Installed);
        EXPECT_EQ(RestorePrevious(spelling).status, InstallStatus::Installed);
        EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650" + std::to_string(last) + "\n");
        // Only the folder and the link beside it; only the program's own entries inside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(tableFolder.parent_path()), fs::directory_iterator()), 1);
        for (const auto& entry : fs::directory_iterator(tableFolder)) {
            const std::string name = entry.path().filename().string();
            // Only these four names may sit in a table folder.
            EXPECT_TRUE(name == ".tallyvest-tables" || name == "sets" || name == "current" || name == "previous")
                << name;
        }
        ++last;
    }
    fs::current_path(working);
}

TEST_F(InstallTest, RestoreRefusesAPreviousSetThatIsIncompleteOrChanged)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"a file missing", [](const fs::path& set) { fs::remove(set / "crvx_rr.txt"); }, "crvx_rr.txt: missing"},
        {"a file changed",
         [](const fs::path& set) {
             fs::permissions(set / "crvx_mm.txt", fs::perms::owner_write, fs::perm_options::add);
             WriteFile(set / "crvx_mm.txt", Row(650, 600, 20.00) + "\n");
         },
         "crvx_mm.txt: changed since it was installed"},
        {"no manifest", [](const fs::path& set) { fs::remove(set / "crvx_manifest.json"); }, "crvx_manifest.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        // Each case builds two installs in a fresh folder. Options reads tableFolder, so
        // reassigning it here moves every call below to that folder.
        tableFolder = fresh.path / "tables";
        std::map<std::string, std::string> files = SmallSet();
        WriteSet(source, files);
        ASSERT_EQ(InstallFolderSet(source, Options()).status, InstallStatus::Installed);
        files["crvx_periods.txt"] = "650651\n";
        WriteSet(source, files);
        ASSERT_EQ(InstallFolderSet(source, Options()).status, InstallStatus::Installed);
        const fs::path previous = PreviousSet(tableFolder);
        // Installed sets are read-only, so the previous set's folder gets write access first, and
        // in the changed-file case the file does too.
        fs::permissions(previous, fs::perms::owner_write, fs::perm_options::add);
        c.spoil(previous);
        const InstallResult result = RestorePrevious(tableFolder);
        EXPECT_EQ(result.status, InstallStatus::Refused);
        EXPECT_NE(result.message.find("is incomplete or was changed (" + std::string(c.problem)), std::string::npos)
            << result.message;
        // The current set, 650651, must stay in use.
        EXPECT_EQ(ReadFile(InUse() / "crvx_periods.txt"), "650651\n");
    }
}

TEST_F(InstallTest, PackagesAreCheckedRunPrivatelyAndTheirSetInstalled)
{
    WriteSet(temp.path / "set", SmallSet());
    // The script copies the set's files into its working folder, from which a genuine package's
    // set gets installed.
    const std::string copySet = "cp " + (temp.path / "set").string() + "/* .\n";
    struct Case {
        const char* name;
        std::string script;
        bool sign;
        bool tamper;
        InstallStatus status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"genuine", copySet, true, false, InstallStatus::Installed, "Installed 06/1995 through 08/1995"},
        {"unsigned", copySet, false, false, InstallStatus::Refused, "The update file has no signature."},
        {"one byte changed", copySet, true, true, InstallStatus::Refused, "signature does not match"},
        {"fails", "exit 3\n", true, false, InstallStatus::Refused, "The update file failed (exit status 3)."},
        {"writes nothing", "true\n", true, false, InstallStatus::Refused,
         "The update file did not write a valid set of tables:\ncrvx_m.txt: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Clearing the table folder's parent makes the existence check below reflect this case
        // alone.
        fs::remove_all(tableFolder.parent_path(), ignored);
        const fs::path package = WritePackage(temp.path / "download", c.script, c.sign);
        // Appending one newline after signing breaks the signature.
        if (c.tamper)
            WriteFile(package, ReadFile(package) + "\n");
        // A downloaded file has no execute bit; the private copy gets one.
        fs::permissions(package, fs::perms::owner_read | fs::perms::owner_write);
        const InstallResult result = InstallPackage(package, Options());
        EXPECT_EQ(result.status, c.status) << result.message;
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        // The table folder is made only when the set installs.
        EXPECT_EQ(fs::exists(tableFolder), c.status == InstallStatus::Installed);
        if (c.status == InstallStatus::Installed) {
            // The manifest must record the id of the last key in TrustedKeys.
            EXPECT_EQ(ReadManifest(InUse())->keyId, KeyId(TrustedKeys().back().key));
        }
        // Only the download, the set and the table folder's parent are left: the private copy is gone.
        for (const auto& entry : fs::directory_iterator(temp.path)) {
            EXPECT_EQ(entry.path().filename().string().find("tallyvest-package"), std::string::npos);
        }
    }
}

TEST_F(InstallTest, HungPackageIsStoppedWithEverythingItStarted)
{
    const fs::path pidFile = temp.path / "child.pid";
    // The script puts a long sleep in the background, writes that process's id to the pid file,
    // and waits for it.
    const fs::path package =
        WritePackage(temp.path / "download", "sleep 1000 &\necho $! > " + pidFile.string() + "\nwait\n");
    std::atomic<bool> cancel{false};
    InstallOptions options = Options();
    options.cancelled = [&] { return cancel.load(); };
    InstallResult result;
    std::thread installer([&] { result = InstallPackage(package, options); });
    // The package is running once its child has said who it is.
    while (ReadFile(pidFile).empty())
        std::this_thread::yield();
    // InstallPackage, running on the other thread, sees this flag through options.cancelled.
    cancel = true;
    installer.join();
    EXPECT_EQ(result.status, InstallStatus::Cancelled);
    const pid_t child = std::stoi(ReadFile(pidFile));
    // The child was killed with the group: it ends (gone once reaped, a zombie until then). The
    // signal arrives on its own time, so this waits for the end, bounded only against a hang.
    auto ended = [&] {
        const std::string stat = ReadFile("/proc/" + std::to_string(child) + "/stat");
        // In /proc/<pid>/stat the state letter follows the closing parenthesis of the command
        // name. Z marks a zombie, and an empty read means the process is gone.
        return stat.empty() || stat.find(") Z") != std::string::npos;
    };
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ended());
    // A cancelled install leaves no table folder.
    EXPECT_FALSE(fs::exists(tableFolder));
}

TEST_F(InstallTest, PackageCannotChangeItsSetAfterItEnds)
{
    // The package writes a valid set and ends with 0, leaving a process in a session of its own
    // that waits for the set to be installed and then overwrites a table.
    WriteSet(temp.path / "set", SmallSet());
    // The package ends once its process has left the package's session.
    const fs::path inUse = tableFolder / CurrentLinkName;
    // The detached process waits for the manifest of the set in use, so it writes only after the
    // set is installed.
    const std::string installed = (inUse / "crvx_manifest.json").string();
    const std::string detached = (temp.path / "detached").string();
    // The detached shell touches `detached` first, and the package waits for that file, so the
    // package ends only once the detached process runs in its new session.
    const std::string script = "cp " + (temp.path / "set").string() + "/* .\n" + "setsid sh -c 'touch " + detached +
                               "; while [ ! -e " + installed + " ]; do sleep 0.01; done; echo garbage > " +
                               (inUse / "crvx_rr.txt").string() + "; exec sleep 1000' &\n" + "while [ ! -e " +
                               detached + " ]; do sleep 0.01; done\n";
    const fs::path package = WritePackage(temp.path / "download", script);
    // The pipe is made before the install, and after it HeldElsewhere must report false.
    tv::test::CInheritedPipe pipe;
    const InstallResult result = InstallPackage(package, Options());
    ASSERT_EQ(result.status, InstallStatus::Installed) << result.message;
    // Nothing the package started is left, and the set in use is the one its manifest records.
    EXPECT_FALSE(pipe.HeldElsewhere());
    const std::optional<Manifest> manifest = ReadManifest(InUse());
    ASSERT_TRUE(manifest);
    // Each installed file must still match its recorded digest, and crvx_rr.txt must hold the
    // set's own text rather than "garbage".
    for (const auto& [name, digest] : manifest->sha256)
        EXPECT_EQ(FileSha256(InUse() / name), digest) << name;
    EXPECT_EQ(ReadFile(InUse() / "crvx_rr.txt"), SmallSet()["crvx_rr.txt"]);
}

TEST_F(InstallTest, PackageThatOutlivesItsTimeIsStopped)
{
    const fs::path package = WritePackage(temp.path / "download", "exec sleep 1000\n");
    InstallOptions options = Options();
    // With a timeout of zero the sleep outlives it at once, and the message must match in full.
    options.packageTimeoutMs = 0;
    const InstallResult result = InstallPackage(package, options);
    EXPECT_EQ(result.status, InstallStatus::Refused);
    EXPECT_EQ(result.message, "The update file did not finish in time and was stopped. Nothing was changed.");
}

TEST(SignatureTest, SignatureFilesThatAreNotSignatures)
{
    TempFolder temp;
    const fs::path file = temp.path / "package";
    WriteFile(file, "contents");
    SignWithDevelopmentKey(file);
    // The freshly made signature verifies, so each failure below comes from the candidate alone.
    EXPECT_TRUE(VerifyFile(file, file.string() + ".sig").ok);
    struct Case {
        const char* name;
        std::string signature; // "-": none
        const char* problem;
    };
    const std::string good = ReadFile(file.string() + ".sig");
    // The short and long signatures fail on size alone. Flipping the lowest bit of the first byte
    // keeps the size and fails the match.
    const std::vector<Case> cases = {
        {"none", "-", "The update file has no signature."},
        {"one byte short", good.substr(1), "The update file's signature is not a signature."},
        {"one byte long", good + "x", "The update file's signature is not a signature."},
        {"flipped bit", std::string(1, char(good[0] ^ 1)) + good.substr(1), "signature does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path signature = temp.path / "candidate.sig";
        // The candidate is removed each time so the "none" case finds no file.
        fs::remove(signature);
        if (c.signature != "-")
            WriteFile(signature, c.signature);
        const Verification result = VerifyFile(file, signature);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    }
}

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // XDG_DATA_HOME points inside the test's folder, so the user's tables folder resolves
        // there, as the first check below shows.
        setenv("XDG_DATA_HOME", (temp.path / "data").c_str(), 1);
        tv::SetProgramDirectory(temp.path / "program");
    }
    void TearDown() override
    {
        // Both are undone so later tests see the usual environment.
        unsetenv("XDG_DATA_HOME");
        tv::SetProgramDirectory({});
    }
    void Put(const fs::path& folder, const char* periods, bool complete = true)
    {
        std::map<std::string, std::string> files = SmallSet();
        files["crvx_periods.txt"] = periods;
        // Dropping crvx_tn.txt makes the set incomplete.
        if (!complete)
            files.erase("crvx_tn.txt");
        WriteSet(folder, files);
    }
    TempFolder temp;
};

TEST_F(ChoiceTest, TheCompleteSetReachingFurthestIsUsed)
{
    EXPECT_EQ(UserTablesFolder(), temp.path / "data" / "Tallyvest" / "tables");
    // With no set anywhere, the program folder is chosen.
    EXPECT_EQ(ChooseTablesFolder(), ProgramTablesFolder());
    Put(ProgramTablesFolder(), "650652\n");
    EXPECT_EQ(ChooseTablesFolder(), ProgramTablesFolder());
    // An incomplete set is ignored even though it reaches further.
    Put(UserTablesFolder(), "650660\n", false); // incomplete: ignored
    EXPECT_EQ(ChooseTablesFolder(), ProgramTablesFolder());
    // When both reach 652, the user's folder is chosen.
    Put(UserTablesFolder(), "650652\n"); // a tie: the user's own
    EXPECT_EQ(ChooseTablesFolder(), UserTablesFolder());
    // This set reaches 653, past both others, so it is chosen.
    Put(ProgramInstallFolder(), "650653\n");
    EXPECT_EQ(ChooseTablesFolder(), ProgramInstallFolder());
    // Where the next set goes.
    EXPECT_EQ(InstallFolder(), ProgramInstallFolder());
    // UseChosenTablesFolder also points CCRVManager at the chosen folder.
    EXPECT_EQ(UseChosenTablesFolder(), ProgramInstallFolder());
    EXPECT_EQ(tv::CCRVManager::Directory(), ProgramInstallFolder());
    // Undone so the directory does not carry over into later tests.
    tv::CCRVManager::SetDirectory({});
    tv::CCRVManager::Reset();
}

TEST_F(ChoiceTest, AnInstalledSetTheProgramDoesNotUseIsNamedWithTheOneItUses)
{
    // The program folder reaches 660, so a set through 652 installed elsewhere is not chosen.
    Put(ProgramTablesFolder(), "650660\n");
    WriteSet(temp.path / "older", SmallSet());
    InstallOptions options;
    options.tableFolder = UserTablesFolder();
    // The folder in use is taken before installing, so it is still the program folder.
    options.inUse = ChooseTablesFolder();
    InstallResult result = InstallFolderSet(temp.path / "older", options);
    ASSERT_EQ(result.status, InstallStatus::Installed) << result.message;
    EXPECT_FALSE(SetInUse(UserTablesFolder()).empty());
    EXPECT_NE(result.message.find("\nThe program will use the tables in the program folder " +
                                  ProgramTablesFolder().string() + " (through " + tv::MonthToText(660) +
                                  "), not this set (through " + tv::MonthToText(652) +
                                  "): it uses the complete set that reaches the latest month."),
              std::string::npos)
        << result.message;

    // Elsewhere, the set is read only when named.
    options.tableFolder = temp.path / "elsewhere";
    // Installed outside the user's folder, the set is not a candidate, and the message says the
    // program folder stays in use.
    result = InstallFolderSet(temp.path / "older", options);
    ASSERT_EQ(result.status, InstallStatus::Installed) << result.message;
    EXPECT_NE(result.message.find("\nThe program goes on using the tables in the program folder"), std::string::npos)
        << result.message;

    // A set in the user's folder that reaches further is the one used, and nothing more is said.
    WriteSet(temp.path / "newer", SmallSet(670));
    // Through 670 this set passes 660, so the user's folder becomes the chosen one and the message
    // stays on one line.
    options.tableFolder = UserTablesFolder();
    result = InstallFolderSet(temp.path / "newer", options);
    ASSERT_EQ(result.status, InstallStatus::Installed) << result.message;
    EXPECT_EQ(result.message.find("\n"), std::string::npos) << result.message;
    EXPECT_EQ(ChooseTablesFolder(), SetInUse(UserTablesFolder()));
    EXPECT_EQ(DescribeFolder(ChooseTablesFolder()), "your tables folder " + UserTablesFolder().string());
}
