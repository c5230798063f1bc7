#include "ui/reports/ReportCommands.h"

#include "ui/app/CommandIds.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainFrame.h"
#include "ui/controls/WaitCursor.h"
#include "ui/interchange/InterchangeFileDialog.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/reports/ReportMenu.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/reports/ReportYearDialog.h"

#include "document/TallyvestDoc.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"
#include "reports/ReportPreparation.h"
#include "reports/ReportSelection.h"

#include <QFileInfo>
#include <QPrinter>

#include <vector>

namespace tv::ui {

namespace {

void SaveAsPdf(CReportPrinting& printing, CTallyvestView& view, QWidget* owner)
{
    const std::string source = view.GetDocument().GetPathName().empty() ? view.GetDocument().GetTitle()
                                                                        : view.GetDocument().GetPathName().string();
    int filterIndex = 0;
    QString name = InterchangeFileDialog().GetSaveFileName(owner, QFileInfo(QString::fromStdString(source)).baseName(),
                                                           {"PDF Files (*.pdf)"}, filterIndex);
    if (name.isEmpty())
        return;
    if (!name.endsWith(".pdf", Qt::CaseInsensitive))
        name += ".pdf";
    std::string errorText;
    if (!printing.WritePdf(name.toStdString(), errorText))
        Prompt().MessageBox("Save Failed", errorText, MsgStyle::Ok | MsgStyle::IconExclamation);
}

template <typename Step> void Guarded(Step step)
{
    try {
        step();
    } catch (const CTallyvestException& error) {
        Prompt().MessageBox(error.caption, error.message, error.style);
    }
}

// The year prompt of the cashed and exchanged reports; false when cancelled.
bool AskReportYear(CTallyvestView& view)
{
    const char* code = ReportYearCode(static_cast<ReportKind>(view.reportKind));
    CReportYearDialog dialog(*view.GetDocument().bondList, code, &view);
    dialog.exec();
    view.reportYear = dialog.Year();
    return view.reportYear != -1;
}

bool OpenInventoriesMayPrint(const CommandContext& context)
{
    std::vector<CTallyvestDoc*> documents;
    for (CChildFrame* child : context.frame->Children())
        if (child->View())
            documents.push_back(&child->View()->GetDocument());
    return CheckOpenInventories(OpenInventoriesOf(documents));
}

} // namespace

void PreviewReport(CTallyvestView& view)
{
    Guarded([&view] {
        CReportPrinting printing(view);
        int pages = 0;
        {
            // A report of many bonds takes a moment to gather: the wait cursor and the progress
            // window show that work is going on.
            CWaitCursor wait;
            IProgressWindow& progress = *view.GetDocument().progressWindow;
            progress.Open("Preparing Report - Please Wait...", 1, &view);
            pages = printing.Prepare();
            progress.Step();
            progress.Close();
        }
        StartReportJob(ReportPrinter(), pages);
        ReportPrintDialogs().Preview(
            ReportPrinter(), &view, printing.Pages(),
            [&printing](QPainter& painter, int page) { printing.DrawPage(painter, page); },
            [&printing](QPrinter& printer) {
                // The preview's own Print starts a new job of the same kind: prepare again.
                printing.Prepare();
                printing.Draw(printer);
            },
            [&printing, &view] { SaveAsPdf(printing, view, &view); });
    });
}

void PrintReportPages(CTallyvestView& view)
{
    Guarded([&view] {
        CReportPrinting printing(view);
        const int pages = printing.Prepare();
        QPrinter& printer = ReportPrinter();
        StartReportJob(printer, pages);
        if (!ReportPrintDialogs().ChoosePrinter(printer, pages, &view))
            return;
        CWaitCursor wait;
        printing.Draw(printer);
    });
}

void RegisterReportCommands(CCommandTable& table)
{
    for (const ReportMenuItem& item : ReportMenuItems()) {
        if (item.id == 0)
            continue;
        table.RegisterDialog(item.id, [id = item.id](const CommandContext& c) {
            if (!c.view)
                return false;
            if ((id == 32815 || id == 32816) && !AskReportYear(*c.view))
                return false;
            if (id == 32814 && !OpenInventoriesMayPrint(c))
                return false;
            PreviewReport(*c.view);
            return true;
        });
    }
    table.RegisterDialog(cmd::FilePrintPreview, [](const CommandContext& c) {
        if (c.view)
            PreviewReport(*c.view);
        return c.view != nullptr;
    });
    table.RegisterDialog(cmd::FilePrint, [](const CommandContext& c) {
        if (c.view)
            PrintReportPages(*c.view);
        return c.view != nullptr;
    });
    table.RegisterDialog(cmd::FilePrintSetup, [](const CommandContext& c) {
        ReportPrintDialogs().PageSetup(ReportPrinter(), c.frame);
        return true;
    });
}

} // namespace tv::ui
