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

#include "tests/support/TestEnvironment.h"

#include <random>

namespace {

constexpr int InventorySize = 100000;

// Quiet boxes and today fixed at the tables' last month.
struct Environment {
    Environment()
    {
        const int last = tv::CCRVManager::Instance().GetLastMonth();
        environment.SetToday({tv::YearOfMonth(last), tv::MonthOfYear(last)});
    }
    tv::test::CTestEnvironment environment;
};

// Bonds of every series in several denominations, issued over their whole issue ranges; one in
// five cashed in a month of the tables' range.
std::unique_ptr<tv::CTallyvestDoc> MakeInventory(int count)
{
    struct Kind {
        const char* series;
        std::vector<int> denominations;
        int firstIssue;
        int lastIssue;
    };
    static const Kind kinds[] = {{"MM", {50, 100, 500, 1000}, 465, 1000},
                                 {"V", {50, 100, 1000, 5000}, 689, 1020},
                                 {"M", {25, 100, 1000}, 300, 470},
                                 {"TN", {25, 50, 100}, 313, 354},
                                 {"R", {500, 1000}, 200, 464},
                                 {"RR", {1000, 5000}, 465, 760}};
    tv::CCRVManager& tables = tv::CCRVManager::Instance();
    auto document = std::make_unique<tv::CTallyvestDoc>();
    std::string dateError;
    document->SetPricingDate(tables.GetLastMonth(), dateError);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> retire(tables.GetFirstMonth(), tables.GetLastMonth());
    std::string errorText;
    for (int i = 0; i < count; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        std::uniform_int_distribution<int> issue(kind.firstIssue, kind.lastIssue);
        std::uniform_int_distribution<size_t> denomination(0, kind.denominations.size() - 1);
        const int issueMonth = issue(random);
        const bool cashed = i % 5 == 4;
        document->AddBond("Q" + std::to_string(100000000 + i), kind.series, kind.denominations[denomination(random)],
                          issueMonth, 0.0, cashed ? tv::BondStatus::Cashed : tv::BondStatus::Active,
                          cashed ? std::max(issueMonth + 6, retire(random)) : -1, errorText);
    }
    return document;
}

tv::CTallyvestDoc& Inventory()
{
    static Environment environment;
    static std::unique_ptr<tv::CTallyvestDoc> document = MakeInventory(InventorySize);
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
