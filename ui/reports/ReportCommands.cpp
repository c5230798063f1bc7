/*
 * Turns the Reports menu entries and the File print commands into command-table handlers. Each
 * handler builds a CReportPrinting for the active view and hands it to the print dialogs. Reports
 * that need a year ask for it first, and the open-inventories report first checks the open
 * inventories. PreviewReport prepares the report under a progress window, then opens the preview,
 * whose Print and Save as PDF reuse the same printing object. PrintReportPages prepares the
 * report, asks for a printer and draws. Engine exceptions raised along the way are shown in error
 * boxes by Guarded instead of passing out.
 */
#include "ui/reports/ReportCommands.h"

#include "controls/FileDialogs.h"
#include "controls/ParentWindow.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/inventory/ViewCommands.h"
#include "ui/reports/ReportMenu.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/reports/ReportYearDialog.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include "document/TallyvestDoc.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"
#include "reports/ReportEnabling.h"
#include "reports/ReportPreparation.h"
#include "reports/ReportSelection.h"

#include <QFileInfo>
#include <QPrinter>

#include <vector>

namespace tv::ui {

namespace {

void SaveAsPdf(CReportPrinting& printing, CTallyvestView& view, QWidget* owner)
{
    // A saved inventory suggests its file's base name and an unsaved one its title. baseName cuts
    // at the first dot, so "my.bonds.tvd" gives "my".
    const std::string source = view.GetDocument().GetPathName().empty() ? view.GetDocument().GetTitle()
                                                                        : view.GetDocument().GetPathName().string();
    int filterIndex = 0;
    QString name = FileDialogs().GetSaveFileName(owner, QFileInfo(QString::fromStdString(source)).baseName(),
                                                 {"PDF Files (*.pdf)"}, filterIndex);
    // Nothing is written for an empty name.
    if (name.isEmpty())
        return;
    // The extension is compared without case, so "Report.PDF" is kept as typed.
    if (!name.endsWith(".pdf", Qt::CaseInsensitive))
        name += ".pdf";
    std::string errorText;
    // WritePdf reports failure through its return value, and errorText becomes the message shown.
    if (!printing.WritePdf(name.toStdString(), errorText))
        Prompt().MessageBox("Save Failed", errorText, MsgStyle::Ok | MsgStyle::IconExclamation);
}

// Only CTallyvestException is caught; any other exception passes on to the caller.
template <typename Step> void Guarded(Step step)
{
    try {
        step();
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
    }
}

// The year prompt of the cashed and exchanged reports: the year chosen, -1 when cancelled.
int AskReportYear(CTallyvestView& view, ReportKind kind)
{
    CReportYearDialog dialog(view.GetDocument().GetBondList(), ReportYearCode(kind), &view);
    // The result of exec is not looked at; Year alone tells whether the prompt was cancelled.
    dialog.exec();
    return dialog.Year();
}

bool OpenInventoriesMayPrint(const CommandContext& context)
{
    std::vector<CTallyvestDoc*> documents;
    // Frames without a view add no document.
    for (CChildFrame* child : context.frame->Children())
        if (child->View())
            documents.push_back(&child->View()->GetDocument());
    // CheckOpenInventories decides whether the report goes ahead; false stops the command.
    return CheckOpenInventories(OpenInventoriesOf(documents));
}

} // namespace

void PreviewReport(CTallyvestView& view, ReportKind kind, int reportYear)
{
    Guarded([&view, kind, reportYear] {
        // The preview's callbacks capture this object by reference. The Qt preview runs with exec,
        // so it outlives every callback.
        CReportPrinting printing(view, kind, reportYear);
        {
            // A report of many bonds takes a moment to gather: the wait cursor and the progress
            // window show that work is going on.
            CWaitCursor wait;
            IProgressWindow& progress = view.GetDocument().Progress();
            // The count is one, so the window marks only the start and the end, not progress
            // through the bonds.
            progress.Open("Preparing Report - Please Wait...", 1, ParentOf(&view));
            printing.Prepare();
            progress.Step();
            progress.Close();
        }
        StartReportJob(ReportPrinter(), printing);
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

void PrintReportPages(CTallyvestView& view, ReportKind kind)
{
    Guarded([&view, kind] {
        CReportPrinting printing(view, kind);
        // Preparing first gives the page count that bounds the print dialog's page range.
        const int pages = printing.Prepare();
        QPrinter& printer = ReportPrinter();
        StartReportJob(printer, printing);
        // Cancelling the printer dialog ends the command with nothing drawn.
        if (!ReportPrintDialogs().ChoosePrinter(printer, pages, &view))
            return;
        CWaitCursor wait;
        // The wait cursor covers only the drawing, after the dialog has closed.
        printing.Draw(printer);
    });
}

void RegisterReportCommands(CCommandTable& table)
{
    for (const ReportMenuItem& item : ReportMenuItems()) {
        // The separator row has id 0 and gets no command.
        if (item.id == 0)
            continue;
        // Copied so each pair of lambdas keeps its own report kind.
        const ReportKind kind = item.kind;
        table.Register(
            item.id,
            [kind](const CommandContext& c) {
                int year = -1;
                // Only the cashed and exchanged reports ask for a year; every other report passes
                // -1.
                if (kind == ReportKind::CashedIn || kind == ReportKind::ExchangedBonds) {
                    year = AskReportYear(*c.view, kind);
                    if (year == -1)
                        return;
                }
                if (kind == ReportKind::OpenInventories && !OpenInventoriesMayPrint(c))
                    return;
                PreviewReport(*c.view, kind, year);
            },
            [kind](const CommandContext& c) {
                ReportEnablingState state;
                state.selectedRows = SelectedCount(c);
                // Every child frame counts, whether or not it has a view.
                state.openDocuments = static_cast<int>(c.frame->Children().size());
                return Enabled(c.view && IsReportEnabled(kind, c.view->GetDocument().GetBondList(), state));
            });
    }
    // File > Print and Print Preview show the whole active inventory.
    const auto hasBonds = [](const CommandContext& c) { return Enabled(BondCount(c) > 0); };
    // Print Preview and Print are enabled only while the active inventory holds at least one bond.
    table.Register(
        cmd::FilePrintPreview, [](const CommandContext& c) { PreviewReport(*c.view, ReportKind::ActiveInventory); },
        hasBonds);
    table.Register(
        cmd::FilePrint, [](const CommandContext& c) { PrintReportPages(*c.view, ReportKind::ActiveInventory); },
        hasBonds);
    // Print Setup is registered without an enabling test, and with no frame it opens the dialog
    // without an owner.
    table.Register(cmd::FilePrintSetup, [](const CommandContext& c) {
        ReportPrintDialogs().PageSetup(ReportPrinter(), c.frame ? c.frame->Window() : nullptr);
    });
}

} // namespace tv::ui
