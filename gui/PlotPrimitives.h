// Drawing the two demonstrations onto a device context (the window's drawing
// panel, or the memory bitmap that a saved or copied picture is drawn in; an
// SVG file is written from the scene by plot/SvgWriter.h, not through a
// context), and the finished picture of one that a drawing panel keeps
// (gui/DrawingPanel.h).
#pragma once

#include <memory>

#include "model/Demonstrations.h"
#include "plot/PixelCanvas.h"

struct ParameterSet;
struct ReferenceTrace;
class SinusoidTracer;
class wxColour;
class wxRect;
class wxSize;
class wxDC;
class wxImage;
struct PlotScene;

// A picture's pixels (alpha ignored).
PixelCanvas CanvasOf(const wxImage& image);

// Where the device context draws through cairo, one logical unit to one
// pixel (the window and memory bitmaps on GTK): its cairo context (cairo's
// cairo_t); else null.
struct _cairo;
_cairo* CairoOf(wxDC& dc);

// An image in memory made like a target surface (on X11 in memory shared
// with the X server, so that showing it copies nothing on this side), owned:
// a kept picture's pixels. Only where the toolkit draws through cairo.
struct _cairo_surface;
class SimilarImage
{
public:
    SimilarImage() = default;
    SimilarImage(const SimilarImage&) = delete;
    SimilarImage& operator=(const SimilarImage&) = delete;
    ~SimilarImage() { Release(); }
    // An image of width x height made like the target; false, and none,
    // where cairo could not make it.
    bool Make(_cairo_surface* target, int width, int height);
    void Release();
    _cairo_surface* Get() const { return m_surface; }
    explicit operator bool() const { return m_surface != nullptr; }

private:
    _cairo_surface* m_surface = nullptr;
};

// A colour in the toolkit's terms and as a pixel.
wxColour ColourOf(Rgb colour);
Rgb RgbOf(const wxColour& colour);

// The formula picture (res/) as pixels, converted once and kept.
const PixelCanvas& FormulaPixels();

// A request for parts of Demonstrate (plot/Demonstration.h) in the
// window's language.
struct DemonstrationRequest;
DemonstrationRequest WindowRequest(unsigned parts);

// The scene of a demonstration as a drawing
// panel of the given size shows it, from a parameter set, with the
// demonstration's gain: drawn PictureScale(width, height, at least the
// screen's DPI factor on Windows) times larger than at the start size
// (plot/PlotScene.h), the reference (null for none) behind its output trace,
// the time axis (plot/TimeAxis.h) below its traces where timeAxis is true.
// A tracer, when given, keeps the sinusoids' samples for the next scene.
// Made by Demonstrate, as every part the window shows.
PlotScene PanelSceneOf(const ParameterSet& params, DemoKind demo, const wxSize& size,
                       const ReferenceTrace* reference, bool timeAxis,
                       SinusoidTracer* tracer = nullptr);

// The last picture of one demonstration with everything it was drawn from.
// Where the device context draws through cairo (the window and memory
// bitmaps on GTK), cairo draws the picture into an image in memory made like
// the window's own surface, each trace in a few paths of segments that
// cannot meet (plot/CairoScene.h), and the image is shown in one go; the
// picture is shown again while nothing that it depends on changes, and a
// change draws again only the part that changes. Elsewhere it keeps nothing
// and the scene is drawn as lines (DrawSceneAsLines).
class KeptPicture
{
public:
    KeptPicture();
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Shows the demonstration's picture of the parameters (and the
    // reference, known by its generation: a count that changes with it,
    // and the time axis where timeAxis is true) on the whole device context,
    // drawing what changed first; false, having drawn nothing, where the
    // context does not draw through cairo.
    bool ShowOn(wxDC& dc, const ParameterSet& params, DemoKind demo,
                const ReferenceTrace* reference, unsigned referenceGeneration, bool timeAxis);

    // Where a picture is kept (GTK, after a first showing), draws the
    // picture of a panel of the given size and background ahead of its
    // paint and returns the part of the panel whose pixels change from the
    // picture kept before (empty when nothing changes); else the whole
    // panel.
    wxRect Prepare(const ParameterSet& params, DemoKind demo, const wxSize& size,
                   const wxColour& background, const ReferenceTrace* reference,
                   unsigned referenceGeneration, bool timeAxis);

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};

// Draws a scene as lines: clears the context, draws the formula picture (as
// large as the scene's scale) and strokes each stroke's segments with its pen.
void DrawSceneAsLines(wxDC& dc, const PlotScene& scene);
// The scene's labels on a device context, in the toolkit's sans-serif face.
void DrawLabels(wxDC& dc, const PlotScene& scene);
