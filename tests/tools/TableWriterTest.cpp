// The tables tvxcrv writes, read back through the engine's own readers.
#include "tools/tvxcrv/TableWriter.h"

#include "engine/BondStatus.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/RedemptionTable.h"
#include "engine/Series.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::crvgen {
namespace {

// Checks the series tables and periods file that the table writer produces by parsing them back
// with the engine's own parsers, `CSeriesTable`, `ParseTableLine` and `ParsePeriodsLine`, and by
// pricing bonds through `CCRVManager` after the files are written to disk. The layout test checks
// each line character by character against the documented columns. The accrual and current-income
// tests go through every parsed row and check it against the growth, penalty and maturity rules.
// The last tests write real files into a fixture directory. They cover a successful write and a
// failed one. `AccrualSeries` lists the series whose rows carry growing values, unlike R and RR.
constexpr SeriesId AccrualSeries[] = {SeriesId::M, SeriesId::MM, SeriesId::V, SeriesId::TN};
// Short range used by most tests, so whole tables stay cheap to generate and check.
const TableRange TwoYears{MonthIndex(2000, 1), MonthIndex(2001, 12)};

// Splits on '\n' with getline. A final line without a newline is still returned, and empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Issue price of 25 of face value, the unit every table row is priced in.
double PricePer25(SeriesId series)
{
    return 25.0 * GetSeries(series).issuePriceFactor;
}

// The rows of each issue month in file order.
std::map<int, std::vector<CCRV>> ByIssue(const CSeriesTable& table)
{
    // `std::map` keeps issue months ascending, so `begin()` and `rbegin()` give the first and last
    // issue. Each vector keeps file order, which within one issue is ascending redemption month.
    std::map<int, std::vector<CCRV>> rows;
    for (const CCRV& row : table.Rows())
        rows[row.issueDate].push_back(row);
    return rows;
}

// Binary mode, so line endings are compared byte for byte with the text functions.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TableLayout, FourDigitMonthsSwitchOnlyTheFilesThatHoldThem)
{
    // R and RR are included here because the column layout applies to every table, not just
    // accrual ones.
    const std::set<SeriesId> all{SeriesId::M, SeriesId::MM, SeriesId::V, SeriesId::TN, SeriesId::R, SeriesId::RR};
    const struct {
        TableRange range;
        std::set<SeriesId> wideSeries;
        bool wideRange;
    } cases[] = {
        {{DefaultRange.firstMonth, MonthIndex(2015, 6)}, {}, false},
        // 07/2024 is month 999: only the monthly series name month 1000 as their next increase.
        {{MonthIndex(2024, 1), MonthIndex(2024, 7)}, {SeriesId::MM, SeriesId::V}, false},
        {{MonthIndex(2024, 1), MonthIndex(2024, 8)}, all, true},
        {DefaultRange, all, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MonthToText(c.range.firstMonth) + ".." + MonthToText(c.range.lastMonth));
        for (SeriesId series : all) {
            SCOPED_TRACE(GetSeries(series).code);
            // `wideSeries` lists the series whose file must switch to four-digit columns for this
            // range. `wideRange` says whether the periods file switches.
            const bool wide = c.wideSeries.count(series) != 0;
            std::vector<std::string> lines = Lines(SeriesTableText(series, c.range));
            ASSERT_FALSE(lines.empty());
            // A wide file announces itself by `WideMarker` on its first line, and only then.
            EXPECT_EQ(lines.front() == WideMarker, wide);
            const TableLayout layout = wide ? TableLayout::Wide : TableLayout::Classic;
            for (size_t i = wide ? 1 : 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                // Each line must be exactly the documented columns of the figures the reader gets.
                CCRV row = ParseTableLine(line, layout);
                // The widest row is 4+4+9+6+6+1+4 = 34 characters, well inside 64.
                char expected[64];
                if (wide)
                    std::snprintf(expected, sizeof expected, "%4d%4d%9.2f%6.2f%6.2f %4d", row.redemptionDate,
                                  row.issueDate, row.value, row.yield, row.rate, row.nextAccrualDate);
                else
                    std::snprintf(expected, sizeof expected, "%3d%3d%6.2f%4.2f %4.2f %3d", row.redemptionDate,
                                  row.issueDate, row.value, row.yield, row.rate, row.nextAccrualDate);
                // The line must match a re-print of its own parsed figures, so any padding,
                // rounding or stray character in the written line shows up.
                ASSERT_EQ(line, expected) << "line " << i + 1;
                if (!wide) {
                    // In a classic line, columns 0-2 and 3-5 hold the months, 6-11 the value and
                    // 12-15 the yield. Index 16 is then the separating space. A yield of 10.00
                    // would take five characters and push into it.
                    ASSERT_EQ(line[16], ' ') << "line " << i + 1;
                }
            }
        }
        // The periods file is 9 bytes when the range reaches four-digit months and 7 otherwise.
        const std::string periods = PeriodsText(c.range);
        EXPECT_EQ(periods.size(), c.wideRange ? 9u : 7u);
        int first = 0, last = 0;
        // The first line carries the range exactly as requested.
        ASSERT_TRUE(ParsePeriodsLine(Lines(periods).at(0), first, last));
        EXPECT_EQ(first, c.range.firstMonth);
        EXPECT_EQ(last, c.range.lastMonth);
    }
}

// The growth rules, checked on every row of every accrual table for a short and the default range.
TEST(AccrualTables, RowsFollowTheGrowthRules)
{
    for (TableRange range : {TwoYears, DefaultRange}) {
        // Rows begin at this month rather than at `range.firstMonth`. The engine test below reads
        // the December 1999 row from `TwoYears`, for year-to-date interest.
        const int yearStart = range.firstMonth - MonthOfYear(range.firstMonth);
        for (SeriesId series : AccrualSeries) {
            SCOPED_TRACE(std::string(GetSeries(series).code) + " to " + MonthToText(range.lastMonth));
            const CSeriesTable table = CSeriesTable::Parse(SeriesTableText(series, range));
            const double price = PricePer25(series);

            // File order: by redemption month, then issue month.
            const std::vector<CCRV>& all = table.Rows();
            // Strict `<` on the (redemption, issue) pair also rules out duplicate rows.
            for (size_t i = 1; i < all.size(); ++i)
                ASSERT_LT(std::pair(all[i - 1].redemptionDate, all[i - 1].issueDate),
                          std::pair(all[i].redemptionDate, all[i].issueDate))
                    << "row " << i;

            const std::map<int, std::vector<CCRV>> issues = ByIssue(table);
            const IssueSpan span = PermittedIssueMonths(series);
            // Issue months run from the series' first permitted month, even before
            // `range.firstMonth`, and stop at the range end or the last permitted issue.
            const int lastIssue = std::min(span.last, range.lastMonth);
            ASSERT_EQ(issues.size(), static_cast<size_t>(lastIssue - span.first + 1));
            EXPECT_EQ(issues.begin()->first, span.first);
            EXPECT_EQ(issues.rbegin()->first, lastIssue);

            for (const auto& [issue, rows] : issues) {
                SCOPED_TRACE("issued " + MonthToText(issue));
                const int maturity = FinalMaturityMonth(series, issue);
                // MM and V issued from `Months::May1997` on grow every month. Everything else
                // grows every six months.
                const bool monthly = (series == SeriesId::MM || series == SeriesId::V) && issue >= Months::May1997;
                const int step = monthly ? 1 : 6;
                const int firstMonth = std::max(issue, yearStart);
                // One row per month from `firstMonth` to the range end, with no gaps.
                ASSERT_EQ(rows.size(), static_cast<size_t>(range.lastMonth - firstMonth + 1));
                // Only when the table starts at the issue month is there a row that must show the
                // issue price.
                if (firstMonth == issue) {
                    EXPECT_NEAR(rows.front().value, price, 0.001);
                }

                for (size_t i = 0; i < rows.size(); ++i) {
                    const CCRV& row = rows[i];
                    const int month = row.redemptionDate;
                    const int age = month - issue;
                    ASSERT_EQ(month, firstMonth + static_cast<int>(i));
                    ASSERT_GE(row.value, price - 0.001) << "at " << MonthToText(month);
                    // Rate and yield under 10 keep both within the four-character classic columns
                    // checked in the layout test.
                    ASSERT_LT(row.rate, 10.0f);
                    ASSERT_LT(row.yield, 10.0f);
                    // No yield is shown before six months.
                    if (age < 6) {
                        ASSERT_EQ(row.yield, 0.0f);
                    } else {
                        // Annualised growth in percent. For example, a value doubling in 144
                        // months gives (2^(12/144) − 1) × 100 ≈ 5.95.
                        ASSERT_NEAR(row.yield, (std::pow(row.value / price, 12.0 / age) - 1.0) * 100.0, 0.006)
                            << "at " << MonthToText(month);
                    }

                    // Before maturity, the next increase lies at most one step ahead, capped at
                    // maturity. At maturity it names maturity itself. After maturity, rate is 0
                    // and the month is −1.
                    if (month < maturity) {
                        ASSERT_GT(row.rate, 0.0f);
                        ASSERT_GT(row.nextAccrualDate, month);
                        ASSERT_LE(row.nextAccrualDate, std::min(month + step, maturity));
                        // Increases fall on whole steps from issue. For example, a January issue
                        // with step 6 increases only in July and January.
                        ASSERT_EQ((row.nextAccrualDate - issue) % step, 0) << "at " << MonthToText(month);
                    } else if (month == maturity) {
                        ASSERT_GT(row.rate, 0.0f);
                        ASSERT_EQ(row.nextAccrualDate, maturity);
                    } else {
                        ASSERT_EQ(row.rate, 0.0f);
                        ASSERT_EQ(row.nextAccrualDate, -1);
                    }
                    // The comparisons below need the previous row.
                    if (i == 0)
                        continue;

                    const CCRV& previous = rows[i - 1];
                    // Values never fall, and any rise happens in the month the previous row named
                    // as its next increase.
                    ASSERT_GE(row.value, previous.value) << "at " << MonthToText(month);
                    if (row.value > previous.value) {
                        ASSERT_EQ(previous.nextAccrualDate, month) << "increase at " << MonthToText(month);
                    }
                    if (month > maturity) {
                        ASSERT_EQ(row.value, previous.value) << "after maturity at " << MonthToText(month);
                    }

                    // An increase without the penalty in play earns the rate of the month its period began.
                    const bool penalised = monthly && age - step < PenaltyEndsAtAge;
                    // `i >= step` makes sure the row that starts the period is inside this table.
                    if (previous.nextAccrualDate == month && !penalised && i >= static_cast<size_t>(step)) {
                        // Rows are consecutive months, so `step` rows back is the period's start.
                        const CCRV& start = rows[i - static_cast<size_t>(step)];
                        // The rate is annual and compounded half-yearly. For example, a rate of
                        // 4.00 over six months gives 25.00 × 1.02 = 25.50. Over one month, the
                        // factor is the sixth root of that.
                        const double grown = start.value * std::pow(1.0 + start.rate / 200.0, step / 6.0);
                        ASSERT_NEAR(row.value, grown, 0.011) << "increase at " << MonthToText(month);
                    }
                }
            }
        }
    }
}

TEST(AccrualTables, EarlyRedemptionPenaltyLastsUntilSixtyMonths)
{
    const struct {
        SeriesId series;
        int issue;
    } cases[] = {
        {SeriesId::V, MonthIndex(2000, 6)},
        {SeriesId::MM, Months::May1997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GetSeries(c.series).code) + " issued " + MonthToText(c.issue));
        // The range starts at the issue, so row index equals age in months, and 70 months reaches
        // past 60.
        const TableRange range{c.issue, c.issue + 70};
        const std::vector<CCRV> rows = ByIssue(CSeriesTable::Parse(SeriesTableText(c.series, range))).at(c.issue);
        // Checks that the row really is that age before returning it.
        auto at = [&](int age) {
            const CCRV& row = rows.at(static_cast<size_t>(age));
            EXPECT_EQ(row.redemptionDate, c.issue + age);
            return row;
        };
        const double price = PricePer25(c.series);

        // Three months of interest are held back: nothing shows until the fourth month.
        for (int age = 0; age <= 3; ++age)
            EXPECT_NEAR(at(age).value, price, 0.001) << "age " << age;
        // The first rise shows at age 4.
        EXPECT_GT(at(4).value, price);

        // At 59 months the value is that of 56 months; at 60 the four months to 60 show at once.
        double full = at(59).value;
        // Applies the monthly factors of ages 56 to 59, held back by the penalty, on top of the
        // value at 59.
        for (int age = 56; age <= 59; ++age)
            full *= std::pow(1.0 + at(age).rate / 200.0, 1.0 / 6.0);
        EXPECT_NEAR(at(60).value, full, 0.011);
        const double monthBefore = at(59).value - at(58).value;
        // The jump at 60 is more than three ordinary months, and the month after is back to
        // roughly one.
        EXPECT_GT(at(60).value - at(59).value, 3.0 * monthBefore);
        EXPECT_LT(at(61).value - at(60).value, 1.5 * monthBefore);
    }
}

TEST(CurrentIncomeTables, OneRateRowPerMonthFromTheFirstIssue)
{
    const struct {
        SeriesId series;
        int firstIssue;
    } cases[] = {
        {SeriesId::R, MonthIndex(1952, 6)},
        {SeriesId::RR, MonthIndex(1980, 1)},
    };
    for (TableRange range : {TwoYears, DefaultRange}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(GetSeries(c.series).code) + " to " + MonthToText(range.lastMonth));
            const CSeriesTable table = CSeriesTable::Parse(SeriesTableText(c.series, range));
            // Rows start at the series' first issue, whatever `range.firstMonth` is.
            ASSERT_EQ(table.Rows().size(), static_cast<size_t>(range.lastMonth - c.firstIssue + 1));
            int month = c.firstIssue;
            for (const CCRV& row : table.Rows()) {
                ASSERT_EQ(row.redemptionDate, month++);
                // Current-income rows carry only a rate. Issue, value, yield and next accrual are
                // all zero.
                ASSERT_EQ(row.issueDate, 0);
                ASSERT_EQ(row.value, 0.0f);
                ASSERT_EQ(row.yield, 0.0f);
                ASSERT_EQ(row.nextAccrualDate, 0);
                ASSERT_GT(row.rate, 0.0f);
                ASSERT_LT(row.rate, 10.0f);
            }
        }
    }
}

TEST(TableRangeCheck, RefusesRangesTheTablesCannotHold)
{
    const struct {
        TableRange range;
        bool accepted;
    } cases[] = {
        {DefaultRange, true},
        {{EarliestFirstMonth, EarliestFirstMonth}, true},
        {{EarliestFirstMonth - 1, DefaultRange.lastMonth}, false},
        {{DefaultRange.firstMonth, LatestLastMonth}, true},
        {{DefaultRange.firstMonth, LatestLastMonth + 1}, false},
        {{MonthIndex(2001, 6), MonthIndex(2001, 5)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MonthToText(c.range.firstMonth) + ".." + MonthToText(c.range.lastMonth));
        // `CheckRange` returns an empty result exactly when the range is accepted. The cases cover
        // the earliest and latest limits, one month past each, and a reversed range.
        EXPECT_EQ(CheckRange(c.range).empty(), c.accepted);
        if (!c.accepted) {
            // A refused range also makes generation throw, not just the check.
            EXPECT_THROW(SeriesTableText(SeriesId::M, c.range), std::invalid_argument);
        }
    }
}

// The written tables price bonds through the engine, including the year-to-date interest of the
// first year, which needs the December row before the first month.
TEST(WrittenTables, PriceThroughTheEngine)
{
    test::CTableFixture fixture;
    // Each written file must equal the text the generator functions return.
    WriteTables(fixture.directory(), TwoYears);
    for (const SeriesInfo& info : AllSeries())
        EXPECT_EQ(ReadFile(fixture.directory() / info.tableFile), SeriesTableText(info.id, TwoYears)) << info.tableFile;
    EXPECT_EQ(ReadFile(fixture.directory() / PeriodsFile), PeriodsText(TwoYears));
    // The seven files and the manifest that marks them as sample data.
    EXPECT_EQ(ReadFile(fixture.directory() / SampleManifestFile), SampleManifestText());
    // Exactly eight directory entries are expected, so no temporary file or extra output is left
    // behind.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(fixture.directory()), std::filesystem::directory_iterator()),
        8);
    // Makes `CCRVManager` load the files just written, before it is queried.
    fixture.Reload();

    CCRVManager& manager = CCRVManager::Instance();
    EXPECT_EQ(manager.GetFirstMonth(), TwoYears.firstMonth);
    EXPECT_EQ(manager.GetLastMonth(), TwoYears.lastMonth);

    // An MM bond of 01/1990 increases each January and July, so by 03/2000 it has the year's first
    // increase behind it.
    const int issue = MonthIndex(1990, 1);
    const int priced = MonthIndex(2000, 3);
    const CSeriesTable table = CSeriesTable::Parse(SeriesTableText(SeriesId::MM, TwoYears));
    // `FirstRow` returns `CSeriesTable::None` when no row exists for that issue and month.
    const int32_t decemberRow = table.FirstRow(issue, MonthIndex(1999, 12));
    const int32_t marchRow = table.FirstRow(issue, priced);
    ASSERT_NE(decemberRow, CSeriesTable::None);
    ASSERT_NE(marchRow, CSeriesTable::None);
    const CCRV& december = table.Rows()[static_cast<size_t>(decemberRow)];
    const CCRV& march = table.Rows()[static_cast<size_t>(marchRow)];
    // The January 2000 increase lies between the December and March rows.
    ASSERT_GT(march.value, december.value);

    double issuePrice, value, interest, rate, yield, ytdInterest;
    // Active status with `NoMonth` prices the bond as still held.
    ASSERT_TRUE(manager.Price("MM", issue, 100, priced, issuePrice, value, interest, rate, yield, ytdInterest,
                              static_cast<int>(BondStatus::Active), NoMonth));
    // A denomination of 100 is four units of 25, and the issue price of 50 follows from the MM
    // issue price factor.
    EXPECT_NEAR(issuePrice, 50.0, 1e-9);
    // The value scales the per-25 table figure by 100 / 25 = 4.
    EXPECT_NEAR(value, march.value * 4.0, 1e-4);
    // Year-to-date interest is the growth since the December row, times 4.
    EXPECT_NEAR(ytdInterest, (march.value - december.value) * 4.0, 1e-4);
    // After the January increase, the next one is July.
    EXPECT_EQ(manager.GetNextAccrual("MM", issue, priced), MonthIndex(2000, 7));

    // Current-income pricing uses the RR rate table and yields a positive rate.
    ASSERT_TRUE(manager.Price("RR", MonthIndex(1995, 3), 1000, priced, issuePrice, value, interest, rate, yield,
                              ytdInterest, static_cast<int>(BondStatus::Active), NoMonth));
    EXPECT_GT(rate, 0.0);
}

TEST(WrittenTables, AFailedWriteKeepsTheTablesThatWereThere)
{
    test::CTableFixture fixture;
    fixture.Write("crvx_m.txt", "old table\n");
    // A directory in the way of one temporary file makes that file fail after others were written.
    std::filesystem::create_directory(fixture.directory() / ".crvx_v.txt.tmp");

    // The throw must come after some files were written, yet leave no new table in place.
    EXPECT_THROW(WriteTables(fixture.directory(), TwoYears), std::runtime_error);
    // The existing table is untouched.
    EXPECT_EQ(ReadFile(fixture.directory() / "crvx_m.txt"), "old table\n");
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(fixture.directory()))
        left.insert(entry.path().filename().string());
    // Only the files that were there before remain. Temporary files the failed write created are
    // removed.
    EXPECT_EQ(left, (std::set<std::string>{"crvx_m.txt", ".crvx_v.txt.tmp"}));

    // A target that is a file, or a directory that does not exist, is refused the same way.
    EXPECT_THROW(WriteTables(fixture.directory() / "crvx_m.txt", TwoYears), std::runtime_error);
    EXPECT_THROW(WriteTables(fixture.directory() / "missing", TwoYears), std::runtime_error);
}

} // namespace
} // namespace tv::crvgen
