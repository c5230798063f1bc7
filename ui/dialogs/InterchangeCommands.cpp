/*
 * Provides the File Import and File Export commands and registers them in the command table.
 * Import asks for a file and, when no view is open, runs File New first to get a document. Export
 * suggests a name taken from the document's path and maps the chosen filter to HTML or CSV output.
 * It then adds that format's extension before writing. Both commands work under a wait cursor.
 */
#include "ui/dialogs/InterchangeCommands.h"

#include "ui/CommandIds.h"
#include "ui/CommandTable.h"
#include "ui/MainFrame.h"
#include "ui/TallyvestView.h"
#include "ui/dialogs/InterchangeFileDialog.h"
#include "ui/dialogs/WaitCursor.h"

#include "interchange/DocumentInterchange.h"

#include <filesystem>

namespace tv::ui {

namespace {

// The order counts: RunExportCommand reads filter index 0 as HTML and index 1 as CSV.
const QStringList& InterchangeFilters()
{
    static const QStringList filters{"Quotewell Files (*.htm)", "Comma Separated Value Files (*.csv)"};
    return filters;
}

std::filesystem::path PathOf(const QString& name)
{
    return std::filesystem::path(name.toStdString());
}

} // namespace

void RunImportCommand(const CommandContext& context)
{
    const QString name = InterchangeFileDialog().GetOpenFileName(context.frame, InterchangeFilters());
    if (name.isEmpty())
        return;
    CTallyvestView* view = context.view;
    // When no view is open, File New is run and the frame's context is read again to get the view
    // it made.
    if (!view && context.frame) {
        context.frame->RunCommand(cmd::FileNew);
        view = context.frame->Context().view;
    }
    if (!view)
        return;
    CWaitCursor wait;
    ImportIntoDocument(PathOf(name), view->GetDocument());
}

void RunExportCommand(const CommandContext& context)
{
    if (!context.view)
        return;
    CTallyvestDoc& doc = context.view->GetDocument();
    const QString suggested = QString::fromStdString(DefaultExportName(doc.GetPathName().string()));
    int filterIndex = -1;
    const QString name =
        InterchangeFileDialog().GetSaveFileName(context.view, suggested, InterchangeFilters(), filterIndex);
    // filterIndex stays -1 when the dialog does not set it, and then nothing is exported.
    if (name.isEmpty() || (filterIndex != 0 && filterIndex != 1))
        return;
    const ExportFormat format = filterIndex == 0 ? ExportFormat::Html : ExportFormat::Csv;
    CWaitCursor wait;
    ExportDocument(doc, PathOf(QString::fromStdString(WithExportExtension(name.toStdString(), format))), format);
}

void RegisterInterchangeCommands(CCommandTable& table)
{
    table.RegisterDialog(cmd::FileImport, [](const CommandContext& c) {
        RunImportCommand(c);
        return true;
    });
    table.RegisterDialog(cmd::FileExport, [](const CommandContext& c) {
        RunExportCommand(c);
        return true;
    });
}

} // namespace tv::ui
