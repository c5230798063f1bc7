/*
 * Builds the menu bar in one of two layouts, chosen by whether any inventory window is open. The
 * menus use the actions the frame created, looked up by command id. UpdateMenus rebuilds the bar
 * only when that choice changes, which it tracks in m_menusForDocuments. The File and Window menus
 * are refilled each time they are about to show, so the recent files, the Import text and the
 * window list are current. Every top-level menu refreshes all command states before it shows.
 */
#include "ui/app/MainFrame.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/reports/ReportMenu.h"
#include "ui/shell/CommandIds.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace tv::ui {

using namespace cmd;

QMenu* CMainFrame::AddMenu(const QString& title)
{
    QMenu* menu = menuBar()->addMenu(title);
    // The refresh runs as the menu opens, so its items show current enabled and checked states
    // without waiting for the coalesced update.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    return menu;
}

// An id of 0 adds a separator. An id without an action is left out.
void CMainFrame::AddCommands(QMenu* menu, std::initializer_list<int> ids)
{
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else if (QAction* action = Action(id))
            menu->addAction(action);
    }
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    // Without a recentFiles callback, or with an empty list, one disabled placeholder item is
    // shown.
    const QStringList files = recentFiles ? recentFiles() : QStringList();
    if (files.isEmpty()) {
        QAction* none = menu->addAction(tr("Recent File"));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        QString path = files.at(i);
        // Ampersands are doubled so they show in the text instead of marking a mnemonic.
        path.replace("&", "&&");
        // Example: the second file gets "&2 <path>" and the command id FileMru1 + 1.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        action->setObjectName(QStringLiteral("cmd%1").arg(FileMru1 + i));
        const int id = FileMru1 + i;
        // These items are not in m_actions, so UpdateCommandStates never changes their state.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
}

void CMainFrame::FillWindowMenu(QMenu* menu)
{
    AddCommands(menu, {WindowCascade, WindowTile, 0, WindowNext, WindowPrevious, WindowMaximize, WindowRestore});
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    menu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows.at(i);
        QString title = window->windowTitle().remove("[*]");
        title.replace("&", "&&");
        // Only the first nine get a number to type: "&10" would clash with "&1".
        QAction* action = menu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                                : QStringLiteral("%1 %2").arg(i + 1).arg(title));
        action->setCheckable(true);
        // The check mark is set only while filling. The menu is refilled every time it shows, so
        // it always marks the window active at that moment.
        action->setChecked(window == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

void CMainFrame::UpdateMenus()
{
    // 0 for no inventory window, 1 for at least one, comparable with m_menusForDocuments.
    const int withDocuments = m_mdiArea->subWindowList().isEmpty() ? 0 : 1;
    if (withDocuments == m_menusForDocuments)
        return;
    m_menusForDocuments = withDocuments;
    // The command actions are children of the frame and are reused by the new menus.
    menuBar()->clear();
    if (withDocuments)
        BuildDocumentMenus();
    else
        BuildNoDocumentMenus();
}

void CMainFrame::BuildNoDocumentMenus()
{
    QMenu* file = AddMenu(tr("&File"));
    // Both layouts share one FileImport action, so its text is set each time this menu opens: no
    // ellipsis without an inventory, "..." with one.
    connect(file, &QMenu::aboutToShow, this, [this, file] {
        file->clear();
        Action(FileImport)->setText(tr("&Import"));
        AddCommands(file, {FileNew, FileOpen, FileImport, 0, FilePrintSetup, 0});
        FillRecentFiles(file);
        AddCommands(file, {0, AppExit});
    });
    QMenu* view = AddMenu(tr("&View"));
    AddCommands(view, {ViewToolBar, ViewStatusBar, ViewNoteDesc});
    QMenu* tools = AddMenu(tr("&Tools"));
    AddCommands(tools, {EasyInventory, RedemptionValues, 0, Options});
    QMenu* help = AddMenu(tr("&Help"));
    AddCommands(help, {HelpFinder, 0, AppAbout});
}

void CMainFrame::BuildDocumentMenus()
{
    QMenu* file = AddMenu(tr("&File"));
    connect(file, &QMenu::aboutToShow, this, [this, file] {
        file->clear();
        Action(FileImport)->setText(tr("&Import..."));
        AddCommands(file, {FileNew, FileOpen, FileClose, FileSave, FileSaveAs, 0, FileImport, FileExport, 0, FilePrint,
                           FilePrintPreview, FilePrintSetup, 0});
        FillRecentFiles(file);
        AddCommands(file, {0, AppExit});
    });
    QMenu* edit = AddMenu(tr("&Edit"));
    AddCommands(edit, {EditUndo, 0, EditCut, EditCopy, EditPaste, EditDelete, 0, EditSelectAll, 0});
    // The bond commands are a submenu of Edit.
    QMenu* bond = edit->addMenu(tr("&Bond"));
    bond->setObjectName("BondMenu");
    AddCommands(bond, {EditDetail, 0, MarkCashed, MarkExchanged, 0, Sort});
    QMenu* view = AddMenu(tr("&View"));
    AddCommands(view, {ViewToolBar, ViewStatusBar, ViewNoteDesc, 0, ViewValueHistory, ViewSinceSummary});
    QMenu* reports = AddMenu(tr("&Reports"));
    // Report items follow their catalogue order, and id 0 becomes a separator.
    for (const ReportMenuItem& item : ReportMenuItems()) {
        if (item.id == 0)
            reports->addSeparator();
        else
            reports->addAction(Action(item.id));
    }
    QMenu* tools = AddMenu(tr("&Tools"));
    AddCommands(tools, {EasyInventory, RedemptionValues, 0, CashInPlan, 0, Options});
    QMenu* window = AddMenu(tr("&Window"));
    // Rebuilt as the menu opens, so the window list and its check mark follow the open windows.
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        window->clear();
        FillWindowMenu(window);
    });
    QMenu* help = AddMenu(tr("&Help"));
    AddCommands(help, {HelpFinder, 0, AppAbout});
}

} // namespace tv::ui
