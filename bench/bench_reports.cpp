// Report figures: the Active Inventory report of 10,000 bonds (264 pages) drawn into a recording
// painter and written to a PDF file.
//   build/bin/bench_reports
#include "engine/BondList.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "reports/ReportContent.h"
#include "reports/TallyvestReport.h"
#include "reports/qt/HeadlessGui.h"
#include "reports/qt/ReportPdfWriter.h"
#include "tests/support/RecordingPainter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int BondCount = 10000;

// Bonds with figures filled in as pricing would leave them, a mix of series and notes.
const tv::CBondList& Inventory()
{
    static tv::CBondList list;
    // The list is static and filled on the first call; later calls return it as it is rather than
    // adding another 10,000 bonds.
    if (!list.IsEmpty())
        return list;
    // Both arrays are indexed by i % 6, so each bond pairs a series with a note. The empty note
    // appears for two of every six bonds.
    const char* const series[] = {"M", "MM", "V", "TN", "R", "RR"};
    const char* const notes[] = {"", "P5*", "NE", "MA", "", "*"};
    for (int i = 0; i < BondCount; ++i) {
        auto bond = std::make_unique<tv::CBond>();
        bond->series = series[i % 6];
        // Whether the series is current income decides the denomination (1000 or 100) and the
        // issue price (1000.0 or 50.0).
        bond->currentIncome = tv::IsCurrentIncomeCode(bond->series) ? 1 : 0;
        // The number part is distinct for every index; for example, i = 7 gives series "MM" and
        // "C100000007MM".
        bond->serialNumber = "C" + std::to_string(100000000 + i) + bond->series;
        bond->denomination = bond->currentIncome ? 1000 : 100;
        // Issue years cycle through 1990 to 2004 with months 1 to 12; for example, i = 13 gives
        // February 1993.
        bond->issueDate = tv::MonthIndex(1990 + i % 15, 1 + i % 12);
        bond->issuePrice = bond->currentIncome ? 1000.0 : 50.0;
        // The gain over the issue price runs from 0 to 996 × 0.37 = 368.52, and the interest field
        // repeats it.
        bond->value = bond->issuePrice + (i % 997) * 0.37;
        bond->interest = bond->value - bond->issuePrice;
        bond->deferredInterest = bond->currentIncome ? 12.5 : 0.0;
        bond->ytdInterest = (i % 31) * 0.11;
        bond->rate = 4.0;
        bond->yield = 3.25;
        bond->nextAccrualDate = tv::MonthIndex(2005, 1 + i % 6);
        bond->finalMaturityDate = tv::MonthIndex(2020 + i % 15, 1 + i % 12);
        bond->status = 0;
        bond->note = notes[i % 6];
        list.AddTail(std::move(bond));
    }
    list.sourceNames = "/home/someone/Bonds/Family inventory.tvx";
    return list;
}

tv::ReportJob Job()
{
    // Priced at January 2005, the same year as every bond's next accrual month.
    return {tv::ReportKind::ActiveInventory, &Inventory(), tv::MonthIndex(2005, 1), -1, "01/02/2005"};
}

void BM_ActiveInventoryPagesRecorded(benchmark::State& state)
{
    const tv::ReportJob job = Job();
    for (auto _ : state) {
        tv::CRecordingPainter painter;
        tv::ReportPrintInfo info;
        // Setting both maxPage and toPage to the count for the whole list asks for every page, and
        // the lambda passed clears the recording whenever PrintReport calls it.
        info.maxPage = info.toPage = tv::ReportPageCount(job.reportList->GetCount());
        tv::PrintReport(painter, info, job, [&painter] { painter.Clear(); });
        benchmark::DoNotOptimize(painter.texts.size());
    }
    // This equals the page count used above, because the list holds exactly BondCount bonds.
    state.counters["pages"] = tv::ReportPageCount(BondCount);
}
BENCHMARK(BM_ActiveInventoryPagesRecorded)->Unit(benchmark::kMillisecond);

void BM_ActiveInventoryToPdf(benchmark::State& state)
{
    tv::CHeadlessGui gui;
    const tv::ReportJob job = Job();
    // Each iteration writes over the same temporary file, and the file is removed after the loop.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tallyvest-bench-report.pdf";
    for (auto _ : state) {
        std::string error;
        // The page range 1 to 9999 is wider than the report's page count.
        if (!tv::WriteReportPdf(path, job, 1, 9999, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // The error_code overloads report failures through ignored instead of throwing.
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path, ignored);
}
// Three iterations are fixed because each writes the whole PDF.
BENCHMARK(BM_ActiveInventoryToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
