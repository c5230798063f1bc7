#include "ui/dialogs/ReportPrintDialogs.h"

#include "platform/Settings.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace tv::ui {

namespace {

CQtReportPrintDialogs qtDialogs;
IReportPrintDialogs* installed = nullptr;

} // namespace

bool CQtReportPrintDialogs::ChoosePrinter(QPrinter& printer, int pageCount, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The user can pick pages only from 1 to pageCount.
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

void CQtReportPrintDialogs::PageSetup(QPrinter& printer, QWidget* owner)
{
    QPageSetupDialog dialog(&printer, owner);
    dialog.exec();
}

void CQtReportPrintDialogs::Preview(QPrinter& printer, QWidget* owner, const std::function<void(QPrinter&)>& paint,
                                    const std::function<void()>& saveAsPdf)
{
    QPrintPreviewDialog preview(&printer, owner, Qt::Window);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle("Print Preview");
    // paint is captured by reference; this is valid because exec below runs the preview modally
    // within this call.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    // "Save as PDF" stands beside the preview's own Print button.
    if (auto* toolBar = preview.findChild<QToolBar*>()) {
        QAction* print = nullptr;
        // The first action whose text contains "Print" in any case is used. The new action goes
        // just after it, or at the end when it is last or when none is found.
        for (QAction* action : toolBar->actions())
            if (action->text().contains("Print", Qt::CaseInsensitive) && !print)
                print = action;
        auto* save = new QAction("Save as PDF", &preview);
        save->setObjectName("SaveAsPdf");
        save->setToolTip("Save the report as a PDF file");
        QObject::connect(save, &QAction::triggered, &preview, [&saveAsPdf] { saveAsPdf(); });
        const QList<QAction*> actions = toolBar->actions();
        const qsizetype at = print ? actions.indexOf(print) + 1 : actions.size();
        toolBar->insertAction(at < actions.size() ? actions.at(at) : nullptr, save);
    }
    // One or two pages side by side, as the user last chose.
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    const auto shownMode =
        Settings().previewPages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView;
    if (pages)
        pages->setViewMode(shownMode);
    preview.resize(1000, 720);
    preview.exec();
    // Only a move to single or facing view is stored. Ending in the all-pages view leaves the
    // setting alone; opened at 1 and closed on facing, it becomes 2.
    if (pages && pages->viewMode() != shownMode && pages->viewMode() != QPrintPreviewWidget::AllPagesView)
        Settings().previewPages = pages->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
}

bool CScriptedReportPrintDialogs::ChoosePrinter(QPrinter& printer, int pageCount, QWidget*)
{
    ++printDialogsShown;
    offeredPages = pageCount;
    // With no page range set by the caller, the recorded range is 1 to pageCount.
    presetRange = {printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 1,
                   printer.printRange() == QPrinter::PageRange ? printer.toPage() : pageCount};
    // A positive printFrom selects that page range; otherwise all pages are printed.
    printer.setPrintRange(printFrom > 0 ? QPrinter::PageRange : QPrinter::AllPages);
    printer.setFromTo(printFrom, printTo);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return printAnswer;
}

void CScriptedReportPrintDialogs::PageSetup(QPrinter&, QWidget*)
{
    ++pageSetupsShown;
}

void CScriptedReportPrintDialogs::Preview(QPrinter& printer, QWidget*, const std::function<void(QPrinter&)>& paint,
                                          const std::function<void()>& saveAsPdf)
{
    ++previewsShown;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewFile);
    // The report is painted once, straight into the preview file, before any save from the
    // preview.
    paint(printer);
    if (saveFromPreview)
        saveAsPdf();
}

IReportPrintDialogs& ReportPrintDialogs()
{
    return installed ? *installed : qtDialogs;
}

void SetReportPrintDialogs(IReportPrintDialogs* dialogs)
{
    installed = dialogs;
}

} // namespace tv::ui
