/*
 * Builds and runs the main window. The constructor makes the MDI area and connects the activation,
 * focus and clipboard signals. Create then makes one QAction per catalogued command and report
 * item, lets every feature register its commands in the shared table, and builds the bars, menus
 * and placement. Every action goes through RunCommand, which executes through the command table
 * with a context of frame and active view, then refreshes all enabled and checked states.
 * Placement and bar visibility are read from the profile in Create and written back in closeEvent.
 */
#include "ui/app/MainFrame.h"

#include "controls/AccessibleFactories.h"
#include "controls/Placement.h"
#include "ui/app/CommandCatalog.h"
#include "ui/app/SplashWnd.h"
#include "ui/dialogs/DialogCommands.h"
#include "ui/history/ValueHistoryCommand.h"
#include "ui/interchange/InterchangeCommands.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/LegendBar.h"
#include "ui/inventory/ViewCommands.h"
#include "ui/planning/CashInPlanCommand.h"
#include "ui/planning/SinceSummaryWindow.h"
#include "ui/reports/ReportCommands.h"
#include "ui/reports/ReportMenu.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/Profile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace tv::ui {

namespace {

const QString kSection = QStringLiteral("Initialization");

} // namespace

CMainFrame::CMainFrame(CProfile& profile, QWidget* parent) : QMainWindow(parent), m_profile(profile)
{
    setObjectName("MainFrame");
    setWindowTitle("Tallyvest");
    InstallAccessibleFactories(); // before any window is read
    setWindowIcon(ProgramIcon());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("MdiArea");
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);
    // The "[*]" modified placeholder is removed from the inventory's title before it is shown in
    // the frame title.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        setWindowTitle(window ? QStringLiteral("Tallyvest - ") + window->windowTitle().remove("[*]")
                              : QStringLiteral("Tallyvest"));
        if (!window && m_mdiArea->subWindowList().isEmpty() && m_legendBar)
            m_legendBar->SetEntry(0); // no inventory: no note to explain
        UpdateMenus();
        RequestCommandUpdate();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving into a menu bar or menu is not recorded. CommandFocus can then fall back to
        // the widget that had the focus before the menu opened.
        if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now))
            m_commandFocus = now;
        RequestCommandUpdate();
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RequestCommandUpdate(); });
    // An application-wide filter, so the splash window sees the events of every widget. The
    // destructor removes it again.
    qApp->installEventFilter(this);
}

// QWidget's destructor closes the inventory windows after this class's part is gone; the MDI
// area's last "window activated" signal must not reach the frame's handlers then.
CMainFrame::~CMainFrame()
{
    disconnect(m_mdiArea, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

bool CMainFrame::Create()
{
    // Must precede CreateToolBar and the menus, which fetch the actions by id through Action().
    CreateActions();
    // Every feature registers its own commands, each once.
    RegisterFrameCommands();
    RegisterViewCommands(m_commands);
    RegisterDialogCommands(m_commands);
    RegisterReportCommands(m_commands);
    RegisterInterchangeCommands(m_commands);
    RegisterValueHistoryCommand(m_commands);
    RegisterSinceSummaryCommand(m_commands);
    RegisterCashInPlanCommand(m_commands);
    CreateToolBar();
    m_legendBar = new CLegendBar(this);
    // A row of its own: beside the toolbar it would end up behind the toolbar's overflow.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_legendBar);
    CreateStatusBar();
    setAcceptDrops(true);
    // Always builds the menus here: m_menusForDocuments starts at -1, which differs from both 0
    // and 1.
    UpdateMenus();
    ApplyPlacement();
    // A missing key reads as 1, so every bar shows on a first start.
    m_toolBarVisible = m_profile.GetInt(kSection, "ViewToolBar", 1) != 0;
    m_statusBarVisible = m_profile.GetInt(kSection, "ViewStatusBar", 1) != 0;
    m_legendBarVisible = m_profile.GetInt(kSection, "ViewNoteDesc", 1) != 0;
    m_toolBar->setVisible(m_toolBarVisible);
    statusBar()->setVisible(m_statusBarVisible);
    m_legendBar->setVisible(m_legendBarVisible);
    UpdateCommandStates();
    return true;
}

void CMainFrame::CreateActions()
{
    for (const CommandInfo& info : AllCommands()) {
        // The name alone is the item's text (and so its accessible name); the menu shows the
        // shortcut from the action's own shortcut.
        const QString menuText = QString::fromLatin1(info.menuText);
        // Example: a menu text "&Copy\tCtrl+C" gives "&Copy" as the item text here and "Ctrl+C" as
        // shownKey below.
        auto* action = new QAction(menuText.section('\t', 0, 0), this);
        action->setObjectName(QStringLiteral("cmd%1").arg(info.id));
        action->setData(info.id);
        action->setStatusTip(StatusPrompt(info));
        action->setToolTip(ToolTip(info));
        action->setCheckable(info.checkable);
        const QList<QKeySequence> accelerators = Accelerators(info.id);
        const QString shownKey = menuText.section('\t', 1);
        if (accelerators.isEmpty() && !shownKey.isEmpty()) {
            // A key the menu names but a control handles itself (Del in the list): the action
            // only carries it to show it, never taking the key from the control.
            action->setShortcut(QKeySequence(shownKey));
            action->setShortcutContext(Qt::WidgetShortcut);
        } else {
            action->setShortcuts(accelerators);
            // WindowShortcut makes the accelerators work wherever the focus is inside the main
            // window.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (info.image >= 0)
            action->setIcon(QIcon(ToolBarImage(info.image)));
        const int id = info.id;
        connect(action, &QAction::triggered, this, [this, id, action] {
            // A check mark follows the state, not the click.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            // RunCommand refreshes every state afterwards, which sets the check mark from the
            // command's state function.
            RunCommand(id);
        });
        addAction(action); // the accelerators work while the menus are rebuilt
        m_actions[id] = action;
    }
    // Report id 0 marks a separator and gets no action. Report actions are not added to the frame
    // and get no shortcut, so they act only from the Reports menu.
    for (const ReportMenuItem& item : ReportMenuItems()) {
        if (item.id == 0)
            continue;
        auto* action = new QAction(QString::fromLatin1(item.MenuText()), this);
        action->setObjectName(QStringLiteral("cmd%1").arg(item.id));
        action->setData(item.id);
        action->setStatusTip(item.id == cmd::ReportSelected ? tr("Preview/print the bonds selected in the list")
                                                            : QStringLiteral("Prevew/print report"));
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        m_actions[id] = action;
    }
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    // nullptr for an id without an action.
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(false);
    // An id of 0 in the layout stands for a separator.
    for (int id : ToolBarLayout()) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    const char* names[3] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_indicators[i] = new QLabel(QString::fromLatin1(names[i]), bar);
        m_indicators[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_indicators[i]->setAlignment(Qt::AlignCenter);
        // Every pane is as wide as the widest label, "SCRL", plus 10 pixels.
        m_indicators[i]->setMinimumWidth(m_indicators[i]->fontMetrics().horizontalAdvance("SCRL") + 10);
        bar->addPermanentWidget(m_indicators[i]);
    }
    UpdateIndicators();
    bar->showMessage(tr("Ready"));
    // Whenever a temporary message clears, "Ready" is shown again.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& message) {
        if (message.isEmpty())
            bar->showMessage(tr("Ready"));
    });
}

void CMainFrame::UpdateIndicators()
{
    // The lock-key states cannot be read portably here; the panes are shown dimmed.
    for (QLabel* label : m_indicators)
        if (label)
            label->setEnabled(false);
}

void CMainFrame::ApplyPlacement()
{
    // -1 marks a key missing from the profile.
    int top = m_profile.GetInt(kSection, "VertPos", -1);
    int left = m_profile.GetInt(kSection, "HorizPos", -1);
    int width = m_profile.GetInt(kSection, "Width", -1);
    int height = m_profile.GetInt(kSection, "Height", -1);
    int showCmd = m_profile.GetInt(kSection, "ShowCmd", -1);
    // If any of the four is missing, the whole placement comes from DefaultFramePlacement, the
    // show state included. The stored width and height are still passed on to it.
    if (top == -1 || left == -1 || width == -1 || height == -1) {
        const FramePlacement placement = DefaultFramePlacement(CurrentScreen(), width, height);
        left = placement.left;
        top = placement.top;
        width = placement.width;
        height = placement.height;
        showCmd = placement.showCmd;
    }
    // Only maximized is kept. Every other stored value, minimized included, opens as normal.
    m_showCmd = showCmd == ShowCmd::Maximized ? ShowCmd::Maximized : ShowCmd::Normal;
    // A small screen keeps the sizes read, which may be missing: then Qt's own size stays.
    // A placement saved at another scale or on a larger screen is brought inside this one.
    if (width > 0 && height > 0)
        setGeometry(ClampToArea(QRect(left, top, width, height), CurrentScreen().AvailableArea()));
}

void CMainFrame::ShowWithPlacement()
{
    if (m_showCmd == ShowCmd::Maximized)
        showMaximized();
    else
        show();
}

void CMainFrame::SavePlacement()
{
    int showCmd = ShowCmd::Normal;
    if (isMinimized())
        showCmd = ShowCmd::Minimized;
    else if (isMaximized())
        showCmd = ShowCmd::Maximized;
    // The rectangle is written only in the normal state. A maximized or minimized window leaves
    // the last normal rectangle in the profile.
    if (showCmd == ShowCmd::Normal) {
        const QRect normal = geometry();
        m_profile.WriteInt(kSection, "VertPos", normal.top());
        m_profile.WriteInt(kSection, "HorizPos", normal.left());
        m_profile.WriteInt(kSection, "Height", normal.height());
        m_profile.WriteInt(kSection, "Width", normal.width());
    }
    m_profile.WriteInt(kSection, "ShowCmd", showCmd);
    m_profile.WriteInt(kSection, "ViewToolBar", m_toolBarVisible ? 1 : 0);
    m_profile.WriteInt(kSection, "ViewStatusBar", m_statusBarVisible ? 1 : 0);
    m_profile.WriteInt(kSection, "ViewNoteDesc", m_legendBarVisible ? 1 : 0);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Saved before the inventories are asked, so the placement is written even when closing is
    // then cancelled.
    SavePlacement();
    // Without a closeAllDocuments callback the window closes at once.
    if (closeAllDocuments && !closeAllDocuments()) {
        event->ignore();
        return;
    }
    event->accept();
}

CommandContext CMainFrame::Context()
{
    CommandContext context;
    context.frame = this;
    // view is set only when there is an active child; child->View() itself may still be null.
    if (CChildFrame* child = ActiveChild())
        context.view = child->View();
    return context;
}

void CMainFrame::RunCommand(int id)
{
    m_commands.Execute(id, Context());
    UpdateCommandStates();
}

void CMainFrame::RequestCommandUpdate()
{
    // A burst of signals, such as a focus change and a window activation together, leads to a
    // single refresh. The flag blocks further timers until the queued one has run.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // A zero timer runs once the current events have been handled.
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        UpdateCommandStates();
    });
}

void CMainFrame::UpdateCommandStates()
{
    const CommandContext context = Context();
    // Every action in m_actions, report actions included, takes its state from the command table.
    for (auto& [id, action] : m_actions) {
        const CommandState state = m_commands.State(id, context);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

QWidget* CMainFrame::CommandFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    // While a menu is open, or nothing has the focus, the last recorded focus widget is used.
    if (!focus || qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus))
        return m_commandFocus;
    return focus;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    QMdiSubWindow* window = m_mdiArea->activeSubWindow();
    // QMdiArea reports no active sub-window while the area itself is inactive. The current one is
    // then used, so commands still see an inventory.
    if (!window && !m_mdiArea->subWindowList().isEmpty())
        window = m_mdiArea->currentSubWindow();
    // nullptr for a sub-window that is not a CChildFrame, or when there is none.
    return qobject_cast<CChildFrame*>(window);
}

QList<CChildFrame*> CMainFrame::Children() const
{
    QList<CChildFrame*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(window))
            children.append(child);
    return children;
}

int CMainFrame::legendEntry() const
{
    return m_legendBar->Entry();
}

void CMainFrame::SetLegendEntry(int entry)
{
    m_legendBar->SetEntry(entry);
}

void CMainFrame::ToggleToolBar()
{
    // The flag, not the widget, is what SavePlacement writes and the View command's check mark
    // reads.
    m_toolBarVisible = !m_toolBarVisible;
    m_toolBar->setVisible(m_toolBarVisible);
}

void CMainFrame::ToggleStatusBar()
{
    m_statusBarVisible = !m_statusBarVisible;
    statusBar()->setVisible(m_statusBarVisible);
}

void CMainFrame::ToggleLegendBar()
{
    m_legendBarVisible = !m_legendBarVisible;
    m_legendBar->setVisible(m_legendBarVisible);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted here. Ones that are not local files are dropped in
    // dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    // Accepted even when no local file was among the URLs; then nothing opens.
    event->acceptProposedAction();
    if (!files.isEmpty() && openDroppedFiles) {
        activateWindow();
        // After the drop has finished, so that a message box does not hold the drag source.
        QTimer::singleShot(0, this, [this, files] { openDroppedFiles(files); });
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The splash picture sees every key and click first.
    if (CSplashWnd::FilterMessage(watched, event))
        return true;
    // Everything the splash does not take goes on to the normal handling.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tv::ui
