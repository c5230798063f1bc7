#include "controls/OXSeparator.h"

#include "controls/AccessibleFactories.h"
#include "controls/Contrast.h"
#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tv::ui {

COXSeparator::COXSeparator(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_textColor(palette().color(QPalette::WindowText))
{
    InstallAccessibleFactories();
    setFocusPolicy(Qt::NoFocus);
}

void COXSeparator::Heads(std::initializer_list<QWidget*> controls) const
{
    for (QWidget* control : controls)
        if (control && control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(m_caption);
}

QColor COXSeparator::ActiveCaptionColor(const QPalette& palette)
{
    // Qt has no caption colour role; the active highlight is the nearest match on every platform.
    // Captions are small text: where the highlight does not read at 4.5:1 on the window (a blue on
    // light grey, a dark blue on dark grey), the nearest shade of it that does is used.
    return ReadableShade(palette.color(QPalette::Active, QPalette::Highlight),
                         {palette.color(QPalette::Active, QPalette::Window)});
}

void COXSeparator::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    update();
}

void COXSeparator::SetTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QSize COXSeparator::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_caption) + 20, metrics.height()};
}

void COXSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    int lineStart = 0;
    if (!m_caption.isEmpty()) {
        painter.setPen(m_textColor);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
        lineStart = metrics.horizontalAdvance(m_caption) + metrics.horizontalAdvance(' ');
    }
    if (lineStart >= width())
        return;
    const int y = std::min(height(), metrics.height()) / 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(lineStart, y, width() - 1, y);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(lineStart, y + 1, width() - 1, y + 1);
}

} // namespace tv::ui
