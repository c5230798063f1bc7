// Interchange figures: importing a 100,000-line CSV file, exporting 100,000 bonds to CSV and to a
// Quotewell page. Run from the build's program directory so the generated tables are found:
//   build/bin/bench_interchange
#include "bench/BenchSupport.h"
#include "document/TallyvestDoc.h"
#include "engine/BondList.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "interchange/DocumentInterchange.h"
#include "platform/Prompt.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using tv::bench::BondCount;
using tv::bench::CSilentPrompt;

// A file of valid bonds of every series, some cashed, in the program's CSV layout.
std::string MakeCsv()
{
    std::ostringstream out;
    // Every data row below has thirteen fields, matching this header.
    out << "\"Series\",\"Denomination\",\"Serial Number\",\"Issue Date\",\"Price\",\"Interest\",\"Value\",\"Rate\","
           "\"Yield\",\"Next Interest Date\",\"Final Maturity Date\",\"Note\",\"Cash/Exchange Date\"\n";
    for (int i = 0; i < BondCount; ++i) {
        // The five layouts take turns, giving 20,000 rows of each; only the V rows carry a note
        // and a cash date.
        switch (i % 5) {
        case 0:
            // Issue months wrap through 270 months from 200: row 275 gets month 205.
            out << "M,100,Q" << i << "M," << tv::MonthToText(200 + i % 270) << ",75.00,1.00,76.00,4.00%,4.00%,,,,\n";
            break;
        case 1:
            out << "MM,\"$1,000\",L" << i << "MM," << tv::MonthToText(500 + i % 300) << ",500.00,,,,,,,,\n";
            break;
        case 2:
            out << "V,50,V" << i << "," << tv::MonthToText(700 + i % 200) << ",,,,,,,,CI," << tv::MonthToText(960)
                << "\n";
            break;
        case 3:
            out << "RR,1000,R" << i << "," << tv::MonthToText(470 + i % 280) << ",1000.00,12.50,,,,,,,\n";
            break;
        default:
            out << "TN,25,T" << i << "," << tv::MonthToText(313 + i % 40) << ",,,,,,,,,\n";
            break;
        }
    }
    return out.str();
}

int32_t PricingMonth()
{
    return tv::CCRVManager::Instance().GetLastMonth();
}

// The document of the Import command: a new inventory priced for the tables' last month.
std::unique_ptr<tv::CTallyvestDoc> NewInventory()
{
    auto document = std::make_unique<tv::CTallyvestDoc>();
    document->OnNewDocument();
    std::string errorText;
    document->SetPricingDate(PricingMonth(), errorText);
    return document;
}

void BM_ImportCsv(benchmark::State& state)
{
    CSilentPrompt prompt;
    // Any question asked during the import gets its default answer.
    const tv::test::CScopedPrompt usePrompt(&prompt);
    const std::string csv = MakeCsv();
    int bonds = 0;
    for (auto _ : state) {
        // Making the empty document and the stream is untimed, so only ImportCsv and its target
        // are measured.
        state.PauseTiming();
        auto document = NewInventory();
        std::istringstream in(csv);
        state.ResumeTiming();
        tv::CDocumentImportTarget target(*document);
        tv::ImportCsv(in, target);
        state.PauseTiming();
        // Counting the bonds and destroying the document are untimed as well.
        bonds = document->GetBondList().GetCount();
        document.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(bonds) + " bonds added");
    // A rejected row leaves the count below 100,000, and the run is reported as an error.
    if (bonds != BondCount)
        state.SkipWithError("not every bond was added (are the tables in the program directory?)");
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

// An inventory of the 100,000 bonds of the CSV file, priced.
tv::CTallyvestDoc& Inventory()
{
    // KeptInventory runs this once, with the silent prompt installed, and keeps the imported
    // document for both export runs.
    return tv::bench::KeptInventory([] {
        auto document = NewInventory();
        std::istringstream in(MakeCsv());
        tv::CDocumentImportTarget target(*document);
        tv::ImportCsv(in, target);
        return document;
    });
}

void BM_Export(benchmark::State& state, tv::ExportFormat format)
{
    tv::CTallyvestDoc& document = Inventory();
    CSilentPrompt prompt;
    const tv::test::CScopedPrompt usePrompt(&prompt);
    // Each format has its own file in the temporary folder; every iteration overwrites it, and it
    // is removed once the label has read its size.
    const auto path = std::filesystem::temp_directory_path() /
                      (format == tv::ExportFormat::Csv ? "tallyvest-bench.csv" : "tallyvest-bench.htm");
    for (auto _ : state) {
        if (tv::ExportDocument(document, path, format) != tv::ExportOutcome::Written)
            state.SkipWithError("export failed");
    }
    state.SetLabel(std::to_string(document.GetBondList().GetCount()) + " bonds, " +
                   std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
    std::filesystem::remove(path);
}
// Each capture passes the format as an extra argument and registers its own name, BM_Export/Csv
// and BM_Export/Page.
BENCHMARK_CAPTURE(BM_Export, Csv, tv::ExportFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, Page, tv::ExportFormat::Html)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
