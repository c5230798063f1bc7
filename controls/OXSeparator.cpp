#include "controls/OXSeparator.h"

#include "controls/AccessibleFactories.h"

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

namespace {

// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor COXSeparator::ActiveCaptionColor(const QPalette& palette)
{
    // Qt has no caption colour role; the active highlight is the nearest match on every platform.
    // Where it is hard to read on the window (a dark blue on a dark grey), the window's own text
    // colour is used.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::Link})
        if (Contrast(palette.color(QPalette::Active, role), window) >= 3.0)
            return palette.color(QPalette::Active, role);
    return palette.color(QPalette::Active, QPalette::WindowText);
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
