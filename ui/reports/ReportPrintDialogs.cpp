#include "ui/reports/ReportPrintDialogs.h"

#include "controls/ScreenFit.h"
#include "controls/WaitCursor.h"
#include "platform/Hook.h"
#include "ui/reports/ReportPreview.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tv::ui {

namespace {

CQtReportPrintDialogs qtDialogs;
CHook<IReportPrintDialogs> dialogsHook(qtDialogs);

} // namespace

bool CQtReportPrintDialogs::ChoosePrinter(QPrinter& printer, int pageCount, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

void CQtReportPrintDialogs::PageSetup(QPrinter& printer, QWidget* owner)
{
    QPageSetupDialog dialog(&printer, owner);
    dialog.exec();
}

void CQtReportPrintDialogs::Preview(QPrinter& printer, QWidget* owner, int pageCount, const PagePainter& paintPage,
                                    const std::function<void(QPrinter&)>& paint, const std::function<void()>& saveAsPdf)
{
    // Pages are drawn as they come into sight, so even thousands of pages open at once.
    CReportPreview preview(pageCount, paintPage, owner);
    QObject::connect(&preview, &CReportPreview::PrintRequested, &preview, [&] {
        if (ChoosePrinter(printer, pageCount, &preview)) {
            CWaitCursor wait;
            paint(printer);
        }
    });
    QObject::connect(&preview, &CReportPreview::SaveAsPdfRequested, &preview, [&saveAsPdf] { saveAsPdf(); });
    // Never larger than the screen, title bar included, so Print and "Save as PDF" stay on it at
    // any scale.
    PlaceOnScreen(preview, QSize(1000, 720), owner);
    preview.exec();
}

IReportPrintDialogs& ReportPrintDialogs()
{
    return dialogsHook.Get();
}

void SetReportPrintDialogs(IReportPrintDialogs* dialogs)
{
    dialogsHook.Set(dialogs);
}

} // namespace tv::ui
