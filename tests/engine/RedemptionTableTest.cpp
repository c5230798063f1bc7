/*
 * Tests how redemption tables are read and used. ParseTableLine cuts fixed-offset fields in the
 * three-digit classic layout or the four-digit wide layout, CSeriesTable::Parse makes each line of
 * a file a row, and ParsePeriodsLine reads the month range. The CCRVManager singleton loads the
 * range and series files from the fixture's directory and keeps a series loaded until Unload. It
 * throws on unreadable or incomplete tables and prices bonds from the rows. A reference walk over
 * the parsed rows checks the manager's indexed pricing on random tables.
 */
#include "engine/RedemptionTable.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

namespace tv {
namespace {

using test::CTableFixture;
using test::TableLine;

TEST(TableLine, ReadsTheClassicColumns)
{
    // Classic offsets: redemption month 0-2, issue month 3-5, value 6-11, yield 12-16 and rate
    // 16-20, and the next accrual month ends at offset 24.
    CCRV row = ParseTableLine("767717 13.504.12 3.75 768", TableLayout::Classic);
    EXPECT_EQ(row.redemptionDate, 767);
    EXPECT_EQ(row.issueDate, 717);
    EXPECT_FLOAT_EQ(row.value, 13.50f);
    EXPECT_FLOAT_EQ(row.yield, 4.12f);
    EXPECT_FLOAT_EQ(row.rate, 3.75f);
    EXPECT_EQ(row.nextAccrualDate, 768);
}

TEST(TableLine, YieldAndRateShareOffsetSixteen)
{
    // A digit at offset 16 is read as the last digit of the yield and the first of the rate.
    CCRV row = ParseTableLine("767717 13.504.1233.75 768", TableLayout::Classic);
    EXPECT_FLOAT_EQ(row.yield, 4.123f);
    EXPECT_FLOAT_EQ(row.rate, 33.75f);
}

// Fields past the end of the line, or not starting with a number, read as 0. A field stops at its
// width, so '768999' at the end gives 768, and a minus sign is read.
TEST(TableLine, ShortAndNonNumericFieldsReadAsZero)
{
    const struct {
        const char* line;
        int redemption, issue;
        float value;
        int next;
    } cases[] = {
        {"", 0, 0, 0.0f, 0},
        {"767", 767, 0, 0.0f, 0},
        {"767717 13.5", 767, 717, 13.5f, 0},
        {"abcdefghijklmnopqrstuvwxyz", 0, 0, 0.0f, 0},
        {" -5 12 1.5e3", -5, 12, 1.5f, 0}, // no exponent
        {"767717 13.504.12 3.75 76", 767, 717, 13.5f, 76},
        {"767717 13.504.12 3.75 768999", 767, 717, 13.5f, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CCRV row = ParseTableLine(c.line, TableLayout::Classic);
        EXPECT_EQ(row.redemptionDate, c.redemption);
        EXPECT_EQ(row.issueDate, c.issue);
        EXPECT_FLOAT_EQ(row.value, c.value);
        EXPECT_EQ(row.nextAccrualDate, c.next);
    }
}

TEST(TableLine, ReadsTheWideColumns)
{
    // Wide offsets follow the '%4d%4d%9.2f%6.2f%6.2f %4d' format the income helper below writes.
    CCRV row = ParseTableLine("10281001   123.45  4.12  3.75 1029", TableLayout::Wide);
    EXPECT_EQ(row.redemptionDate, 1028);
    EXPECT_EQ(row.issueDate, 1001);
    EXPECT_FLOAT_EQ(row.value, 123.45f);
    EXPECT_FLOAT_EQ(row.yield, 4.12f);
    EXPECT_FLOAT_EQ(row.rate, 3.75f);
    EXPECT_EQ(row.nextAccrualDate, 1029);
}

// Blank lines are rows too, and a trailing CR is dropped. A '#WIDE' first line switches the whole
// file to the wide layout and is not a row. A NUL byte does not end a line.
TEST(SeriesTable, EveryLineIsARowAndLineEndsAreTolerated)
{
    const struct {
        const char* name;
        std::string bytes;
        size_t rows;
    } cases[] = {
        {"empty", "", 0},
        {"no final newline", "767717 13.50\n768717 13.55", 2},
        {"blank lines count", "767717 13.50\n\n768717 13.55\n", 3},
        {"CR LF", "767717 13.50\r\n768717 13.55\r\n", 2},
        {"wide marker is not a row", "#WIDE\n07670717    13.50\n", 1},
        {"marker only counts on the first line", "767717 13.50\n#WIDE\n", 2},
        {"NUL bytes", std::string("767717\0 13.50\n", 14), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSeriesTable table = CSeriesTable::Parse(c.bytes);
        ASSERT_EQ(table.Rows().size(), c.rows);
        if (c.rows > 0 && std::string(c.name) != "blank lines count") {
            EXPECT_EQ(table.Rows()[0].redemptionDate, 767);
            EXPECT_EQ(table.Rows()[0].issueDate, 717);
        }
    }
    // The CR is dropped before the fields are cut, so the next accrual month at the end of the
    // line still reads 768.
    CSeriesTable crlf = CSeriesTable::Parse("767717 13.504.12 3.75 768\r\n");
    EXPECT_EQ(crlf.Rows()[0].nextAccrualDate, 768);
}

// Once a trailing CR is dropped, a six-character line holds two three-digit months and an
// eight-character line two four-digit months. Any other length returns false and leaves both
// outputs as they were, while non-numeric text of the right length reads as 0.
TEST(PeriodsLine, OnlySixOrEightCharactersCount)
{
    const struct {
        const char* line;
        bool read;
        int first, last;
    } cases[] = {
        {"650890", true, 650, 890}, {"06501028", true, 650, 1028}, {"65089", false, -1, -1},
        {"6508900", false, -1, -1}, {"650890\r", true, 650, 890},  {"", false, -1, -1},
        {"abcdef", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        int first = -1, last = -1;
        EXPECT_EQ(ParsePeriodsLine(c.line, first, last), c.read);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// Only the first line of the range file counts. Reloading from a line of the wrong length keeps
// the range already read.
TEST(TableManager, ReadsTheRangeFromTheFirstLine)
{
    CTableFixture tables;
    tables.Write("crvx_periods.txt", "650890\n123456\n");
    CCRVManager& manager = CCRVManager::Instance();
    EXPECT_EQ(manager.GetFirstMonth(), 650);
    EXPECT_EQ(manager.GetLastMonth(), 890);

    tables.Write("crvx_periods.txt", "65089\n");
    manager.LoadPeriods();
    EXPECT_EQ(manager.GetFirstMonth(), 650) << "a five-character line leaves the range as it was";
}

// With no range file both months stay -1, and the open failure is shown once through the fixture's
// prompt instead of being thrown.
TEST(TableManager, MissingRangeFileIsShownAndLeavesNoRange)
{
    CTableFixture tables;
    CCRVManager& manager = CCRVManager::Instance();
    EXPECT_EQ(manager.GetFirstMonth(), -1);
    EXPECT_EQ(manager.GetLastMonth(), -1);
    ASSERT_EQ(tables.prompt.shown().size(), 1u);
    const auto& box = tables.prompt.shown()[0];
    EXPECT_EQ(box.caption, "Error reading redemption values");
    EXPECT_EQ(box.text, "Unable to open '" + (tables.directory() / "crvx_periods.txt").string() +
                            "'.  The file could not be located.");
    EXPECT_EQ(box.style, 0x30u);
}

// A missing series file, unlike a missing range file, is thrown as TableUnreadable with the same
// caption and style, and the series stays unloaded.
TEST(TableManager, MissingSeriesFileThrowsAndStaysUnloaded)
{
    CTableFixture tables;
    tables.WriteRange(650, 890);
    CCRVManager& manager = CCRVManager::Instance();
    try {
        manager.LoadSeries(SeriesId::V);
        FAIL() << "no exception";
    } catch (const CTallyvestException& e) {
        EXPECT_EQ(e.kind, ErrorKind::TableUnreadable);
        EXPECT_EQ(e.caption, "Error reading redemption values");
        EXPECT_EQ(e.message, "Unable to open '" + (tables.directory() / "crvx_v.txt").string() +
                                 "'.  The file could not be located.");
        EXPECT_EQ(e.style, 0x30u);
    }
    EXPECT_FALSE(manager.IsLoaded(SeriesId::V));
}

// The None and DirectoryFull texts do not name the file; the others put the path in the same
// 'Unable to open' prefix.
TEST(TableManager, OpenFailureCausesHaveTheirTexts)
{
    EXPECT_EQ(OpenFailureMessage(FileCause::AccessDenied, "/x/crvx_m.txt"),
              "Unable to open '/x/crvx_m.txt'.  The file could not be accessed.");
    EXPECT_EQ(OpenFailureMessage(FileCause::DiskFull, "p"), "Unable to open 'p'.  The disk is full.");
    EXPECT_EQ(OpenFailureMessage(FileCause::None, "p"), "No error occurred.");
    EXPECT_EQ(OpenFailureMessage(FileCause::DirectoryFull, "p"), "There are no more directory entries.");
    EXPECT_EQ(OpenFailureMessage(FileCause::Generic, "p"), "Unable to open 'p'.  An unspecified error occurred.");
    EXPECT_EQ(FileCauseFromErrno(ENOENT), FileCause::FileNotFound);
    EXPECT_EQ(FileCauseFromErrno(EACCES), FileCause::AccessDenied);
}

// An empty file leaves the series unloaded, so the next lookup reads the file again and finds the
// row written since.
TEST(TableManager, EmptySeriesFileIsReadAgainNextTime)
{
    CTableFixture tables;
    tables.WriteRange(650, 890);
    tables.Write("crvx_mm.txt", "");
    CCRVManager& manager = CCRVManager::Instance();
    manager.LoadSeries(SeriesId::MM);
    EXPECT_FALSE(manager.IsLoaded(SeriesId::MM));
    tables.Write("crvx_mm.txt", TableLine(767, 717, 13.5, 4, 4, 768) + "\n");
    EXPECT_EQ(manager.GetNextAccrual("MM", 717, 767), 768);
    EXPECT_TRUE(manager.IsLoaded(SeriesId::MM));
}

// Price counts a table value per $25 of face, so 30.00 × 100/25 gives 120.0. Rewriting the file
// changes nothing until Unload; after that, 31.00 gives 124.0. The trailing 0 and -1 mean an
// active bond with no retire month.
TEST(TableManager, UnloadMakesTheNextPricingReadTheNewFile)
{
    CTableFixture tables;
    tables.WriteRange(650, 890);
    tables.Write("crvx_v.txt", TableLine(767, 717, 30.00, 4, 4, 768) + "\n");
    CCRVManager& manager = CCRVManager::Instance();
    double price, value, interest, rate, yield, ytd;
    ASSERT_TRUE(manager.Price("V", 717, 100, 767, price, value, interest, rate, yield, ytd, 0, -1));
    EXPECT_DOUBLE_EQ(value, 120.0);

    tables.Write("crvx_v.txt", TableLine(767, 717, 31.00, 4, 4, 768) + "\n");
    ASSERT_TRUE(manager.Price("V", 717, 100, 767, price, value, interest, rate, yield, ytd, 0, -1));
    EXPECT_DOUBLE_EQ(value, 120.0) << "tables stay loaded until unloaded";
    manager.Unload();
    EXPECT_FALSE(manager.IsLoaded(SeriesId::V));
    ASSERT_TRUE(manager.Price("V", 717, 100, 767, price, value, interest, rate, yield, ytd, 0, -1));
    EXPECT_DOUBLE_EQ(value, 124.0);
}

// A table whose runs leave out a month is refused whole when it is read, naming the file, the line,
// the issue month and the missing month; months outside the table are no hole and price as "no row".
TEST(TableManager, TableThatLeavesOutAMonthIsRefusedWhenRead)
{
    // Series MM: issue months 07/1999 (699) to 10/1999 (702), by redemption month then issue month;
    // the bond issued before the table's first month starts there, the others at their issue month.
    struct Row {
        int redemption, issue;
    };
    std::vector<Row> whole;
    for (int month = 700; month <= 703; ++month)
        for (int issue = 699; issue <= std::min(month, 702); ++issue)
            whole.push_back({month, issue});
    // Writes the kept rows in that order, with a value that grows 0.1 per month of age. Dropping
    // rows shifts the line numbers in the expected messages.
    auto accrual = [&](std::function<bool(const Row&)> keep) {
        std::string text;
        for (const Row& row : whole)
            if (keep(row))
                text += TableLine(row.redemption, row.issue, 20 + (row.redemption - row.issue) * 0.1, 1, 4, 0) + "\n";
        return text;
    };
    auto income = [](int first, int last, int left, bool wide) {
        std::string text = wide ? "#WIDE\n" : "";
        for (int month = first; month <= last; ++month) {
            char line[64];
            std::snprintf(line, sizeof line, wide ? "%4d%4d%9.2f%6.2f%6.2f %4d\n" : "%3d%3d%6.2f%4.2f %4.2f %3d\n",
                          month, 0, 0.0, 0.0, 4.0, 0);
            if (month != left)
                text += line;
        }
        return text;
    };
    struct Case {
        const char* name;
        SeriesId series;
        std::string text;
        std::string problem; // empty: the table is read
    };
    const std::vector<Case> cases = {
        {"whole runs", SeriesId::MM, accrual([](const Row&) { return true; }), ""},
        {"whole runs out of order, with a blank line", SeriesId::MM,
         "\n" + accrual([](const Row& r) { return r.redemption >= 702; }) +
             accrual([](const Row& r) { return r.redemption < 702; }),
         ""},
        {"a row from the middle of a run", SeriesId::MM,
         accrual([](const Row& r) { return !(r.redemption == 702 && r.issue == 700); }),
         "Line 10: issue month 08/1999 (700) has no row for 10/1999 (702)."},
        {"an issue month", SeriesId::MM, accrual([](const Row& r) { return r.issue != 701; }),
         "Line 7: issue month 09/1999 (701) has no rows."},
        {"the first row of a run", SeriesId::MM,
         accrual([](const Row& r) { return !(r.redemption == 702 && r.issue == 702); }),
         "Line 12: issue month 10/1999 (702) has no row for 10/1999 (702)."},
        {"the last row of a run", SeriesId::MM,
         accrual([](const Row& r) { return !(r.redemption == 703 && r.issue == 699); }),
         "Line 6: issue month 07/1999 (699) has no row for 11/1999 (703)."},
        {"whole current-income months", SeriesId::R, income(134, 140, -1, false), ""},
        {"a current-income month", SeriesId::R, income(134, 140, 137, false), "Line 4: no row for 09/1952 (137)."},
        {"a current-income month, wide layout", SeriesId::RR, income(1000, 1003, 1001, true),
         "Line 3: no row for 09/2024 (1001)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableFixture tables;
        tables.WriteRange(650, 1028);
        const char* file = GetSeries(c.series).tableFile;
        tables.Write(file, c.text);
        CCRVManager& manager = CCRVManager::Instance();
        if (c.problem.empty()) {
            EXPECT_NO_THROW(manager.LoadSeries(c.series));
            EXPECT_TRUE(manager.IsLoaded(c.series));
            continue;
        }
        // A refused table throws TableIncomplete and leaves the series unloaded, so no partly read
        // table is priced.
        try {
            manager.LoadSeries(c.series);
            ADD_FAILURE() << "no exception";
        } catch (const CTallyvestException& e) {
            EXPECT_EQ(e.kind, ErrorKind::TableIncomplete);
            EXPECT_EQ(e.caption, "Error reading redemption values");
            EXPECT_EQ(e.message,
                      "The table '" + (tables.directory() / file).string() + "' is incomplete.  " + c.problem);
            EXPECT_EQ(e.style, 0x30u);
        }
        EXPECT_FALSE(manager.IsLoaded(c.series));
    }

    // Months the table does not reach are no hole: the bond is left unpriced.
    CTableFixture tables;
    tables.WriteRange(650, 1028);
    tables.Write("crvx_mm.txt", accrual([](const Row&) { return true; }));
    double price, value, interest, rate, yield, ytd;
    // 703 is the table's last redemption month, so pricing at 704 finds no row.
    EXPECT_FALSE(CCRVManager::Instance().Price("MM", 700, 100, 704, price, value, interest, rate, yield, ytd, 0, -1));
    EXPECT_DOUBLE_EQ(value, 0.0);
    EXPECT_DOUBLE_EQ(rate, -1.0);
    // Issue month 703 has no rows at all, which is not a hole either, so this also fails to price.
    EXPECT_FALSE(CCRVManager::Instance().Price("MM", 703, 100, 703, price, value, interest, rate, yield, ytd, 0, -1));
}

// The pricing walk from the first row, step by step; the indexed tables must agree with it on any
// row order, duplicates included.
struct Walked {
    bool found;
    double issuePrice, value, interest, rate, yield, ytd;
};

// The issue price is half the denomination, and a row's value counts per $25 of face, so $100 is 4
// units. Rows of the issue month are scanned in file order and keep being taken, a later duplicate
// replacing an earlier one. The scan stops once the pricing row has been seen, plus the retire row
// for a retired bond, so a year-start row after that stop is never counted.
Walked WalkFromHead(const std::vector<CCRV>& rows, int issue, int denomination, int pricing, int status, int retire)
{
    const bool retired = status == 1 || status == 2;
    // The year starts at the December before: pricing 767 (03/2005) has MonthOfYear 3, giving 764
    // (12/2004). A bond cashed or exchanged by the pricing month counts its year from the retire
    // month.
    int yearStart = pricing - MonthOfYear(pricing);
    if (retired && retire <= pricing)
        yearStart = retire - MonthOfYear(retire);
    const double price = denomination * 0.5, units = denomination / 25.0;
    Walked w{false, price, 0, 0, -1, -1, 0};
    bool retireFound = status == 0;
    double yearStartInterest = 0, retireValue = 0, retireInterest = 0, retireRate = 0, retireYield = 0;
    // A bond priced before its issue is unpriced, with issue price 0 and rate and yield -1, the
    // same as a missing row.
    if (pricing < issue)
        return {false, 0, 0, 0, -1, -1, 0};
    for (const CCRV& row : rows) {
        if (row.issueDate == issue) {
            if (row.redemptionDate == yearStart)
                yearStartInterest = row.value * units - price;
            if (row.redemptionDate == retire) {
                retireFound = true;
                retireValue = row.value * units;
                retireInterest = retireValue - price;
                retireRate = row.rate;
                retireYield = row.yield;
            }
            if (row.redemptionDate == pricing) {
                w.value = row.value * units;
                w.interest = w.value - price;
                w.rate = row.rate;
                w.yield = row.yield;
                w.found = true;
            }
        }
        if (w.found && retireFound)
            break;
    }
    if (!w.found)
        return {false, 0, 0, 0, -1, -1, 0};
    // For a bond still held, or priced before its retire month, year-to-date interest is interest
    // minus year-start interest. That subtrahend stays 0 with no year-start row, so a bond issued
    // this year earns all its interest this year.
    if (status == 0 || pricing < retire) {
        w.ytd = w.interest - yearStartInterest;
    } else {
        w.value = retireValue;
        w.interest = retireInterest;
        w.rate = retireRate;
        w.yield = retireYield;
        w.ytd = YearOfMonth(pricing) == YearOfMonth(retire) ? retireInterest - yearStartInterest : 0;
    }
    return w;
}

// Twenty rounds with a fixed seed build random MM tables and compare every Price result with
// WalkFromHead over the same parsed rows.
TEST(TableManager, IndexedPricingAgreesWithAWalkFromTheFirstRow)
{
    CTableFixture tables;
    tables.WriteRange(700, 760);
    std::mt19937 random(12345);
    int pricedCount = 0;
    for (int round = 0; round < 20; ++round) {
        // Few issue and redemption months, so duplicates and out-of-order rows are common. Every
        // run is whole (a table with a gap is refused), the rows in random order.
        std::vector<std::pair<int, int>> months; // issue, redemption
        // The full 3 × 12 grid keeps every run whole. The 24 extra random pairs add duplicates,
        // and the shuffle puts all rows out of order.
        for (int issue = 740; issue <= 742; ++issue)
            for (int month = 740; month <= 751; ++month)
                months.emplace_back(issue, month);
        for (int i = 0; i < 24; ++i)
            months.emplace_back(740 + static_cast<int>(random() % 3), 740 + static_cast<int>(random() % 12));
        std::shuffle(months.begin(), months.end(), random);
        std::string text;
        for (const auto& [issue, month] : months)
            text += TableLine(month, issue, 10 + (random() % 500) / 100.0, 1, (random() % 900) / 100.0, 750) + "\n";
        tables.Write("crvx_mm.txt", text);
        // Unloading makes the manager read this round's file instead of keeping the previous one.
        CCRVManager::Instance().Unload();
        const std::vector<CCRV> rows = CSeriesTable::Parse(text).Rows();
        // Issue months 739 and 743 have no rows, and pricing months 738-739 and 752-753 lie
        // outside the table, so unpriced results are compared too. Retire months fall before the
        // table, inside it, and at its last month.
        for (int issue = 739; issue <= 743; ++issue)
            for (int pricing = 738; pricing <= 753; ++pricing)
                for (int status = 0; status <= 2; ++status)
                    for (int retire : {738, 741, 745, 751}) {
                        SCOPED_TRACE(::testing::Message() << "round " << round << " issue " << issue << " pricing "
                                                          << pricing << " status " << status << " retire " << retire);
                        Walked expected = WalkFromHead(rows, issue, 100, pricing, status, retire);
                        Walked got{};
                        got.found =
                            CCRVManager::Instance().Price("MM", issue, 100, pricing, got.issuePrice, got.value,
                                                          got.interest, got.rate, got.yield, got.ytd, status, retire);
                        ASSERT_EQ(got.found, expected.found);
                        pricedCount += got.found;
                        ASSERT_DOUBLE_EQ(got.value, expected.value);
                        ASSERT_DOUBLE_EQ(got.interest, expected.interest);
                        ASSERT_DOUBLE_EQ(got.rate, expected.rate);
                        ASSERT_DOUBLE_EQ(got.yield, expected.yield);
                        ASSERT_DOUBLE_EQ(got.ytd, expected.ytd);
                        ASSERT_DOUBLE_EQ(got.issuePrice, expected.issuePrice);
                    }
    }
    EXPECT_GT(pricedCount, 1000) << "the random tables must price many of the cases";
}

} // namespace
} // namespace tv
