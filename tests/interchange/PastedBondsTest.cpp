// The reader of bond lines pasted from a spreadsheet or a text file: what the UI tests of the
// paste command do not reach (quoted cells, line ends, a record that breaks the layout).
#include "interchange/PastedBonds.h"

#include "engine/Bond.h"
#include "interchange/ImportTarget.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Keeps the serial numbers of the bonds that CBond::Set accepts, in order, so each case sees
// exactly which lines became bonds. A bond Set refuses adds nothing.
class CSerialsTarget final : public IImportTarget {
public:
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText) override
    {
        CBond bond;
        if (bond.Set(serialNumber, series, denomination, issueDate, 1000, deferredInterest, status, retireDate,
                     errorText))
            serials.push_back(bond.serialNumber);
    }
    std::vector<std::string> serials;
};

// One paste: the text, the serials expected in order, the refused count, whether the paste
// stopped, and the text of the last prompt.
struct PasteCase {
    const char* name;
    const char* text;
    std::vector<std::string> serials;
    long long refused;
    bool stopped;
    std::string lastText; // the last message shown, empty for none
    // Lines left unread after the paste stopped. It defaults to 0, so only the stopping case has
    // to give it.
    long long notRead = 0;
};

// Lets gtest print a failing case by its name instead of dumping its fields.
void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class PastedBondsTest : public ::testing::TestWithParam<PasteCase> {
protected:
    // Tables reaching 12/2026; SetUp writes their data, adds empty series data and reloads them
    // before each case.
    test::CTableFixture tables{{2026, 12}};
    void SetUp() override
    {
        tables.WriteRange(1, 1000);
        tables.WriteEmptySeries();
        tables.Reload();
    }
};

TEST_P(PastedBondsTest, Lines)
{
    const PasteCase& c = GetParam();
    CSerialsTarget target;
    const PastedBondsResult result = ImportPastedBonds(c.text, target);
    EXPECT_EQ(target.serials, c.serials);
    // The added count is checked against the expected serials, so every line counted as added must
    // also have reached AddBond.
    EXPECT_EQ(result.added, static_cast<long long>(c.serials.size()));
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_EQ(result.stopped, c.stopped);
    EXPECT_EQ(result.notRead, c.notRead);
    // Only the last prompt is compared. An empty lastText means no prompt may have been shown at
    // all.
    const auto& shown = tables.prompt.shown();
    EXPECT_EQ(shown.empty() ? std::string() : shown.back().text, c.lastText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PastedBondsTest,
    ::testing::Values(PasteCase{"QuotedTabCells", "MM\t\"100\"\t\"A\"\"B\"\t03/2003\r\n", {"A\"B"}, 0, false, ""},
                      PasteCase{"HeaderOnly", "Series\tDenomination\tSerial Number\tIssue Date\n", {}, 0, false, ""},
                      PasteCase{"EmptyText", "", {}, 0, false, ""},
                      PasteCase{"BlankLinesCountInTheNumbers",
                                "\n\r\nXX,100,A1,03/2003\n",
                                {},
                                1,
                                false,
                                "Invalid series on line 3.  Do you want to continue?"},
                      PasteCase{"TooManyCommaFieldsStop",
                                "MM,100,A1,03/2003\nMM,100,A2,03/2003,,,,,,,,,,,extra\nMM,100,A3,03/2003\n\n,,\n",
                                {"A1"},
                                1,
                                true,
                                "Line contained too many records or invalid file format.  Paste stopped at line 2; "
                                "the lines after it were not read.",
                                1},
                      // A spreadsheet's empty row comes as a line of separators only.
                      PasteCase{"TabbedEmptyRowSkipped",
                                "MM\t100\tA1\t03/2003\n\t\t\t\r\n \t \nMM\t100\tA2\t03/2003\n",
                                {"A1", "A2"},
                                0,
                                false,
                                ""},
                      PasteCase{"CommaEmptyRowSkipped",
                                "MM,100,A1,03/2003\n,,,\n , ,\"\"\nMM,100,A2,03/2003\n",
                                {"A1", "A2"},
                                0,
                                false,
                                ""},
                      // Text copied from a file saved as UTF-8 starts with its byte-order mark.
                      PasteCase{"MarkBeforeTabbedHeader",
                                "\xEF\xBB\xBFSeries\tDenomination\tSerial Number\tIssue Date\nMM\t100\tA1\t03/2003\n",
                                {"A1"},
                                0,
                                false,
                                ""},
                      PasteCase{"MarkBeforeTabbedBond", "\xEF\xBB\xBFMM\t100\tA1\t03/2003\n", {"A1"}, 0, false, ""},
                      PasteCase{"MarkBeforeCommaHeader",
                                "\xEF\xBB\xBF\"Series\",\"Denomination\"\nMM,100,A1,03/2003\n",
                                {"A1"},
                                0,
                                false,
                                ""},
                      PasteCase{"MarkBeforeCommaBond", "\xEF\xBB\xBFMM,100,A1,03/2003\n", {"A1"}, 0, false, ""}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
