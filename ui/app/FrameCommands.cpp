/*
 * Registers the commands the main window carries out itself into its command table. Each command
 * is an action, usually paired with a state function that reports whether it is enabled and
 * checked. The bar toggles take their check mark from the frame's own visibility flags. The window
 * commands ask the MDI area about its sub-windows, and the pane commands move the keyboard focus
 * between the active view's form, its list and the legend bar. Every lambda reaches the frame
 * through the context the frame builds itself, so none of them holds state of its own.
 */
#include "ui/app/AboutBox.h"
#include "ui/app/MainFrame.h"
#include "ui/app/SplashWnd.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/LegendBar.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/Profile.h"

#include "update/RedemptionValuesDialog.h"
#include "update/UpdateSettings.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace tv::ui {

using namespace cmd;

namespace {

// The main window's own commands run in the context it makes itself.
CMainFrame& Frame(const CommandContext& c)
{
    // Precondition: c.frame must point at a CMainFrame. CMainFrame::Context guarantees this by
    // setting frame to this.
    return static_cast<CMainFrame&>(*c.frame);
}

} // namespace

// The commands the main window handles itself: the bars, Tools > Redemption Values, Help and
// About, and the window arrangement.
void CMainFrame::RegisterFrameCommands()
{
    // Always enabled, and checked from the frame's own flag. The menu and toolbar check mark
    // therefore matches the bar whether it was toggled here or restored from the profile in
    // Create.
    m_commands.Register(
        ViewToolBar, [](const CommandContext& c) { Frame(c).ToggleToolBar(); },
        [](const CommandContext& c) {
            return CommandState{true, Frame(c).ToolBarVisible()};
        });
    m_commands.Register(
        ViewStatusBar, [](const CommandContext& c) { Frame(c).ToggleStatusBar(); },
        [](const CommandContext& c) {
            return CommandState{true, Frame(c).StatusBarVisible()};
        });
    m_commands.Register(
        ViewNoteDesc, [](const CommandContext& c) { Frame(c).ToggleLegendBar(); },
        [](const CommandContext& c) {
            return CommandState{true, Frame(c).LegendBarVisible()};
        });

    m_commands.Register(RedemptionValues, [](const CommandContext& c) {
        // The update server comes from the settings each time, so a changed setting needs no restart.
        update::SetUpdateServer(Frame(c).Profile().GetString(update::UpdateServerSection, update::UpdateServerName,
                                                             update::DefaultUpdateServer));
        // Installed before the dialog opens, so the dialog's help requests open in the same shared
        // help window as the rest of the program.
        update::CRedemptionValuesDialog::SetHelpHandler(
            [](QWidget* owner, const QString& topic) { ShowHelpTopic(owner, topic); });
        update::CRedemptionValuesDialog dialog(&Frame(c));
        dialog.exec();
    });

    // All three ids open the help at its start page: ShowHelpTopic gets an empty topic and falls
    // back to index.html.
    for (int id : {HelpFinder, Help, ContextHelp})
        m_commands.Register(id, [](const CommandContext& c) { ShowHelpTopic(&Frame(c)); });
    m_commands.Register(AppAbout, [](const CommandContext& c) { ShowAbout(&Frame(c)); });
    // close() goes through closeEvent. That saves the placement and keeps the window open when
    // closing the inventories is cancelled.
    m_commands.Register(AppExit, [](const CommandContext& c) { Frame(c).close(); });

    // F6 and Shift+F6 go round the panes: the active inventory's form, its list, and the note
    // legend when it shows, so the legend's buttons are in reach of the keyboard.
    const auto switchPane = [](int step) {
        // Builds one command for a given step: 1 for NextPane, -1 for PrevPane.
        return [step](const CommandContext& c) {
            CChildFrame* child = Frame(c).ActiveChild();
            if (!child || !child->View())
                return;
            CTallyvestView* view = child->View();
            CLegendBar* legend = Frame(c).LegendBar();
            const bool withLegend = legend && legend->isVisible();
            const int count = withLegend ? 3 : 2; // form, list, legend
            int current = 0;
            // The legend is checked first. Otherwise the view's focused pane decides, and anything
            // but the list counts as the form (0).
            if (withLegend && legend->isAncestorOf(QApplication::focusWidget()))
                current = 2;
            else if (view->FocusedPane() == CTallyvestView::Pane::List)
                current = 1;
            // Adding count keeps the left operand non-negative before %. Example with the legend
            // shown (count 3): from the form (0) a step of -1 gives (0 - 1 + 3) % 3 = 2, the
            // legend. From the legend a step of 1 gives (2 + 1 + 3) % 3 = 0, the form.
            const int next = (current + step + count) % count;
            if (next == 2)
                legend->PreviousButton()->setFocus(Qt::ShortcutFocusReason);
            else
                view->FocusPane(next == 1 ? CTallyvestView::Pane::List : CTallyvestView::Pane::Form);
        };
    };
    // Enabled only with an active child. The command itself still returns early when that child
    // has no view.
    const auto hasPanes = [](const CommandContext& c) { return Enabled(Frame(c).ActiveChild() != nullptr); };
    m_commands.Register(NextPane, switchPane(1), hasPanes);
    m_commands.Register(PrevPane, switchPane(-1), hasPanes);

    const auto hasWindows = [](const CommandContext& c) {
        return Enabled(!Frame(c).MdiArea()->subWindowList().isEmpty());
    };
    m_commands.Register(
        WindowCascade, [](const CommandContext& c) { Frame(c).MdiArea()->cascadeSubWindows(); }, hasWindows);
    m_commands.Register(
        WindowTile, [](const CommandContext& c) { Frame(c).MdiArea()->tileSubWindows(); }, hasWindows);
    // The keyboard's ways between and around the inventory windows.
    const auto severalWindows = [](const CommandContext& c) {
        // Next and Previous need at least two windows to move between.
        return Enabled(Frame(c).MdiArea()->subWindowList().size() > 1);
    };
    m_commands.Register(
        WindowNext, [](const CommandContext& c) { Frame(c).MdiArea()->activateNextSubWindow(); }, severalWindows);
    m_commands.Register(
        WindowPrevious, [](const CommandContext& c) { Frame(c).MdiArea()->activatePreviousSubWindow(); },
        severalWindows);
    m_commands.Register(
        WindowMaximize,
        [](const CommandContext& c) {
            if (QMdiSubWindow* window = Frame(c).MdiArea()->activeSubWindow())
                window->showMaximized();
        },
        [](const CommandContext& c) {
            const QMdiSubWindow* window = Frame(c).MdiArea()->activeSubWindow();
            // Maximize is offered only for an active window that is not yet maximized. Restore,
            // below, only for one that is maximized or minimized.
            return Enabled(window && !window->isMaximized());
        });
    m_commands.Register(
        WindowRestore,
        [](const CommandContext& c) {
            if (QMdiSubWindow* window = Frame(c).MdiArea()->activeSubWindow())
                window->showNormal();
        },
        [](const CommandContext& c) {
            const QMdiSubWindow* window = Frame(c).MdiArea()->activeSubWindow();
            return Enabled(window && (window->isMaximized() || window->isMinimized()));
        });
}

} // namespace tv::ui
