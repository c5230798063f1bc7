#pragma once

#include "ui/shell/CommandTable.h"

#include <QList>

class QAction;
class QWidget;

namespace tv::ui {

class CChildFrame;
class CProfile;

// What the features see of the main window: the window itself (the owner of their dialogs), its
// commands, the inventory windows and the settings store. The application's main window
// implements it; the features never include the main window itself, and tell it of their changes
// by signals.
class IMainWindow {
public:
    virtual QWidget* Window() = 0;
    virtual CProfile& Profile() = 0;

    virtual CommandContext Context() = 0;
    // The command's menu item or button; null before the window has built them.
    virtual QAction* Action(int id) const = 0;
    virtual void RunCommand(int id) = 0;
    // Refreshes the enabled and checked state of every command at once. (A feature's window that
    // only notes a change signals it; the main window refreshes at the next idle moment.)
    virtual void UpdateCommandStates() = 0;
    // The widget the edit commands act on: the focused one, or while a menu is open the one that
    // had the focus before.
    virtual QWidget* CommandFocus() const = 0;

    // The open inventory windows, in the order they were opened.
    virtual QList<CChildFrame*> Children() const = 0;

protected:
    ~IMainWindow() = default;
};

} // namespace tv::ui
