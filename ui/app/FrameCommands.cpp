#include "ui/app/AboutBox.h"
#include "ui/app/CommandIds.h"
#include "ui/app/HelpWindow.h"
#include "ui/app/MainFrame.h"
#include "ui/app/Profile.h"
#include "ui/app/SplashWnd.h"

#include "update/RedemptionValuesDialog.h"
#include "update/UpdateSettings.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tv::ui {

using namespace cmd;

// The commands the main window handles itself: the bars, Tools > Redemption Values, Help and
// About, and the window arrangement.
void CMainFrame::RegisterFrameCommands()
{
    m_commands.Register(
        ViewToolBar, [](const CommandContext& c) { c.frame->ToggleToolBar(); },
        [](const CommandContext& c) {
            return CommandState{true, c.frame->ToolBarVisible()};
        });
    m_commands.Register(
        ViewStatusBar, [](const CommandContext& c) { c.frame->ToggleStatusBar(); },
        [](const CommandContext& c) {
            return CommandState{true, c.frame->StatusBarVisible()};
        });
    m_commands.Register(
        ViewNoteDesc, [](const CommandContext& c) { c.frame->ToggleLegendBar(); },
        [](const CommandContext& c) {
            return CommandState{true, c.frame->LegendBarVisible()};
        });

    m_commands.Register(RedemptionValues, [](const CommandContext& c) {
        // The update server comes from the settings each time, so a changed setting needs no restart.
        update::SetUpdateServer(c.frame->Profile().GetString(update::UpdateServerSection, update::UpdateServerName,
                                                             update::DefaultUpdateServer));
        update::CRedemptionValuesDialog::SetHelpHandler(
            [](QWidget* owner, const QString& topic) { ShowHelpTopic(owner, topic); });
        update::CRedemptionValuesDialog dialog(c.frame);
        dialog.exec();
    });

    for (int id : {HelpFinder, Help, ContextHelp})
        m_commands.Register(id, [](const CommandContext& c) { ShowHelpTopic(c.frame); });
    m_commands.Register(AppAbout, [](const CommandContext& c) { ShowAbout(c.frame); });
    m_commands.Register(AppExit, [](const CommandContext& c) { c.frame->close(); });

    const auto hasWindows = [](const CommandContext& c) {
        return Enabled(!c.frame->MdiArea()->subWindowList().isEmpty());
    };
    m_commands.Register(
        WindowCascade, [](const CommandContext& c) { c.frame->MdiArea()->cascadeSubWindows(); }, hasWindows);
    m_commands.Register(
        WindowTile, [](const CommandContext& c) { c.frame->MdiArea()->tileSubWindows(); }, hasWindows);
    // The keyboard's ways between and around the inventory windows.
    const auto severalWindows = [](const CommandContext& c) {
        return Enabled(c.frame->MdiArea()->subWindowList().size() > 1);
    };
    m_commands.Register(
        WindowNext, [](const CommandContext& c) { c.frame->MdiArea()->activateNextSubWindow(); }, severalWindows);
    m_commands.Register(
        WindowPrevious, [](const CommandContext& c) { c.frame->MdiArea()->activatePreviousSubWindow(); },
        severalWindows);
    m_commands.Register(
        WindowMaximize,
        [](const CommandContext& c) {
            if (QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow())
                window->showMaximized();
        },
        [](const CommandContext& c) {
            const QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow();
            return Enabled(window && !window->isMaximized());
        });
    m_commands.Register(
        WindowRestore,
        [](const CommandContext& c) {
            if (QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow())
                window->showNormal();
        },
        [](const CommandContext& c) {
            const QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow();
            return Enabled(window && (window->isMaximized() || window->isMinimized()));
        });
}

} // namespace tv::ui
