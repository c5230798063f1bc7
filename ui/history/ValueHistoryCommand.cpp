#include "ui/history/ValueHistoryCommand.h"

#include "ui/history/ValueHistoryWindow.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QPainter>

namespace tv::ui {

namespace {

// The toolbar picture: three rising bars and a line, 16 x 15 pixels like the others.
QIcon ChartIcon()
{
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor("#303030"));
    p.drawLine(1, 14, 15, 14);
    p.drawLine(1, 1, 1, 14);
    p.fillRect(3, 10, 3, 4, QColor("#4e79a7"));
    p.fillRect(7, 7, 3, 7, QColor("#f28e2b"));
    p.fillRect(11, 3, 3, 11, QColor("#59a14f"));
    p.setPen(QPen(QColor("#b00020"), 1));
    p.drawLine(2, 9, 6, 6);
    p.drawLine(6, 6, 10, 4);
    p.drawLine(10, 4, 15, 1);
    return QIcon(pixmap);
}

} // namespace

void RegisterValueHistoryCommand(CCommandTable& table)
{
    table.Register(
        cmd::ViewValueHistory,
        [](const CommandContext& c) {
            if (c.view)
                CValueHistoryWindow::Show(*c.view);
        },
        [](const CommandContext& c) {
            // The frame asks for the states once its actions exist: the button takes its picture then.
            if (QAction* action = c.frame ? c.frame->Action(cmd::ViewValueHistory) : nullptr;
                action && action->icon().isNull())
                action->setIcon(ChartIcon());
            return Enabled(c.view != nullptr);
        });
}

} // namespace tv::ui
