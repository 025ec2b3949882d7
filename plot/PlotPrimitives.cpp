#include "PlotPrimitives.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/rawbmp.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#if KVL_CAIRO
#include "plot/CairoScene.h"
#endif

#include "model/SimulationParameters.h"
#include "plot/Demonstration.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"
#include "res/ResourceBitmap.h"

wxColour ColourOf(Rgb c)
{
    return wxColour(static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                    static_cast<unsigned char>(BlueOf(c)));
}

Rgb RgbOf(const wxColour& colour)
{
    return MakeRgb(colour.Red(), colour.Green(), colour.Blue());
}

const PixelCanvas& FormulaPixels()
{
    static const PixelCanvas* pixels = [] {
        const wxBitmap& bitmap = FormulaPicture();
        // kept for the program's life
        return new PixelCanvas(bitmap.IsOk() ? CanvasOf(bitmap.ConvertToImage()) : PixelCanvas());
    }();
    return *pixels;
}

namespace {

enum class Demo { Sinusoids = 0, BinarySignal = 1 };

// Draws each segment as a line of its own, on whole pixels. Where the device
// context draws through a graphics context (GTK 3 windows and bitmaps), each
// is stroked without anti-aliasing, crisp like the toolkit's plain drawing.
// Elsewhere (print, Windows) each segment is a DrawLine.
void DrawSegments(wxDC& dc, const std::vector<Segment>& segments)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        for (const Segment& s : segments)
            dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    const wxAntialiasMode mode = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    for (const Segment& s : segments)
        gc->StrokeLine(s.x1, s.y1, s.x2, s.y2);
    gc->SetAntialiasMode(mode);
}

// The formula picture as pixels for a picture drawn `scale` times larger;
// the last scale's is kept.
const PixelCanvas& FormulaPixels(double scale)
{
    if (scale == 1.0)
        return ::FormulaPixels();
    static auto* kept = new std::pair<double, PixelCanvas>(1.0, PixelCanvas());  // program's life
    if (kept->first != scale)
        *kept = {scale, ScaledPicture(::FormulaPixels(), scale)};
    return kept->second;
}

// Copies the canvas into the bitmap, which it makes the canvas's size.
void CopyToBitmap(const PixelCanvas& canvas, wxBitmap& bitmap)
{
    if (!bitmap.IsOk() || bitmap.GetWidth() != canvas.Width() ||
        bitmap.GetHeight() != canvas.Height() || bitmap.GetDepth() != 24)
        bitmap.Create(canvas.Width(), canvas.Height(), 24);
    wxNativePixelData data(bitmap);
    if (!data)
        return;
    wxNativePixelData::Iterator rowStart(data);
    for (int y = 0; y < canvas.Height(); ++y) {
        wxNativePixelData::Iterator p = rowStart;
        const Rgb* row = canvas.Row(y);
        for (int x = 0; x < canvas.Width(); ++x, ++p) {
            p.Red() = static_cast<unsigned char>(RedOf(row[x]));
            p.Green() = static_cast<unsigned char>(GreenOf(row[x]));
            p.Blue() = static_cast<unsigned char>(BlueOf(row[x]));
        }
        rowStart.OffsetY(data, 1);
    }
}

// The formula picture as a bitmap for the lines: the program's own at the
// start size, else its pixels drawn larger (the last scale's is kept).
const wxBitmap& FormulaBitmap(double scale)
{
    if (scale == 1.0)
        return FormulaPicture();
    static auto* kept = new std::pair<double, wxBitmap>(1.0, wxBitmap());  // program's life
    if (kept->first != scale) {
        kept->first = scale;
        CopyToBitmap(FormulaPixels(scale), kept->second);
    }
    return kept->second;
}

// The picture is never drawn smaller than the text around it: on Windows at
// least by the factor of the screen's DPI (its pixels are the screen's own).
// GTK scales by itself, its pixels are device-independent already.
double SmallestPictureScale()
{
    return wxWindow::FromDIP(960, nullptr) / 960.0;
}

// The reference trace, and a count that changes with it, so that a kept
// picture knows whether it has the reference it shows.
std::optional<ReferenceTrace>& KeptReference()
{
    static auto* reference = new std::optional<ReferenceTrace>;  // kept for the program's life
    return *reference;
}
unsigned g_referenceGeneration = 0;

// The scene of a demonstration as a drawing panel of the given size shows it.
PlotScene SceneOf(Demo demo, const ParameterSet& params, const wxSize& panel,
                  SinusoidTracer* tracer = nullptr)
{
    const std::optional<ReferenceTrace>& reference = KeptReference();
    return DemonstrationScene(params, demo == Demo::BinarySignal, panel.x, panel.y,
                              SmallestPictureScale(), tracer, reference ? &*reference : nullptr);
}

#if KVL_CAIRO
// Where the device context draws through cairo (the window and bitmaps on
// GTK), one logical unit to one pixel: there cairo draws the picture once
// and it is kept.
cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || dc.GetContentScaleFactor() != 1.0)
        return nullptr;
    if (dc.LogicalToDeviceX(0) != 0 || dc.LogicalToDeviceY(0) != 0 ||
        dc.LogicalToDeviceXRel(1000) != 1000 || dc.LogicalToDeviceYRel(1000) != 1000)
        return nullptr;
    if (!dynamic_cast<wxWindowDC*>(&dc) && !dynamic_cast<wxMemoryDC*>(&dc))
        return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

// The last picture of each demonstration, with everything it was drawn from:
// an image in memory made like the window's own surface (on X11 in memory
// shared with the X server, so that showing it copies nothing on this side).
class FinishedPicture
{
public:
    FinishedPicture() = default;
    FinishedPicture(const FinishedPicture&) = delete;
    FinishedPicture& operator=(const FinishedPicture&) = delete;
    ~FinishedPicture() { Release(); }

    bool Shows(const ParameterSet& p, const wxSize& s, Rgb b) const
    {
        return m_surface && m_size == s && m_background == b && SameParameters(m_params, p) &&
               m_referenceGeneration == g_referenceGeneration;
    }

    bool Made() const { return m_surface != nullptr; }

    // Draws the picture of the parameters (on a surface made like the
    // target's, when there is none yet) and returns the part that changed.
    // Where only some strokes change (the output trace while the fibre
    // moves), only their part is drawn again, over the picture before.
    wxRect Draw(cairo_surface_t* target, Demo demo, const ParameterSet& params, const wxSize& size,
                Rgb background)
    {
        const wxRect all(size);
        if (m_surface && m_size != size)
            Release();
        bool whole = m_background != background;
        if (!m_surface) {
            if (!target)
                return all;
            m_surface =
                cairo_surface_create_similar_image(target, CAIRO_FORMAT_RGB24, size.x, size.y);
            if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
                Release();
                return all;
            }
            whole = true;
        }
        PlotScene scene = SceneOf(demo, params, size, &m_tracer);
        const PixelRect changed =
            whole ? PixelRect{0, 0, size.x, size.y} : ChangedArea(m_scene, scene, size.x, size.y);
        if (!changed.Empty()) {
            static const PixelCanvas none;
            const PixelCanvas& formula = scene.formula ? FormulaPixels(scene.scale) : none;
            cairo_t* cr = cairo_create(m_surface);
            if (whole)
                DrawCairoScene(cr, scene, background, formula);
            else
                DrawCairoSceneArea(cr, scene, background, formula, changed);
            cairo_destroy(cr);
        }
        m_scene = std::move(scene);
        m_params = params;
        m_size = size;
        m_background = background;
        m_referenceGeneration = g_referenceGeneration;
        return wxRect(changed.x, changed.y, changed.width, changed.height);
    }

    void Show(cairo_t* cr) const
    {
        cairo_save(cr);
        cairo_set_source_surface(cr, m_surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    void Release()
    {
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }

    cairo_surface_t* m_surface = nullptr;
    PlotScene m_scene;
    ParameterSet m_params;
    wxSize m_size;
    Rgb m_background = 0;
    unsigned m_referenceGeneration = 0;
    SinusoidTracer m_tracer;
};

// The demonstration whose picture a window was last given.
Demo g_shownDemo = Demo::Sinusoids;
bool g_shownAny = false;

FinishedPicture& PictureOf(Demo demo)
{
    static auto* pictures = new std::array<FinishedPicture, 2>;  // kept for the program's life
    return (*pictures)[static_cast<std::size_t>(demo)];
}

Rgb BackgroundOf(const wxDC& dc)
{
    const wxBrush& brush = dc.GetBackground();
    if (!brush.IsOk())
        return MakeRgb(255, 255, 255);
    return RgbOf(brush.GetColour());
}
#endif

void DrawDemo(wxDC& dc, Demo demo)
{
    const ParameterSet params = CaptureParameters();
#if KVL_CAIRO
    cairo_t* cr = CairoOf(dc);
    const wxSize size = dc.GetSize();
    if (cr && size.x > 0 && size.y > 0) {
        const Rgb background = BackgroundOf(dc);
        FinishedPicture& picture = PictureOf(demo);
        if (!picture.Shows(params, size, background))
            picture.Draw(cairo_get_target(cr), demo, params, size, background);
        if (picture.Shows(params, size, background)) {
            picture.Show(cr);
            if (dynamic_cast<wxWindowDC*>(&dc)) {
                g_shownDemo = demo;
                g_shownAny = true;
            }
            return;
        }
    }
#endif
    DrawSceneAsLines(dc, SceneOf(demo, params, dc.GetSize()));
}

}  // namespace

void SetReferenceTrace(const ReferenceTrace* reference)
{
    if (reference)
        KeptReference() = *reference;
    else
        KeptReference().reset();
    ++g_referenceGeneration;
}

const ReferenceTrace* CurrentReferenceTrace()
{
    const std::optional<ReferenceTrace>& reference = KeptReference();
    return reference ? &*reference : nullptr;
}

PixelCanvas CanvasOf(const wxImage& image)
{
    if (!image.IsOk())
        return PixelCanvas();
    PixelCanvas canvas(image.GetWidth(), image.GetHeight(), 0);
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < image.GetHeight(); ++y) {
        Rgb* row = canvas.Row(y);
        for (int x = 0; x < image.GetWidth(); ++x, rgb += 3)
            row[x] = MakeRgb(rgb[0], rgb[1], rgb[2]);
    }
    return canvas;
}

void DrawSceneAsLines(wxDC& dc, const PlotScene& scene)
{
    dc.Clear();
    if (scene.formula) {
        const wxBitmap& formula = FormulaBitmap(scene.scale);
        if (formula.IsOk())
            dc.DrawBitmap(formula, kFormulaLeft, kFormulaTop, false);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const PlotStroke& stroke : scene.strokes) {
        dc.SetPen(wxPen(ColourOf(stroke.colour), stroke.width, wxPENSTYLE_SOLID));
        DrawSegments(dc, stroke.segments);
    }
}

wxRect PreparePanelPicture(bool binarySignal, const wxSize& size, const wxColour& background)
{
    g_plotGain = DemonstrationGain(binarySignal);
#if KVL_CAIRO
    const ParameterSet params = CaptureParameters();
    const Demo demo = binarySignal ? Demo::BinarySignal : Demo::Sinusoids;
    FinishedPicture& picture = PictureOf(demo);
    if (size.x > 0 && size.y > 0 && picture.Made() && g_shownAny && g_shownDemo == demo) {
        if (picture.Shows(params, size, RgbOf(background)))
            return wxRect();
        return picture.Draw(nullptr, binarySignal ? Demo::BinarySignal : Demo::Sinusoids, params,
                            size, RgbOf(background));
    }
#else
    (void)background;
#endif
    return wxRect(size);
}

PlotScene PanelScene(bool binarySignal, int width, int height)
{
    g_plotGain = DemonstrationGain(binarySignal);
    return SceneOf(binarySignal ? Demo::BinarySignal : Demo::Sinusoids, CaptureParameters(),
                   wxSize(width, height));
}

void DrawSinusoidDemo(wxDC& dc)
{
    g_plotGain = DemonstrationGain(false);
    DrawDemo(dc, Demo::Sinusoids);
}

void DrawBinarySignalDemo(wxDC& dc)
{
    g_plotGain = DemonstrationGain(true);
    DrawDemo(dc, Demo::BinarySignal);
}
