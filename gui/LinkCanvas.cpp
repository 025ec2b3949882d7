#include "LinkCanvas.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#if KVL_CAIRO
#include <cairo.h>
#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#endif

#include "PlotPrimitives.h"
#include "plot/LinkChanges.h"

namespace {

wxPoint PixelOf(const LinkPoint& p)
{
    return wxPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

std::vector<wxPoint> PixelsOf(const std::vector<LinkPoint>& points)
{
    std::vector<wxPoint> pixels;
    pixels.reserve(points.size());
    for (const LinkPoint& p : points)
        pixels.push_back(PixelOf(p));
    return pixels;
}

// Draws the scene's elements, all of them or those that reach into the
// areas, with the fonts and the texts' extents kept from one picture to the
// next.
class SceneDrawer
{
public:
    // areas: null for the whole scene. cairo: the context's own, where the
    // strokes are drawn through it directly; null for the context's pens.
    void Draw(wxDC& dc, const LinkScene& scene, const std::vector<PixelRect>* areas,
              _cairo* cairo = nullptr);

    // The pixels a label can ink: its text's box where it is drawn, with
    // room for the glyphs that reach out of it.
    PixelRect LabelReach(wxDC& dc, const LinkLabel& label)
    {
        const wxPoint at = LabelAt(dc, label);
        const wxSize extent = ExtentOf(dc, label);
        const int grow = 2 + FontPixels(label) / 3;
        return {at.x - grow, at.y - grow, extent.x + 2 * grow, extent.y + 2 * grow};
    }

    // Fonts and extents made again (another theme, another size).
    void Forget()
    {
        m_fonts.clear();
        m_current = nullptr;
        m_extents.clear();
#if KVL_CAIRO
        m_layouts.clear();
#endif
    }

private:
    struct Font {
        LinkTextSize size;
        int pixels;
        wxFont font;
    };

    static int FontPixels(const LinkLabel& label)
    {
        return std::max(6, static_cast<int>(std::lround(label.pixels)));
    }

    const wxFont& FontOf(const LinkLabel& label)
    {
        const int pixels = FontPixels(label);
        for (const Font& f : m_fonts)
            if (f.size == label.size && f.pixels == pixels)
                return f.font;
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font.SetPixelSize(wxSize(0, pixels));
        font.SetWeight(label.size == LinkTextSize::Title ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        m_fonts.push_back({label.size, pixels, font});
        return m_fonts.back().font;
    }

    void UseFont(wxDC& dc, const LinkLabel& label)
    {
        const wxFont& font = FontOf(label);
        if (m_current != &font || !dc.GetFont().IsSameAs(font)) {
            dc.SetFont(font);
            m_current = &font;
        }
    }

    wxSize ExtentOf(wxDC& dc, const LinkLabel& label)
    {
        const auto key =
            std::make_tuple(label.text, static_cast<int>(label.size), FontPixels(label));
        const auto found = m_extents.find(key);
        if (found != m_extents.end())
            return found->second;
        UseFont(dc, label);
        const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(label.text));
        // The texts of a drag (numbers) come and go; a few hundred are kept.
        if (m_extents.size() > 512)
            m_extents.clear();
        m_extents.emplace(key, extent);
        return extent;
    }

    // The top-left corner of the label's text box.
    wxPoint LabelAt(wxDC& dc, const LinkLabel& label)
    {
        const wxSize extent = ExtentOf(dc, label);
        double x = label.x;
        double y = label.y;
        switch (label.anchor) {
        case LinkAnchor::Top:
        case LinkAnchor::Centre:
        case LinkAnchor::Bottom:
            x -= extent.x / 2.0;
            break;
        case LinkAnchor::TopRight:
        case LinkAnchor::Right:
        case LinkAnchor::BottomRight:
            x -= extent.x;
            break;
        default:
            break;
        }
        switch (label.anchor) {
        case LinkAnchor::Left:
        case LinkAnchor::Centre:
        case LinkAnchor::Right:
            y -= extent.y / 2.0;
            break;
        case LinkAnchor::BottomLeft:
        case LinkAnchor::Bottom:
        case LinkAnchor::BottomRight:
            y -= extent.y;
            break;
        default:
            break;
        }
        return wxPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }

    void FillMarks(wxDC& dc, const std::vector<LinkMark>& marks,
                   const std::vector<PixelRect>* areas)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (const LinkMark& mark : marks) {
            if (mark.points.size() < 3 || (areas && !MeetsAny(LinkMarkReach(mark), *areas)))
                continue;
            dc.SetBrush(wxBrush(ColourOf(mark.colour)));
            const std::vector<wxPoint> pixels = PixelsOf(mark.points);
            dc.DrawPolygon(static_cast<int>(pixels.size()), pixels.data());
        }
    }

#if KVL_CAIRO
    // Shows the label's text at the point as the context's DrawText does
    // (a Pango layout of the text in the font, shown by pangocairo), the
    // layout kept for the next picture.
    void ShowWithPango(cairo_t* cr, const LinkLabel& label, const wxPoint& at)
    {
        const auto key =
            std::make_tuple(label.text, static_cast<int>(label.size), FontPixels(label));
        auto found = m_layouts.find(key);
        if (found == m_layouts.end()) {
            if (m_layouts.size() > 512)
                m_layouts.clear();
            PangoLayout* layout = pango_cairo_create_layout(cr);
            // The font's size is in points for the screen's resolution (the
            // toolkit's fonts are; at a larger desktop text size it is more
            // than 96 DPI), not pangocairo's own 96.
            const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
            if (dpi > 0)
                pango_cairo_context_set_resolution(pango_layout_get_context(layout), dpi);
            pango_layout_set_font_description(layout,
                                              FontOf(label).GetNativeFontInfo()->description);
            pango_layout_set_text(layout, label.text.c_str(), static_cast<int>(label.text.size()));
            found = m_layouts.emplace(key, Layout(layout)).first;
        } else {
            pango_cairo_update_layout(cr, found->second.get());
        }
        cairo_set_source_rgb(cr, RedOf(label.colour) / 255.0, GreenOf(label.colour) / 255.0,
                             BlueOf(label.colour) / 255.0);
        cairo_move_to(cr, at.x, at.y);
        pango_cairo_show_layout(cr, found->second.get());
        cairo_new_path(cr);
    }

    struct Unref {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using Layout = std::unique_ptr<PangoLayout, Unref>;
    std::map<std::tuple<std::string, int, int>, Layout> m_layouts;
#endif
    std::deque<Font> m_fonts;  // kept in place: m_current and callers refer to them
    const wxFont* m_current = nullptr;
    std::map<std::tuple<std::string, int, int>, wxSize> m_extents;
};

#if KVL_CAIRO
// Strokes the polyline as the context's pen does (gui/PlotPrimitives.h):
// its width in whole pixels, odd widths on pixel centres, round ends and
// corners where it is wide enough to show them, without anti-aliasing; but
// without the toolkit's pen and path made for each line.
void StrokeWithCairo(cairo_t* cr, const LinkStroke& stroke)
{
    const int width = std::max(1, static_cast<int>(std::lround(stroke.width)));
    const bool wide = stroke.width > 1.5;
    const double offset = width % 2 == 1 ? 0.5 : 0.0;
    cairo_set_source_rgb(cr, RedOf(stroke.colour) / 255.0, GreenOf(stroke.colour) / 255.0,
                         BlueOf(stroke.colour) / 255.0);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, wide ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_new_path(cr);
    bool first = true;
    for (const LinkPoint& p : stroke.points) {
        const wxPoint at = PixelOf(p);
        if (first)
            cairo_move_to(cr, at.x + offset, at.y + offset);
        else
            cairo_line_to(cr, at.x + offset, at.y + offset);
        first = false;
    }
    cairo_stroke(cr);
}
#endif

void SceneDrawer::Draw(wxDC& dc, const LinkScene& scene, const std::vector<PixelRect>* areas,
                       _cairo* cairo)
{
    m_current = nullptr;
    dc.SetBackground(wxBrush(ColourOf(scene.background)));
    dc.Clear();
    FillMarks(dc, scene.areas, areas);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The strokes crisp and quick, as the main window's traces: without
    // anti-aliasing where the context draws through a graphics context
    // (GTK); the texts keep theirs.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    const wxAntialiasMode antialias = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
    if (gc)
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
#if KVL_CAIRO
    if (cairo) {
        cairo_save(cairo);
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        cairo_set_dash(cairo, nullptr, 0, 0);
        for (const LinkStroke& stroke : scene.strokes)
            if (stroke.points.size() >= 2 && (!areas || MeetsAny(LinkStrokeReach(stroke), *areas)))
                StrokeWithCairo(cairo, stroke);
        cairo_restore(cairo);
    }
#endif
    for (const LinkStroke& stroke : scene.strokes) {
        if (cairo || stroke.points.size() < 2 ||
            (areas && !MeetsAny(LinkStrokeReach(stroke), *areas)))
            continue;
        wxPen pen(ColourOf(stroke.colour),
                  std::max(1, static_cast<int>(std::lround(stroke.width))));
        // Round ends and corners where a line is wide enough to show them;
        // a thin one is drawn quicker without.
        const bool wide = stroke.width > 1.5;
        pen.SetCap(wide ? wxCAP_ROUND : wxCAP_BUTT);
        pen.SetJoin(wide ? wxJOIN_ROUND : wxJOIN_MITER);
        dc.SetPen(pen);
        const std::vector<wxPoint> pixels = PixelsOf(stroke.points);
        dc.DrawLines(static_cast<int>(pixels.size()), pixels.data());
    }
    if (gc)
        gc->SetAntialiasMode(antialias);
    FillMarks(dc, scene.marks, areas);
    for (const LinkLabel& label : scene.labels) {
        if (areas && !MeetsAny(LabelReach(dc, label), *areas))
            continue;
#if KVL_CAIRO
        if (cairo) {
            ShowWithPango(cairo, label, LabelAt(dc, label));
            continue;
        }
#endif
        UseFont(dc, label);
        dc.SetTextForeground(ColourOf(label.colour));
        dc.DrawText(wxString::FromUTF8(label.text), LabelAt(dc, label));
    }
}

}  // namespace

void DrawLinkScene(wxDC& dc, const LinkScene& scene)
{
    SceneDrawer().Draw(dc, scene, nullptr);
}

#if KVL_CAIRO
// The picture in an image in memory made like the target's surface, with
// the scene it shows.
struct LinkCanvas::Kept {

    // Draws the scene on the kept picture (made like the target's surface
    // when there is none of the scene's size) and returns the parts drawn.
    std::vector<PixelRect> Update(cairo_t* target, LinkScene next)
    {
        if (surface && (width != next.width || height != next.height))
            surface.Release();
        bool whole = false;
        if (!surface) {
            if (!surface.Make(cairo_get_target(target), next.width, next.height)) {
                scene = std::move(next);
                return {};
            }
            width = next.width;
            height = next.height;
            whole = true;
            drawer.Forget();
        }
        cairo_t* cr = cairo_create(surface.Get());
        std::vector<PixelRect> drawn;
        {
            wxGraphicsContext* gc =
                wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromNativeContext(cr);
            // Lines of odd widths on pixel centres, as a device context's
            // own graphics context draws them.
            gc->EnableOffset(true);
            wxGCDC dc(gc);
            if (!whole) {
                drawn = LinkChangedAreas(scene, next, [this, &dc](const LinkLabel& label) {
                    return drawer.LabelReach(dc, label);
                });
                whole = drawn.size() == 1 && drawn.front() == PixelRect{0, 0, width, height};
            }
            if (whole) {
                drawer.Forget();
                drawn = {PixelRect{0, 0, width, height}};
                drawer.Draw(dc, next, nullptr, cr);
            } else if (!drawn.empty()) {
                cairo_new_path(cr);
                for (const PixelRect& area : drawn)
                    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
                cairo_clip(cr);
                drawer.Draw(dc, next, &drawn, cr);
            }
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface.Get());
        scene = std::move(next);
        return drawn;
    }

    void Show(cairo_t* cr, const wxSize& size) const
    {
        cairo_save(cr);
        cairo_new_path(cr);
        if (size.x > width || size.y > height) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(cr, RedOf(scene.background) / 255.0,
                                 GreenOf(scene.background) / 255.0,
                                 BlueOf(scene.background) / 255.0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_set_source_surface(cr, surface.Get(), 0, 0);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    SimilarImage surface;
    int width = 0;
    int height = 0;
    LinkScene scene;
    SceneDrawer drawer;
};

LinkCanvas::LinkCanvas() : m_kept(std::make_unique<Kept>()) {}

void LinkCanvas::Draw(wxDC& dc, LinkScene scene)
{
    cairo_t* cr = CairoOf(dc);
    if (!cr || scene.width <= 0 || scene.height <= 0) {
        DrawLinkScene(dc, scene);
        return;
    }
    std::vector<PixelRect> drawn = m_kept->Update(cr, std::move(scene));
    if (!drawn.empty())
        m_lastDrawn = std::move(drawn);
    if (!m_kept->surface) {
        DrawLinkScene(dc, m_kept->scene);
        return;
    }
    m_kept->Show(cr, dc.GetSize());
}
#else
// Nothing is kept where the context does not draw through cairo.
struct LinkCanvas::Kept {
};

LinkCanvas::LinkCanvas() = default;

void LinkCanvas::Draw(wxDC& dc, LinkScene scene)
{
    DrawLinkScene(dc, scene);
}
#endif

LinkCanvas::~LinkCanvas() = default;
