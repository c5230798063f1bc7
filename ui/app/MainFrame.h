#pragma once

#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace tv::ui {

class CChildFrame;
class CLegendBar;
class CProfile;

// The main window: menus, toolbar and note legend bar at the top, the status bar, and the
// inventory windows. It keeps its placement and the visibility of its bars in the section
// "Initialization" and owns the command table every menu, button and accelerator goes through.
class CMainFrame : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CProfile& profile, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the bars and menus, then applies the saved or default placement and bar visibility.
    bool Create();
    // Shows the window in the show state chosen by Create.
    void ShowWithPlacement();

    CCommandTable& Commands() { return m_commands; }
    QWidget* Window() override { return this; }
    CProfile& Profile() override { return m_profile; }
    CommandContext Context() override;
    QAction* Action(int id) const override;
    void RunCommand(int id) override;
    // Refreshes the enabled and checked state of every command (coalesced to the next idle moment).
    void RequestCommandUpdate();
    void UpdateCommandStates() override;

    // The widget the edit commands act on: the focused one, or while a menu is open (from the
    // keyboard or the mouse) the one that had the focus before.
    QWidget* CommandFocus() const override;

    QMdiArea* MdiArea() const { return m_mdiArea; }
    CChildFrame* ActiveChild() const;
    QList<CChildFrame*> Children() const override;
    // Switches between the menus without an inventory and those of an open inventory.
    void UpdateMenus();

    // The note legend: entry 0 .. 12.
    int legendEntry() const;
    void SetLegendEntry(int entry);
    CLegendBar* LegendBar() const { return m_legendBar; }
    QToolBar* ToolBar() const { return m_toolBar; }

    bool ToolBarVisible() const { return m_toolBarVisible; }
    bool StatusBarVisible() const { return m_statusBarVisible; }
    bool LegendBarVisible() const { return m_legendBarVisible; }
    void ToggleToolBar();
    void ToggleStatusBar();
    void ToggleLegendBar();
    int InitialShowCmd() const { return m_showCmd; }

    // Provided by the application: the recent files for the File menu, the question that closes
    // every inventory (false when the user cancelled), and the files dropped on the window.
    std::function<QStringList()> recentFiles;
    std::function<bool()> closeAllDocuments;
    std::function<void(const QStringList&)> openDroppedFiles;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateToolBar();
    void CreateStatusBar();
    void ApplyPlacement();
    void SavePlacement();
    void RegisterFrameCommands();
    QMenu* AddMenu(const QString& title);
    void AddCommands(QMenu* menu, std::initializer_list<int> ids);
    void BuildNoDocumentMenus();
    void BuildDocumentMenus();
    void FillRecentFiles(QMenu* menu);
    void FillWindowMenu(QMenu* menu);
    void UpdateIndicators();

    CProfile& m_profile;
    CCommandTable m_commands;
    std::map<int, QAction*> m_actions;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    CLegendBar* m_legendBar = nullptr;
    QLabel* m_indicators[3] = {};
    bool m_toolBarVisible = true;
    bool m_statusBarVisible = true;
    bool m_legendBarVisible = true;
    int m_showCmd = 1;
    int m_menusForDocuments = -1; // which menus are built: -1 none yet, 0 without, 1 with inventory
    bool m_updatePending = false;
    QPointer<QWidget> m_commandFocus;
};

} // namespace tv::ui
