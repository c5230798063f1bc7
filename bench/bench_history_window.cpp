// The Value History window: first opened on a 100,000-bond inventory, from the command to the
// first drawn chart (target: under 1 s); then on a 100-bond inventory, a new pricing date typed in
// the inventory window, the history computed again, both charts redrawn and the window painted.
// Runs on Qt's offscreen platform with the sample tables of the program directory:
//   build/bin/bench_history_window
#include "bench/BenchWindow.h"
#include "controls/FileDialogs.h"
#include "controls/OXMaskedEdit.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/history/ValueHistoryWindow.h"
#include "ui/inventory/TallyvestView.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Measured with the monotonic clock, so a change of the system time cannot skew the figures.
double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come first: its constructor selects the offscreen platform before QApplication is
    // built, and it creates the frame, the prompt, the temporary folder and the document manager
    // that everything below uses.
    tv::bench::CBenchWindow bench(argc, argv);
    // Written now but opened only after the large inventory is closed. MixedBond cycles through
    // all six series; bond 7, for example, is a V bond issued 08/1999 (1992 + 7 % 30, month 1 + 7
    // % 12).
    const QString path = tv::bench::WriteInventory(bench.dir.filePath("hundred.tvx"), 100,
                                                   [](int i) { return tv::bench::MixedBond(i, 6, 1992, 30); });
    tv::ui::CMainFrame& frame = bench.frame;
    tv::ui::CDocManager& documents = *bench.documents;
    frame.show();
    {
        // All six series, the accrual ones issued over 25 years from 1999 (each a valid bond).
        const QString large = tv::bench::WriteInventory(bench.dir.filePath("large.tvx"), 100000,
                                                        [](int i) { return tv::bench::MixedBond(i, 6, 1999, 25); });
        tv::CTallyvestDoc* largeDoc = documents.OpenDocument(large);
        tv::ui::CTallyvestView* largeView = documents.ViewOf(*largeDoc);
        // Handles the events that opening left pending, so they are not counted in the
        // measurement.
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        // The first figure covers only Show returning; the chart may still be computing afterward.
        tv::ui::CValueHistoryWindow* window = tv::ui::CValueHistoryWindow::Show(*largeView);
        const double shown = Milliseconds(start);
        QSignalSpy refreshed(window, &tv::ui::CValueHistoryWindow::Refreshed);
        // The chart counts as drawn if the history already holds months or Refreshed has fired;
        // otherwise the program waits up to 60 s and exits with status 1 on timeout.
        if (window->History().months.empty() && refreshed.isEmpty() && !refreshed.wait(60000)) {
            std::fprintf(stderr, "the window did not draw its chart (%d bonds)\n", largeDoc->GetBondList().GetCount());
            return 1;
        }
        // A synchronous paint, so the second figure includes drawing.
        window->repaint();
        // CPU time is clock ticks divided by CLOCKS_PER_SEC, times 1000: 250,000 ticks at
        // 1,000,000 per second print as 250.0 ms.
        std::printf("%d bonds, Value History command to the window shown: %.1f ms; to the first drawn chart: "
                    "%.1f ms (CPU %.1f ms); %zu months, %d timeline rows\n",
                    largeDoc->GetBondList().GetCount(), shown, Milliseconds(start),
                    1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC,
                    window->History().months.size(), window->TimelineTable()->model()->rowCount());
        window->close();
        // Marked unmodified so closing has no unsaved changes to ask about; if closing fails, the
        // program exits with status 1.
        largeDoc->SetModifiedFlag(false);
        if (!documents.CloseAllDocuments())
            return 1;
    }
    tv::CTallyvestDoc* doc = documents.OpenDocument(path);
    tv::ui::CTallyvestView* view = documents.ViewOf(*doc);
    tv::ui::CValueHistoryWindow* window = tv::ui::CValueHistoryWindow::Show(*view);
    // A fixed size gives every round the same area to paint.
    window->resize(1100, 700);
    window->repaint();
    QApplication::processEvents();

    auto* field = view->findChild<tv::ui::COXMaskedEdit*>("PricingDate");
    std::vector<double> times[2];
    std::vector<double> cpuTimes[2];
    // The tab is (round / 2) % 2: rounds 0–1 use Value, 2–3 Earning Timeline, and so on, ten
    // rounds each. Within a round the date alternates between 01/2021 and 06/2015, so every round
    // is a real change.
    for (int round = 0; round < 20; ++round) {
        const int tab = (round / 2) % 2;
        window->Tabs()->setCurrentIndex(tab);
        // The spy is made before the change, so a Refreshed emitted during ApplyPricingDate is
        // already caught, which the isEmpty test covers.
        QSignalSpy refreshed(window, &tv::ui::CValueHistoryWindow::Refreshed);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        field->SetText(round % 2 == 0 ? "01/2021" : "06/2015");
        view->ApplyPricingDate();
        if (refreshed.isEmpty() && !refreshed.wait(10000)) {
            std::fprintf(stderr, "the window did not refresh\n");
            return 1;
        }
        window->repaint(); // painted: drawn and ready for the pointer
        times[tab].push_back(Milliseconds(start));
        cpuTimes[tab].push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    }
    for (int tab = 0; tab < 2; ++tab) {
        // After sorting, the middle element is the median and the last is the worst; with ten
        // times per tab, index 5 is the upper of the two middle values.
        std::sort(times[tab].begin(), times[tab].end());
        std::sort(cpuTimes[tab].begin(), cpuTimes[tab].end());
        std::printf("%s tab, new pricing date to painted window: median %.1f ms (CPU %.1f ms), worst %.1f ms\n",
                    tab == 0 ? "Value" : "Earning Timeline", times[tab][times[tab].size() / 2],
                    cpuTimes[tab][cpuTimes[tab].size() / 2], times[tab].back());
    }
    return 0;
}
