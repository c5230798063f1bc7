/*
 * Checks how report lists are filled from an inventory: which bonds each kind takes, selected
 * rows, the list of cashed or exchanged years, repricing of cashed and exchanged bonds for a
 * report year, and the checks and merge for the open inventories report. Bonds are named by serial
 * so a result reads as the serials taken, in order. Repricing tests run against a table fixture
 * with no rows, so only notes, counts and validation are seen.
 */
#include "reports/ReportSelection.h"
#include "engine/Month.h"
#include "tests/reports/ReportBonds.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

using test::BondSpec;
using test::MakeBond;

// Collects serials in list order, so the order of selection is compared as well as the set.
std::vector<std::string> Serials(const CBondList& list)
{
    std::vector<std::string> serials;
    for (const auto& bond : list)
        serials.push_back(bond->serialNumber);
    return serials;
}

// Each bond is named by its serial; every kind is checked against the serials it should take.
TEST(ReportSelection, EachKindTakesItsBondsInListOrder)
{
    CBondList bonds;
    const BondSpec specs[] = {
        {.note = "NE*", .serial = "ne-star"},
        {.series = "RR", .note = "", .value = 500, .issuePrice = 500, .serial = "rr"},
        {.note = "NI", .serial = "ni"},
        {.note = "P5*", .serial = "p5-star"},
        {.note = "MA", .serial = "ma"},
        {.note = "ME*", .serial = "me-star"},
        {.note = "CI", .status = BondStatus::Cashed, .retireDate = MonthIndex(2003, 4), .serial = "ci-2003"},
        {.note = "(CI)", .status = BondStatus::Cashed, .retireDate = MonthIndex(2004, 1), .serial = "ci-2004"},
        {.note = "EX", .status = BondStatus::Exchanged, .retireDate = MonthIndex(2003, 2), .serial = "ex-2003"},
        {.note = "NE", .serial = "ne"},
    };
    for (const BondSpec& spec : specs)
        bonds.AddTail(MakeBond(spec));

    struct Case {
        ReportKind kind;
        int year;
        std::vector<std::string> serials;
    };
    using enum ReportKind;
    // AccrualBonds and YearToDateInterest take all but the RR bond, TooNewToCash the NE notes with
    // or without a star, TaxExempt only starred notes, and ActiveInventory all ten.
    const Case cases[] = {
        {AccrualBonds, -1, {"ne-star", "ni", "p5-star", "ma", "me-star", "ci-2003", "ci-2004", "ex-2003", "ne"}},
        {CurrentIncomeBonds, -1, {"rr"}},
        {TooNewToCash, -1, {"ne-star", "ne"}},
        {InterestPenalty, -1, {"p5-star"}},
        {NoLongerEarning, -1, {"ma", "me-star"}},
        {TaxExempt, -1, {"ne-star", "p5-star", "me-star"}},
        {ActiveInventory,
         -1,
         {"ne-star", "rr", "ni", "p5-star", "ma", "me-star", "ci-2003", "ci-2004", "ex-2003", "ne"}},
        {YearToDateInterest, -1, {"ne-star", "ni", "p5-star", "ma", "me-star", "ci-2003", "ci-2004", "ex-2003", "ne"}},
    };
    // One report list serves every case, so each call must replace what the previous kind left in
    // it.
    CBondList report;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SelectReportBonds(c.kind, bonds, {.reportYear = c.year}, report);
        EXPECT_EQ(Serials(report), c.serials);
    }
    EXPECT_EQ(bonds.GetCount(), 10) << "the inventory is left alone";
}

TEST(ReportSelection, SelectedRowsKeepListOrder)
{
    CBondList bonds;
    test::AddBonds(bonds, 6);
    // Rows count from 0: 1, 2 and 4 give S2, S3 and S5; 99 and -1 fall outside and are skipped,
    // and the second 4 adds nothing.
    const int rows[] = {4, 1, 99, 4, -1, 2};
    CBondList report;
    report.AddTail(MakeBond({})); // a leftover from an earlier report
    SelectReportBonds(ReportKind::SelectedBonds, bonds, {.selectedRows = rows}, report);
    EXPECT_EQ(Serials(report), (std::vector<std::string>{"S2", "S3", "S5"}));
    // 3, not 4, shows the leftover bond was dropped before counting.
    EXPECT_EQ(report.accrualCount, 3) << "counts and totals start again from zero";
}

TEST(ReportYears, EachYearOnceAscendingWhateverTheOrder)
{
    CBondList bonds;
    const BondSpec specs[] = {
        {.note = "CI", .status = BondStatus::Cashed, .retireDate = MonthIndex(2005, 1)},
        {.note = "(CI)", .status = BondStatus::Cashed, .retireDate = MonthIndex(2007, 3)},
        {.note = "CI", .status = BondStatus::Cashed, .retireDate = MonthIndex(2003, 6)},
        {.note = "CI", .status = BondStatus::Cashed, .retireDate = MonthIndex(2005, 11)},
        {.note = "EX", .status = BondStatus::Exchanged, .retireDate = MonthIndex(2001, 6)},
    };
    for (const BondSpec& spec : specs)
        bonds.AddTail(MakeBond(spec));
    // The (CI) bond counts as cashed, so 2007 appears, and the two 2005 bonds give one entry; the
    // exchanged bond appears only under EX.
    EXPECT_EQ(ReportYears(bonds, "CI"), (std::vector<int>{2003, 2005, 2007}));
    EXPECT_EQ(ReportYears(bonds, "EX"), (std::vector<int>{2001}));
    EXPECT_EQ(ReportYearCaption(ReportYearCode(ReportKind::CashedIn)), "Bonds Cashed In Report Date");
    EXPECT_EQ(ReportYearCaption(ReportYearCode(ReportKind::ExchangedBonds)), "Bonds Exchanged Report Date");
}

// Cashed and exchanged reports price their bonds again; the tables hold no rows, so only the
// validation, the note and the totals they feed are seen.
class RepricedReports : public ::testing::Test {
protected:
    // The written months end at June 2026, which is where RepricingMonth(2026) stops.
    RepricedReports() : tables({2026, 3})
    {
        tables.WriteRange(MonthIndex(1980, 1), MonthIndex(2026, 6));
        tables.WriteEmptySeries();
    }
    std::unique_ptr<CBond> Cashed(int pricing, int cashed, BondStatus status = BondStatus::Cashed)
    {
        auto bond = std::make_unique<CBond>();
        std::string error;
        // Priced before its cash month, the bond gets the (CI) note the next test relies on.
        EXPECT_TRUE(bond->Set("Q1", "MM", 100, MonthIndex(1995, 3), pricing, 0, status, cashed, error)) << error;
        return bond;
    }
    test::CTableFixture tables;
};

TEST_F(RepricedReports, BondsArePricedForDecemberOfTheYear)
{
    CBondList bonds;
    bonds.AddTail(Cashed(MonthIndex(2003, 1), MonthIndex(2003, 6)));
    // Both bonds are priced in January 2003, but only the one cashed in June 2003 falls in the
    // 2003 report.
    bonds.AddTail(Cashed(MonthIndex(2003, 1), MonthIndex(2004, 6)));
    ASSERT_EQ(bonds.GetAt(0)->note, "(CI)");
    CBondList report;
    // Repriced for December 2003, the bond is past its cash month, so the report copy reads CI
    // while the inventory bond stays (CI).
    SelectReportBonds(ReportKind::CashedIn, bonds, {.reportYear = 2003}, report);
    ASSERT_EQ(report.GetCount(), 1);
    EXPECT_EQ(report.GetAt(0)->note, "CI");
    EXPECT_EQ(report.cashedCount, 1);
    EXPECT_EQ(bonds.GetAt(0)->note, "(CI)") << "the inventory keeps its own figures";
}

TEST_F(RepricedReports, TablesEndingBeforeDecemberPriceForTheirLastMonth)
{
    CBondList bonds;
    // Cashed in February 2026 and repriced for June 2026, the last month the tables hold, so it
    // still reads CI.
    bonds.AddTail(Cashed(MonthIndex(2026, 1), MonthIndex(2026, 2)));
    bonds.AddTail(Cashed(MonthIndex(2004, 1), MonthIndex(2004, 3), BondStatus::Exchanged));
    CBondList report;
    SelectReportBonds(ReportKind::CashedIn, bonds, {.reportYear = 2026}, report);
    ASSERT_EQ(report.GetCount(), 1);
    EXPECT_EQ(report.GetAt(0)->serialNumber, "Q1") << "never an empty record";
    EXPECT_EQ(report.GetAt(0)->note, "CI");
    EXPECT_EQ(RepricingMonth(2026), MonthIndex(2026, 6));
    EXPECT_EQ(RepricingMonth(2003), MonthIndex(2003, 12));

    // The exchanged bond is taken only by ExchangedBonds, for the year it was exchanged in.
    SelectReportBonds(ReportKind::ExchangedBonds, bonds, {.reportYear = 2004}, report);
    ASSERT_EQ(report.GetCount(), 1);
    EXPECT_EQ(report.GetAt(0)->note, "EX");
}

TEST(OpenInventories, ChecksAndMessages)
{
    CBondList empty;
    CBondList two;
    test::AddBonds(two, 2);
    const int june = MonthIndex(2005, 6);
    const int july = MonthIndex(2005, 7);
    struct Case {
        const char* name;
        std::vector<OpenInventory> inventories;
        bool accepted;
        std::vector<std::string> captions;
    };
    // Same month is accepted even when one inventory is empty; all empty is rejected, and with
    // mismatched months both captions appear, the mismatch first.
    const Case cases[] = {
        {"none open", {}, false, {"Invalid request"}},
        {"same month", {{&two, june, "a"}, {&empty, june, "b"}}, true, {}},
        {"different months", {{&two, june, "a"}, {&two, july, "b"}}, false, {"Mismatched Redemption Dates"}},
        {"empty, different months",
         {{&empty, june, "a"}, {&empty, july, "b"}},
         false,
         {"Mismatched Redemption Dates", "Empty Inventories"}},
        {"empty, same month", {{&empty, june, "a"}, {&empty, june, "b"}}, false, {"Empty Inventories"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedPrompt prompt;
        // The scoped prompt sits in an optional so it can be removed before the shown captions are
        // read.
        std::optional<test::CScopedPrompt> usePrompt(&prompt);
        EXPECT_EQ(CheckOpenInventories(c.inventories), c.accepted);
        usePrompt.reset();
        std::vector<std::string> captions;
        for (const auto& shown : prompt.shown())
            captions.push_back(shown.caption);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(OpenInventories, CopiesEveryBondAndNamesTheInventories)
{
    CBondList first;
    test::AddBonds(first, 2);
    CBondList second;
    test::AddBonds(second, 1, {.series = "R", .value = 500, .issuePrice = 500, .denomination = 500});
    // Both inventories share a pricing month; the merge counts the R-series bond as current income
    // and joins names each followed by a separator.
    const OpenInventory inventories[] = {{&first, 700, "Mine.tvx"}, {&second, 700, "Untitled 1"}};
    CBondList report;
    SelectOpenInventories(inventories, report);
    EXPECT_EQ(report.GetCount(), 3);
    EXPECT_EQ(report.currentIncomeCount, 1);
    EXPECT_EQ(report.sourceNames, "Mine.tvx;  Untitled 1;  ");
    // An empty path falls back to the title; otherwise the full path is used, not the shorter
    // name.
    EXPECT_EQ(SingleSourceName("", "Untitled 2"), "Untitled 2");
    EXPECT_EQ(SingleSourceName("/home/a/Mine.tvx", "Mine.tvx"), "/home/a/Mine.tvx");
}

} // namespace
} // namespace tv
