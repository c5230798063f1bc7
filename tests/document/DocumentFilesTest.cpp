/*
 * Tests saving and opening inventory files through the test document. They cover the exact bytes
 * of a save and its .bak copy, the refusal to save under a Program Files folder, and that a failed
 * save leaves the old file whole. They also cover how damaged or oversized files are reported
 * before their backup is offered, and how records that break a rule are left out and named by
 * line. The rest covers replacement of a bad pricing date, the current date notice and reading of
 * older text files. The DocumentFiles fixture makes files in two ways: Inventory writes them
 * through the document's own save, and StoredInventory writes records exactly as given so invalid
 * ones reach the reader. Each test checks dialogs either through the fixture's scripted prompt or
 * through a local CScriptedPrompt installed by CScopedPrompt, with answers queued in the order the
 * dialogs appear.
 */
#include "tests/document/DocumentTestSupport.h"

#include "document/ArchiveWriter.h"
#include "document/BondArchive.h"
#include "document/DocumentMessages.h"
#include "document/InventoryFile.h"

#include "engine/Month.h"
#include "tests/support/TestDocument.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace tv {
namespace {

using test::CScopedPrompt;
using test::DocumentTest;

// Reads the whole file in binary mode; for a missing file the stream fails and the iterator range
// is empty, so the result is an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream replaces any existing file and is flushed and closed at the end of the
// statement; binary mode keeps "\r\n" as written, which the older-format cases rely on.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Joins the caption of every prompt shown so far with '|', so one string records both which
// dialogs appeared and their order; no prompts gives "".
std::string Captions(const CScriptedPrompt& prompt)
{
    std::string captions;
    for (const auto& shown : prompt.shown())
        captions += (captions.empty() ? "" : "|") + shown.caption;
    return captions;
}

// Fixture whose helpers build inventory files in the per-test tables folder, either through the
// document's serialization or record by record.
class DocumentFiles : public DocumentTest {
protected:
    // Every file a test writes sits beside the fixture's table files, which the failed-save test
    // counts as seven.
    std::filesystem::path Path(const std::string& name) const { return tables.directory() / name; }

    // The bytes of a file priced for 06/2020 holding these records exactly as they are.
    static std::string StoredInventory(const std::vector<CBond>& bonds)
    {
        // Writes the pricing date, the count and each record straight to the archive, without
        // validation or repricing, so a record that breaks a rule reaches the file unchanged.
        CArchiveWriter archive;
        archive.WriteInt32(950);
        // The count is written apart from the records, so the layout tests can edit it to disagree
        // with the data that follows.
        archive.WriteCount(static_cast<uint32_t>(bonds.size()));
        for (const CBond& bond : bonds) {
            archive.WriteBondTag();
            WriteBondBody(archive, bond);
        }
        return archive.TakeBytes();
    }

    // An MM bond of $50 issued 05/1997, held, with stored figures that need no repricing.
    static CBond StoredMM(const std::string& serial)
    {
        CBond bond;
        bond.serialNumber = serial;
        bond.series = "MM";
        bond.denomination = 50;
        bond.issueDate = 673;
        bond.status = 0;
        bond.currentIncome = 0;
        // The value is the issue price plus interest (25.0 + 26.12 = 51.12); the totals test
        // expects 2 * 51.12 from two of these bonds.
        bond.value = 51.12;
        bond.issuePrice = 25.0;
        bond.interest = 26.12;
        return bond;
    }

    // An inventory priced for `pricingDate` holding MM bonds with these serial numbers, as its bytes.
    std::string Inventory(int32_t pricingDate, const std::vector<std::string>& serials)
    {
        // Unlike StoredInventory, this goes through the document's own ToBytes, so the bytes match
        // what a real save of the same bonds writes.
        test::CTestDocument document;
        document.SetPricingDateForTest(pricingDate);
        for (const std::string& serial : serials)
            AddMM(document, serial);
        return document.ToBytes();
    }
};

TEST_F(DocumentFiles, SaveWritesTheFileAndAnIdenticalBackup)
{
    test::CTestDocument document;
    document.SetPricingDateForTest(890);
    // Marked modified first so the test can show that a successful save clears the flag.
    document.SetModifiedFlag();
    ASSERT_TRUE(document.OnSaveDocument(Path("empty.tvx")));
    // An empty inventory saves as exactly these six bytes.
    EXPECT_EQ(ReadBytes(Path("empty.tvx")), std::string("\x7A\x03\0\0\0\0", 6));
    EXPECT_EQ(ReadBytes(Path("empty.tvx.bak")), ReadBytes(Path("empty.tvx")));
    EXPECT_FALSE(document.IsModified());
    // The title is the file name alone, not the full path.
    EXPECT_EQ(document.GetTitle(), "empty.tvx");

    // The same document gains one bond and is saved again under a new name, so the second save
    // writes a different file.
    AddMM(document, "L123456789MM");
    ASSERT_TRUE(document.OnSaveDocument(Path("one.tvx")));
    // The expected size grows one for one with the note's length, so the note is stored with a
    // variable length.
    EXPECT_EQ(ReadBytes(Path("one.tvx")).size(), 118u + document.GetBondList().GetAt(0)->note.size());
    EXPECT_EQ(ReadBytes(Path("one.tvx.bak")), ReadBytes(Path("one.tvx")));
    // Neither save shows any prompt.
    EXPECT_TRUE(tables.prompt.shown().empty());
}

TEST_F(DocumentFiles, BackupNameFollowsTheProgramFilesTest)
{
    struct Case {
        const char* name;
        bool uac;
        const char* files; // what the folder holds afterwards
    };
    // "copy.bak" gets no backup of its own, but "Copy.BAK" does, so the ".bak" check is
    // case-sensitive. With the UAC check active, the backup is named after the upper-cased path,
    // which is a separate file on a case-sensitive file system.
    const Case cases[] = {
        {"inventory.tvx", false, "inventory.tvx inventory.tvx.bak"},
        {"copy.bak", false, "copy.bak"},
        {"Copy.BAK", false, "Copy.BAK Copy.BAK.bak"},
        // With the test running the path is upper-cased, so "bak" no longer ends it.
        {"upper.bak", true, "UPPER.BAK.bak upper.bak"},
        {"upper.tvx", true, "UPPER.TVX.bak upper.tvx"},
    };
    // Relative paths, so that the upper-cased path names the same folder.
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    // The working folder is changed so that relative paths can be used, and it is restored once
    // all cases have run.
    std::filesystem::current_path(tables.directory());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named "UP", already upper case, so upper-casing the relative path still
        // names this folder.
        std::filesystem::create_directories("UP");
        // UAC is scripted on only for the save and switched off right after, so that listing and
        // removing files are unaffected.
        tables.uac = CScriptedUac(c.uac, false);
        test::CTestDocument document;
        document.SetPricingDateForTest(890);
        EXPECT_TRUE(document.OnSaveDocument(std::filesystem::path("UP") / c.name));
        tables.uac = CScriptedUac(false, false);
        std::vector<std::string> names;
        // The folder's names are sorted and joined with spaces so they can be compared with the
        // case's expected list in one check.
        for (const auto& entry : std::filesystem::directory_iterator("UP"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string files;
        for (const std::string& name : names)
            files += (files.empty() ? "" : " ") + name;
        EXPECT_EQ(files, c.files);
        // Removing the folder after each case keeps one case's files out of the next case's
        // listing.
        std::filesystem::remove_all("UP");
    }
    std::filesystem::current_path(workingDirectory);
}

TEST_F(DocumentFiles, ProgramFilesGuardRefusesOnlyWithUacOnAndNoAdministrator)
{
    struct Case {
        const char* path;
        bool uac;
        bool admin;
        bool refused;
    };
    // Only the plain "Program Files" folder, matched in any case, is refused, and only while UAC
    // is on and the user is not an administrator; "Program Files (x86)" is saved.
    const Case cases[] = {
        {"D:\\Program Files\\Tallyvest\\a.tvx", true, false, true},
        {"D:\\program files\\a.tvx", true, false, true},
        {"D:\\Program Files (x86)\\a.tvx", true, false, false},
        {"D:\\Program Files\\a.tvx", false, false, false},
        {"D:\\Program Files\\a.tvx", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        tables.uac = CScriptedUac(c.uac, c.admin);
        tables.prompt.Clear();
        test::CTestDocument document;
        document.SetPricingDateForTest(890);
        document.SetModifiedFlag();
#ifdef _WIN32
        // The drive would make the path absolute here: the same folders under the test's folder.
        const std::filesystem::path path = Path(std::string(c.path).substr(3));
        std::filesystem::create_directories(path.parent_path());
#else
        // On POSIX the backslashes are not separators, so the whole string is one file name inside
        // the test folder and no folders need to exist.
        const std::filesystem::path path = Path(c.path);
#endif
        const bool saved = document.OnSaveDocument(path);
        // UAC is turned off again before the checks, so the next case starts from the same state.
        tables.uac = CScriptedUac(false, false);
        // A refused save returns false, keeps the modified flag and writes no file; an allowed one
        // does the opposite.
        EXPECT_EQ(saved, !c.refused);
        EXPECT_EQ(document.IsModified(), c.refused);
        EXPECT_EQ(std::filesystem::exists(path), !c.refused);
        if (c.refused) {
            // A refusal shows exactly one exclamation prompt carrying ProgramFilesMessage.
            ASSERT_EQ(tables.prompt.shown().size(), 1u);
            EXPECT_EQ(tables.prompt.shown()[0].caption, "Tallyvest");
            EXPECT_EQ(tables.prompt.shown()[0].text, ProgramFilesMessage);
            EXPECT_EQ(tables.prompt.shown()[0].style, MsgStyle::IconExclamation);
        }
    }
    // Checks the message's layout: two spaces after a sentence and a blank line before the
    // numbered steps.
    EXPECT_TRUE(std::string(ProgramFilesMessage).find("administrator.  \n\n1.  Right-click") != std::string::npos);
}

// A save that fails part-way leaves the previous file whole and no stray file behind.
TEST_F(DocumentFiles, FailedSaveLeavesThePreviousFileIntact)
{
    const std::string previous = Inventory(890, {"OLD"});
    WriteBytes(Path("keep.tvx"), previous);
    test::CTestDocument document;
    document.SetPricingDateForTest(890);
    // Two hundred bonds make the new file far larger than the 4096-byte limit set below, so the
    // write fails part-way.
    for (int i = 0; i < 200; ++i)
        AddMM(document, "N" + std::to_string(i));

#ifdef _WIN32
    GTEST_SKIP() << "the failure is injected through a POSIX file-size limit";
#else
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    // The current limit is kept so that it can be put back right after the save.
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = 4096; // the new file is about 20 kB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = document.OnSaveDocument(Path("keep.tvx"));
    // The limit is restored before any check, so later file writes in this and other tests are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(document.IsModified());
    // The file still holds the old bytes, so the save never writes new data over the file in
    // place.
    EXPECT_EQ(ReadBytes(Path("keep.tvx")), previous);
    // The failure is reported by exactly one prompt.
    EXPECT_EQ(Captions(tables.prompt), "Tallyvest");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tables.directory()))
        ++files;
    EXPECT_EQ(files, 7u + 1u); // the seven table files and keep.tvx: no backup, no temporary file
#endif
}

TEST_F(DocumentFiles, OpenReadsTheFileAndClearsTheModifiedFlag)
{
    // The file is priced for 950, which per the last check here is the current month, so no
    // current date notice is due.
    WriteBytes(Path("a.tvx"), Inventory(950, {"A1", "A2"}));
    test::CTestDocument document;
    // Set modified before opening to show that opening clears the flag.
    document.SetModifiedFlag();
    ASSERT_TRUE(document.OnOpenDocument(Path("a.tvx")));
    EXPECT_EQ(Serials(document.GetBondList()), "A1 A2");
    EXPECT_EQ(document.GetPricingDate(), 950);
    // The pricing date read from the file reaches both the document and its bond list.
    EXPECT_EQ(document.GetBondList().pricingDate, 950);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.IsFromOlderFormat());
    EXPECT_EQ(document.GetPathName(), Path("a.tvx"));
    EXPECT_EQ(document.GetTitle(), "a.tvx");
    EXPECT_TRUE(tables.prompt.shown().empty());
    EXPECT_EQ(notice.shownCount, 0); // priced for the current month
}

TEST_F(DocumentFiles, BadFilesAreReportedBeforeTheBackupIsOffered)
{
    // Three bonds; "damaged" files below are this inventory with its last seven bytes cut off.
    const std::string good = Inventory(950, {"B1", "B2", "B3"});
    struct Case {
        const char* name;
        const char* file;        // null: no file
        const char* backupBytes; // null: no backup
        bool opened;
        const char* captions;
        const char* firstText;
    };
    // Cases compare against this pointer rather than the text, so only cases that use `intact` get
    // the good inventory as their backup.
    const char* intact = "intact";
    const Case cases[] = {
        {"damaged file, backup accepted", "damaged", intact, true, "Tallyvest|Backup File Exists",
         "Unexpected file format."},
        {"damaged file, backup refused", "damaged", intact, false, "Tallyvest|Backup File Exists",
         "Unexpected file format."},
        {"damaged file, no backup", "damaged", nullptr, false, "Tallyvest", "Unexpected file format."},
        {"lower-case mark", "tvx 1\r\n", nullptr, false, "Tallyvest", "Unexpected file format."},
        {"missing file, backup accepted", nullptr, intact, true, "Tallyvest|Backup File Exists", nullptr},
        {"damaged file, damaged backup", "damaged", "CBond", false, "Tallyvest|Backup File Exists|Tallyvest",
         "Unexpected file format."},
        {"older-format backup", "damaged", "TVX 1\n\n06/2015\n0\n", false, "Tallyvest|Backup File Exists|Tallyvest",
         "Unexpected file format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Path("x.tvx"));
        std::filesystem::remove(Path("x.tvx.bak"));
        if (c.file)
            WriteBytes(Path("x.tvx"), std::string(c.file) == "damaged" ? good.substr(0, good.size() - 7) : c.file);
        if (c.backupBytes)
            WriteBytes(Path("x.tvx.bak"), c.backupBytes == intact ? good : c.backupBytes);
        CScriptedPrompt prompt;
        // Held in an optional so it can be uninstalled after the open, leaving the repairing save
        // below to use the fixture's prompt.
        std::optional<CScopedPrompt> usePrompt(&prompt);
        prompt.SetNextAnswer(Answer::Ok); // the file's message
        // Answers are used in order: OK for the error, then No only for case names ending in
        // "refused", otherwise Yes to the backup offer.
        prompt.SetNextAnswer(std::string(c.name).ends_with("refused") ? Answer::No : Answer::Yes);
        test::CTestDocument document;
        EXPECT_EQ(document.OnOpenDocument(Path("x.tvx")), c.opened);
        usePrompt.reset();
        EXPECT_EQ(Captions(prompt), c.captions);
        ASSERT_FALSE(prompt.shown().empty());
        if (c.firstText) {
            // The format message is followed by a newline and the full path of the file.
            EXPECT_EQ(prompt.shown()[0].text, c.firstText + ("\n" + Path("x.tvx").string()));
            EXPECT_EQ(prompt.shown()[0].style, MsgStyle::IconExclamation);
        } else {
            EXPECT_EQ(prompt.shown()[0].text,
                      "Unable to open '" + Path("x.tvx").string() + "'.  The file could not be located.");
        }
        // A second prompt, when present, is always the Yes/No backup offer.
        if (prompt.shown().size() > 1) {
            EXPECT_EQ(prompt.shown()[1].text, "A backup file was found.  Would you like to open it?");
            EXPECT_EQ(prompt.shown()[1].style, MsgStyle::YesNo | MsgStyle::IconQuestion);
        }
        EXPECT_EQ(Serials(document.GetBondList()), c.opened ? "B1 B2 B3" : "");
        if (c.opened) {
            EXPECT_EQ(document.GetPathName(), Path("x.tvx")); // the backup's bonds under the file's name
            ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
            EXPECT_EQ(ReadBytes(Path("x.tvx")), good); // the next save repairs the file
        }
    }
}

// Only a file laid out exactly is an inventory; anything else names the file and offers its backup.
TEST_F(DocumentFiles, AFileNotLaidOutExactlyIsRefusedWithItsPathAndTheBackupIsOffered)
{
    using namespace std::string_literals;
    const std::string one = StoredInventory({StoredMM("A")});
    const std::string two = StoredInventory({StoredMM("A"), StoredMM("B")});
    std::string twoCountedAsOne = two;
    // By the case names below, this byte holds the record count; setting it to one leaves the
    // second record as unread trailing bytes.
    twoCountedAsOne[4] = 1;
    std::string oneCountedAsTwo = one;
    oneCountedAsTwo[4] = 2;
    std::string otherClass = one;
    otherClass[16] = 'x'; // "CBonx"
    std::string otherSchema = one;
    // Changing this single byte is enough for the reader to refuse the record, as the case name
    // says.
    otherSchema[8] = 5;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"zero-filled", std::string(1256, '\0')},
        {"truncated", one.substr(0, one.size() - 1)},
        {"trailing bytes", one + "\0"s},
        {"count smaller than the data", twoCountedAsOne},
        {"count larger than the data", oneCountedAsTwo},
        {"other class name", otherClass},
        {"other schema", otherSchema},
        {"pricing date only", one.substr(0, 4)},
    };
    // The same readable backup is written for every case, so accepting it always yields K1 and K2.
    const std::string backup = Inventory(950, {"K1", "K2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("f.tvx"), c.bytes);
        WriteBytes(Path("f.tvx.bak"), backup);
        // Each bad file is opened twice. Refusing the backup fails the open; accepting it opens
        // the backup's bonds.
        for (Answer answer : {Answer::No, Answer::Yes}) {
            CScriptedPrompt prompt;
            const CScopedPrompt usePrompt(&prompt);
            prompt.SetNextAnswer(Answer::Ok);
            prompt.SetNextAnswer(answer);
            test::CTestDocument document;
            EXPECT_EQ(document.OnOpenDocument(Path("f.tvx")), answer == Answer::Yes);
            EXPECT_EQ(Captions(prompt), "Tallyvest|Backup File Exists");
            ASSERT_FALSE(prompt.shown().empty());
            EXPECT_EQ(prompt.shown()[0].text, "Unexpected file format.\n" + Path("f.tvx").string());
            EXPECT_EQ(Serials(document.GetBondList()), answer == Answer::Yes ? "K1 K2" : "");
        }
        // Neither the failed open nor opening the backup changes either file on disk.
        EXPECT_EQ(ReadBytes(Path("f.tvx")), c.bytes);
        EXPECT_EQ(ReadBytes(Path("f.tvx.bak")), backup);
    }
}

// A file larger than any inventory is refused before it is read, and its backup is offered.
TEST_F(DocumentFiles, AFileLargerThanTheBoundIsRefusedBeforeItIsRead)
{
    struct Case {
        uintmax_t size;
        FileRead result;
    };
    // A file of exactly MaxInventoryFileSize is read; one byte more is refused.
    for (const Case& c :
         {Case{MaxInventoryFileSize, FileRead::Read}, Case{MaxInventoryFileSize + 1, FileRead::TooLarge}}) {
        SCOPED_TRACE(c.size);
        WriteBytes(Path("big.tvx"), "TVX 1\r\n");
        std::filesystem::resize_file(Path("big.tvx"), c.size); // sparse: no data is written
        // Not even the first line of a file over the bound is read to recognise it.
        EXPECT_EQ(RecognizeFile(Path("big.tvx")), c.result == FileRead::Read ? 1 : 0);
        std::string bytes = "left over";
        FileCause cause = FileCause::Generic;
        // A bound of one byte shows that nothing is read past it.
        EXPECT_EQ(ReadWholeFile(Path("big.tvx"), bytes, cause, 1), FileRead::TooLarge);
        // A refused read leaves `bytes` empty even though it held text before.
        EXPECT_EQ(bytes, "");
        // Without the last argument the default bound applies, so only the over-bound file is
        // refused.
        EXPECT_EQ(ReadWholeFile(Path("big.tvx"), bytes, cause), c.result);
        // A successful read returns the whole file, its size equal to the file's length.
        EXPECT_EQ(bytes.size(), c.result == FileRead::Read ? c.size : 0u);
    }
    WriteBytes(Path("big.tvx.bak"), Inventory(950, {"K1"}));
    CScriptedPrompt prompt;
    const CScopedPrompt usePrompt(&prompt);
    prompt.SetNextAnswer(Answer::Ok);
    prompt.SetNextAnswer(Answer::Yes);
    test::CTestDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path("big.tvx")));
    EXPECT_EQ(Captions(prompt), "Tallyvest|Backup File Exists");
    EXPECT_EQ(prompt.shown()[0].text, "Unable to open '" + Path("big.tvx").string() +
                                          "'.  The file is larger than any inventory (more than 64 MB).");
    EXPECT_EQ(Serials(document.GetBondList()), "K1");
    // Refusing the large file leaves it untouched on disk.
    EXPECT_EQ(std::filesystem::file_size(Path("big.tvx")), MaxInventoryFileSize + 1);
}

// A save over a file that is not an inventory leaves its backup, the one readable copy, alone.
TEST_F(DocumentFiles, SavingOverAFileThatIsNoInventoryKeepsItsBackup)
{
    const std::string backup = Inventory(950, {"K1", "K2"});
    struct Case {
        const char* name;
        std::string file; // empty: no file
        bool backupKept;
    };
    // Only a file that is not an inventory keeps the old backup; an inventory, an older-format
    // file or no file at all gets a backup holding the new save's bytes.
    const Case cases[] = {
        {"zero-filled file", std::string(1256, '\0'), true},
        {"an inventory", Inventory(950, {"OLD"}), false},
        {"an older-format inventory", "TVX 1\r\n\r\n06/2015\r\n0\r\n", false},
        {"no file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing any file left by the previous case lets the "no file" case start without one.
        std::filesystem::remove(Path("s.tvx"));
        if (!c.file.empty())
            WriteBytes(Path("s.tvx"), c.file);
        WriteBytes(Path("s.tvx.bak"), backup);
        test::CTestDocument document;
        document.SetPricingDateForTest(950);
        AddMM(document, "NEW");
        ASSERT_TRUE(document.OnSaveDocument(Path("s.tvx")));
        EXPECT_EQ(ReadBytes(Path("s.tvx")), document.ToBytes());
        // The backup equals the new bytes, so the backup is a copy of what was just saved, not of
        // the replaced file.
        EXPECT_EQ(ReadBytes(Path("s.tvx.bak")), c.backupKept ? backup : document.ToBytes());
    }
}

TEST_F(DocumentFiles, AFileThatCannotBeReadNeverLosesTheFileOrItsBackup)
{
    const std::string damaged("\x7A\x03\0\0\x05\0", 6); // five bonds announced, none there
    // The backup is two bytes and is no inventory either, so accepting it fails too.
    const std::string backup = "\x01\x02";
    WriteBytes(Path("d.tvx"), damaged);
    WriteBytes(Path("d.tvx.bak"), backup);
    // Answering Yes adds a third prompt for the failed backup; answering No stops after the offer.
    // Both answers fail the open.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        CScriptedPrompt prompt;
        const CScopedPrompt usePrompt(&prompt);
        prompt.SetNextAnswer(Answer::Ok);
        prompt.SetNextAnswer(answer);
        test::CTestDocument document;
        EXPECT_FALSE(document.OnOpenDocument(Path("d.tvx")));
        EXPECT_EQ(Captions(prompt),
                  answer == Answer::Yes ? "Tallyvest|Backup File Exists|Tallyvest" : "Tallyvest|Backup File Exists");
    }
    // Failed opens leave both the file and its backup byte for byte as they were.
    EXPECT_EQ(ReadBytes(Path("d.tvx")), damaged);
    EXPECT_EQ(ReadBytes(Path("d.tvx.bak")), backup);
}

TEST_F(DocumentFiles, LoadedBondsBreakingTheSeriesRulesAreReportedByLineAndRemoved)
{
    // Builds a bond with only the fields the series rules check; its figures are left at their
    // defaults.
    auto bondFor = [](const std::string& serial, const std::string& series, int32_t denomination, int32_t issue) {
        auto bond = std::make_unique<CBond>();
        bond->serialNumber = serial;
        bond->series = series;
        bond->denomination = denomination;
        bond->issueDate = issue;
        bond->status = 0;
        return bond;
    };
    struct Case {
        const char* name;
        std::vector<int> bad; // 0-based positions holding a $75 Series M bond issued 04/1964
        const char* serials;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"third bond", {2}, "G0 G1 G3", {3}},
        {"first and third", {0, 2}, "G1 G3", {1, 3}},
        {"two in a row", {1, 2}, "G0 G3", {2, 3}},
        {"none", {}, "G0 G1 G2 G3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBondList list;
        for (int i = 0; i < 4; ++i) {
            bool bad = std::find(c.bad.begin(), c.bad.end(), i) != c.bad.end();
            list.AddTail(bad ? bondFor("G" + std::to_string(i), "M", 75, 276)
                             : bondFor("G" + std::to_string(i), "MM", 50, 673));
        }
        CArchiveWriter archive;
        archive.WriteInt32(950);
        // WriteBondList stores the records without checking them, so the $75 Series M bonds reach
        // the file.
        WriteBondList(archive, list);
        WriteBytes(Path("g.tvx"), archive.Bytes());
        tables.prompt.Clear();
        test::CTestDocument document;
        ASSERT_TRUE(document.OnOpenDocument(Path("g.tvx")));
        EXPECT_EQ(Serials(document.GetBondList()), c.serials);
        // One "Open Error" per rejected bond, followed by a single "Open Incomplete" when there
        // was at least one, and no prompt otherwise.
        ASSERT_EQ(tables.prompt.shown().size(), c.lines.size() + (c.lines.empty() ? 0 : 1));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(tables.prompt.shown()[i].caption, "Open Error");
            EXPECT_EQ(tables.prompt.shown()[i].style, MsgStyle::Ok);
            EXPECT_EQ(tables.prompt.shown()[i].text,
                      "Impossible series/denomination/issue date selection.  Valid issue dates for $75 Series M "
                      "Bonds are 05/1964 through 06/1980.  Line " +
                          std::to_string(c.lines[i]) + ".");
        }
        if (!c.lines.empty()) {
            EXPECT_EQ(tables.prompt.shown().back().caption, "Open Incomplete");
            EXPECT_EQ(tables.prompt.shown().back().text,
                      "One or more errors occurred while opening the file.  Please check your data carefully.");
            EXPECT_EQ(tables.prompt.shown().back().style, MsgStyle::IconInformation);
        }
    }
}

// Every stored record is checked against the series rules; one that breaks them is left out, named
// by its line, and none of its figures reaches the totals.
TEST_F(DocumentFiles, LoadedBondsBreakingAnyRuleAreLeftOutAndNamed)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::string mmDenominations = "Impossible series/denomination selection.  Valid denominations for Series MM "
                                        "and Series V Bonds are $50, $75, $100, $200, $500, $1000, $5000 and $10000.";
    struct Case {
        const char* name;
        std::function<void(CBond&)> change;
        std::string message;
    };
    // "mm" passes the series check and fails on its denomination, while "Mm" and "" fail as an
    // invalid series.
    const Case cases[] = {
        {"series ZZ", [](CBond& b) { b.series = "ZZ"; }, "Invalid series."},
        {"empty series", [](CBond& b) { b.series = ""; }, "Invalid series."},
        {"mixed-case series", [](CBond& b) { b.series = "Mm"; }, "Invalid series."},
        {"denomination -100", [](CBond& b) { b.denomination = -100; }, mmDenominations},
        {"denomination 2147483647", [](CBond& b) { b.denomination = 2147483647; }, mmDenominations},
        {"lower-case code, wrong denomination", [](CBond& b) { b.series = "mm", b.denomination = 25; },
         mmDenominations},
        {"issue month before the series", [](CBond& b) { b.series = "M", b.denomination = 75, b.issueDate = 276; },
         "Impossible series/denomination/issue date selection.  Valid issue dates for $75 Series M Bonds are "
         "05/1964 through 06/1980."},
        {"issue month 07/10274", [](CBond& b) { b.issueDate = MonthIndex(10274, 7); }, "Invalid date."},
        {"issue month over five years ahead", [](CBond& b) { b.issueDate = MonthIndex(2032, 1); },
         "Issue Date cannot exceed five years beyond 12/2026."},
        {"status 99", [](CBond& b) { b.status = 99; }, "Invalid status."},
        {"status -1", [](CBond& b) { b.status = -1; }, "Invalid status."},
        {"exchanged after 08/2004", [](CBond& b) { b.status = 2, b.retireDate = MonthIndex(2004, 9); },
         "Valid exchange dates are 05/1941 through 08/2004."},
        {"cashed with no cash month", [](CBond& b) { b.status = 1, b.retireDate = NoMonth; }, "Invalid date."},
        {"final maturity 07/10274", [](CBond& b) { b.finalMaturityDate = MonthIndex(10274, 7); }, "Invalid date."},
        {"NaN value", [](CBond& b) { b.value = nan; }, "Invalid amount."},
        {"infinite deferred interest", [](CBond& b) { b.deferredInterest = -infinity; }, "Invalid amount."},
        {"huge year-to-date interest", [](CBond& b) { b.ytdInterest = 1e300; }, "Invalid amount."},
        {"R bond with more deferred interest than face value",
         [](CBond& b) { b.series = "R", b.denomination = 500, b.issueDate = 300, b.deferredInterest = 500.01; },
         "Deferred interest cannot be greater than 500."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBond bad = StoredMM("BAD");
        c.change(bad);
        WriteBytes(Path("r.tvx"), StoredInventory({StoredMM("G1"), bad, StoredMM("G3")}));
        tables.prompt.Clear();
        test::CTestDocument document;
        ASSERT_TRUE(document.OnOpenDocument(Path("r.tvx")));
        EXPECT_EQ(Serials(document.GetBondList()), "G1 G3");
        EXPECT_EQ(Captions(tables.prompt), "Open Error|Open Incomplete");
        ASSERT_FALSE(tables.prompt.shown().empty());
        EXPECT_EQ(tables.prompt.shown()[0].text, c.message + "  Line 2.");
        // Only the two good bonds count: a NaN, infinite or 1e300 figure on the rejected record
        // never reaches the totals. Comparing exactly works because adding 51.12 to itself is
        // exactly 2 * 51.12.
        EXPECT_EQ(document.GetBondList().heldValue, 2 * 51.12);
        EXPECT_EQ(document.GetBondList().heldDeferredInterest, 0.0);
        EXPECT_EQ(document.GetBondList().ytdInterestTotal, 0.0);
        EXPECT_EQ(document.GetBondList().accrualCount, 2);
    }
}

// A retired bond keeps its month whatever today's clock says: a clock set back must not drop a
// bond the user recorded, which the next save would lose.
TEST_F(DocumentFiles, RetiredBondsAreKeptWhateverTheClockSays)
{
    struct Case {
        const char* name;
        int status;
        int32_t month;
    };
    // Retire months after today, the very first month and the last exchange month are all kept
    // without any prompt.
    const Case cases[] = {
        {"cashed after today", 1, MonthIndex(2021, 1)},
        {"cashed in the first month", 1, 1},
        {"exchanged in 08/2004, the last month of exchanges", 2, Months::Sep2004 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBond retired = StoredMM("R2");
        retired.status = c.status;
        retired.retireDate = c.month;
        WriteBytes(Path("k.tvx"), StoredInventory({StoredMM("G1"), retired}));
        tables.prompt.Clear();
        test::CTestDocument document;
        ASSERT_TRUE(document.OnOpenDocument(Path("k.tvx")));
        EXPECT_EQ(Serials(document.GetBondList()), "G1 R2");
        // Keeping these bonds raises no prompt at all.
        EXPECT_EQ(Captions(tables.prompt), "");
    }
}

// A bond that breaks several rules is named by the first that bond validation checks.
TEST_F(DocumentFiles, LoadedBondsAreNamedByTheFirstRuleTheyBreak)
{
    auto bond = std::make_unique<CBond>();
    bond->serialNumber = "Q";
    bond->series = "MM";
    bond->denomination = 60; // no MM denomination
    bond->issueDate = 400;   // before the first MM bond
    bond->status = 0;
    CBondList list;
    list.AddTail(std::move(bond));
    CArchiveWriter archive;
    archive.WriteInt32(950);
    WriteBondList(archive, list);
    WriteBytes(Path("q.tvx"), archive.Bytes());
    test::CTestDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path("q.tvx")));
    ASSERT_FALSE(tables.prompt.shown().empty());
    // Only the denomination message appears, so the denomination is checked before the issue
    // month.
    EXPECT_EQ(tables.prompt.shown()[0].text,
              "Impossible series/denomination selection.  Valid denominations for Series MM and Series V Bonds are "
              "$50, $75, $100, $200, $500, $1000, $5000 and $10000.  Line 1.");
}

TEST_F(DocumentFiles, PricingDateOutsideTheTablesIsReplacedAndReported)
{
    struct Case {
        YearMonth today;
        int32_t expected;
    };
    // The replacement month depends on today: 06/2020 gives 950 and 01/2030 gives 1028.
    for (const Case& c : {Case{{2020, 6}, 950}, Case{{2030, 1}, 1028}}) {
        SCOPED_TRACE(c.expected);
        tables.SetToday(c.today);
        WriteBytes(Path("p.tvx"), Inventory(-135, {})); // 01/1930
        tables.prompt.Clear();
        test::CTestDocument document;
        ASSERT_TRUE(document.OnOpenDocument(Path("p.tvx")));
        EXPECT_EQ(document.GetPricingDate(), c.expected);
        // The replaced date marks the document modified, so the next save writes the new date.
        EXPECT_TRUE(document.IsModified());
        ASSERT_EQ(tables.prompt.shown().size(), 1u);
        EXPECT_EQ(tables.prompt.shown()[0].caption, "Invalid Redemption Date");
        EXPECT_EQ(tables.prompt.shown()[0].text,
                  "The redemption date of the saved inventory is invalid.  The inventory will be priced for the "
                  "date " +
                      MonthToText(c.expected) + ".");
        // The current date notice is not shown as well once the date has been replaced.
        EXPECT_EQ(notice.shownCount, 0);
    }
}

TEST_F(DocumentFiles, CurrentDateNoticeIsOfferedWhileTheSettingIsYes)
{
    struct Case {
        const char* name;
        const char* setting;
        Answer answer;
        bool keepShowing;
        int shown;
        int32_t pricingDate;
        bool modified;
        const char* settingAfter;
    };
    // Only a setting of exactly "YES" shows the notice. Answering Yes moves the date to 950 and
    // marks the document modified, and turning the notice off stores "NO".
    const Case cases[] = {
        {"yes", "YES", Answer::Yes, true, 1, 950, true, "YES"},
        {"no", "YES", Answer::No, true, 1, 890, false, "YES"},
        {"yes, notice turned off", "YES", Answer::Yes, false, 1, 950, true, "NO"},
        {"setting off", "NO", Answer::Yes, true, 0, 890, false, "NO"},
        {"setting not exactly YES", "Yes", Answer::Yes, true, 0, 890, false, "Yes"},
    };
    // The file is priced for 890, not the current month, so the notice is due whenever the setting
    // allows it.
    WriteBytes(Path("n.tvx"), Inventory(890, {"N1"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.showCurrentDateNotice = c.setting;
        notice = CScriptedCurrentDateNotice(c.answer, c.keepShowing);
        test::CTestDocument document;
        ASSERT_TRUE(document.OnOpenDocument(Path("n.tvx")));
        EXPECT_EQ(notice.shownCount, c.shown);
        EXPECT_EQ(document.GetPricingDate(), c.pricingDate);
        EXPECT_EQ(document.IsModified(), c.modified);
        EXPECT_EQ(settings.showCurrentDateNotice, c.settingAfter);
    }
}

TEST_F(DocumentFiles, OlderFormatFilesAreReadAndConvertedByTheirFirstSave)
{
    // Quoted fields are read, the second line is ignored, and "ab1" becomes "AB1"; the second
    // record, without its trailing comma, is not among the bonds read.
    const std::string text = "\"TVX 1\"\r\nanything\r\n\"06/2015\"\r\n2\r\nab1,50,MM,05/1997,\r\nab2,50,MM,05/1997\r\n";
    WriteBytes(Path("old.tvx"), text);
    // With the notice off, the file's 06/2015 stays as pricing date 890.
    settings.showCurrentDateNotice = "NO";
    test::CTestDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path("old.tvx")));
    EXPECT_TRUE(document.IsFromOlderFormat());
    EXPECT_EQ(Serials(document.GetBondList()), "AB1");
    EXPECT_EQ(document.GetPricingDate(), 890);
    EXPECT_EQ(ReadBytes(Path("old.tvx")), text); // unchanged until saved
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    // After the save the file no longer starts with the older-format mark and holds the document's
    // current bytes.
    EXPECT_EQ(RecognizeFile(Path("old.tvx")), 0);
    EXPECT_EQ(ReadBytes(Path("old.tvx")), document.ToBytes());
}

// Older-format series letters are read in either case; a code that is no series is named and left out.
TEST_F(DocumentFiles, OlderFormatSeriesAreReadInAnyCaseAndUnknownOnesLeftOut)
{
    WriteBytes(Path("mixed.tvx"), "TVX 1\r\n\r\n06/2015\r\n3\r\nt1,25,t,05/1968,\r\nz1,50,zz,05/1997,\r\n"
                                  "ab1,50,mM,05/1997,\r\n");
    settings.showCurrentDateNotice = "NO";
    test::CTestDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path("mixed.tvx")));
    EXPECT_EQ(Serials(document.GetBondList()), "T1 AB1");
    EXPECT_EQ(document.GetBondList().GetAt(0)->series, "TN");
    EXPECT_EQ(Captions(tables.prompt), "Open Error|Open Incomplete");
    ASSERT_FALSE(tables.prompt.shown().empty());
    EXPECT_EQ(tables.prompt.shown()[0].text, "Invalid series.  Line 2.");
}

TEST_F(DocumentFiles, OlderFormatBondsSurviveAPricingMonthOutsideTheTables)
{
    // 01/1930 lies before the tables: the bonds are kept and priced for the month the open moves to.
    WriteBytes(Path("early.tvx"), "TVX 1\r\n\r\n01/1930\r\n1\r\nab1,50,MM,05/1997,\r\n");
    tables.SetToday({2020, 6});
    settings.showCurrentDateNotice = "NO";
    test::CTestDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path("early.tvx")));
    EXPECT_EQ(Serials(document.GetBondList()), "AB1");
    // The pricing month outside the tables is replaced by 950, and the only prompt is the invalid
    // date notice.
    EXPECT_EQ(document.GetPricingDate(), 950);
    EXPECT_EQ(Captions(tables.prompt), "Invalid Redemption Date");
}

TEST_F(DocumentFiles, OlderFormatFilesWithoutAPricingMonthFailToOpen)
{
    // "June 2015" is not a month in MM/YYYY form, so the open fails with one stop prompt.
    WriteBytes(Path("bad.tvx"), "TVX 2\r\n\r\nJune 2015\r\n");
    test::CTestDocument document;
    EXPECT_FALSE(document.OnOpenDocument(Path("bad.tvx")));
    ASSERT_EQ(tables.prompt.shown().size(), 1u);
    EXPECT_EQ(tables.prompt.shown()[0].caption, "Invalid File Format");
    EXPECT_EQ(tables.prompt.shown()[0].text, "Unable to open Tallyvest file.");
    EXPECT_EQ(tables.prompt.shown()[0].style, MsgStyle::IconStop);
}

} // namespace
} // namespace tv
