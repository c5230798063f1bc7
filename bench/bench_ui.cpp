// The desktop program on a large inventory: opening 100,000 bonds and showing the window, then
// changing the pricing date (repricing and repainting the visible rows). Runs on Qt's offscreen
// platform with the sample tables of the program directory.
#include "tests/support/ScriptedFileDialogs.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/app/Profile.h"
#include "ui/controls/OXMaskedEdit.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/reports/ReportPreview.h"
#include "ui/reports/ReportPrinting.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "platform/Prompt.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QString WriteInventory(const QString& path, int count)
{
    tv::CTallyvestDoc doc;
    doc.OnNewDocument();
    doc.pricingDate = tv::MonthIndex(2020, 1);
    const char* series[] = {"MM", "V", "M", "RR"};
    for (int i = 0; i < count; ++i) {
        std::string error;
        const int kind = i % 4;
        const int issue = kind == 2   ? tv::MonthIndex(1970, 1 + i % 12)
                          : kind == 3 ? tv::MonthIndex(1990, 1 + i % 12)
                                      : tv::MonthIndex(2000 + i % 10, 1 + i % 12);
        doc.AddBond("S" + std::to_string(i), series[kind], kind == 3 ? 1000 : 100, issue, 0, tv::BondStatus::Active, -1,
                    error);
    }
    doc.OnSaveDocument(path.toStdString());
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tv::CStderrPrompt prompt(tv::Answer::No);
    const tv::test::CScopedPrompt usePrompt(&prompt);
    QTemporaryDir dir;
    const QString path = WriteInventory(dir.filePath("large.tvx"), 100000);

    tv::ui::CProfile profile(dir.filePath("settings.ini"));
    tv::ui::CMainFrame frame(profile);
    frame.Create();
    frame.resize(1088, 768);
    frame.show();
    tv::ui::CScriptedFileDialogs dialogs;
    tv::ui::CDocManager documents(frame, dialogs);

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
                doc->bondList->GetCount(), open, reprice, pages, preview, lastPage);
    return 0;
}
