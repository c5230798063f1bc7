/*
 * Converts dialog-template units to pixels from the dialog font, which is measured once in the
 * constructor; Rect, Size and Place all go through the same rounding.
 */
#include "ui/dialogs/DialogUnits.h"

#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace tv::ui {

CDialogUnits::CDialogUnits(const QWidget& dialog)
{
    const QFontMetricsF metrics(dialog.font());
    // The average width of the 52 letters, as the dialog manager measures its base unit.
    m_baseX = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    m_baseY = metrics.height();
}

QRect CDialogUnits::Rect(int x, int y, int width, int height) const
{
    // With an average width of 7 and a height of 16, Rect(7, 7, 0, 0) starts at lround(12.25) = 12
    // across and 14 down.
    const auto across = [this](int units) { return static_cast<int>(std::lround(units * m_baseX / 4.0)); };
    const auto down = [this](int units) { return static_cast<int>(std::lround(units * m_baseY / 8.0)); };
    return QRect(across(x), down(y), across(width), down(height));
}

QSize CDialogUnits::Size(int width, int height) const
{
    return Rect(0, 0, width, height).size();
}

void CDialogUnits::Place(QWidget* control, int x, int y, int width, int height) const
{
    control->setGeometry(Rect(x, y, width, height));
}

} // namespace tv::ui
