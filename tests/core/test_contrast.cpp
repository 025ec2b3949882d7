// The contrast of the traces against the drawing's background.
#include <gtest/gtest.h>

#include "plot/Contrast.h"
#include "plot/PlotScene.h"

// Each pair is compared in whichever order it is given: black with white and white with black both
// have to yield 21, and a colour with itself 1.
TEST(Contrast, RatiosOfKnownColourPairs)
{
    // The expected ratios are the relative luminances, each plus 0.05, divided lighter by darker.
    // For 0x33 grey on black that is (0.033 + 0.05) / 0.05 = 1.66.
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

TEST(Contrast, DarkThemesGetThePaperAndLightOnesKeepTheirPanel)
{
    // The theme name only labels a failure; the choice rests on the panel colour, so the mid grey
    // row gets the paper without belonging to a theme.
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
        // A panel that is kept has to come back unaltered, not as a lightened shade of itself.
        EXPECT_EQ(background, c.paper ? kPaperColour : c.panel);
        EXPECT_GE(ContrastRatio(background, kTraceColour), kReadableContrast);
    }
    // Checks the paper by itself, whatever the rows above select.
    EXPECT_GE(ContrastRatio(kPaperColour, kTraceColour), kReadableContrast);
}

TEST(Contrast, HighContrastThemesToldFromTheirColours)
{
    // The panel, text and border colours GTK 3 gives each theme (as the
    // toolkit reports them: window, window text, button shadow).
    const struct {
        // By contrast ratio, Adwaita's border stands at about 1.5 to its panel and Adwaita:dark's
        // at 1.4, while HighContrast reaches about 3.9 and HighContrastInverse 2.4. The grey text
        // row has the strongest border, 21, but its text only reaches about 3.9, so both colours
        // have to count.
        const char* theme;
        Rgb panel, text, border;
        bool high;
    } cases[] = {
        {"Adwaita", MakeRgb(0xf1, 0xf0, 0xee), MakeRgb(0, 0, 0), MakeRgb(0xcd, 0xc7, 0xc2), false},
        {"Adwaita:dark", MakeRgb(0x33, 0x33, 0x33), MakeRgb(0xff, 0xff, 0xff),
         MakeRgb(0x1b, 0x1b, 0x1b), false},
        {"HighContrast", MakeRgb(0xf8, 0xf7, 0xf6), MakeRgb(0, 0, 0), MakeRgb(0x87, 0x7b, 0x6e),
         true},
        {"HighContrastInverse", MakeRgb(0x2e, 0x2e, 0x2e), MakeRgb(0xff, 0xff, 0xff),
         MakeRgb(0x68, 0x68, 0x68), true},
        // Plain borders but text that reads poorly: not high contrast.
        {"grey text", MakeRgb(0xff, 0xff, 0xff), MakeRgb(0x80, 0x80, 0x80), MakeRgb(0, 0, 0),
         false},
        // Windows' high-contrast black.
        {"Windows High Contrast", MakeRgb(0, 0, 0), MakeRgb(0xff, 0xff, 0xff),
         MakeRgb(0xff, 0xff, 0xff), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHighContrastTheme(c.panel, c.text, c.border), c.high) << c.theme;
}
