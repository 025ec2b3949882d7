/*
 * Measures how far apart two colours are in brightness and bases two theme decisions on that
 * ratio: the drawing's background and the high-contrast test.
 */
#include "plot/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) +
           0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb DrawingBackground(Rgb themePanel, Rgb traceColour)
{
    // For black traces the limit of 4.5 is met from a panel luminance of 0.175, as (0.175 + 0.05)
    // / 0.05 = 4.5.
    return ContrastRatio(themePanel, traceColour) >= kReadableContrast ? themePanel : kPaperColour;
}

bool IsHighContrastTheme(Rgb panel, Rgb text, Rgb border)
{
    return ContrastRatio(text, panel) >= kHighContrastText &&
           ContrastRatio(border, panel) >= kHighContrastBorder;
}
