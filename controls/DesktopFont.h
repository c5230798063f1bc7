#pragma once

#include <QFont>

namespace tv::ui {

// The point size the forms and dialogs were designed for; a smaller desktop font is raised to it.
constexpr double DesignedPointSize = 9.0;

// The desktop's font, at least `designedPointSize` points. Forms and dialogs measure their
// dialog units from it, so everything grows with a larger desktop font.
QFont DesktopFont(const QFont& desktop, double designedPointSize = DesignedPointSize);

// Makes the desktop font (as DesktopFont gives it) the program's font.
void UseDesktopFont();

} // namespace tv::ui
