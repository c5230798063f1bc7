#pragma once

#include <QColor>
#include <QList>

class QPalette;

namespace tv::ui {

// How far apart two colours read, by their relative luminance: from 1 (the same) to 21 (black on
// white). Text needs 4.5 against its background; lines of a chart and focus marks need 3.
constexpr double TextContrast = 4.5;
constexpr double GraphicContrast = 3.0;

double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` where it reaches `minimum` against every one of `backgrounds`; otherwise the shade of
// it (the same hue and saturation, lighter or darker) nearest to it that does. Where no shade
// does, black or white, whichever reads better.
QColor ReadableShade(const QColor& colour, const QList<QColor>& backgrounds, double minimum = TextContrast);

// Whether the palette draws light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// The colour of a warning or an error written on `background`: a deep red, lightened on a dark
// background until it reads there.
QColor AlertTextColor(const QColor& background);

} // namespace tv::ui
