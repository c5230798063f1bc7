#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

namespace tv::ui {

// One command as the menus and the toolbar show it.
struct CommandInfo {
    int id;
    const char* menuText; // with "&" marks and "\t" before the shortcut text
    const char* message;  // "status-bar prompt\ntooltip"
    int image;            // index in the toolbar strip, -1 none
    bool checkable;
};

std::span<const CommandInfo> AllCommands();
const CommandInfo* FindCommand(int id);
QString StatusPrompt(const CommandInfo& info);
QString ToolTip(const CommandInfo& info);
// The accelerators of the main window's table for a command (may be several, may be none).
QList<QKeySequence> Accelerators(int id);

// The toolbar in order: command ids, 0 for a separator.
std::span<const int> ToolBarLayout();

} // namespace tv::ui
