// What the drawing panel shows, as plain data: the formula picture or not,
// and the strokes in the order they are drawn, each a pen (colour, whole-
// pixel width) and its line segments. Every way of drawing it works from
// this: the window's kept picture, lines on any device context, SVG.
#pragma once

#include <string>
#include <vector>

#include "model/SimulationParameters.h"
#include "plot/PlotGeometry.h"
#include "plot/PixelCanvas.h"
#include "plot/Traces.h"

constexpr Rgb kTraceColour = MakeRgb(0, 0, 0);
constexpr Rgb kBaseLineColour = MakeRgb(128, 128, 128);  // the toolkit's grey pen
constexpr int kBaseLineWidth = 1;
constexpr int kSinusoidPenWidth = 2;
constexpr int kBinaryPenWidth = 3;
// Where the formula picture stands: the panel's top-left corner.
constexpr int kFormulaLeft = 0;
constexpr int kFormulaTop = 0;

// The panel size the picture is drawn for; a larger panel shows the whole
// picture larger (PictureScale). (At the window's start size the panel is
// 989 x 307 pixels, below the menu bar: the picture is drawn as it is.)
constexpr int kStartPanelWidth = 989;
constexpr int kStartPanelHeight = 319;

struct PlotStroke {
    Rgb colour;
    int width;
    std::vector<Segment> segments;
};

// A text of the picture (the time axis's numbers, plot/TimeAxis.h): its
// UTF-8 text at x (its centre or its left end) on the baseline y, size
// pixels high, in the colour; drawn after the strokes, as given (not scaled
// by ScaledScene).
struct PlotLabel {
    enum Anchor { Centre, Left };
    int x = 0;
    int y = 0;
    std::string text;
    Rgb colour = 0;
    int size = 12;
    Anchor anchor = Centre;
};

struct PlotScene {
    bool formula = false;  // the formula picture first, over the background
    // How much larger than drawn for 989 x 319 pixels the picture is drawn:
    // the segments and pens are scaled already, the formula picture is drawn
    // this much larger.
    double scale = 1.0;
    std::vector<PlotStroke> strokes;
    std::vector<PlotLabel> labels{};  // none but where the time axis is shown
};

// "Sinusovky": the sum at the fibre input with its base line at y = 90 and
// the sum after the fibre at y = 190. params.plotGain is the gain to draw
// with (the demonstration draws at 0.5). A tracer, when given, keeps the
// sinusoids' samples for the next scene.
PlotScene SinusoidScene(const ParameterSet& params, SinusoidTracer* tracer = nullptr);

// "Binární signál": the formula picture, the square wave of the ten slots
// (y = 50 .. 140) and the signal after the fibre over its base line at
// y = 240. params.plotGain is the gain to draw with (1 in the demonstration).
PlotScene BinarySignalScene(const ParameterSet& params);

// How much larger than at the start size a panel of width x height pixels
// shows the picture: as much as fits both ways, min(width / 989,
// height / 319), when that is more than `smallest`; else exactly `smallest`:
// 1, and the picture stays as drawn, or on a screen of higher DPI whose
// pixels the toolkit does not scale by itself (Windows) the DPI's factor, so
// that the picture grows with the text around it.
double PictureScale(int width, int height, double smallest = 1.0);

// The scene drawn `scale` times larger from the panel's top-left corner:
// every segment's ends scaled and rounded, every pen width scaled and
// rounded but never thinner than before; scene.scale records the factor. A
// scale of 1 (or less) leaves the scene as it is.
PlotScene ScaledScene(PlotScene scene, double scale);

// A picture resampled `scale` times larger (its size rounded), each pixel
// interpolated between the four nearest of the original (bilinear, pixel
// centres on pixel centres). A scale of 1 (or less) gives the picture as it is.
PixelCanvas ScaledPicture(const PixelCanvas& picture, double scale);

// Whether two parameter sets give the same pictures (every value equal).
bool SameParameters(const ParameterSet& a, const ParameterSet& b);
