/*
 * Drives CSV and HTML page import against a recording target that validates each bond with
 * CBond::Set and keeps only the bonds it accepts. Each case gives the input and the answers queued
 * for prompts, then expects the exact captions and texts shown, the serials added in order, and
 * the outcome. A bad record asks whether to continue: No cancels at once, while running out of
 * queued answers lets the import go on and end as WithErrors. A format error stops the import but
 * keeps bonds already added, and a clean import ends with a reminder to check the results.
 */
#include "interchange/Import.h"

#include "engine/Bond.h"
#include "engine/Month.h"
#include "interchange/ImportTarget.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tv {
namespace {

using test::CTableFixture;

// Adds bonds the way the inventory does: validated and priced by the bond record, refused with
// its message. The tables hold no rows, so only the rules matter.
class CRecordingTarget final : public IImportTarget {
public:
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText) override
    {
        CBond bond;
        // Set refuses a bond by returning false and filling errorText, which the import then shows
        // with its line number. Only accepted bonds are kept.
        if (bond.Set(serialNumber, series, denomination, issueDate, pricingDate, deferredInterest, status, retireDate,
                     errorText))
            bonds.push_back(bond);
    }
    bool HoldsSerial(const std::string& series, const std::string& serialNumber) override
    {
        // A bond with an empty serial never counts as held, so bonds without serial numbers never
        // trigger the duplicate question.
        for (const CBond& bond : bonds)
            if (!serialNumber.empty() && bond.series == series && bond.serialNumber == serialNumber)
                return true;
        return false;
    }
    std::vector<std::string> Serials() const
    {
        std::vector<std::string> serials;
        for (const CBond& bond : bonds)
            serials.push_back(bond.serialNumber);
        return serials;
    }

    // Bonds are validated and priced at month 1000, which is 08/2024 (83 * 12 + 4 months after
    // 04/1941).
    int32_t pricingDate = 1000;
    std::vector<CBond> bonds;
};

struct Message {
    std::string caption;
    std::string text;
    bool operator==(const Message&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Message& message)
{
    return out << message.caption << ": " << message.text;
}

// Record errors are asked as questions under this caption, with the line text followed by this
// suffix.
Message Question(const std::string& text)
{
    return {"Import Error", text + ".  Do you want to continue?"};
}

const Message checkResults{"Check Results",
                           "Please be sure to verify your inventory and account for each bond that was imported."};
const Message incomplete{"Import Incomplete",
                         "One or more errors occurred during the import.  Please check your data carefully."};
const Message cancelled{"Import Failed", "Import cancelled by user."};

// Asked only at the first repeat. The answer then holds for every later bond whose series and
// serial the target already holds.
Message Duplicate(const std::string& bond)
{
    return {"Duplicate Serial Number", "This inventory already has " + bond +
                                           ".  Do you want to add this bond and every other bond whose series and "
                                           "serial number the inventory already has?"};
}

const std::string header = "\"Series\",\"Denomination\",\"Serial Number\",\"Issue Date\",\"Price\",\"Interest\","
                           "\"Value\",\"Rate\",\"Yield\",\"Next Interest Date\",\"Final Maturity Date\",\"Note\","
                           "\"Cash/Exchange Date\"\n";

struct ImportCase {
    const char* name;
    std::string input;
    std::vector<Answer> answers;
    std::vector<Message> messages;
    std::vector<std::string> added;
    ImportOutcome outcome;
};

class ImportRun : public ::testing::Test {
protected:
    ImportRun()
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
    }
    std::vector<Message> Shown() const
    {
        std::vector<Message> shown;
        for (const auto& box : tables.prompt.shown())
            shown.push_back({box.caption, box.text});
        return shown;
    }
    // Answers are queued before the run in the order the prompts will ask for them, and Clear
    // drops the previous case's recorded messages.
    void Check(const ImportCase& c, ImportOutcome (*run)(const std::string&, IImportTarget&))
    {
        SCOPED_TRACE(c.name);
        tables.prompt.Clear();
        for (Answer answer : c.answers)
            tables.prompt.SetNextAnswer(answer);
        CRecordingTarget target;
        EXPECT_EQ(run(c.input, target), c.outcome);
        EXPECT_EQ(Shown(), c.messages);
        EXPECT_EQ(target.Serials(), c.added);
    }

    CTableFixture tables{{2026, 12}};
};

ImportOutcome RunCsv(const std::string& text, IImportTarget& target)
{
    std::istringstream in(text);
    return ImportCsv(in, target);
}

ImportOutcome RunPage(const std::string& text, IImportTarget& target)
{
    return ImportQuotewellPage(text, target);
}

TEST_F(ImportRun, CsvFiles)
{
    const ImportCase cases[] = {
        {"clean file with a header and an empty line",
         header + "M,\"$1,000\",q1,06/1975\n\nmm,100,q2,JAN 1990,,,,,,,,(CI),03/1995\n",
         {},
         {checkResults},
         {"Q1", "Q2"},
         ImportOutcome::Completed},
        {"every kind of bad bond, numbered by record",
         header + "\n"
                  "X,100,A,06/1975\n"
                  "M,30,B,06/1975\n"
                  "M,100,C,7/75\n"
                  "M,75,D,04/1964\n"
                  "M,100,E,06/1975,,,,,,,,CI,\n"
                  "M,100,F,06/1975,,,,,,,,EX,13/2000\n"
                  "M,100,G,06/1975,,,,,,,,CI,01/2027\n"
                  "\"M\",\"100\",\"h\nh\",\"06/1975\",,,,,,,,\"(CI)\",\"01/2000\"\n"
                  "M,100,I,06/1975,,,,,,,,ci,garbage\n",
         {},
         {Question("Invalid series on line 3"),
          Question("Impossible series/denomination selection.  Valid denominations for Series M Bonds are $10, $25, "
                   "$50, $75, $100, $200, $500, $1000 and $10000.  Line 4"),
          Question("Invalid issue date format on line 5"),
          Question("Impossible series/denomination/issue date selection.  Valid issue dates for $75 Series M Bonds "
                   "are 05/1964 through 06/1980.  Line 6"),
          Question("Invalid cash date format on line 7"), Question("Invalid exchange date format on line 8"),
          Question("Valid cash dates are 05/1941 through 12/2026.  Line 9"), incomplete},
         {"H\nH", "I"},
         ImportOutcome::WithErrors},
        {"No ends the import at once",
         header + "M,100,A,06/1975\nX,100,B,06/1975\nM,100,C,06/1975\n",
         {Answer::No},
         {Question("Invalid series on line 3"), cancelled},
         {"A"},
         ImportOutcome::Cancelled},
        {"too many fields keeps the bonds before",
         header + "M,100,A,06/1975\nM,100,B,06/1975,,,,,,,,,,extra\nM,100,C,06/1975\n",
         {},
         {{"Import Failed", "Line contained too many records or invalid file format.  Line 3."}},
         {"A"},
         ImportOutcome::FormatError},
        {"unterminated quote",
         header + "M,100,A,06/1975\nM,100,\"B,06/1975\n",
         {},
         {{"Import Failed", "Line was too long or invalid file format.  Line 3."}},
         {"A"},
         ImportOutcome::FormatError},
        {"repeated serial numbers: asked once, Yes adds every repeat",
         header + "M,100,A,06/1975\nM,100,A,06/1975\nMM,100,A,01/1990\nM,50,A,06/1975\nM,100,,06/1975\n"
                  "M,100,,06/1975\n",
         {Answer::Yes},
         {Duplicate("an M bond with serial number A"), checkResults},
         {"A", "A", "A", "A", "", ""},
         ImportOutcome::Completed},
        {"repeated serial numbers: No leaves out every repeat and goes on",
         header + "M,100,A,06/1975\nM,100,A,06/1975\nMM,100,A,01/1990\nM,50,A,06/1975\nM,100,B,06/1975\n",
         {Answer::No},
         {Duplicate("an M bond with serial number A"), checkResults},
         {"A", "A", "B"},
         ImportOutcome::Completed},
        {"empty file", "", {}, {checkResults}, {}, ImportOutcome::Completed},
        // A paste skips such a line as a spreadsheet's empty row; a file refuses it.
        {"a line of commas only",
         header + "M,100,A,06/1975\n,,,\nM,100,B,06/1975\n",
         {},
         {Question("Invalid series on line 3"), incomplete},
         {"A", "B"},
         ImportOutcome::WithErrors},
        // A spreadsheet saving "CSV UTF-8" starts the file with a byte-order mark.
        {"byte-order mark before the header",
         "\xEF\xBB\xBF" + header + "M,100,A,06/1975\n",
         {},
         {checkResults},
         {"A"},
         ImportOutcome::Completed},
        {"byte-order mark before the first bond",
         "\xEF\xBB\xBFM,100,A,06/1975\nM,100,B,06/1975\n",
         {},
         {checkResults},
         {"A", "B"},
         ImportOutcome::Completed},
        {"binary noise",
         std::string("\0\xff\xfe,\x01\n\0\0\0", 10),
         {},
         {Question("Invalid series on line 1"), incomplete},
         {},
         ImportOutcome::WithErrors},
    };
    for (const ImportCase& c : cases)
        Check(c, RunCsv);
}

// What one record gives the bond beyond its serial number: the deferred interest of an R or RR
// bond, read as the denomination is ("$" and thousands separators dropped), and the retired state
// with its month.
TEST_F(ImportRun, CsvBondFields)
{
    // Deferred interest is the sixth field, and an M bond drops it to 0. A note sets the status
    // only in upper case, with or without brackets, and its month may take any form that
    // ParseImportMonth reads, such as MAR 1995.
    const struct {
        const char* name;
        std::string record;
        double deferredInterest;
        BondStatus status;
        const char* retired; // "" for none
    } cases[] = {
        {"plain amount", "RR,500,R1,01/1990,,250.75", 250.75, BondStatus::Active, ""},
        {"dollar sign", "RR,500,R1,01/1990,,$125.50", 125.5, BondStatus::Active, ""},
        {"thousands separator", "RR,5000,R1,01/1990,,\"1,125.50\"", 1125.5, BondStatus::Active, ""},
        {"both", "RR,5000,R1,01/1990,,\"$1,234.50\"", 1234.5, BondStatus::Active, ""},
        {"amount and words", "RR,500,R1,01/1990,,12.5 due", 12.5, BondStatus::Active, ""},
        {"accrual bond keeps none", "M,100,M1,06/1975,,$99.00", 0.0, BondStatus::Active, ""},
        {"cashed, in brackets", "MM,100,C1,01/1990,,,,,,,,(CI),03/1995", 0.0, BondStatus::Cashed, "03/1995"},
        {"cashed", "MM,100,C1,01/1990,,,,,,,,CI,MAR 1995", 0.0, BondStatus::Cashed, "03/1995"},
        {"exchanged, in brackets", "M,100,E1,06/1975,,,,,,,,(EX),05/2003", 0.0, BondStatus::Exchanged, "05/2003"},
        {"note in lower case", "MM,100,A1,01/1990,,,,,,,,ci,03/1995", 0.0, BondStatus::Active, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(header + c.record + "\n");
        CRecordingTarget target;
        EXPECT_EQ(ImportCsv(in, target), ImportOutcome::Completed);
        ASSERT_EQ(target.bonds.size(), 1u);
        // Exact equality holds because each expected amount is a binary fraction that parses
        // without rounding.
        EXPECT_EQ(target.bonds[0].deferredInterest, c.deferredInterest);
        EXPECT_EQ(target.bonds[0].GetStatus(), c.status);
        EXPECT_EQ(target.bonds[0].retireDate, TextToMonth(c.retired));
    }
}

TEST_F(ImportRun, CsvQuestionStyle)
{
    // A single bad record gives one Yes/No question and then the informational incomplete message.
    std::istringstream in(header + "X,1,X,06/1975\n");
    CRecordingTarget target;
    ImportCsv(in, target);
    ASSERT_EQ(tables.prompt.shown().size(), 2u);
    EXPECT_EQ(tables.prompt.shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(tables.prompt.shown().back().style, MsgStyle::IconInformation);
}

// Writes only the hidden inputs that page import reads. An empty argument leaves that input out,
// which is how the cases test missing lists.
std::string PageWith(const std::string& serials, const std::string& issues, const std::string& series,
                     const std::string& denominations)
{
    std::string page = "<html><form>";
    if (!serials.empty())
        page += "<input type=\"hidden\" name=\"SerialNumList\" value=\"" + serials + "\" />";
    if (!issues.empty())
        page += "<input type=\"hidden\" name=\"IssueDateList\" value=\"" + issues + "\" />";
    if (!series.empty())
        page += "<input type=\"hidden\" name=\"SeriesList\" value=\"" + series + "\" />";
    if (!denominations.empty())
        page += "<input type=\"hidden\" name=\"DenominationList\" value=\"" + denominations + "\" />";
    return page + "</form></html>";
}

// Page lists are semicolon-terminated and matched by position: the n-th serial, issue month,
// series and denomination form bond n, reported as line n.
TEST_F(ImportRun, QuotewellPages)
{
    const std::string mDenominations = "Impossible series/denomination selection.  Valid denominations for Series M "
                                       "Bonds are $10, $25, $50, $75, $100, $200, $500, $1000 and $10000.";
    // Issue entries are raw month indices (409 is 05/1975, 276 is 04/1964, 0 is 04/1941), entities
    // such as &amp; are decoded, and a lone space serial becomes empty. A missing denomination
    // list reads as $0, and a missing series list reads as an invalid series. Any character
    // reference to no character, even inside an issue entry, refuses that bond.
    const ImportCase cases[] = {
        {"three bonds",
         PageWith("a1;A&amp;2; ;", "409;700;457;", "m;MM;M;", "100;50;25;"),
         {},
         {checkResults},
         {"A1", "A&2", ""},
         ImportOutcome::Completed},
        {"bad bonds numbered by position",
         PageWith("a;b;c;d;", "409;276;409;409;", "M;M;X;M;", "100;75;100;30;"),
         {},
         {Question("Impossible series/denomination/issue date selection.  Valid issue dates for $75 Series M Bonds "
                   "are 05/1964 through 06/1980.  Line 2"),
          Question("Invalid series on line 3"), Question(mDenominations + "  Line 4"), incomplete},
         {"A"},
         ImportOutcome::WithErrors},
        {"missing denomination list",
         PageWith("a;b;", "409;409;", "M;M;", ""),
         {},
         {Question(mDenominations + "  Line 1"), Question(mDenominations + "  Line 2"), incomplete},
         {},
         ImportOutcome::WithErrors},
        {"missing series list and short issue list",
         PageWith("a;b;", "409;", "", "100;100;"),
         {Answer::Yes, Answer::No},
         {Question("Invalid series on line 1"), Question("Invalid series on line 2"), cancelled},
         {},
         ImportOutcome::Cancelled},
        {"missing denomination list with an issue month before the sale period",
         PageWith("a;", "0;", "V;", ""),
         {},
         {Question("Impossible series/denomination/issue date selection.  Valid issue dates for $0 Series V Bonds "
                   "start on 09/1998.  Line 1"),
          incomplete},
         {},
         ImportOutcome::WithErrors},
        {"no serial list", PageWith("", "409;", "M;", "100;"), {}, {checkResults}, {}, ImportOutcome::Completed},
        {"references to no character: NUL, a surrogate, beyond U+10FFFF",
         PageWith("a&#0;;b&#xD800;;c;d&#x110000;;e;", "409;409;409;409;4&#0;09;", "M;M;M;M;M;", "100;100;100;100;100;"),
         {},
         {Question("Invalid character on line 1"), Question("Invalid character on line 2"),
          Question("Invalid character on line 4"), Question("Invalid character on line 5"), incomplete},
         {"C"},
         ImportOutcome::WithErrors},
        {"repeated serial number, No leaves it out",
         PageWith("a;a;b;", "409;409;409;", "M;M;M;", "100;100;100;"),
         {Answer::No},
         {Duplicate("an M bond with serial number A"), checkResults},
         {"A", "B"},
         ImportOutcome::Completed},
    };
    for (const ImportCase& c : cases)
        Check(c, RunPage);
}

// Import picks the format from the extension without regard to case, and .html is refused. A
// failure to open, including a directory with a .csv name, names the expected format and adds no
// bonds.
TEST_F(ImportRun, FilesByName)
{
    const auto folder = tables.directory();
    {
        std::ofstream(folder / "bonds.CSV") << header << "M,100,A,06/1975\n";
        // A byte-order mark followed straight by a bond, with no header, still imports that bond.
        std::ofstream(folder / "marked.csv") << "\xEF\xBB\xBFM,100,A,06/1975\n";
        std::ofstream(folder / "page.Htm") << PageWith("b;", "409;", "M;", "100;");
        std::ofstream(folder / "page.html") << PageWith("c;", "409;", "M;", "100;");
        std::filesystem::create_directory(folder / "folder.csv");
    }
    const std::pair<std::string, std::vector<Message>> cases[] = {
        {"bonds.CSV", {checkResults}},
        {"marked.csv", {checkResults}},
        {"page.Htm", {checkResults}},
        {"page.html", {{"Import Failed", "Invalid file format."}}},
        {"missing.csv", {{"Import Failed", "Unable to open Comma Separated Values file."}}},
        {"missing.htm", {{"Import Failed", "Unable to open Quotewell file."}}},
        {"folder.csv", {{"Import Failed", "Unable to open Comma Separated Values file."}}},
    };
    for (const auto& [name, messages] : cases) {
        SCOPED_TRACE(name);
        tables.prompt.Clear();
        CRecordingTarget target;
        ImportFile(folder / name, target);
        EXPECT_EQ(Shown(), messages);
        // Exactly one bond is added when the only message is the check-results reminder, and none
        // after any failure.
        EXPECT_EQ(target.bonds.size(), messages == std::vector<Message>{checkResults} ? 1u : 0u);
    }
    EXPECT_EQ(ImportTypeForPath("x.htm"), ImportType::Html);
    EXPECT_EQ(ImportTypeForPath("x.CsV"), ImportType::Csv);
    // A name ending in "csv" is read as CSV even without a dot before it.
    EXPECT_EQ(ImportTypeForPath("xcsv"), ImportType::Csv);
    EXPECT_EQ(ImportTypeForPath("x.txt"), ImportType::Invalid);
}

} // namespace
} // namespace tv
