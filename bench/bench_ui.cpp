// The desktop program on a large inventory: opening 100,000 bonds and showing the window, then
// changing the pricing date (repricing and repainting the visible rows). Runs on Qt's offscreen
// platform with the sample tables of the program directory.
#include "bench/BenchWindow.h"
#include "controls/OXMaskedEdit.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/reports/ReportPreview.h"
#include "ui/reports/ReportPrinting.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    tv::bench::CBenchWindow bench(argc, argv);
    const QString path = tv::bench::WriteInventory(bench.dir.filePath("large.tvx"), 100000,
                                                   [](int i) { return tv::bench::MixedBond(i, 4, 2000, 10); });
    tv::ui::CMainFrame& frame = bench.frame;
    tv::ui::CDocManager& documents = *bench.documents;
    frame.resize(1088, 768);
    frame.show();

    auto start = std::chrono::steady_clock::now();
    tv::CTallyvestDoc* doc = documents.OpenDocument(path);
    frame.repaint();
    QApplication::processEvents();
    const double open = Seconds(start);

    tv::ui::CTallyvestView* view = documents.ViewOf(*doc);
    auto* field = view->findChild<tv::ui::COXMaskedEdit*>("PricingDate");
    start = std::chrono::steady_clock::now();
    field->SetText("01/2021");
    view->ApplyPricingDate();
    frame.repaint();
    QApplication::processEvents();
    const double reprice = Seconds(start);

    // Print Preview of the Active Inventory report: gather the bonds, open the window, show the
    // first page; then go to the last page.
    double preview = 0;
    double lastPage = 0;
    int pages = 0;
    {
        start = std::chrono::steady_clock::now();
        tv::ui::CReportPrinting printing(*view, tv::ReportKind::ActiveInventory);
        pages = printing.Prepare();
        tv::ui::CReportPreview window(pages,
                                      [&printing](QPainter& painter, int page) { printing.DrawPage(painter, page); });
        window.resize(1000, 720);
        window.show();
        window.repaint();
        QApplication::processEvents();
        preview = Seconds(start);
        start = std::chrono::steady_clock::now();
        window.ShowPage(pages);
        window.repaint();
        QApplication::processEvents();
        lastPage = Seconds(start);
    }

    std::printf("bonds: %d\nopen and show: %.3f s\nnew pricing date, repriced and repainted: %.3f s\n"
                "print preview of %d pages, first page shown: %.3f s\nlast page shown: %.3f s\n",
                doc->GetBondList().GetCount(), open, reprice, pages, preview, lastPage);
    return 0;
}
