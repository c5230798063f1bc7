#include "ui/app/MainFrame.h"
#include "ui/app/SplashWnd.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/Profile.h"

#include "update/RedemptionValuesDialog.h"
#include "update/UpdateSettings.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tv::ui {

using namespace cmd;

namespace {

// The main window's own commands run in the context it makes itself.
CMainFrame& Frame(const CommandContext& c)
{
    return static_cast<CMainFrame&>(*c.frame);
}

} // namespace

// The commands the main window handles itself: the bars, Tools > Redemption Values, Help and
// About, and the window arrangement.
void CMainFrame::RegisterFrameCommands()
{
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
        update::CRedemptionValuesDialog::SetHelpHandler(
            [](QWidget* owner, const QString& topic) { ShowHelpTopic(owner, topic); });
        update::CRedemptionValuesDialog dialog(&Frame(c));
        dialog.exec();
    });

    for (int id : {HelpFinder, Help, ContextHelp})
        m_commands.Register(id, [](const CommandContext& c) { ShowHelpTopic(&Frame(c)); });
    m_commands.Register(AppAbout,
                        [](const CommandContext& c) { CSplashWnd::ShowSplash(CSplashWnd::AboutPicture, &Frame(c)); });
    m_commands.Register(AppExit, [](const CommandContext& c) { Frame(c).close(); });

    const auto hasWindows = [](const CommandContext& c) {
        return Enabled(!Frame(c).MdiArea()->subWindowList().isEmpty());
    };
    m_commands.Register(
        WindowCascade, [](const CommandContext& c) { Frame(c).MdiArea()->cascadeSubWindows(); }, hasWindows);
    m_commands.Register(
        WindowTile, [](const CommandContext& c) { Frame(c).MdiArea()->tileSubWindows(); }, hasWindows);
    // The keyboard's ways between and around the inventory windows.
    const auto severalWindows = [](const CommandContext& c) {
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
