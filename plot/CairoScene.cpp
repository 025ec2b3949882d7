#include "plot/CairoScene.h"

#include <vector>

namespace {

void SetSource(cairo_t* cr, Rgb colour)
{
    cairo_set_source_rgb(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0,
                         BlueOf(colour) / 255.0);
}

void DrawBackground(cairo_t* cr, const PlotScene& scene, Rgb background, const PixelCanvas& formula)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSource(cr, background);
    cairo_paint(cr);
    if (scene.formula && !formula.Empty()) {
        // RGB24 is 0x00RRGGBB in a native 32-bit word, as the canvas.
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<Rgb*>(formula.Row(0))), CAIRO_FORMAT_RGB24,
            formula.Width(), formula.Height(), formula.Width() * 4);
        cairo_set_source_surface(cr, image, kFormulaLeft, kFormulaTop);
        cairo_rectangle(cr, kFormulaLeft, kFormulaTop, formula.Width(), formula.Height());
        cairo_fill(cr);
        cairo_surface_destroy(image);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Strokes the segments of one pen: each batch of segments whose outlines
// cannot meet as one path of separate subpaths, stroked once. (One path of
// segments that cross differs: there the scan converter rounds the crossing
// to its grid, and about 2 % of the inked pixels of the sinusoids come out
// otherwise than the window's lines.)
void StrokeSegments(cairo_t* cr, const std::vector<Segment>& segments, Rgb colour, int width)
{
    const double offset = width % 2 == 1 ? 0.5 : 0.0;
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    for (const std::vector<Segment>& batch : StrokeBatches(segments, width)) {
        for (const Segment& s : batch) {
            cairo_move_to(cr, s.x1 + offset, s.y1 + offset);
            cairo_line_to(cr, s.x2 + offset, s.y2 + offset);
        }
        cairo_stroke(cr);
    }
}

// The scene's texts, in the toolkit-free sans-serif face, anti-aliased
// (they are text, not the window's lines).
void DrawLabels(cairo_t* cr, const PlotScene& scene)
{
    if (scene.labels.empty())
        return;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const PlotLabel& label : scene.labels) {
        cairo_set_font_size(cr, label.size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.text.c_str(), &extents);
        const double left =
            label.anchor == PlotLabel::Centre ? label.x - extents.x_advance / 2 : label.x;
        SetSource(cr, label.colour);
        cairo_move_to(cr, left, label.y);
        cairo_show_text(cr, label.text.c_str());
    }
    cairo_restore(cr);
}

void SetPen(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void DrawCairoScene(cairo_t* cr, const PlotScene& scene, Rgb background, const PixelCanvas& formula)
{
    cairo_save(cr);
    DrawBackground(cr, scene, background, formula);
    SetPen(cr);
    for (const PlotStroke& stroke : scene.strokes)
        StrokeSegments(cr, stroke.segments, stroke.colour, stroke.width);
    DrawLabels(cr, scene);
    cairo_restore(cr);
}

void DrawCairoSceneArea(cairo_t* cr, const PlotScene& scene, Rgb background,
                        const PixelCanvas& formula, const PixelRect& area)
{
    if (area.Empty())
        return;
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    DrawBackground(cr, scene, background, formula);
    SetPen(cr);
    for (const PlotStroke& stroke : scene.strokes) {
        const std::vector<Segment> meeting = SegmentsMeeting(stroke, area);
        if (!meeting.empty())
            StrokeSegments(cr, meeting, stroke.colour, stroke.width);
    }
    DrawLabels(cr, scene);
    cairo_restore(cr);
}
