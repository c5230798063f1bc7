// Inventory figures for 100,000 bonds: save (file and backup), open with the load-time repricing
// rule when no bond needs it, repricing every bond, and deleting 1,000 scattered bonds.
// Run from the build's program directory so the generated tables are found:
//   build/bin/bench_document
#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "tests/support/PlatformDoubles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// The count every benchmark relies on: BM_OpenInventory treats a reopened document holding any
// other number of bonds as a failed open.
constexpr int InventorySize = 100000;

// Quiet boxes, the notice off and today fixed at the tables' last month.
struct Environment {
    // Installs the prompt, the settings and the clock through pointers to this object's own
    // members, so the object has to outlive every benchmark; Env keeps it as a function-local
    // static, which does.
    Environment()
    {
        tv::SetPrompt(&prompt);
        settings.showCurrentDateNotice = "NO";
        tv::SetSettings(&settings);
        const int last = tv::CCRVManager::Instance().GetLastMonth();
        // The tables' last month index is split into year and month, so the fixed clock's today is
        // the same month the tables end on.
        clock = std::make_unique<tv::CFixedClock>(tv::YearMonth{tv::YearOfMonth(last), tv::MonthOfYear(last)});
        tv::SetClock(clock.get());
        // One folder is shared by the save and open benchmarks, and everything in it is removed
        // when the static is destroyed at exit.
        directory = std::filesystem::temp_directory_path() / "tallyvest-bench-document";
        std::filesystem::create_directories(directory);
    }
    ~Environment() { std::filesystem::remove_all(directory); }

    tv::CScriptedPrompt prompt;
    tv::ProgramSettings settings;
    std::unique_ptr<tv::CFixedClock> clock;
    std::filesystem::path directory;
};

Environment& Env()
{
    // Built on the first call; main calls Env before any benchmark runs, so the globals are in
    // place before the inventory is generated.
    static Environment environment;
    return environment;
}

// A document priced for the current month holding `count` bonds of every series.
std::unique_ptr<tv::CTallyvestDoc> MakeInventory(int count)
{
    struct Kind {
        const char* series;
        int denomination;
        int firstIssue;
        int lastIssue;
    };
    // Bond i takes kinds[i % 6], so 100,000 bonds split as 16,667 for each of the first four kinds
    // and 16,666 for RR and R.
    static constexpr Kind kinds[] = {{"MM", 100, 600, 900}, {"V", 50, 700, 950},  {"M", 100, 300, 470},
                                     {"TN", 25, 313, 354},  {"R", 500, 200, 464}, {"RR", 1000, 465, 760}};
    auto document = std::make_unique<tv::CTallyvestDoc>();
    document->OnNewDocument();
    // With the fixed seed, every run gets the same issue months. AddBond's errors go to errorText
    // unchecked, so a rejected bond only shows up as a short count.
    std::mt19937 random(42);
    std::string errorText;
    for (int i = 0; i < count; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        std::uniform_int_distribution<int> issue(kind.firstIssue, kind.lastIssue);
        // Serial numbers run from Q100000000 to Q100099999, all of the same length.
        document->AddBond("Q" + std::to_string(100000000 + i), kind.series, kind.denomination, issue(random), 0.0,
                          tv::BondStatus::Active, -1, errorText);
    }
    return document;
}

tv::CTallyvestDoc& Inventory()
{
    // Built once on first use and shared; BM_RepriceAll and BM_DeleteScatteredBonds change it and
    // then put it back, so later benchmarks see the same bonds.
    static std::unique_ptr<tv::CTallyvestDoc> document = MakeInventory(InventorySize);
    return *document;
}

void BM_SaveInventory(benchmark::State& state)
{
    tv::CTallyvestDoc& document = Inventory();
    const std::filesystem::path path = Env().directory / "save.tvx";
    for (auto _ : state) {
        // Each iteration overwrites the same file; a failed save marks the run as an error, but
        // the loop goes on.
        if (!document.OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    state.counters["bonds"] = document.GetBondList().GetCount();
    // Read after the loop, so the size is that of the last save.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveInventory)->Unit(benchmark::kMillisecond);

void BM_OpenInventory(benchmark::State& state)
{
    const std::filesystem::path path = Env().directory / "open.tvx";
    // The file is written once, outside the timed loop, so only opening is measured.
    if (!Inventory().OnSaveDocument(path)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        tv::CTallyvestDoc document;
        if (!document.OnOpenDocument(path) || document.GetBondList().GetCount() != InventorySize)
            state.SkipWithError("open failed");
        state.PauseTiming(); // the document's destruction is not part of the open
        // The document is emptied while timing is paused, which leaves its end-of-scope
        // destruction almost nothing to do.
        document.DeleteContents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenInventory)->Unit(benchmark::kMillisecond);

void BM_RepriceAll(benchmark::State& state)
{
    tv::CTallyvestDoc& document = Inventory();
    const int lastMonth = tv::CCRVManager::Instance().GetLastMonth();
    // Alternating the two months makes every iteration a real change of pricing date: turns 0, 1,
    // 2 price for last-1, last, last-1.
    int months[2] = {lastMonth - 1, lastMonth};
    int turn = 0;
    for (auto _ : state) {
        std::string errorText;
        document.SetPricingDate(months[turn++ % 2], errorText);
    }
    std::string errorText;
    // Leaves the shared inventory priced for the tables' last month.
    document.SetPricingDate(lastMonth, errorText);
}
BENCHMARK(BM_RepriceAll)->Unit(benchmark::kMillisecond);

void BM_DeleteScatteredBonds(benchmark::State& state)
{
    tv::CTallyvestDoc& document = Inventory();
    std::vector<int32_t> positions;
    // One position in each block of 100: i=3 gives 300+11=311, and the last, i=999, gives
    // 99900+63=99963. The positions rise strictly and stay below the count.
    for (int i = 0; i < 1000; ++i)
        positions.push_back(i * (InventorySize / 1000) + (i * 37) % 100);
    for (auto _ : state) {
        document.DeleteBonds(positions);
        state.PauseTiming();
        // The untimed undo restores the deleted bonds, so every iteration deletes from the full
        // inventory.
        document.UndoLastChange();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteScatteredBonds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Installs the globals and loads the tables' range before argument parsing and before any
    // timing starts.
    Env();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
