// The contrast of the traces against the drawing's background.
#include <gtest/gtest.h>

#include "plot/Contrast.h"
#include "plot/PlotScene.h"

// The order of the two colours does not matter, and equal colours give 1. The numbers agree with
// the WCAG ratio: for black and white (1 + 0.05) / (0 + 0.05) = 21.
TEST(Contrast, RatiosOfKnownColourPairs)
{
    const struct {
        Rgb a, b;
        double ratio;
    } cases[] = {
        {MakeRgb(0, 0, 0), MakeRgb(255, 255, 255), 21.0},
        {MakeRgb(255, 255, 255), MakeRgb(0, 0, 0), 21.0},
        {MakeRgb(0x77, 0x77, 0x77), MakeRgb(0x77, 0x77, 0x77), 1.0},
        // Adwaita:dark's panel against black traces: unreadable.
        {MakeRgb(0x33, 0x33, 0x33), MakeRgb(0, 0, 0), 1.66},
        {MakeRgb(0x76, 0x76, 0x76), MakeRgb(255, 255, 255), 4.54},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
}

// The panel stays when the traces are readable on it; otherwise the paper colour replaces it. The
// theme's name is just a label for failures: "mid grey" gets the paper because of its colour
// alone.
TEST(Contrast, DarkThemesGetThePaperAndLightOnesKeepTheirPanel)
{
    const struct {
        const char* theme;
        Rgb panel;
        bool paper;
    } cases[] = {
        {"Adwaita", MakeRgb(0xf6, 0xf5, 0xf4), false},
        {"HighContrast", MakeRgb(0xff, 0xff, 0xff), false},
        {"Adwaita:dark", MakeRgb(0x33, 0x33, 0x33), true},
        {"Adwaita-dark headerbar", MakeRgb(0x2d, 0x2d, 0x2d), true},
        {"HighContrastInverse", MakeRgb(0, 0, 0), true},
        {"mid grey", MakeRgb(0x60, 0x60, 0x60), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        const Rgb background = DrawingBackground(c.panel, kTraceColour);
        EXPECT_EQ(background, c.paper ? kPaperColour : c.panel);
        // Holds for both outcomes, so a panel that is kept must itself reach the threshold.
        EXPECT_GE(ContrastRatio(background, kTraceColour), kReadableContrast);
    }
    // The paper is the last resort, so it has to be readable on its own account.
    EXPECT_GE(ContrastRatio(kPaperColour, kTraceColour), kReadableContrast);
}
