#include "PlotPrimitives.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/rawbmp.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

#if KVL_CAIRO
#include "plot/CairoScene.h"
#endif

#include "gui/Texts.h"
#include "model/SimulationParameters.h"
#include "plot/Demonstration.h"
#include "plot/PlotScene.h"
#include "plot/TimeAxis.h"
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

#if KVL_CAIRO
Rgb BackgroundOf(const wxDC& dc)
{
    const wxBrush& brush = dc.GetBackground();
    if (!brush.IsOk())
        return MakeRgb(255, 255, 255);
    return RgbOf(brush.GetColour());
}
#endif

}  // namespace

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
#else
_cairo* CairoOf(wxDC&)
{
    return nullptr;
}
#endif

DemonstrationRequest WindowRequest(unsigned parts)
{
    DemonstrationRequest request;
    request.parts = parts;
    request.translate = TrUtf8;
    request.translateCount = TrPluralUtf8;
    return request;
}

PlotScene PanelSceneOf(const ParameterSet& params, DemoKind demo, const wxSize& size,
                       const ReferenceTrace* reference, bool timeAxis, SinusoidTracer* tracer)
{
    DemonstrationRequest request;
    request.parts = DemonstrationRequest::kScene;
    request.width = size.x;
    request.height = size.y;
    request.smallest = SmallestPictureScale();
    request.tracer = tracer;
    request.reference = reference;
    PlotScene scene = Demonstrate(params, demo, request).scene;
    if (timeAxis)
        AddTimeAxis(scene, params, demo);
    return scene;
}

#if KVL_CAIRO
bool SimilarImage::Make(cairo_surface_t* target, int width, int height)
{
    Release();
    m_surface = cairo_surface_create_similar_image(target, CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS)
        return true;
    Release();
    return false;
}

void SimilarImage::Release()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = nullptr;
}

// The picture in an image made like the window's own surface, with
// everything it was drawn from.
struct KeptPicture::Kept {

    bool Shows(const ParameterSet& p, const wxSize& s, Rgb b, unsigned generation, bool axis) const
    {
        return surface && size == s && background == b && SameParameters(params, p) &&
               referenceGeneration == generation && timeAxis == axis;
    }

    // Draws the picture of the parameters (on a surface made like the
    // target's, when there is none yet) and returns the part that changed.
    // Where only some strokes change (the output trace while the fibre
    // moves), only their part is drawn again, over the picture before.
    wxRect Draw(cairo_surface_t* target, DemoKind demo, const ParameterSet& p, const wxSize& s,
                Rgb b, const ReferenceTrace* reference, unsigned generation, bool axis)
    {
        const wxRect all(s);
        if (surface && size != s)
            surface.Release();
        bool whole = background != b;
        if (!surface) {
            if (!target)
                return all;
            if (!surface.Make(target, s.x, s.y))
                return all;
            whole = true;
        }
        PlotScene next = PanelSceneOf(p, demo, s, reference, axis, &tracer);
        const PixelRect changed =
            whole ? PixelRect{0, 0, s.x, s.y} : ChangedArea(scene, next, s.x, s.y);
        if (!changed.Empty()) {
            static const PixelCanvas none;
            const PixelCanvas& formula = next.formula ? FormulaPixels(next.scale) : none;
            cairo_t* cr = cairo_create(surface.Get());
            if (whole)
                DrawCairoScene(cr, next, b, formula);
            else
                DrawCairoSceneArea(cr, next, b, formula, changed);
            cairo_destroy(cr);
        }
        scene = std::move(next);
        params = p;
        size = s;
        background = b;
        referenceGeneration = generation;
        timeAxis = axis;
        return wxRect(changed.x, changed.y, changed.width, changed.height);
    }

    void Show(cairo_t* cr) const
    {
        cairo_save(cr);
        cairo_set_source_surface(cr, surface.Get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    SimilarImage surface;
    PlotScene scene;
    ParameterSet params;
    wxSize size;
    Rgb background = 0;
    unsigned referenceGeneration = 0;
    bool timeAxis = false;
    SinusoidTracer tracer;
};

KeptPicture::KeptPicture() : m_kept(std::make_unique<Kept>()) {}

bool KeptPicture::ShowOn(wxDC& dc, const ParameterSet& params, DemoKind demo,
                         const ReferenceTrace* reference, unsigned referenceGeneration,
                         bool timeAxis)
{
    cairo_t* cr = CairoOf(dc);
    const wxSize size = dc.GetSize();
    if (!cr || size.x <= 0 || size.y <= 0)
        return false;
    const Rgb background = BackgroundOf(dc);
    Kept& kept = *m_kept;
    if (!kept.Shows(params, size, background, referenceGeneration, timeAxis))
        kept.Draw(cairo_get_target(cr), demo, params, size, background, reference,
                  referenceGeneration, timeAxis);
    if (!kept.Shows(params, size, background, referenceGeneration, timeAxis))
        return false;
    kept.Show(cr);
    return true;
}

wxRect KeptPicture::Prepare(const ParameterSet& params, DemoKind demo, const wxSize& size,
                            const wxColour& background, const ReferenceTrace* reference,
                            unsigned referenceGeneration, bool timeAxis)
{
    Kept& kept = *m_kept;
    if (size.x <= 0 || size.y <= 0 || !kept.surface)
        return wxRect(size);
    if (kept.Shows(params, size, RgbOf(background), referenceGeneration, timeAxis))
        return wxRect();
    return kept.Draw(nullptr, demo, params, size, RgbOf(background), reference, referenceGeneration,
                     timeAxis);
}
#else
// Nothing is kept where the scene is drawn as lines.
struct KeptPicture::Kept {
};

KeptPicture::KeptPicture() = default;

bool KeptPicture::ShowOn(wxDC&, const ParameterSet&, DemoKind, const ReferenceTrace*, unsigned,
                         bool)
{
    return false;
}

wxRect KeptPicture::Prepare(const ParameterSet&, DemoKind, const wxSize& size, const wxColour&,
                            const ReferenceTrace*, unsigned, bool)
{
    return wxRect(size);
}
#endif

KeptPicture::~KeptPicture() = default;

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

void DrawLabels(wxDC& dc, const PlotScene& scene)
{
    for (const PlotLabel& label : scene.labels) {
        wxFont font(wxFontInfo(wxSize(0, label.size)).Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        dc.SetTextForeground(ColourOf(label.colour));
        const wxString text = wxString::FromUTF8(label.text);
        wxCoord width = 0, height = 0, descent = 0;
        dc.GetTextExtent(text, &width, &height, &descent);
        const int left = label.anchor == PlotLabel::Centre ? label.x - width / 2 : label.x;
        // The label's y is its baseline; the context draws from the top.
        dc.DrawText(text, left, label.y - (height - descent));
    }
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
    DrawLabels(dc, scene);
}
