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

#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include "model/SimulationParameters.h"
#include "plot/PlotScene.h"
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

// The window and bitmaps on GTK: pixels drawn through cairo, which the
// stroker reproduces, one logical unit to one pixel.
bool DrawsPixelsThroughCairo(wxDC& dc)
{
#ifdef __WXGTK3__
    if (!dc.GetGraphicsContext() || dc.GetContentScaleFactor() != 1.0)
        return false;
    if (dc.LogicalToDeviceX(0) != 0 || dc.LogicalToDeviceY(0) != 0 ||
        dc.LogicalToDeviceXRel(1000) != 1000 || dc.LogicalToDeviceYRel(1000) != 1000)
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
    return RgbOf(brush.GetColour());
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

#ifdef __WXGTK3__
// cairo, the toolkit's drawing library, is loaded with GTK. The picture is
// drawn straight into a cairo image surface (cairo's RGB24 layout is the
// canvas's 0x00RRGGBB) made like the window's own surface: on the X server,
// in memory shared with it, so that showing the picture copies nothing on
// this side. Its few calls are looked up when first needed, so that the
// build needs no cairo headers; without them, pictures go through a bitmap.
struct Cairo {
    using Surface = void;
    static constexpr int kFormatRgb24 = 1;

    Surface* (*createSimilarImage)(Surface* other, int format, int width, int height);
    Surface* (*getTarget)(void* cr);
    unsigned char* (*imageData)(Surface* surface);
    int (*imageStride)(Surface* surface);
    int (*status)(Surface* surface);
    Surface* (*createForData)(unsigned char* data, int format, int width, int height, int stride);
    int (*strideForWidth)(int format, int width);
    void (*flush)(Surface* surface);
    void (*markDirty)(Surface* surface);
    void (*destroy)(Surface* surface);
    void (*save)(void* cr);
    void (*restore)(void* cr);
    void (*setSourceSurface)(void* cr, Surface* surface, double x, double y);
    void (*paint)(void* cr);

    static const Cairo* Get()
    {
        static const Cairo calls = [] {
            Cairo c{};
            auto find = [](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(RTLD_DEFAULT, name));
                return function != nullptr;
            };
            const bool all = find(c.createSimilarImage, "cairo_surface_create_similar_image") &&
                             find(c.getTarget, "cairo_get_target") &&
                             find(c.imageData, "cairo_image_surface_get_data") &&
                             find(c.imageStride, "cairo_image_surface_get_stride") &&
                             find(c.status, "cairo_surface_status") &&
                             find(c.createForData, "cairo_image_surface_create_for_data") &&
                             find(c.strideForWidth, "cairo_format_stride_for_width") &&
                             find(c.flush, "cairo_surface_flush") &&
                             find(c.markDirty, "cairo_surface_mark_dirty") &&
                             find(c.destroy, "cairo_surface_destroy") &&
                             find(c.save, "cairo_save") && find(c.restore, "cairo_restore") &&
                             find(c.setSourceSurface, "cairo_set_source_surface") &&
                             find(c.paint, "cairo_paint");
            if (!all)
                c.createForData = nullptr;
            return c;
        }();
        return calls.createForData ? &calls : nullptr;
    }
};
#endif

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

// The scene of a demonstration as a drawing panel of the given size shows it.
PlotScene SceneOf(Demo demo, const ParameterSet& params, const wxSize& panel,
                  SinusoidTracer* tracer = nullptr)
{
    PlotScene scene =
        demo == Demo::Sinusoids ? SinusoidScene(params, tracer) : BinarySignalScene(params);
    return ScaledScene(std::move(scene), PictureScale(panel.x, panel.y, SmallestPictureScale()));
}

// The last picture of each demonstration, with everything it was drawn from,
// ready to be shown: as a cairo surface over the canvas or as a bitmap.
class FinishedPicture
{
public:
    FinishedPicture() = default;
    FinishedPicture(const FinishedPicture&) = delete;
    FinishedPicture& operator=(const FinishedPicture&) = delete;
    ~FinishedPicture() { ReleaseSurface(); }

    bool Shows(const ParameterSet& p, const wxSize& s, Rgb b) const
    {
        return m_valid && m_size == s && m_background == b && SameParameters(m_params, p);
    }

    void Draw(wxDC& dc, Demo demo, const ParameterSet& params, const wxSize& size, Rgb background)
    {
        m_valid = false;
        PrepareCanvas(dc, size);
        static const PixelCanvas noFormula;
        const PlotScene scene = SceneOf(demo, params, size, &m_tracer);
        m_renderer.Render(m_canvas, scene, background,
                          scene.formula ? FormulaPixels(scene.scale) : noFormula);
        m_params = params;
        m_size = size;
        m_background = background;
#ifdef __WXGTK3__
        if (m_surface) {
            Cairo::Get()->markDirty(m_surface);  // new pixels: no copy of the old ones may stay
            m_valid = true;
            return;
        }
#endif
        CopyToBitmap(m_canvas, m_bitmap);
        m_valid = m_bitmap.IsOk();
    }

    void Show(wxDC& dc) const
    {
#ifdef __WXGTK3__
        if (m_surface) {
            const Cairo* cairo = Cairo::Get();
            void* cr = dc.GetGraphicsContext()->GetNativeContext();
            cairo->save(cr);
            cairo->setSourceSurface(cr, m_surface, 0, 0);
            cairo->paint(cr);
            cairo->restore(cr);
            return;
        }
#endif
        dc.DrawBitmap(m_bitmap, 0, 0, false);
    }

private:
    // Makes the canvas the panel's size, in a cairo surface where there is
    // one, and lets it be drawn on.
    void PrepareCanvas(wxDC& dc, const wxSize& size)
    {
        const bool resized = m_canvas.Width() != size.x || m_canvas.Height() != size.y;
#ifdef __WXGTK3__
        if (const Cairo* cairo = Cairo::Get()) {
            if (resized || !m_surface) {
                ReleaseSurface();
                void* cr = dc.GetGraphicsContext()->GetNativeContext();
                Cairo::Surface* surface = cairo->createSimilarImage(
                    cairo->getTarget(cr), Cairo::kFormatRgb24, size.x, size.y);
                if (surface && cairo->status(surface) == 0 && cairo->imageData(surface) &&
                    cairo->imageStride(surface) == size.x * 4) {
                    m_surface = surface;
                    m_canvas.Attach(reinterpret_cast<Rgb*>(cairo->imageData(surface)), size.x,
                                    size.y);
                } else {
                    if (surface)
                        cairo->destroy(surface);
                    m_canvas.Allocate(size.x, size.y);
                    if (cairo->strideForWidth(Cairo::kFormatRgb24, size.x) == size.x * 4)
                        m_surface =
                            cairo->createForData(reinterpret_cast<unsigned char*>(m_canvas.Row(0)),
                                                 Cairo::kFormatRgb24, size.x, size.y, size.x * 4);
                }
                m_renderer = SceneRenderer();  // paints the new canvas all over
            }
            if (m_surface)
                cairo->flush(m_surface);  // the X server has read the last picture
            return;
        }
#else
        (void)dc;
#endif
        if (resized) {
            m_canvas.Allocate(size.x, size.y);
            m_renderer = SceneRenderer();
        }
    }

    void ReleaseSurface()
    {
#ifdef __WXGTK3__
        if (m_surface) {
            Cairo::Get()->destroy(m_surface);
            m_canvas = PixelCanvas();  // its pixels may have belonged to the surface
        }
        m_surface = nullptr;
#endif
    }

    bool m_valid = false;
    ParameterSet m_params;
    wxSize m_size;
    Rgb m_background = 0;
    PixelCanvas m_canvas;
    SceneRenderer m_renderer;
    SinusoidTracer m_tracer;
    wxBitmap m_bitmap;
#ifdef __WXGTK3__
    Cairo::Surface* m_surface = nullptr;
#endif
};

FinishedPicture& PictureOf(Demo demo)
{
    static auto* pictures = new std::array<FinishedPicture, 2>;  // kept for the program's life
    return (*pictures)[static_cast<std::size_t>(demo)];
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
        if (!picture.Shows(params, size, background))
            picture.Draw(dc, demo, params, size, background);
        picture.Show(dc);
        return;
    }
    DrawSceneAsLines(dc, SceneOf(demo, params, dc.GetSize()));
}

}  // namespace

PixelCanvas CanvasOf(const wxImage& image)
{
    PixelCanvas canvas;
    if (!image.IsOk())
        return canvas;
    canvas.Allocate(image.GetWidth(), image.GetHeight());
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

PlotScene PanelScene(bool binarySignal, int width, int height)
{
    g_plotGain = binarySignal ? 1.0f : 0.5f;
    return SceneOf(binarySignal ? Demo::BinarySignal : Demo::Sinusoids, CaptureParameters(),
                   wxSize(width, height));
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
