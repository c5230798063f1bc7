// Value over time for 100,000 bonds across the whole range of the generated tables (420 months):
// the inventory's totals month by month, 100 chosen bonds, and the earning timeline.
// Run from the build's program directory so the generated tables are found:
//   build/bin/bench_history
#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "history/BondHistory.h"
#include "history/EarningTimeline.h"
#include "history/InventoryHistory.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <random>

namespace {

constexpr int InventorySize = 100000;

tv::CTallyvestDoc& Inventory()
{
    static tv::bench::CTablesToday today;
    // One bond in five cashed in a month of the tables' range.
    static std::unique_ptr<tv::CTallyvestDoc> document = tv::bench::MakeInventory(
        {.count = InventorySize, .pricingMonth = tv::CCRVManager::Instance().GetLastMonth(), .cashedEvery = 5});
    return *document;
}

void BM_InventoryHistory(benchmark::State& state)
{
    const tv::CBondList& bonds = Inventory().GetBondList();
    const tv::CMonthRange range = tv::DefaultHistoryRange(bonds);
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::ComputeInventoryHistory(bonds, range));
    state.counters["bonds"] = bonds.GetCount();
    state.counters["months"] = range.Count();
}
BENCHMARK(BM_InventoryHistory)->Unit(benchmark::kMillisecond);

// What the grouping saves: every bond repriced for each month, here for 12 of the 420.
void BM_RepriceTwelveMonths(benchmark::State& state)
{
    tv::CTallyvestDoc& document = Inventory();
    const int last = tv::CCRVManager::Instance().GetLastMonth();
    for (auto _ : state) {
        for (int month = last - 11; month <= last; ++month) {
            std::string errorText;
            document.SetPricingDate(month, errorText);
        }
    }
}
BENCHMARK(BM_RepriceTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_HundredBondHistories(benchmark::State& state)
{
    const tv::CBondList& bonds = Inventory().GetBondList();
    std::vector<int32_t> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(i * 997);
    const tv::CMonthRange range = tv::DefaultHistoryRange(bonds);
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::ComputeBondHistories(bonds, rows, range));
}
BENCHMARK(BM_HundredBondHistories)->Unit(benchmark::kMillisecond);

void BM_EarningTimeline(benchmark::State& state)
{
    tv::CTallyvestDoc& document = Inventory();
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::ComputeEarningTimeline(document.GetBondList(), document.GetPricingDate()));
}
BENCHMARK(BM_EarningTimeline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
