/*
 * Checks the month-by-month inventory and bond histories against the document's own reprice, using
 * generated tables for 01/2000 to 12/2006 and a fixture inventory that reaches matured, penalty,
 * not-yet-issued, cashed, exchanged and refused bonds. Further tests take table snapshots up front
 * and require the same figures after the manager unloads or loses its files, from several threads
 * at once, and when a progress callback asks to stop. The rest pin down the default range, the CSV
 * layout and the months the earning timeline gives for each series rule.
 */
#include "history/BondHistory.h"
#include "history/EarningTimeline.h"
#include "history/HistoryCsv.h"
#include "history/InventoryHistory.h"

#include "document/TallyvestDoc.h"
#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestDocument.h"
#include "tools/tvxcrv/TableWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tv {
namespace {

// Compares money as whole cents, so noise in the last bits of a double never fails an equality;
// 2000.0 gives 200000.
int64_t Cents(double amount)
{
    return std::llround(RoundToCents(amount) * 100.0);
}

// Chooses the bonds whose values the per-series and stopped sums below add up: active ones, and
// cashed or exchanged ones only while their note is the parenthesised form.
bool Held(const CBond& bond)
{
    const BondStatus status = bond.GetStatus();
    return status == BondStatus::Active || (status == BondStatus::Cashed && bond.note == "(CI)") ||
           (status == BondStatus::Exchanged && bond.note == "(EX)");
}

// The tables span 84 months, so a full history has Last - First + 1 = 84 entries.
constexpr int First = MonthIndex(2000, 1);
constexpr int Last = MonthIndex(2006, 12);

// Tables from tvxcrv covering 01/2000 .. 12/2006, today 12/2006, and an inventory of every series
// with cashed, exchanged, not-yet-issued and matured bonds, repeated bonds and deferred interest.
class HistoryTest : public ::testing::Test {
protected:
    // The tables are written and reloaded before any bond is added, and the document is priced as
    // of Last, the same month each Set below validates against.
    void SetUp() override
    {
        crvgen::WriteTables(tables.directory(), {First, Last});
        tables.Reload();
        document.SetPricingDateForTest(Last);
        struct Input {
            const char* series;
            int denomination;
            int issue;
            double deferred;
            BondStatus status;
            int retire;
        };
        const Input inputs[] = {
            {"M", 25, MonthIndex(1950, 3), 0, BondStatus::Active, -1},  // matured long before the range
            {"M", 100, MonthIndex(1971, 6), 0, BondStatus::Active, -1}, // matures 06/2001
            {"M", 10000, MonthIndex(1976, 11), 0, BondStatus::Active, -1},
            {"M", 75, MonthIndex(1972, 2), 0, BondStatus::Exchanged, MonthIndex(2002, 2)},
            {"MM", 50, MonthIndex(1985, 1), 0, BondStatus::Active, -1},
            {"MM", 50, MonthIndex(1985, 1), 0, BondStatus::Active, -1}, // the same again
            {"MM", 50, MonthIndex(1985, 1), 0, BondStatus::Cashed, MonthIndex(2003, 7)},
            {"MM", 500, MonthIndex(2003, 2), 0, BondStatus::Active, -1},    // not eligible, then penalty
            {"MM", 200, MonthIndex(1999, 5), 0, BondStatus::Cashed, First}, // cashed in the first month
            {"V", 1000, MonthIndex(1998, 9), 0, BondStatus::Active, -1},
            {"V", 75, MonthIndex(2005, 6), 0, BondStatus::Active, -1}, // not yet issued for most months
            {"V", 10000, MonthIndex(2001, 4), 0, BondStatus::Cashed, MonthIndex(2006, 1)},
            {"TN", 25, MonthIndex(1968, 4), 0, BondStatus::Active, -1},
            {"TN", 100, MonthIndex(1970, 10), 0, BondStatus::Active, -1}, // matures 10/2000
            {"R", 500, MonthIndex(1956, 5), 12.5, BondStatus::Active, -1},
            {"R", 1000, MonthIndex(1975, 8), 500.01, BondStatus::Active, -1}, // refused: deferred above face
            {"R", 5000, MonthIndex(1973, 3), 40, BondStatus::Exchanged, MonthIndex(2003, 3)},
            {"RR", 1000, MonthIndex(1984, 3), 25, BondStatus::Active, -1}, // matures 03/2004
            {"RR", 10000, MonthIndex(1999, 7), 0, BondStatus::Active, -1},
        };
        std::string errorText;
        for (const Input& input : inputs) {
            CBond bond;
            // Serials are "S" plus the current count, so each serial matches its row, S0 up to
            // S18; deferred interest is capped at 100 so that Set accepts it.
            ASSERT_TRUE(bond.Set("S" + std::to_string(document.GetBondList().GetCount()), input.series,
                                 input.denomination, input.issue, Last, std::min(input.deferred, 100.0), input.status,
                                 input.retire, errorText))
                << errorText;
            // Set never sees the raw figure, so the R bond of 1000 keeps 500.01 although it was
            // validated with 100.
            bond.deferredInterest = input.deferred; // may break the rules: repricing then refuses the bond
            document.BondListForTest().AddTail(std::make_unique<CBond>(bond));
        }
        // A bond cashed in a month after today: repricing refuses it too, so it keeps its figures.
        CBond late;
        // Added after the 19 inputs, so it is row 19 and the list holds 20 bonds, rows 0 to 19.
        ASSERT_TRUE(late.Set("LATE", "V", 500, MonthIndex(2000, 2), Last, 0, BondStatus::Cashed, MonthIndex(2006, 10),
                             errorText));
        document.BondListForTest().AddTail(std::make_unique<CBond>(late));
        // Today moves back to 06/2006 only after every bond is set, which puts the LATE bond's
        // 10/2006 cash month after today.
        tables.SetToday({2006, 6});
    }

    test::CTableFixture tables{{2006, 12}};
    // Each test reprices this document in place month by month, so after a loop it stays priced at
    // that loop's last month.
    test::CTestDocument document;
};

// The heart of it: every month's totals are those the document's own reprice gives.
TEST_F(HistoryTest, EveryMonthEqualsTheDocumentsReprice)
{
    // Computed once from the document as SetUp left it; the loop then reprices that same document
    // for each month and compares.
    const CInventoryHistory history = ComputeInventoryHistory(document.GetBondList(), {First, Last});
    ASSERT_EQ(history.months.size(), static_cast<size_t>(Last - First + 1));
    // The order is the history's own, not alphabetical; all six series appear because the fixture
    // holds bonds of each.
    EXPECT_EQ(history.seriesCodes, (std::vector<std::string>{"M", "MM", "R", "RR", "V", "TN"}));
    int monthsWithNotIssued = 0, monthsWithStopped = 0;
    for (const CHistoryMonth& figures : history.months) {
        SCOPED_TRACE(MonthToText(figures.month));
        document.SetPricingDateForTest(figures.month);
        std::string errorText;
        document.RepriceAll(errorText);
        const CBondList& list = document.GetBondList();
        // Counts every bond, refused ones included, while the money figures come from the held
        // totals.
        EXPECT_EQ(figures.bonds, list.GetCount());
        EXPECT_EQ(Cents(figures.price), Cents(list.heldIssuePrice));
        EXPECT_EQ(Cents(figures.interest), Cents(list.heldInterest));
        EXPECT_EQ(Cents(figures.value), Cents(list.heldValue));
        EXPECT_EQ(Cents(figures.deferredInterest), Cents(list.heldDeferredInterest));
        // One cent total per slot of seriesCodes, filled from held bonds only.
        std::vector<int64_t> bySeries(history.seriesCodes.size(), 0);
        int64_t stopped = 0;
        for (const auto& bond : list) {
            if (!Held(*bond))
                continue;
            // Position of the bond's series in seriesCodes; a series not found gives size(), and
            // at() below then throws instead of writing past the end.
            const size_t slot =
                static_cast<size_t>(std::find(history.seriesCodes.begin(), history.seriesCodes.end(), bond->series) -
                                    history.seriesCodes.begin());
            bySeries.at(slot) += Cents(bond->value);
            // A held bond's value counts as stopped from its final maturity month on, e.g. the TN
            // of 10/1970 from 10/2000.
            if (figures.month >= FinalMaturityMonth(FindSeries(bond->series)->id, bond->issueDate))
                stopped += Cents(bond->value);
            // Counts bond-months, not months: each held bond noted NI adds one for every month it
            // carries that note.
            monthsWithNotIssued += bond->note == "NI";
        }
        for (size_t slot = 0; slot < bySeries.size(); ++slot)
            EXPECT_EQ(Cents(figures.bySeries[slot]), bySeries[slot]) << history.seriesCodes[slot];
        EXPECT_EQ(Cents(figures.stoppedValue), stopped);
        monthsWithStopped += stopped > 0;
    }
    // The fixture reaches the cases it is meant to.
    EXPECT_GT(monthsWithNotIssued, 0);
    EXPECT_GT(monthsWithStopped, 0);
}

// The window's worker prices from tables taken beforehand: the same figures, whatever happens to the
// manager's tables meanwhile; it stops when told, and a table that could not be read stops it with
// the manager's message.
TEST_F(HistoryTest, TablesTakenBeforehandGiveTheSameFiguresAndSurviveAnUnload)
{
    // expected prices through the manager's loaded tables, taken only through the snapshot once
    // those tables are gone.
    std::ostringstream expected, taken;
    WriteInventoryHistoryCsv(expected, ComputeInventoryHistory(document.GetBondList(), {First, Last}));
    // Must be taken before the unload and the file removal below, or it would hold failed reads
    // instead of tables.
    const CTableSnapshot snapshot = HistoryTablesFor(document.GetBondList());
    CCRVManager::Instance().Unload();
    // Every file but the range file is deleted and the manager reset, so any read through the
    // manager would now fail.
    for (const auto& file : std::filesystem::directory_iterator(tables.directory()))
        if (file.path().filename() != PeriodsFile)
            std::filesystem::remove(file.path());
    CCRVManager::Reset();
    int64_t reports = 0;
    WriteInventoryHistoryCsv(taken, ComputeInventoryHistory(document.GetBondList(), {First, Last}, snapshot,
                                                            [&](int64_t done, int64_t total) {
                                                                // Progress arrives as done out of total; returning
                                                                // true lets the work go on.
                                                                EXPECT_LE(done, total);
                                                                ++reports;
                                                                return true;
                                                            }));
    EXPECT_EQ(taken.str(), expected.str());
    EXPECT_GE(reports, 2); // at the start and at the end
    // A callback returning false ends the work with CHistoryStopped rather than with partial
    // figures.
    EXPECT_THROW(ComputeInventoryHistory(document.GetBondList(), {First, Last}, snapshot,
                                         [](int64_t, int64_t) { return false; }),
                 CHistoryStopped);

    // The series tables are gone now: a snapshot keeps the failed read and throws it when a bond
    // needs it.
    const CTableSnapshot empty = HistoryTablesFor(document.GetBondList());
    // Taking the snapshot succeeded with the files gone; the failure surfaces only when a bond
    // needs a table, as a CTallyvestException carrying TableErrorCaption.
    try {
        ComputeInventoryHistory(document.GetBondList(), {First, Last}, empty);
        ADD_FAILURE() << "no exception";
    } catch (const CTallyvestException& e) {
        EXPECT_EQ(e.caption, TableErrorCaption);
    }
}

// Two inventories' windows may compute at once, one of them from tables taken for the other, while
// the manager unloads its tables: each worker gets the figures it would alone. The thread
// sanitizer's run of this suite checks that the workers write nothing they share.
TEST_F(HistoryTest, HistoriesComputedAtOnceFromTheSameTablesAgree)
{
    std::ostringstream expected;
    WriteInventoryHistoryCsv(expected, ComputeInventoryHistory(document.GetBondList(), {First, Last}));
    const CTableSnapshot shared = HistoryTablesFor(document.GetBondList());
    const CTableSnapshot own = HistoryTablesFor(document.GetBondList());
    // Two workers share one snapshot and the third has its own, so one snapshot is used from two
    // threads at once.
    const CTableSnapshot* const snapshots[] = {&shared, &shared, &own};
    // One slot per worker, so no two threads write the same string; the slots are read only after
    // every join.
    std::string computed[std::size(snapshots)];
    std::vector<std::thread> workers;
    for (size_t worker = 0; worker < std::size(snapshots); ++worker)
        workers.emplace_back([&, worker] {
            std::ostringstream out;
            WriteInventoryHistoryCsv(
                out, ComputeInventoryHistory(document.GetBondList(), {First, Last}, *snapshots[worker]));
            computed[worker] = out.str();
        });
    // Unloads on the main thread while the workers may still be pricing; their figures must not
    // depend on what the manager holds.
    CCRVManager::Instance().Unload();
    for (std::thread& worker : workers)
        worker.join();
    for (const std::string& figures : computed)
        EXPECT_EQ(figures, expected.str());
}

TEST_F(HistoryTest, ChosenBondsEqualTheirReprice)
{
    // Rows 0 to 19 exist, so 99 is dropped and seven histories come back; row 15 is the refused R
    // bond and row 19 the LATE one.
    const std::vector<int32_t> rows = {0, 3, 6, 10, 15, 16, 19, 99};
    const CMonthRange range{MonthIndex(2002, 1), MonthIndex(2004, 12)};
    const std::vector<CBondHistory> histories = ComputeBondHistories(document.GetBondList(), rows, range);
    ASSERT_EQ(histories.size(), rows.size() - 1); // row 99 is not in the inventory
    for (int32_t month = range.first; month <= range.last; ++month) {
        document.SetPricingDateForTest(month);
        std::string errorText;
        document.RepriceAll(errorText);
        for (const CBondHistory& history : histories) {
            SCOPED_TRACE(MonthToText(month) + " row " + std::to_string(history.row));
            const CBond& bond = *document.GetBondList().GetAt(history.row);
            // The range holds 36 months; a month's entry sits at month - range.first, e.g. 06/2003
            // at 17.
            const CBondMonth& figures = history.months.at(static_cast<size_t>(month - range.first));
            EXPECT_EQ(figures.month, month);
            // Exact double equality, not cents: the history must carry the very figures the
            // reprice stores on the bond.
            EXPECT_EQ(figures.value, bond.value);
            EXPECT_EQ(figures.interest, bond.interest);
            EXPECT_EQ(figures.note, bond.note);
        }
    }
}

TEST_F(HistoryTest, RangeStartsAtTheEarliestIssueWithinTheTables)
{
    // The earliest issue, 03/1950, lies before the tables, so the range starts at First instead.
    EXPECT_EQ(DefaultHistoryRange(document.GetBondList()).first, First); // bonds from 1950 on
    EXPECT_EQ(DefaultHistoryRange(document.GetBondList()).last, Last);
    CBondList young;
    std::string errorText;
    auto bond = std::make_unique<CBond>();
    ASSERT_TRUE(bond->Set("Y", "V", 100, MonthIndex(2004, 5), Last, 0, BondStatus::Active, -1, errorText));
    young.AddTail(std::move(bond));
    // A bond issued inside the tables starts the range at its own issue month, 05/2004.
    EXPECT_EQ(DefaultHistoryRange(young).first, MonthIndex(2004, 5));
    // An empty list has no issue month and falls back to First.
    EXPECT_EQ(DefaultHistoryRange(CBondList()).first, First);
    // Months outside the tables are left out.
    EXPECT_EQ(ComputeInventoryHistory(young, {First - 5, First + 2}).months.size(), 3u);
    // A range wholly after the tables gives no months rather than failing.
    EXPECT_TRUE(ComputeInventoryHistory(young, {Last + 1, Last + 3}).months.empty());
}

TEST_F(HistoryTest, CsvHoldsOneLinePerMonthWithAColumnPerSeries)
{
    CBondList list;
    std::string errorText;
    for (const char* serial : {"A", "B"}) {
        auto bond = std::make_unique<CBond>();
        // Two identical RR bonds of 1000 with 12.5 deferred each, so every line shows 2000.00
        // value and 25.00 deferred interest.
        ASSERT_TRUE(bond->Set(serial, "RR", 1000, MonthIndex(1999, 7), Last, 12.5, BondStatus::Active, -1, errorText));
        list.AddTail(std::move(bond));
    }
    std::ostringstream out;
    WriteInventoryHistoryCsv(out, ComputeInventoryHistory(list, {MonthIndex(2001, 1), MonthIndex(2001, 2)}));
    // After the six fixed columns comes one column per series in the list, here RR alone.
    EXPECT_EQ(out.str(), "month,bonds,price,interest,value,deferredInterest,RR\n"
                         "01/2001,2,2000.00,0.00,2000.00,25.00,2000.00\n"
                         "02/2001,2,2000.00,0.00,2000.00,25.00,2000.00\n");
}

// The months each series rule gives, seen from a pricing month.
struct TimelineCase {
    const char* name;
    const char* series;
    int issue;
    BondStatus status;
    const char* note;
    // The month the timeline is seen from; stopsEarning and penaltyEnds use -1 for no such month.
    int pricing;
    int stopsEarning;
    int penaltyEnds;
};

class EarningTimelineTest : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(EarningTimelineTest, MonthsFollowTheSeriesRules)
{
    const TimelineCase& c = GetParam();
    CBondList list;
    // Filled field by field without Set, so note, next accrual and value are exactly what the case
    // gives.
    auto bond = std::make_unique<CBond>();
    bond->series = c.series;
    bond->issueDate = c.issue;
    bond->status = static_cast<int32_t>(c.status);
    bond->note = c.note;
    bond->nextAccrualDate = c.pricing + 1;
    bond->value = 123.45;
    list.AddTail(std::move(bond));
    // One bond gives one entry, whose next accrual and value must come through unchanged from the
    // bond.
    const std::vector<CEarningEntry> entries = ComputeEarningTimeline(list, c.pricing);
    ASSERT_EQ(entries.size(), 1u);
    // Compared as text so a failure prints readable months.
    EXPECT_EQ(MonthToText(entries[0].stopsEarning), MonthToText(c.stopsEarning));
    EXPECT_EQ(MonthToText(entries[0].penaltyEnds), MonthToText(c.penaltyEnds));
    EXPECT_EQ(entries[0].nextAccrual, c.pricing + 1);
    EXPECT_EQ(entries[0].value, 123.45);
    // Matured only when held, with a known stop month already reached at the pricing month.
    EXPECT_EQ(entries[0].matured, entries[0].held && c.stopsEarning >= 0 && c.pricing >= c.stopsEarning);
}

// A number in a name is the months to final maturity: 01/1957 plus 356 months is 09/1986, 02/1957
// plus 360 is 02/1987. The MM of 05/1997 ends its penalty at 05/2002, so priced at 04/2002 it
// shows that month and at 05/2002 none; the V cashed with note CI shows no penalty, while (CI)
// still does.
const TimelineCase timelineCases[] = {
    {"R_Jan1957_356", "R", MonthIndex(1957, 1), BondStatus::Active, "", MonthIndex(1980, 1), MonthIndex(1986, 9), -1},
    {"R_Feb1957_360", "R", MonthIndex(1957, 2), BondStatus::Active, "", MonthIndex(1980, 1), MonthIndex(1987, 2), -1},
    {"RR_240", "RR", MonthIndex(1990, 1), BondStatus::Active, "", MonthIndex(2000, 1), MonthIndex(2010, 1), -1},
    {"M_Nov1965_480", "M", MonthIndex(1965, 11), BondStatus::Active, "MA", MonthIndex(2010, 1), MonthIndex(2005, 11),
     -1},
    {"M_Dec1965_360", "M", MonthIndex(1965, 12), BondStatus::Active, "", MonthIndex(1990, 1), MonthIndex(1995, 12), -1},
    {"TN_360", "TN", MonthIndex(1968, 4), BondStatus::Active, "", MonthIndex(1990, 1), MonthIndex(1998, 4), -1},
    {"MM_May1997_penalty", "MM", MonthIndex(1997, 5), BondStatus::Active, "P5*", MonthIndex(2002, 4),
     MonthIndex(2027, 5), MonthIndex(2002, 5)},
    {"MM_penalty_over_at_60", "MM", MonthIndex(1997, 5), BondStatus::Active, "*", MonthIndex(2002, 5),
     MonthIndex(2027, 5), -1},
    {"MM_Apr1997_no_penalty", "MM", MonthIndex(1997, 4), BondStatus::Active, "*", MonthIndex(1999, 1),
     MonthIndex(2027, 4), -1},
    {"V_not_eligible_then_penalty", "V", MonthIndex(2005, 3), BondStatus::Active, "NE*", MonthIndex(2005, 9),
     MonthIndex(2035, 3), MonthIndex(2010, 3)},
    {"V_not_yet_issued", "V", MonthIndex(2005, 3), BondStatus::Active, "NI", MonthIndex(2004, 9), MonthIndex(2035, 3),
     MonthIndex(2010, 3)},
    {"V_cashed_no_penalty", "V", MonthIndex(2005, 3), BondStatus::Cashed, "CI", MonthIndex(2006, 9),
     MonthIndex(2035, 3), -1},
    {"V_priced_before_cash", "V", MonthIndex(2005, 3), BondStatus::Cashed, "(CI)", MonthIndex(2006, 9),
     MonthIndex(2035, 3), MonthIndex(2010, 3)},
    {"Unknown_series", "ZZ", MonthIndex(2005, 3), BondStatus::Active, "", MonthIndex(2006, 9), -1, -1},
};

// Each instance is named by its case name, so a failure reads e.g.
// Series/EarningTimelineTest.MonthsFollowTheSeriesRules/RR_240.
INSTANTIATE_TEST_SUITE_P(Series, EarningTimelineTest, ::testing::ValuesIn(timelineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
