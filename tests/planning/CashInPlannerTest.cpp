#include "planning/CashInPlanner.h"
#include "planning/CashInPlanCsv.h"

#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "tests/support/TableFixture.h"
#include "tools/tvxcrv/TableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>

namespace tv {
namespace {

// What a choice is judged by, in order: the cost, the number of items, the total, and the items'
// positions (the choice with the smaller position at the first difference wins).
using Rank = std::tuple<int64_t, size_t, int64_t, std::vector<size_t>>;

struct Exhaustive {
    bool reachable = false;
    std::vector<size_t> chosen;
    int64_t cost = 0;
};

// Every subset of the items, the best one reaching `raise` kept. An item worth nothing is never
// cashed, whatever its cost.
Exhaustive SearchEverySubset(const std::vector<CCashInItem>& items, int64_t raise)
{
    Exhaustive result;
    std::optional<Rank> best;
    uint32_t worthless = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].value <= 0)
            worthless |= uint32_t{1} << i;
    for (uint32_t mask = 0; mask < (uint32_t{1} << items.size()); ++mask) {
        if (mask & worthless)
            continue;
        Rank rank;
        int64_t total = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (mask & (uint32_t{1} << i)) {
                std::get<0>(rank) += items[i].cost;
                total += items[i].value;
                std::get<3>(rank).push_back(i);
            }
        std::get<1>(rank) = std::get<3>(rank).size();
        std::get<2>(rank) = total;
        if (total >= raise && (!best || rank < *best))
            best = rank;
    }
    if (best) {
        result.reachable = true;
        result.cost = std::get<0>(*best);
        result.chosen = std::get<3>(*best);
    }
    return result;
}

// The solver on small sets of items, drawn so that equal figures are common, against every subset.
struct SolverCase {
    const char* name;
    std::vector<int64_t> values;
    std::vector<int64_t> costs;
    size_t maxItems;
};

void PrintTo(const SolverCase& param, std::ostream* out)
{
    *out << param.name;
}

class SolverTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverTest, EqualsTheBestSubset)
{
    const SolverCase& param = GetParam();
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<size_t> size(1, param.maxItems);
        std::uniform_int_distribution<size_t> value(0, param.values.size() - 1), cost(0, param.costs.size() - 1);
        std::vector<CCashInItem> items(size(random));
        int64_t sum = 0;
        for (CCashInItem& item : items) {
            item = {param.values[value(random)], param.costs[cost(random)]};
            sum += std::max<int64_t>(item.value, 0);
        }
        // Raises from nothing to just past everything the items hold.
        std::uniform_int_distribution<int64_t> raise(0, sum + 100);
        const int64_t amount = raise(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", raise " + std::to_string(amount));
        const CCashInSolution solution = SolveCashIn(items, amount);
        const Exhaustive expected = SearchEverySubset(items, amount);
        ASSERT_EQ(solution.reachable, expected.reachable);
        if (!expected.reachable) {
            EXPECT_TRUE(solution.chosen.empty());
            continue;
        }
        EXPECT_EQ(solution.chosen, expected.chosen);
        EXPECT_TRUE(solution.exact);
        EXPECT_EQ(solution.lowerBound, expected.cost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, SolverTest,
    ::testing::Values(SolverCase{"Distinct", {1000, 2337, 5012, 7545, 10003, 25000}, {3, 17, 40, 95, 210, 777}, 12},
                      SolverCase{"ManyTies", {5000, 10000}, {0, 100, 200}, 14},
                      SolverCase{"StoppedEarning", {2500, 5000, 7500}, {0}, 14},
                      SolverCase{"CostProportional", {1000, 2000, 3000, 4000}, {30, 60, 90, 120}, 12},
                      SolverCase{"WorthlessAndNegative", {0, 1500, 4000, -50}, {-20, 0, 35, 80}, 12}),
    [](const ::testing::TestParamInfo<SolverCase>& info) { return std::string(info.param.name); });

// Past the size the search completes on, the plan still reaches the amount and its bound holds.
TEST(SolverLarge, ReachesTheAmountWithinTheBoundItReports)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> value(1000, 500000), rate(0, 900);
    std::vector<CCashInItem> items(20000);
    int64_t sum = 0;
    for (CCashInItem& item : items) {
        item.value = value(random);
        item.cost = item.value * rate(random) / 10000;
        sum += item.value;
    }
    for (int64_t raise : {sum / 1000, sum / 3, sum - 1}) {
        SCOPED_TRACE(raise);
        const CCashInSolution solution = SolveCashIn(items, raise);
        ASSERT_TRUE(solution.reachable);
        int64_t total = 0, cost = 0;
        for (size_t i : solution.chosen) {
            total += items[i].value;
            cost += items[i].cost;
        }
        EXPECT_GE(total, raise);
        EXPECT_LE(solution.lowerBound, cost);
        EXPECT_EQ(solution.exact, solution.lowerBound == cost);
    }
}

// Thousands of bonds in a few kinds, most past final maturity: the search works on the kinds, and
// among equal plans takes the first bonds of each kind.
TEST(SolverLarge, IdenticalBondsAreTakenFromTheFirst)
{
    std::vector<CCashInItem> items;
    for (int i = 0; i < 6000; ++i)
        items.push_back(i % 3 == 0   ? CCashInItem{10000, 0}
                        : i % 3 == 1 ? CCashInItem{5000, 0}
                                     : CCashInItem{5000, 200});
    const CCashInSolution solution = SolveCashIn(items, 10000 * 1500 + 5000 * 7);
    ASSERT_TRUE(solution.reachable);
    EXPECT_TRUE(solution.exact);
    EXPECT_EQ(solution.lowerBound, 0);
    // The fewest bonds: 1,503 of $100 and one of $50, exactly the amount.
    std::vector<size_t> expected{1};
    for (size_t i = 0; i < 1503 * 3; i += 3)
        expected.push_back(i);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(solution.chosen, expected);
}

constexpr int First = MonthIndex(2000, 1);
constexpr int Last = MonthIndex(2010, 12);

struct BondInput {
    const char* series;
    int denomination;
    int issue;
    double deferred = 0;
    BondStatus status = BondStatus::Active;
    int retire = -1;
};

struct PlanCase {
    const char* name;
    int month;
    double raise;
    std::vector<BondInput> bonds;
    std::vector<int32_t> locked;
    bool horizonShort;
    // Rows the plan must (or must not) choose, whatever the search finds: what the case is about.
    std::vector<int32_t> mustChoose;
    std::vector<int32_t> neverCandidates;
};

int64_t Cents(double amount)
{
    return AmountToCents(amount);
}

CBond Priced(const CBond& bond, int month)
{
    CBond priced;
    std::string errorText;
    EXPECT_TRUE(priced.Reprice(bond, month, errorText)) << errorText;
    return priced;
}

void PrintTo(const PlanCase& param, std::ostream* out)
{
    *out << param.name;
}

class PlanTest : public ::testing::TestWithParam<PlanCase> {
protected:
    void SetUp() override
    {
        crvgen::WriteTables(tables.directory(), {First, Last});
        tables.Reload();
    }
    test::CTableFixture tables{{2010, 12}};
};

// The planner over an inventory: its candidates and their figures as repricing the bonds for the
// month and for twelve months on gives them, and its choice that of every subset.
TEST_P(PlanTest, MatchesTheBestSubsetOfTheHeldBonds)
{
    const PlanCase& param = GetParam();
    CBondList bonds;
    for (const BondInput& input : param.bonds) {
        auto bond = std::make_unique<CBond>();
        std::string errorText;
        ASSERT_TRUE(bond->Set("S" + std::to_string(bonds.GetCount()), input.series, input.denomination, input.issue,
                              param.month, input.deferred, input.status, input.retire, errorText))
            << errorText;
        bonds.AddTail(std::move(bond));
    }

    // The candidates, each bond priced on its own.
    const int end = std::min(param.month + 12, Last);
    std::vector<int32_t> rows;
    std::vector<CCashInItem> items;
    std::vector<int64_t> interests;
    for (int32_t row = 0; row < bonds.GetCount(); ++row) {
        const CBond& bond = *bonds.GetAt(row);
        const CBond now = Priced(bond, param.month);
        std::string note = now.note;
        std::erase(note, '*');
        if (bond.GetStatus() != BondStatus::Active || note == "NE" || note == "NI" ||
            std::count(param.locked.begin(), param.locked.end(), row))
            continue;
        int64_t givenUp = 0;
        if (bond.IsCurrentIncome()) {
            for (int payment = param.month + 1; payment <= std::min(end, now.finalMaturityDate); ++payment)
                if ((payment - bond.issueDate) % 6 == 0)
                    givenUp += Cents(bond.denomination * now.rate / 200.0);
        } else {
            givenUp = Cents(Priced(bond, end).value) - Cents(now.value);
        }
        rows.push_back(row);
        items.push_back({Cents(now.value), givenUp});
        interests.push_back((bond.IsCurrentIncome() ? 0 : Cents(now.interest)) + Cents(bond.deferredInterest));
    }

    CCashInPlan plan;
    std::string errorText;
    ASSERT_TRUE(PlanCashIn(bonds, {param.month, Cents(param.raise), param.locked}, plan, errorText)) << errorText;
    EXPECT_EQ(plan.horizonShort, param.horizonShort);
    EXPECT_EQ(plan.horizonEnd, end);
    ASSERT_EQ(plan.candidates.size(), rows.size());
    int64_t most = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("candidate " + std::to_string(i));
        EXPECT_EQ(plan.candidates[i].row, rows[i]);
        EXPECT_EQ(plan.candidates[i].value, items[i].value);
        EXPECT_EQ(plan.candidates[i].interestGivenUp, items[i].cost);
        EXPECT_EQ(plan.candidates[i].interest, interests[i]);
        most += items[i].value;
    }
    EXPECT_EQ(plan.most, most);

    const Exhaustive expected = SearchEverySubset(items, Cents(param.raise));
    ASSERT_EQ(plan.reachable, expected.reachable);
    EXPECT_EQ(plan.chosen, expected.chosen);
    int64_t total = 0, taxable = 0;
    for (size_t i : expected.chosen) {
        total += items[i].value;
        taxable += interests[i];
    }
    EXPECT_EQ(plan.total, total);
    EXPECT_EQ(plan.interestGivenUp, expected.cost);
    EXPECT_EQ(plan.taxableInterest, taxable);
    if (expected.reachable) {
        EXPECT_EQ(plan.surplus, total - Cents(param.raise));
        EXPECT_TRUE(plan.exact);
        EXPECT_EQ(plan.lowerBound, expected.cost);
    }
    for (int32_t row : param.mustChoose)
        EXPECT_TRUE(std::any_of(plan.chosen.begin(), plan.chosen.end(),
                                [&](size_t i) { return plan.candidates[i].row == row; }))
            << "row " << row << " not chosen";
    for (int32_t row : param.neverCandidates)
        EXPECT_EQ(std::count(rows.begin(), rows.end(), row), 0) << "row " << row << " is a candidate";

    // The alternatives reach the amount too, and never give up less than the plan.
    ASSERT_EQ(plan.alternatives.size(), 2u);
    EXPECT_EQ(plan.alternatives[0].name, "oldest first");
    EXPECT_EQ(plan.alternatives[1].name, "fewest bonds");
    for (const CPlanAlternative& alternative : plan.alternatives) {
        if (!expected.reachable)
            continue;
        EXPECT_GE(alternative.total, Cents(param.raise)) << alternative.name;
        EXPECT_GE(alternative.interestGivenUp, plan.interestGivenUp) << alternative.name;
    }
}

constexpr int Mid = MonthIndex(2008, 6);

INSTANTIATE_TEST_SUITE_P(
    Inventories, PlanTest,
    ::testing::Values(
        // MM bonds inside the penalty give it up too; an older MM bond does not carry it.
        PlanCase{"PenaltyBonds",
                 Mid,
                 120,
                 {{"MM", 100, MonthIndex(2005, 3)},
                  {"MM", 100, MonthIndex(2003, 8)},
                  {"MM", 200, MonthIndex(1990, 1)},
                  {"V", 100, MonthIndex(2006, 1)}},
                 {},
                 false,
                 {},
                 {}},
        // Bonds past final maturity give up nothing, so they go first.
        PlanCase{"StoppedEarning",
                 Mid,
                 150,
                 {{"MM", 200, MonthIndex(1990, 1)},
                  {"M", 100, MonthIndex(1970, 1)},
                  {"TN", 100, MonthIndex(1968, 4)},
                  {"MM", 500, MonthIndex(1995, 7)}},
                 {},
                 false,
                 {1},
                 {}},
        // Current-income bonds give up their interest payments; deferred interest is taxable.
        PlanCase{"CurrentIncome",
                 Mid,
                 1500,
                 {{"RR", 1000, MonthIndex(1995, 6), 37.5},
                  {"RR", 1000, MonthIndex(2000, 1)},
                  {"MM", 1000, MonthIndex(1992, 1)},
                  {"V", 1000, MonthIndex(1999, 2)}},
                 {},
                 false,
                 {},
                 {}},
        // A locked bond is never chosen, even when it is the cheapest.
        PlanCase{"Locked",
                 Mid,
                 40,
                 {{"M", 100, MonthIndex(1970, 1)}, {"MM", 100, MonthIndex(1991, 1)}, {"MM", 100, MonthIndex(1996, 3)}},
                 {0},
                 false,
                 {},
                 {0}},
        // Identical bonds and equal costs: fewer bonds, the smaller total, then the first bonds.
        PlanCase{"Ties",
                 Mid,
                 500,
                 {{"M", 100, MonthIndex(1970, 1)},
                  {"MM", 200, MonthIndex(1991, 1)},
                  {"M", 100, MonthIndex(1970, 1)},
                  {"TN", 100, MonthIndex(1968, 4)},
                  {"M", 100, MonthIndex(1970, 1)},
                  {"M", 25, MonthIndex(1969, 1)}},
                 {},
                 false,
                 {},
                 {}},
        // More than the held bonds hold: the most they raise, and no plan. Cashed, exchanged, not
        // yet eligible and not yet issued bonds are never candidates.
        PlanCase{"Unreachable",
                 Mid,
                 100000,
                 {{"MM", 100, MonthIndex(1990, 1)},
                  {"MM", 100, MonthIndex(1990, 1), 0, BondStatus::Cashed, MonthIndex(2005, 1)},
                  {"M", 100, MonthIndex(1980, 1), 0, BondStatus::Exchanged, MonthIndex(2002, 1)},
                  {"MM", 100, MonthIndex(2008, 1)},
                  {"V", 100, MonthIndex(2009, 1)},
                  {"RR", 1000, MonthIndex(1995, 6)}},
                 {},
                 false,
                 {},
                 {1, 2, 3, 4}},
        // The tables end six months after the plan month: the interest given up counts those.
        PlanCase{"TablesEndBeforeTheYear",
                 MonthIndex(2010, 6),
                 300,
                 {{"MM", 200, MonthIndex(1990, 1)},
                  {"MM", 100, MonthIndex(2007, 2)},
                  {"V", 500, MonthIndex(2001, 8)},
                  {"RR", 1000, MonthIndex(1995, 6)},
                  {"M", 100, MonthIndex(1972, 1)}},
                 {},
                 true,
                 {},
                 {}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(PlanMonth, OutsideTheTablesIsRefusedWithThePricingDateMessage)
{
    test::CTableFixture tables{{2010, 12}};
    crvgen::WriteTables(tables.directory(), {First, Last});
    tables.Reload();
    CBondList bonds;
    CCashInPlan plan;
    std::string errorText;
    EXPECT_FALSE(PlanCashIn(bonds, {Last + 1, 100, {}}, plan, errorText));
    EXPECT_NE(errorText.find("Valid redemption dates"), std::string::npos) << errorText;
}

TEST(PlanCsv, OneLinePerChosenBondWithTextsQuoted)
{
    CCashInPlan plan;
    plan.candidates = {{3, "MM", 100, "Q1,2", MonthIndex(1992, 3), 16436, 11436, 0},
                       {5, "V", 1000, "A\"B", MonthIndex(2001, 8), 142360, 62360, 5712},
                       {7, "RR", 1000, "RR1", MonthIndex(1995, 6), 100000, 1250, 4000}};
    plan.chosen = {0, 2};
    std::ostringstream out;
    WriteCashInPlanCsv(out, plan);
    EXPECT_EQ(out.str(), "row,series,denomination,serialNumber,issueDate,value,interest,interestGivenUp\n"
                         "3,MM,100,\"Q1,2\",03/1992,164.36,114.36,0.00\n"
                         "7,RR,1000,RR1,06/1995,1000.00,12.50,40.00\n");
    plan.chosen = {1};
    out.str("");
    WriteCashInPlanCsv(out, plan);
    EXPECT_NE(out.str().find("\n5,V,1000,\"A\"\"B\",08/2001,1423.60,623.60,57.12\n"), std::string::npos) << out.str();
}

} // namespace
} // namespace tv
