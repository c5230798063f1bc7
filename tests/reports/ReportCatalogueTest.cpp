/*
 * Checks the report catalogue against plain inputs: parsing a kind from text, titles, page counts,
 * which kinds a bond list enables, whether the deferred column shows, which bonds feed each kind's
 * totals, the legend variant and the column widths. Bond lists are built with the test helpers, so
 * each bond's note, series and status alone drive the results.
 */
#include "engine/Month.h"
#include "reports/ReportContent.h"
#include "reports/ReportEnabling.h"
#include "reports/ReportKind.h"
#include "tests/reports/ReportBonds.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

using test::AddBonds;
using test::BondSpec;

TEST(ReportKindParsing, NumbersAndNames)
{
    struct Case {
        const char* text;
        std::optional<ReportKind> kind;
    };
    // Numbers 0 to 11 and exact kind names parse; a number past the range, a sign, trailing
    // characters, empty text and a name in the wrong case all give no kind.
    const Case cases[] = {
        {"0", ReportKind::AccrualBonds},
        {"11", ReportKind::SelectedBonds},
        {"9", ReportKind::OpenInventories},
        {"ExchangedBonds", ReportKind::ExchangedBonds},
        {"YearToDateInterest", ReportKind::YearToDateInterest},
        {"12", std::nullopt},
        {"-1", std::nullopt},
        {"07x", std::nullopt},
        {"", std::nullopt},
        {"activeinventory", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseReportKind(c.text), c.kind);
    }
}

TEST(ReportKindCatalogue, TitlesAndYears)
{
    EXPECT_EQ(ReportTitle(ReportKind::CashedIn, 2003), "Redeemed Bonds Report for 2003");
    EXPECT_EQ(ReportTitle(ReportKind::ExchangedBonds, 1999), "Exchanged Bonds Report for 1999");
    // This kind's title carries no year even though one is passed.
    EXPECT_EQ(ReportTitle(ReportKind::TooNewToCash, 2003), "Green Bonds Report");
    // The catalogue is indexed by the enum value: entry i must hold kind i for every one of the
    // ReportKindCount entries.
    for (int i = 0; i < ReportKindCount; ++i)
        EXPECT_EQ(static_cast<int>(AllReportKinds()[static_cast<size_t>(i)].kind), i);
}

TEST(ReportPageCount, AddsAPageForTheTotalsWhenTheLastPageIsFullOrEmpty)
{
    // The expected counts fit 30 bonds on the first page and 38 on each later one: 68 is the most
    // two pages take, and 10000 needs 1 + ceil(9970 / 38) = 264 pages; an empty list still makes
    // one page.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 1},  {30, 1}, {31, 2}, {37, 2},
                                         {38, 2}, {68, 2}, {69, 3}, {76, 3}, {10000, 264}};
    for (auto [bonds, pages] : cases) {
        SCOPED_TRACE(bonds);
        EXPECT_EQ(ReportPageCount(bonds), pages);
    }
}

// One inventory per row; which kinds it enables.
TEST(ReportEnabling, FollowsTheListCounters)
{
    struct Case {
        const char* name;
        std::vector<BondSpec> bonds;
        std::vector<ReportKind> enabled; // besides ActiveInventory when the list is not empty
    };
    using enum ReportKind;
    // The note alone decides the extra kinds here: a star adds TaxExempt, NE adds TooNewToCash, P5
    // adds InterestPenalty, MA and ME add NoLongerEarning, while (CI) and NI add nothing; the RR
    // bond enables only CurrentIncomeBonds.
    const Case cases[] = {
        {"empty", {}, {}},
        {"plain accrual bond", {{.note = ""}}, {AccrualBonds, YearToDateInterest}},
        {"current-income bond", {{.series = "RR", .note = ""}}, {CurrentIncomeBonds}},
        {"too new with star", {{.note = "NE*"}}, {AccrualBonds, YearToDateInterest, TooNewToCash, TaxExempt}},
        {"penalty", {{.note = "P5"}}, {AccrualBonds, YearToDateInterest, InterestPenalty}},
        {"matured MA", {{.note = "MA"}}, {AccrualBonds, YearToDateInterest, NoLongerEarning}},
        {"matured ME", {{.note = "ME*"}}, {AccrualBonds, YearToDateInterest, NoLongerEarning, TaxExempt}},
        {"cashed",
         {{.note = "CI", .status = BondStatus::Cashed, .retireDate = 700}},
         {AccrualBonds, YearToDateInterest, CashedIn}},
        {"priced before its cash date",
         {{.note = "(CI)", .status = BondStatus::Cashed, .retireDate = 700}},
         {AccrualBonds, YearToDateInterest}},
        {"exchanged",
         {{.note = "EX", .status = BondStatus::Exchanged, .retireDate = 700}},
         {AccrualBonds, YearToDateInterest, ExchangedBonds}},
        {"not issued", {{.note = "NI"}}, {AccrualBonds, YearToDateInterest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBondList list;
        for (const BondSpec& spec : c.bonds)
            list.AddTail(test::MakeBond(spec));
        std::vector<ReportKind> expected = c.enabled;
        if (!c.bonds.empty())
            expected.push_back(ActiveInventory);
        // These two kinds depend on the selection and the open documents, not the list, so they
        // are checked in the next test.
        for (const ReportKindInfo& info : AllReportKinds()) {
            if (info.kind == OpenInventories || info.kind == SelectedBonds)
                continue;
            bool wanted = std::find(expected.begin(), expected.end(), info.kind) != expected.end();
            // Every other kind is checked both ways, so a kind enabled where it should not be
            // fails as well.
            EXPECT_EQ(IsReportEnabled(info.kind, list, {}), wanted) << info.name;
        }
    }
}

TEST(ReportEnabling, SelectionAndOpenDocuments)
{
    CBondList list;
    // SelectedBonds needs at least one selected row, while OpenInventories needs at least two open
    // documents: one is not enough.
    EXPECT_FALSE(IsReportEnabled(ReportKind::SelectedBonds, list, {.selectedRows = 0}));
    EXPECT_TRUE(IsReportEnabled(ReportKind::SelectedBonds, list, {.selectedRows = 2}));
    EXPECT_FALSE(IsReportEnabled(ReportKind::OpenInventories, list, {.openDocuments = 1}));
    EXPECT_TRUE(IsReportEnabled(ReportKind::OpenInventories, list, {.openDocuments = 2}));
}

TEST(ReportContent, DeferredColumnFollowsKindAndCurrentIncomeBonds)
{
    CBondList accrualOnly;
    AddBonds(accrualOnly, 2);
    CBondList mixed;
    AddBonds(mixed, 1);
    // The mixed list adds one R-series bond carrying deferred interest to a plain accrual bond.
    AddBonds(mixed, 1, {.series = "R", .value = 500, .issuePrice = 500, .deferred = 12.5, .denomination = 500});
    using enum ReportKind;
    // CurrentIncomeBonds shows the column even for a list with no such bond; the accrual kinds
    // never do, and ActiveInventory does only when the R-series bond is present.
    EXPECT_TRUE(ShowsDeferred(CurrentIncomeBonds, accrualOnly));
    EXPECT_FALSE(ShowsDeferred(AccrualBonds, mixed));
    EXPECT_FALSE(ShowsDeferred(YearToDateInterest, mixed));
    EXPECT_FALSE(ShowsDeferred(ActiveInventory, accrualOnly));
    EXPECT_TRUE(ShowsDeferred(ActiveInventory, mixed));
    EXPECT_TRUE(ShowsDeferred(CashedIn, mixed));
}

TEST(ReportContent, TotalsChosenByKind)
{
    CBondList list;
    list.AddTail(test::MakeBond({.value = 80, .issuePrice = 50}));
    // Both cashed bonds keep their status; only the note differs, and it decides which totals take
    // each one.
    list.AddTail(test::MakeBond({.note = "(CI)", .value = 90, .issuePrice = 50, .status = BondStatus::Cashed}));
    list.AddTail(test::MakeBond({.note = "CI", .value = 70.005, .issuePrice = 50, .status = BondStatus::Cashed}));
    list.AddTail(test::MakeBond({.note = "EX", .value = 60, .issuePrice = 25, .status = BondStatus::Exchanged}));

    // ActiveInventory takes the plain bond and the (CI) one: prices 50 + 50 and values 80 + 90.
    ReportTotals active = ChosenTotals(ReportKind::ActiveInventory, list);
    EXPECT_DOUBLE_EQ(active.price, 100.0) << "a bond noted (CI) counts as active";
    EXPECT_DOUBLE_EQ(active.value, 170.0);
    ReportTotals cashed = ChosenTotals(ReportKind::CashedIn, list);
    EXPECT_DOUBLE_EQ(cashed.value, 70.01) << "rounded to cents before it is added";
    EXPECT_DOUBLE_EQ(cashed.price, 50.0);
    // The exchanged bond's interest is its value less its price: 60 - 25 = 35.
    ReportTotals exchanged = ChosenTotals(ReportKind::ExchangedBonds, list);
    EXPECT_DOUBLE_EQ(exchanged.price, 25.0);
    EXPECT_DOUBLE_EQ(exchanged.interest, 35.0);
}

TEST(ReportContent, LegendVariantTurnsAfterAugust2004)
{
    // Only the two months around the turn are checked: September 2004 gives A and August 2004
    // gives B.
    EXPECT_EQ(LegendFor(MonthIndex(2004, 9)), LegendVariant::A);
    EXPECT_EQ(LegendFor(MonthIndex(2004, 8)), LegendVariant::B);
}

TEST(ReportContent, ColumnsFillTheRowForEveryKind)
{
    for (const ReportKindInfo& info : AllReportKinds()) {
        SCOPED_TRACE(info.name);
        int width = 0;
        for (const ReportColumn& column : ReportColumns(info.kind, false))
            width += column.width;
        // For every kind the columns must add up to 5960 - 380 = 5580, so widening one column
        // needs another narrowed.
        EXPECT_EQ(380 + width, 5960);
    }
}

} // namespace
} // namespace tv
