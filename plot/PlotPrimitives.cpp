#include "PlotPrimitives.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <array>
#include <memory>

#include "model/SimulationParameters.h"
#include "plot/PlotScene.h"
#include "res/ResourceBitmap.h"

namespace {

enum class Demo { Sinusoids = 0, BinarySignal = 1 };

// Draws each segment as a line of its own, on whole pixels. Where the device
// context draws through a graphics context (GTK 3 windows and bitmaps), the
// segments go over in one call without anti-aliasing: they are stroked as
// separate lines, crisp like the toolkit's plain drawing. Elsewhere (SVG,
// print) each segment is a DrawLine.
void DrawSegments(wxDC& dc, const std::vector<Segment>& segments)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        for (const Segment& s : segments)
            dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    std::vector<wxPoint2DDouble> begins, ends;
    begins.reserve(segments.size());
    ends.reserve(segments.size());
    for (const Segment& s : segments) {
        begins.emplace_back(s.x1, s.y1);
        ends.emplace_back(s.x2, s.y2);
    }
    const wxAntialiasMode mode = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->StrokeLines(segments.size(), begins.data(), ends.data());
    gc->SetAntialiasMode(mode);
}

wxColour ColourOf(Rgb c)
{
    return wxColour(static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                    static_cast<unsigned char>(BlueOf(c)));
}

// The window and bitmaps on GTK: pixels drawn through cairo, which the
// stroker reproduces.
bool DrawsPixelsThroughCairo(wxDC& dc)
{
#ifdef __WXGTK3__
    if (!dc.GetGraphicsContext())
        return false;
    return dynamic_cast<wxWindowDC*>(&dc) != nullptr || dynamic_cast<wxMemoryDC*>(&dc) != nullptr;
#else
    (void)dc;
    return false;
#endif
}

Rgb BackgroundOf(const wxDC& dc)
{
    const wxBrush& brush = dc.GetBackground();
    if (!brush.IsOk())
        return MakeRgb(255, 255, 255);
    const wxColour c = brush.GetColour();
    return MakeRgb(c.Red(), c.Green(), c.Blue());
}

// The formula picture as pixels, converted once.
const PixelCanvas& FormulaPixels()
{
    static const PixelCanvas* pixels = [] {
        auto* canvas = new PixelCanvas;  // kept for the program's life
        const wxBitmap& bitmap = FormulaPicture();
        if (bitmap.IsOk()) {
            const wxImage image = bitmap.ConvertToImage();
            canvas->Resize(image.GetWidth(), image.GetHeight(), 0);
            const unsigned char* rgb = image.GetData();
            for (int y = 0; y < image.GetHeight(); ++y) {
                Rgb* row = canvas->Row(y);
                for (int x = 0; x < image.GetWidth(); ++x, rgb += 3)
                    row[x] = MakeRgb(rgb[0], rgb[1], rgb[2]);
            }
        }
        return canvas;
    }();
    return *pixels;
}

wxBitmap ToBitmap(const PixelCanvas& canvas)
{
    wxImage image(canvas.Width(), canvas.Height(), false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < canvas.Height(); ++y) {
        const Rgb* row = canvas.Row(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            *rgb++ = static_cast<unsigned char>(RedOf(row[x]));
            *rgb++ = static_cast<unsigned char>(GreenOf(row[x]));
            *rgb++ = static_cast<unsigned char>(BlueOf(row[x]));
        }
    }
    return wxBitmap(image);
}

// The last picture of each demonstration, with everything it was drawn from.
struct FinishedPicture {
    bool valid = false;
    ParameterSet params;
    wxSize size;
    Rgb background = 0;
    PixelCanvas canvas;
    wxBitmap bitmap;

    bool Shows(const ParameterSet& p, const wxSize& s, Rgb b) const
    {
        return valid && size == s && background == b && SameParameters(params, p);
    }
};

FinishedPicture& PictureOf(Demo demo)
{
    static auto* pictures = new std::array<FinishedPicture, 2>;  // kept for the program's life
    return (*pictures)[static_cast<std::size_t>(demo)];
}

PlotScene SceneOf(Demo demo, const ParameterSet& params)
{
    return demo == Demo::Sinusoids ? SinusoidScene(params) : BinarySignalScene(params);
}

void DrawDemo(wxDC& dc, PlotRoute route, Demo demo)
{
    const ParameterSet params = CaptureParameters();
    if (route == PlotRoute::Automatic && DrawsPixelsThroughCairo(dc)) {
        const wxSize size = dc.GetSize();
        if (size.x <= 0 || size.y <= 0)
            return;
        const Rgb background = BackgroundOf(dc);
        FinishedPicture& picture = PictureOf(demo);
        if (!picture.Shows(params, size, background)) {
            picture.valid = false;
            picture.canvas.Resize(size.x, size.y, background);
            RenderScene(picture.canvas, SceneOf(demo, params), background, FormulaPixels());
            picture.bitmap = ToBitmap(picture.canvas);
            picture.params = params;
            picture.size = size;
            picture.background = background;
            picture.valid = picture.bitmap.IsOk();
        }
        dc.DrawBitmap(picture.bitmap, 0, 0, false);
        return;
    }
    DrawSceneAsLines(dc, SceneOf(demo, params));
}

}  // namespace

void DrawSceneAsLines(wxDC& dc, const PlotScene& scene)
{
    dc.Clear();
    if (scene.formula) {
        const wxBitmap& formula = FormulaPicture();
        if (formula.IsOk())
            dc.DrawBitmap(formula, kFormulaLeft, kFormulaTop, false);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const PlotStroke& stroke : scene.strokes) {
        dc.SetPen(wxPen(ColourOf(stroke.colour), stroke.width, wxPENSTYLE_SOLID));
        DrawSegments(dc, stroke.segments);
    }
}

void DrawSinusoidDemo(wxDC& dc, PlotRoute route)
{
    g_plotGain = 0.5f;
    DrawDemo(dc, route, Demo::Sinusoids);
}

void DrawBinarySignalDemo(wxDC& dc, PlotRoute route)
{
    g_plotGain = 1.0f;
    DrawDemo(dc, route, Demo::BinarySignal);
}
