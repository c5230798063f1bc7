// Journal figures: 100,000 bonds exported to a ledger journal and to a beancount file, through the
// export the window and tvx use (atomic file write included). Run from the build's program
// directory so the generated tables are found:
//   build/bin/bench_journal
#include "bench/BenchSupport.h"
#include "document/TallyvestDoc.h"
#include "engine/BondList.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "journal/JournalExport.h"
#include "journal/JournalNames.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using tv::bench::BondCount;
using tv::bench::CSilentPrompt;

// Bonds of all six series priced for 06/2024: a tenth cashed (in many years, so the export prices
// them for their cash years), a twentieth exchanged, Series R and RR with deferred interest.
std::unique_ptr<tv::CTallyvestDoc> MakeInventory()
{
    auto document = std::make_unique<tv::CTallyvestDoc>();
    document->OnNewDocument();
    std::string errorText;
    document->SetPricingDate(tv::TextToMonth("06/2024"), errorText);
    for (int i = 0; i < BondCount; ++i) {
        const std::string serial = "Q" + std::to_string(100000000 + i) + "E";
        tv::BondStatus status = tv::BondStatus::Active;
        int32_t retired = -1;
        if (i % 10 == 3) {
            status = tv::BondStatus::Cashed;
            retired = 613 + i % 360; // 05/1992 on
        }
        switch (i % 6) {
        case 0:
            document->AddBond(serial, "M", 100, 200 + i % 270, 0.0, status, retired, errorText);
            break;
        case 1:
            if (i % 20 == 1) {
                status = tv::BondStatus::Exchanged;
                retired = 620 + i % 140;
            }
            document->AddBond(serial, "MM", 1000, 500 + i % 100, 0.0, status, retired, errorText);
            break;
        case 2:
            document->AddBond(serial, "V", 50, 700 + i % 280, 0.0, status, retired, errorText);
            break;
        case 3:
            document->AddBond(serial, "RR", 1000, 470 + i % 280, 125.0, status, retired, errorText);
            break;
        case 4:
            document->AddBond(serial, "R", 500, 134 + i % 320, 50.0, status, retired, errorText);
            break;
        default:
            document->AddBond(serial, "TN", 25, 313 + i % 40, 0.0, status, retired, errorText);
            break;
        }
    }
    return document;
}

tv::CTallyvestDoc& Inventory()
{
    return tv::bench::KeptInventory(MakeInventory);
}

void BM_Journal(benchmark::State& state, tv::JournalFormat format)
{
    tv::CTallyvestDoc& document = Inventory();
    CSilentPrompt prompt;
    const tv::test::CScopedPrompt usePrompt(&prompt);
    const auto path = std::filesystem::temp_directory_path() /
                      (format == tv::JournalFormat::Ledger ? "tallyvest-bench.ledger" : "tallyvest-bench.beancount");
    for (auto _ : state) {
        if (!tv::ExportJournal(document, path, format, tv::DefaultJournalAccount))
            state.SkipWithError("export failed");
    }
    state.SetLabel(std::to_string(document.GetBondList().GetCount()) + " bonds, " +
                   std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
    std::filesystem::remove(path);
    if (document.GetBondList().GetCount() != BondCount)
        state.SkipWithError("not every bond was added (are the tables in the program directory?)");
}
BENCHMARK_CAPTURE(BM_Journal, Ledger, tv::JournalFormat::Ledger)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Journal, Beancount, tv::JournalFormat::Beancount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
