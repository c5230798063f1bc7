/*
 * Measures colour contrast from relative luminance and picks readable text colours. ContrastRatio
 * builds on RelativeLuminance, and ReadableShade tests candidate shades against every background
 * through it, searching outward in lightness before falling back to black or white. IsDarkPalette
 * and AlertTextColor apply the same measures to a palette and to a fixed deep red.
 */
#include "controls/Contrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tv::ui {

double RelativeLuminance(const QColor& colour)
{
    // Linearises one sRGB component in 0..1 as the sRGB standard defines: small values scale
    // linearly, larger ones follow the 2.4 power curve.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor c = colour.toRgb();
    // The weights sum to 1, so white measures 1 and black 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the ratio finite against black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

bool ReadsOnAll(const QColor& colour, const QList<QColor>& backgrounds, double minimum)
{
    // With no backgrounds std::all_of is true, so any colour reads.
    return std::all_of(backgrounds.begin(), backgrounds.end(),
                       [&](const QColor& background) { return ContrastRatio(colour, background) >= minimum; });
}

double WorstContrast(const QColor& colour, const QList<QColor>& backgrounds)
{
    // Starts at 21, the highest ratio possible, so an empty list reports 21.
    double worst = 21.0;
    for (const QColor& background : backgrounds)
        worst = std::min(worst, ContrastRatio(colour, background));
    return worst;
}

} // namespace

QColor ReadableShade(const QColor& colour, const QList<QColor>& backgrounds, double minimum)
{
    if (ReadsOnAll(colour, backgrounds, minimum))
        return colour;
    const QColor hsl = colour.toHsl();
    const int hue = std::max(hsl.hslHue(), 0); // grey has no hue
    const int lightness = hsl.lightness();
    // Step away from the colour's own lightness, darker and lighter alike, and take the first
    // shade that reads.
    for (int step = 1; step <= 255; ++step)
        for (int candidate : {lightness - step, lightness + step})
            if (candidate >= 0 && candidate <= 255) {
                // Candidates outside 0..255 are skipped, and at equal distance the darker one is
                // tried first: lightness 100 tries 99, 101, 98, 102 and so on.
                const QColor shade = QColor::fromHsl(hue, hsl.hslSaturation(), candidate, colour.alpha()).toRgb();
                if (ReadsOnAll(shade, backgrounds, minimum))
                    return shade;
            }
    const QColor black(Qt::black), white(Qt::white);
    // Compares each colour's worst ratio over all backgrounds; a tie goes to black.
    return WorstContrast(black, backgrounds) >= WorstContrast(white, backgrounds) ? black : white;
}

bool IsDarkPalette(const QPalette& palette)
{
    // Dark when the window measures darker than its text.
    return RelativeLuminance(palette.color(QPalette::Active, QPalette::Window)) <
           RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText));
}

QColor AlertTextColor(const QColor& background)
{
    return ReadableShade(QColor(0xb0, 0x00, 0x20), {background});
}

} // namespace tv::ui
