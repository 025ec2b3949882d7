// How well one colour reads on another, as the WCAG contrast ratio, and the
// background the drawing keeps so that its black traces stay readable on
// any desktop theme.
#pragma once

#include "plot/PixelCanvas.h"

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// The contrast that text and lines need against their background (WCAG AA).
constexpr double kReadableContrast = 4.5;
// The light "paper" the drawing is put on where the theme's panel colour
// is too dark for the black traces: the panel colour of the usual light
// theme.
constexpr Rgb kPaperColour = MakeRgb(0xf6, 0xf5, 0xf4);

// The background of the drawing for a theme's panel colour: the panel colour
// itself when the traces read well on it, else the paper.
Rgb DrawingBackground(Rgb themePanel, Rgb traceColour);

// Whether a GTK theme's colours are a high-contrast theme's, wherever it was
// chosen (the desktop's settings or the environment): its text reads on
// its panel at least as WCAG's enhanced level asks (7 : 1), and its
// controls' borders stand out from the panel plainly (2 : 1 and more; the
// usual light and dark themes draw them faintly, at about 1.5 : 1).
// (Windows says it in words: gui/WindowLook.h.)
constexpr double kHighContrastText = 7.0;
constexpr double kHighContrastBorder = 2.0;
bool IsHighContrastTheme(Rgb panel, Rgb text, Rgb border);
