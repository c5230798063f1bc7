// The cash-in planner over 10,000 held bonds of every series: pricing each for the month and a year
// on, then the search, for amounts from a small part of the inventory to nearly all of it; and the
// search alone on 40 bonds whose interest is the same share of their value (the hardest kind of
// tie for it). Run from the build's program directory so the generated tables are found:
//   build/bin/bench_planning
#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "planning/CashInPlanner.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <random>

namespace {

constexpr int InventorySize = 10000;

// A year before the tables' last month, so the whole year is priced.
int PlanMonth()
{
    return tv::CCRVManager::Instance().GetLastMonth() - 12;
}

tv::CTallyvestDoc& Inventory()
{
    static tv::bench::CTablesToday today;
    // Held bonds only, none issued after the plan's month.
    static std::unique_ptr<tv::CTallyvestDoc> document =
        tv::bench::MakeInventory({.count = InventorySize, .pricingMonth = PlanMonth(), .lastIssueV = 1000});
    return *document;
}

// The argument is the amount as thousandths of what all the bonds raise.
void BM_PlanCashIn(benchmark::State& state)
{
    const tv::CBondList& bonds = Inventory().GetBondList();
    tv::CCashInPlan plan;
    std::string errorText;
    tv::PlanCashIn(bonds, {PlanMonth(), 0, {}}, plan, errorText);
    const int64_t raise = plan.most * state.range(0) / 1000;
    for (auto _ : state) {
        if (!tv::PlanCashIn(bonds, {PlanMonth(), raise, {}}, plan, errorText))
            state.SkipWithError(errorText.c_str());
        benchmark::DoNotOptimize(plan);
    }
    state.counters["bonds"] = static_cast<double>(plan.candidates.size());
    state.counters["chosen"] = static_cast<double>(plan.chosen.size());
    state.counters["exact"] = plan.exact;
    state.counters["gap_cents"] = static_cast<double>(plan.interestGivenUp - plan.lowerBound);
}
BENCHMARK(BM_PlanCashIn)->Arg(1)->Arg(100)->Arg(500)->Arg(999)->Unit(benchmark::kMillisecond);

// 40 bonds earning 4% of their value, of values drawn at random: the least interest is the least
// total reaching the amount, which the bound cannot see.
void BM_SolveFortyProportional(benchmark::State& state)
{
    std::mt19937 random(static_cast<unsigned>(state.range(0)));
    std::uniform_int_distribution<int64_t> value(2500, 1000000);
    std::vector<tv::CCashInItem> items(40);
    int64_t sum = 0;
    for (tv::CCashInItem& item : items) {
        item.value = value(random);
        item.cost = item.value * 4 / 100;
        sum += item.value;
    }
    tv::CCashInSolution solution;
    for (auto _ : state) {
        solution = tv::SolveCashIn(items, sum / 3);
        benchmark::DoNotOptimize(solution);
    }
    state.counters["exact"] = solution.exact;
}
BENCHMARK(BM_SolveFortyProportional)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
