/*
 * Runs File > Import and File > Export. Each asks the file dialog for a name, then passes the path
 * to the interchange, journal or calendar writer under a wait cursor. On export, the chosen
 * filter's index picks the writer and the extension added to the name: 0 and 1 are the two formats
 * Import reads back, 2 and 3 the journals, and 4 the calendar. Registration enables Export only
 * when the inventory has at least one bond.
 */
#include "ui/interchange/InterchangeCommands.h"

#include "controls/FileDialogs.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/inventory/ViewCommands.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include "interchange/DocumentInterchange.h"
#include "journal/JournalExport.h"
#include "journal/JournalNames.h"
#include "planning/BondCalendar.h"

#include <chrono>

#include <filesystem>

namespace tv::ui {

namespace {

const QStringList& InterchangeFilters()
{
    static const QStringList filters{"Quotewell Files (*.htm)", "Comma Separated Value Files (*.csv)"};
    return filters;
}

// Export offers the journals and the calendar after the two formats Import reads back.
const QStringList& ExportFilters()
{
    static const QStringList filters =
        InterchangeFilters() +
        QStringList{"Ledger Journal Files (*.ledger)", "Beancount Files (*.beancount)", "Calendar (*.ics)"};
    return filters;
}
// The calendar's index in ExportFilters: after the two interchange filters and the two journals.
// RunExportCommand also treats it as the highest valid index.
constexpr int CalendarFilter = 4;

// The export rule for the calendar: a name not ending exactly in ".ics" gets it (after a final
// "." just the letters).
QString WithCalendarExtension(const QString& name)
{
    // The check is case-sensitive, so "plan" becomes "plan.ics", "plan." becomes "plan.ics" and
    // "plan.ICS" becomes "plan.ICS.ics".
    if (name.endsWith(".ics"))
        return name;
    return name.endsWith('.') ? name + "ics" : name + ".ics";
}

std::filesystem::path PathOf(const QString& name)
{
    return std::filesystem::path(name.toStdString());
}

} // namespace

void RunImportCommand(const CommandContext& context)
{
    const QString name =
        FileDialogs().GetOpenFileName(context.frame ? context.frame->Window() : nullptr, InterchangeFilters());
    if (name.isEmpty())
        return;
    CTallyvestView* view = context.view;
    // With no view open, File New makes one and the frame's context then supplies it. If there is
    // still no view, the chosen file is not imported.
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
    static QString journalAccount = DefaultJournalAccount; // kept for the next export of this run
    const QString name =
        FileDialogs().GetSaveFileName(context.view, suggested, ExportFilters(), filterIndex, &journalAccount);
    // A cancelled dialog, or any index outside 0 to CalendarFilter, ends the command before
    // anything is written.
    if (name.isEmpty() || filterIndex < 0 || filterIndex > CalendarFilter)
        return;
    if (filterIndex == CalendarFilter) {
        CWaitCursor wait;
        ExportCalendar(doc, PathOf(WithCalendarExtension(name)), false,
                       CalendarStamp(std::chrono::system_clock::now()));
        return;
    }
    // Indices 2 and 3 are the journals, Ledger and Beancount. They take the account from the
    // dialog's field, which the static keeps for later exports.
    if (filterIndex >= 2) {
        const JournalFormat journal = filterIndex == 2 ? JournalFormat::Ledger : JournalFormat::Beancount;
        CWaitCursor wait;
        ExportJournal(doc, WithJournalExtension(PathOf(name), journal), journal, journalAccount.toStdString());
        return;
    }
    // Only indices 0 and 1 reach this line: HTML and CSV, each given its extension before the path
    // is built.
    const ExportFormat format = filterIndex == 0 ? ExportFormat::Html : ExportFormat::Csv;
    CWaitCursor wait;
    ExportDocument(doc, PathOf(QString::fromStdString(WithExportExtension(name.toStdString(), format))), format);
}

void RegisterInterchangeCommands(CCommandTable& table)
{
    table.Register(cmd::FileImport, RunImportCommand);
    table.Register(cmd::FileExport, RunExportCommand,
                   [](const CommandContext& c) { return Enabled(BondCount(c) > 0); });
}

} // namespace tv::ui
