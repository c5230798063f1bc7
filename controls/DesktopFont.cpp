#include "controls/DesktopFont.h"

#include <QApplication>

#include <algorithm>

namespace tv::ui {

QFont DesktopFont(const QFont& desktop, double designedPointSize)
{
    QFont font = desktop;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(font.pointSizeF(), designedPointSize));
    else
        font.setPointSizeF(designedPointSize); // a font sized in pixels: take the designed size
    return font;
}

void UseDesktopFont()
{
    QApplication::setFont(DesktopFont(QApplication::font()));
}

} // namespace tv::ui
