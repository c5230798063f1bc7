/*
 * Converts dialog-template units into pixels from the base unit measured from a font. The
 * constructor measures the dialog's font into m_baseX and m_baseY, and Rect, Size and Place all
 * convert through them. FixSize may shrink the dialog's font and measure again, so positions
 * computed after it follow the smaller font while ones computed before it do not.
 */
#include "controls/DialogUnits.h"

#include "controls/DesktopFont.h"
#include "controls/Placement.h"
#include "controls/ScreenFit.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tv::ui {

CDialogUnits::CDialogUnits(const QWidget& dialog)
{
    Measure(dialog.font());
}

void CDialogUnits::Measure(const QFont& font) const
{
    const QFontMetricsF metrics(font);
    // The average width of the 52 letters, as the dialog manager measures its base unit.
    m_baseX = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    // The line height rounded up to a whole pixel.
    m_baseY = std::ceil(metrics.height());
}

QRect CDialogUnits::Rect(int x, int y, int width, int height) const
{
    // An eighth of this width across is a quarter of the base: with m_baseX 7, 10 units give 17.5,
    // rounded to 18 pixels.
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
    QRect rect = Rect(x, y, width, height);
    const auto* label = qobject_cast<const QLabel*>(control);
    // Word-wrapped and picture labels keep the template size; expandedTo takes the larger of the
    // template and the size hint in each dimension separately.
    const bool grows = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                       qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
    if (grows)
        rect.setSize(rect.size().expandedTo(control->sizeHint()));
    control->setGeometry(rect);
}

void CDialogUnits::FixSize(QWidget& dialog, int width, int height) const
{
    // Room for the window frame and title bar around the dialog.
    const QSize area = CurrentScreen().AvailableArea().size() - QSize(16, 40);
    QSize size = Size(width, height);
    QFont font = dialog.font();
    // Shrinks one point at a time, never below DesignedPointSize, until the dialog fits; a
    // pixel-sized font reports a point size of -1, so the loop never runs for it.
    while ((size.width() > area.width() || size.height() > area.height()) && font.pointSizeF() > DesignedPointSize) {
        font.setPointSizeF(std::max(DesignedPointSize, font.pointSizeF() - 1.0));
        dialog.setFont(font);
        Measure(font);
        size = Size(width, height);
    }
    // The title bar draws the caption in a bold face of the font, beside the icon and the
    // buttons of the bar.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    // The caption's bold width plus the fixed allowance for the title bar's icon and buttons.
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + TitleBarExtras;
    size.setWidth(std::max(size.width(), captionWidth));
    dialog.setFixedSize(size);
    // Only a QDialog is passed on to KeepDialogOnScreen; other widgets just take the fixed size.
    if (auto* shown = qobject_cast<QDialog*>(&dialog))
        KeepDialogOnScreen(*shown);
}

} // namespace tv::ui
