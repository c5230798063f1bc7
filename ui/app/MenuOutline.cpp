#include "ui/app/MenuOutline.h"

#include "ui/shell/CommandIds.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace tv::ui {

namespace {

// The text an item shows: "&&" is an ampersand, a single "&" only marks the access key.
QString Shown(QString text)
{
    text.replace("&&", QString(QChar(1)));
    text.remove('&');
    return text.replace(QChar(1), '&');
}

// The shortcut the menu shows after the item's name, with the tab that parts them.
QString ShownShortcut(const QAction* action)
{
    return action->shortcut().isEmpty() ? QString() : '\t' + action->shortcut().toString(QKeySequence::NativeText);
}

// A command of the program's table, not an entry filled in as the menu opened.
bool IsFixedCommand(const QAction* action)
{
    const QString name = action->objectName();
    if (!name.startsWith("cmd"))
        return false;
    const int id = name.mid(3).toInt();
    return id < cmd::FileMru1 || id >= cmd::FileMru1 + 6;
}

void AddItems(QStringList& lines, const QList<QAction*>& actions, const QString& indent)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            if (!lines.isEmpty() && lines.back() != indent + "-" && lines.back().startsWith(indent))
                lines << indent + "-";
        } else if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow(); // menus filled as they open list their commands now
            lines << indent + Shown(menu->title());
            AddItems(lines, menu->actions(), indent + "  ");
        } else if (IsFixedCommand(action)) {
            lines << indent + Shown(action->text()) + ShownShortcut(action);
        }
    }
    while (!lines.isEmpty() && lines.back() == indent + "-")
        lines.removeLast();
}

} // namespace

QString MenuOutline(QMainWindow& window)
{
    QStringList lines;
    AddItems(lines, window.menuBar()->actions(), QString());
    if (const auto* toolBar = window.findChild<QToolBar*>("ToolBar")) {
        lines << "(toolbar)";
        AddItems(lines, toolBar->actions(), "  ");
    }
    return lines.join('\n') + '\n';
}

} // namespace tv::ui
