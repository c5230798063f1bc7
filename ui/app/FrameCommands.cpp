#include "ui/app/CommandIds.h"
#include "ui/app/HelpWindow.h"
#include "ui/app/MainFrame.h"
#include "ui/app/SplashWnd.h"

#include "platform/Prompt.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tv::ui {

using namespace cmd;

// The commands the main window handles itself: the bars, the Tools dialogs, Help and About,
// and the window arrangement.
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

    m_commands.Register(EasyInventory, [this](const CommandContext& c) {
        if (m_commands.RunDialog(EasyInventory, c))
            Prompt().MessageBox("Check Results",
                                "Please be sure to verify your inventory and account for each bond that was generated "
                                "through the Easy Inventory Builder.",
                                MsgStyle::Ok | MsgStyle::IconInformation);
    });
    m_commands.Register(RedemptionValues,
                        [this](const CommandContext& c) { m_commands.RunDialog(RedemptionValues, c); });
    m_commands.Register(Options, [this](const CommandContext& c) { m_commands.RunDialog(Options, c); });
    m_commands.Register(FileImport, [this](const CommandContext& c) { m_commands.RunDialog(FileImport, c); });
    m_commands.Register(FilePrintSetup, [this](const CommandContext& c) { m_commands.RunDialog(FilePrintSetup, c); });

    for (int id : {HelpFinder, Help, ContextHelp})
        m_commands.Register(id, [](const CommandContext& c) { ShowHelpTopic(c.frame); });
    m_commands.Register(AppAbout,
                        [](const CommandContext& c) { CSplashWnd::ShowSplash(CSplashWnd::AboutPicture, c.frame); });
    m_commands.Register(AppExit, [](const CommandContext& c) { c.frame->close(); });

    const auto hasWindows = [](const CommandContext& c) {
        return CommandState{!c.frame->MdiArea()->subWindowList().isEmpty(), false};
    };
    m_commands.Register(
        WindowCascade, [](const CommandContext& c) { c.frame->MdiArea()->cascadeSubWindows(); }, hasWindows);
    m_commands.Register(
        WindowTile, [](const CommandContext& c) { c.frame->MdiArea()->tileSubWindows(); }, hasWindows);
    // The keyboard's ways between and around the inventory windows.
    const auto severalWindows = [](const CommandContext& c) {
        return CommandState{c.frame->MdiArea()->subWindowList().size() > 1, false};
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
            return CommandState{window && !window->isMaximized(), false};
        });
    m_commands.Register(
        WindowRestore,
        [](const CommandContext& c) {
            if (QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow())
                window->showNormal();
        },
        [](const CommandContext& c) {
            const QMdiSubWindow* window = c.frame->MdiArea()->activeSubWindow();
            return CommandState{window && (window->isMaximized() || window->isMinimized()), false};
        });
}

} // namespace tv::ui
