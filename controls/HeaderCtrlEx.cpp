/*
 * Draws the list's column header: sections are clickable but cannot be moved, each is painted as a
 * raised section face with its display-role title word-wrapped from the top, and the hint asks for
 * the height of two text lines.
 */
#include "controls/HeaderCtrlEx.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace tv::ui {

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setObjectName("ListHeader");
}

QSize CHeaderCtrlEx::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // Tall enough for two lines of titles, whatever the first titles hold.
    size.setHeight(std::max(size.height(), 2 * fontMetrics().height() + 8));
    return size;
}

void CHeaderCtrlEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // Without a model the title is empty and only the face is drawn.
    const QString title =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    // Inset 2 pixels at the sides, 3 at the top and 2 at the bottom; word wrap also breaks a title
    // too long for its column.
    painter->drawText(rect.adjusted(2, 3, -2, -2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    painter->restore();
}

} // namespace tv::ui
