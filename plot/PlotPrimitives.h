// Drawing the two demonstrations onto any device context (the window, a
// memory bitmap, SVG, a printer).
#pragma once

#include "plot/PixelCanvas.h"

struct ReferenceTrace;
class wxColour;
class wxRect;
class wxSize;
class wxDC;
class wxImage;
struct PlotScene;

// A picture's pixels (alpha ignored).
PixelCanvas CanvasOf(const wxImage& image);

// A colour in the toolkit's terms and as a pixel.
wxColour ColourOf(Rgb colour);
Rgb RgbOf(const wxColour& colour);

// The formula picture (res/) as pixels, converted once and kept.
const PixelCanvas& FormulaPixels();

// The two demonstrations, each redrawing the whole device context from the
// simulation parameter set (g_plotGain is set to the demonstration's gain).
// Where the context draws through cairo (the window and memory bitmaps on
// GTK), cairo draws the picture into an image in memory, each trace in a few
// paths of segments that cannot meet (plot/CairoScene.h), and the image is
// shown in one go; the finished picture is kept and shown again while nothing
// that it depends on changes, and a change draws again only the part that
// changes. Everywhere else the scene is drawn as lines (DrawSceneAsLines).
void DrawSinusoidDemo(wxDC& dc);
void DrawBinarySignalDemo(wxDC& dc);

// Where the panel's pictures are kept (GTK), draws the picture that a drawing
// panel of the given size and background is about to show, ahead of its
// paint, and returns the part of the panel whose pixels change from the
// picture drawn before (empty when nothing changes); elsewhere, or before the
// first paint, the whole panel. Sets g_plotGain like the functions above.
wxRect PreparePanelPicture(bool binarySignal, const wxSize& size, const wxColour& background);

// The scene that a drawing panel of the given size shows for a demonstration
// (binarySignal false: "Sinusovky"), from the simulation parameter set:
// drawn PictureScale(width, height, at least the screen's DPI factor on
// Windows) times larger than at the start size (plot/PlotScene.h). Sets g_plotGain to the
// demonstration's gain like the two functions above, which draw the same scene for the device
// context's size.
PlotScene PanelScene(bool binarySignal, int width, int height);

// The reference trace drawn behind the output trace of its demonstration in
// every picture from now on (plot/ReferenceTrace.h); null for none. The
// drawing keeps its own copy.
void SetReferenceTrace(const ReferenceTrace* reference);
// The reference kept, or null.
const ReferenceTrace* CurrentReferenceTrace();

// Draws a scene as lines: clears the context, draws the formula picture (as
// large as the scene's scale) and strokes each stroke's segments with its pen.
void DrawSceneAsLines(wxDC& dc, const PlotScene& scene);
