// Engine figures: loading the largest table, pricing with and without the row index, sorting.
// Run from the build's program directory so the generated tables are found:
//   build/bin/bench_engine
#include "engine/BondList.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/RedemptionTable.h"
#include "platform/Clock.h"
#include "platform/ProgramDirectory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The series whose generated table file is the largest.
const tv::SeriesInfo* LargestSeries()
{
    const tv::SeriesInfo* largest = nullptr;
    std::uintmax_t largestSize = 0;
    for (const tv::SeriesInfo& series : tv::AllSeries()) {
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(tv::ProgramDirectory() / series.tableFile, error);
        if (!error && size > largestSize) {
            largest = &series;
            largestSize = size;
        }
    }
    return largest;
}

// The largest table's series, or null after marking the benchmark skipped.
const tv::SeriesInfo* RequireLargestSeries(benchmark::State& state)
{
    const tv::SeriesInfo* series = LargestSeries();
    if (!series)
        state.SkipWithError("no tables in the program directory");
    return series;
}

// The bytes of a file, read at once into a buffer of the file's size.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::string bytes(std::filesystem::file_size(path), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

void BM_ReadLargestTableBytes(benchmark::State& state)
{
    const tv::SeriesInfo* series = RequireLargestSeries(state);
    if (!series)
        return;
    const std::filesystem::path path = tv::ProgramDirectory() / series->tableFile;
    for (auto _ : state) {
        std::string bytes = ReadBytes(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(series->tableFile);
}
BENCHMARK(BM_ReadLargestTableBytes)->Unit(benchmark::kMillisecond);

// The same bytes through the usual stream idiom.
void BM_ReadLargestTableStream(benchmark::State& state)
{
    const tv::SeriesInfo* series = RequireLargestSeries(state);
    if (!series)
        return;
    const std::filesystem::path path = tv::ProgramDirectory() / series->tableFile;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str().data());
    }
    state.SetLabel(series->tableFile);
}
BENCHMARK(BM_ReadLargestTableStream)->Unit(benchmark::kMillisecond);

// What the first pricing of a series costs: the manager reads, converts and indexes the file.
void BM_LoadLargestTable(benchmark::State& state)
{
    const tv::SeriesInfo* series = RequireLargestSeries(state);
    if (!series)
        return;
    tv::CCRVManager::Reset();
    tv::CCRVManager& tables = tv::CCRVManager::Instance();
    for (auto _ : state) {
        tables.LoadSeries(series->id);
        benchmark::ClobberMemory();
    }
    tables.Unload();
    state.SetLabel(series->tableFile);
}
BENCHMARK(BM_LoadLargestTable)->Unit(benchmark::kMillisecond);

// An old Series M bond priced in the last month of the tables: its pricing row is one of the last.
constexpr int OldIssue = tv::MonthIndex(1941, 6);

struct Priced {
    double issuePrice, value, interest, rate, yield, ytd;
};

// The pricing walk from the first row, as the tables were first queried, kept here as the reference.
bool WalkFromHead(const std::vector<tv::CCRV>& rows, int issue, int denomination, int pricing, Priced& out)
{
    const int yearStart = pricing - tv::MonthOfYear(pricing);
    const double price = denomination * 0.75;
    const double units = denomination / 25.0;
    bool found = false;
    double yearStartInterest = 0;
    for (const tv::CCRV& row : rows) {
        if (row.issueDate == issue) {
            if (row.redemptionDate == yearStart)
                yearStartInterest = row.value * units - price;
            if (row.redemptionDate == pricing) {
                out.value = row.value * units;
                out.interest = out.value - price;
                out.rate = row.rate;
                out.yield = row.yield;
                found = true;
            }
        }
        if (found)
            break;
    }
    out.issuePrice = price;
    out.ytd = out.interest - yearStartInterest;
    return found;
}

void BM_PriceReferenceWalk(benchmark::State& state)
{
    tv::CCRVManager::Reset();
    tv::CCRVManager& tables = tv::CCRVManager::Instance();
    tv::CSeriesTable table =
        tv::CSeriesTable::Parse(ReadBytes(tv::CCRVManager::TablePath(tv::GetSeries(tv::SeriesId::M).tableFile)));
    const int pricing = tables.GetLastMonth();
    Priced out{};
    for (auto _ : state) {
        bool found = WalkFromHead(table.Rows(), OldIssue, 100, pricing, out);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceReferenceWalk);

void BM_PriceIndexed(benchmark::State& state)
{
    tv::CCRVManager::Reset();
    tv::CCRVManager& tables = tv::CCRVManager::Instance();
    const int pricing = tables.GetLastMonth();
    Priced out{};
    for (auto _ : state) {
        bool found = tables.Price("M", OldIssue, 100, pricing, out.issuePrice, out.value, out.interest, out.rate,
                                  out.yield, out.ytd, 0, -1);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceIndexed);

// The whole of adding a bond: validation, pricing, maturity, next accrual and note.
void BM_BondSet(benchmark::State& state)
{
    tv::CCRVManager::Reset();
    const int pricing = tv::CCRVManager::Instance().GetLastMonth();
    tv::CBond bond;
    std::string error;
    for (auto _ : state) {
        bool ok = bond.Set("Q123456789M", "M", 100, OldIssue, pricing, 0.0, tv::BondStatus::Active, -1, error);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BondSet);

void BM_Sort100kThreeKeys(benchmark::State& state)
{
    tv::CCRVManager::Reset();
    const int pricing = tv::CCRVManager::Instance().GetLastMonth();
    std::mt19937 random(7);
    std::vector<tv::CBond> master;
    const char* series[] = {"M", "MM", "V"};
    const int firstIssue[] = {1, 465, 689};
    const int denominations[] = {50, 100, 500, 1000};
    std::string error;
    while (master.size() < 100000) {
        int s = static_cast<int>(random() % 3);
        tv::CBond bond;
        int issue = firstIssue[s] + static_cast<int>(random() % 200);
        if (bond.Set("S" + std::to_string(random() % 1000000), series[s], denominations[random() % 4], issue, pricing,
                     0.0, tv::BondStatus::Active, -1, error))
            master.push_back(bond);
    }
    for (auto _ : state) {
        state.PauseTiming();
        tv::CBondList list;
        for (const tv::CBond& bond : master)
            list.AddTail(std::make_unique<tv::CBond>(bond));
        state.ResumeTiming();
        list.Sort(tv::SortSeries, tv::SortValue, tv::SortSerialNumber, true, true, false, true);
        benchmark::DoNotOptimize(list.GetAt(0));
    }
}
BENCHMARK(BM_Sort100kThreeKeys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
