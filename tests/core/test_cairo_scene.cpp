// The picture drawn with cairo in memory, on cairo's image surfaces (no
// display): the segments stroked in batches give exactly the pixels of every
// segment stroked on its own, as the window strokes a line, over the whole
// picture sweep and at larger scales; and a changed part drawn over the
// previous picture gives exactly the new picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/Scenes.h"
#include "plot/CairoScene.h"
#include "plot/Contrast.h"
#include "plot/PlotScene.h"
#include "plot/StrokeBatches.h"
#include "plot/TimeAxis.h"
#include "tests/common/DemoOf.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/TestSeed.h"

namespace {

ParameterSet ParametersOfSetting(const PictureSetting& s)
{
    ControlSettings c{s.mode,         s.sinusoidCount, s.signal,   s.fibre, s.wavelengthFrom,
                      s.wavelengthTo, false,           s.material, s.pulse, s.scale};
    return ParametersOf(c);
}

PlotScene SceneOf(const PictureSetting& s, double scale)
{
    const ParameterSet p = ParametersOfSetting(s);
    return ScaledScene(s.mode == 0 ? SinusoidScene(p) : BinarySignalScene(p), scale);
}

// A stand-in for the formula picture: every pixel its own colour.
PixelCanvas Formula(double scale)
{
    PixelCanvas canvas(static_cast<int>(180 * scale), static_cast<int>(45 * scale), 0);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Row(y)[x] = MakeRgb(x * 7, y * 13, (x ^ y) * 3);
    return canvas;
}

struct Surface {
    explicit Surface(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                  cairo_surface_destroy)
    {}

    cairo_t* Begin() { return cr = cairo_create(surface.get()); }
    void End()
    {
        cairo_destroy(cr);
        cr = nullptr;
        cairo_surface_flush(surface.get());
    }
    // RGB24: 0x00RRGGBB in a native 32-bit word, the top byte unused.
    const std::uint32_t* Row(int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        return reinterpret_cast<const std::uint32_t*>(
            data + y * cairo_image_surface_get_stride(surface.get()));
    }
    Rgb At(int x, int y) const { return Row(y)[x] & 0xffffff; }
    int Width() const { return cairo_image_surface_get_width(surface.get()); }
    int Height() const { return cairo_image_surface_get_height(surface.get()); }

    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
    cairo_t* cr = nullptr;
};

// How many pixels of the area differ, and where the first one is.
int Differing(const Surface& a, const Surface& b, const PixelRect& area, std::string* first)
{
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y) {
        if (std::memcmp(&a.Row(y)[area.x], &b.Row(y)[area.x], area.width * 4u) == 0)
            continue;
        for (int x = area.x; x < area.Right(); ++x)
            if (a.At(x, y) != b.At(x, y) && count++ == 0) {
                std::ostringstream where;
                where << "first at (" << x << ", " << y << ")";
                *first = where.str();
            }
    }
    return count;
}

PixelRect Whole(const Surface& s)
{
    return {0, 0, s.Width(), s.Height()};
}

// The window's way: every segment a path of its own, stroked without
// anti-aliasing with round caps, odd pens on pixel centres.
void DrawEverySegmentAlone(cairo_t* cr, const PlotScene& scene, const PixelCanvas& formula)
{
    DrawCairoScene(cr, PlotScene{scene.formula, scene.scale, {}}, kPaperColour, formula);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const PlotStroke& stroke : scene.strokes) {
        const double offset = stroke.width % 2 == 1 ? 0.5 : 0.0;
        cairo_set_source_rgb(cr, RedOf(stroke.colour) / 255.0, GreenOf(stroke.colour) / 255.0,
                             BlueOf(stroke.colour) / 255.0);
        cairo_set_line_width(cr, stroke.width);
        for (const Segment& s : stroke.segments) {
            cairo_move_to(cr, s.x1 + offset, s.y1 + offset);
            cairo_line_to(cr, s.x2 + offset, s.y2 + offset);
            cairo_stroke(cr);
        }
    }
}

Surface Drawn(const PlotScene& scene, const PixelCanvas& formula, int width, int height)
{
    Surface s(width, height);
    DrawCairoScene(s.Begin(), scene, kPaperColour, formula);
    s.End();
    return s;
}

TEST(CairoSceneTest, BatchedStrokesGiveThePixelsOfEverySegmentStrokedAlone)
{
    // The whole sweep at the start size; every third setting in larger
    // windows, whose pens become 3 and 4 pixels wide (odd ones on pixel
    // centres), and 5 and 8.
    const struct {
        double scale;
        std::size_t every;
    } sizes[] = {{1.0, 1}, {1.27, 3}, {2.5, 3}};
    const std::vector<PictureSetting> sweep = PictureSweep();
    for (const auto& size : sizes) {
        const double scale = size.scale;
        const int width = static_cast<int>(kStartPanelWidth * scale);
        const int height = static_cast<int>(kStartPanelHeight * scale);
        const PixelCanvas formula = Formula(scale);
        int drawn = 0, identical = 0;
        for (std::size_t i = 0; i < sweep.size(); i += size.every) {
            const PictureSetting& setting = sweep[i];
            const PlotScene scene = SceneOf(setting, scale);
            const Surface batched = Drawn(scene, formula, width, height);
            Surface alone(width, height);
            DrawEverySegmentAlone(alone.Begin(), scene, formula);
            alone.End();
            std::string first;
            const int differing = Differing(batched, alone, Whole(alone), &first);
            EXPECT_EQ(differing, 0) << setting.Name() << " at scale " << scale << ": " << first;
            identical += differing == 0;
            ++drawn;
        }
        std::printf("[ scale %.2f ] %d of %d pictures identical\n", scale, identical, drawn);
    }
}

TEST(CairoSceneTest, StrokesThatCrossAreNotBatched)
{
    // A zigzag doubling back over itself and segments on one spot: stroked
    // together, their crossings would be rounded to the scan converter's grid.
    const PlotScene scene{false,
                          1.0,
                          {{MakeRgb(0, 0, 0),
                            2,
                            {{10, 10, 300, 200},
                             {300, 200, 20, 190},
                             {20, 190, 310, 15},
                             {310, 15, 12, 100},
                             {12, 100, 305, 101},
                             {40, 40, 40, 40},
                             {40, 40, 41, 42},
                             {320, 20, 330, 200}}},
                           {MakeRgb(128, 128, 128), 1, {{5, 150, 340, 150}, {5, 30, 340, 170}}}}};
    const Surface batched = Drawn(scene, PixelCanvas(), 350, 220);
    Surface alone(350, 220);
    DrawEverySegmentAlone(alone.Begin(), scene, PixelCanvas());
    alone.End();
    std::string first;
    EXPECT_EQ(Differing(batched, alone, Whole(alone), &first), 0) << first;
}

// A picture kept as the window keeps it: drawn whole first, then each new
// scene only where it changes from the one before; after each, compared
// with the new scene drawn whole.
class KeptPicture
{
public:
    KeptPicture(const PlotScene& first, const PixelCanvas& formula, int width, int height)
        : m_picture(Drawn(first, formula, width, height)), m_scene(first), m_formula(formula)
    {}

    // The part drawn again.
    PixelRect Change(const PlotScene& scene, const std::string& name)
    {
        const PixelRect changed =
            ChangedArea(m_scene, scene, m_picture.Width(), m_picture.Height());
        DrawCairoSceneArea(m_picture.Begin(), scene, kPaperColour, m_formula, changed);
        m_picture.End();
        m_scene = scene;
        const Surface whole = Drawn(scene, m_formula, m_picture.Width(), m_picture.Height());
        std::string first;
        EXPECT_EQ(Differing(m_picture, whole, Whole(whole), &first), 0) << name << ": " << first;
        return changed;
    }

private:
    Surface m_picture;
    PlotScene m_scene;
    const PixelCanvas& m_formula;
};

TEST(CairoSceneTest, ChangedPartsDrawnOverThePictureBeforeGiveEachNewPicture)
{
    // From each setting of the sweep to the next, at the start size and
    // larger; and the fibre slider dragged over its length in both
    // demonstrations, where only the output trace changes.
    const std::vector<PictureSetting> sweep = PictureSweep();
    for (const double scale : {1.0, 1.27}) {
        const int width = static_cast<int>(kStartPanelWidth * scale);
        const int height = static_cast<int>(kStartPanelHeight * scale);
        const PixelCanvas formula = Formula(scale);
        KeptPicture picture(SceneOf(sweep[0], scale), formula, width, height);
        for (std::size_t i = 1; i < sweep.size(); ++i)
            picture.Change(SceneOf(sweep[i], scale),
                           sweep[i - 1].Name() + " to " + sweep[i].Name());
    }
    for (PictureSetting s : {PictureSetting{0, 20, 0, 400, 500, 0, 600, 4, "01010000"},
                             PictureSetting{1, 2, 0, 300, 1600, 5, 1, 16, "10000001"}}) {
        const PixelCanvas formula = Formula(1.0);
        KeptPicture picture(SceneOf(s, 1.0), formula, kStartPanelWidth, kStartPanelHeight);
        int bands = 0;
        for (s.fibre = 3; s.fibre <= 951; s.fibre += 29) {
            const PixelRect changed = picture.Change(SceneOf(s, 1.0), s.Name());
            // Only the output trace moves: its band, below the input.
            if (!changed.Empty()) {
                EXPECT_GT(changed.y, kStartPanelHeight * 2 / 5) << s.Name();
                ++bands;
            }
        }
        EXPECT_GT(bands, 5) << s.Name();
    }
}

TEST(CairoSceneTest, AnAreaIsDrawnAsTheWholePictureHasItAndNothingElse)
{
    const PlotScene scene = SceneOf({1, 2, 37, 400, 500, 3, 300, 8, "10110001"}, 1.0);
    const PixelCanvas formula = Formula(1.0);
    const Surface whole = Drawn(scene, formula, kStartPanelWidth, kStartPanelHeight);
    const PixelRect all = Whole(whole);
    std::vector<PixelRect> areas = {
        all,
        {0, 0, 1, 1},
        {100, 20, 1, 200},
        {0, 140, 989, 3},
        {150, 30, 60, 40},
        {-50, -50, 100, 100},
        {900, 300, 200, 200},
    };
    std::mt19937 random(static_cast<std::uint32_t>(TestSeed(1717, "the areas drawn")));
    for (int i = 0; i < 40; ++i) {
        std::uniform_int_distribution<int> x(-20, kStartPanelWidth), y(-20, kStartPanelHeight);
        std::uniform_int_distribution<int> size(1, 300);
        areas.push_back({x(random), y(random), size(random), size(random)});
    }
    constexpr Rgb kUntouched = MakeRgb(255, 0, 255);
    for (const PixelRect& area : areas) {
        Surface drawn(kStartPanelWidth, kStartPanelHeight);
        cairo_t* cr = drawn.Begin();
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_paint(cr);
        DrawCairoSceneArea(cr, scene, kPaperColour, formula, area);
        drawn.End();
        const PixelRect inside = area.Intersected(all);
        std::string first;
        EXPECT_EQ(Differing(drawn, whole, inside, &first), 0)
            << area.x << "," << area.y << " " << area.width << "x" << area.height << ": " << first;
        int touchedOutside = 0;
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x)
                touchedOutside += !inside.Meets({x, y, 1, 1}) && drawn.At(x, y) != kUntouched;
        EXPECT_EQ(touchedOutside, 0) << area.x << "," << area.y;
    }
}

// With the time axis: the fibre dragged (the axis stays, only the output's
// band is drawn again, the labels within it as the whole picture has them),
// the axis shown and hidden, the pulse length changed (new labels).
TEST(CairoSceneTest, ChangedPartsWithTheTimeAxisGiveEachNewPicture)
{
    auto withAxis = [](const PictureSetting& s, double scale, bool axis) {
        PlotScene scene = SceneOf(s, scale);
        if (axis)
            AddTimeAxis(scene, ParametersOfSetting(s), DemoOf(s.mode != 0));
        return scene;
    };
    for (const double scale : {1.0, 1.27}) {
        const int width = static_cast<int>(kStartPanelWidth * scale);
        const int height = static_cast<int>(kStartPanelHeight * scale);
        const PixelCanvas formula = Formula(scale);
        for (PictureSetting s : {PictureSetting{0, 20, 0, 400, 500, 0, 600, 4, "01010000"},
                                 PictureSetting{1, 2, 0, 300, 1600, 5, 1, 16, "10000001"}}) {
            KeptPicture picture(withAxis(s, scale, false), formula, width, height);
            picture.Change(withAxis(s, scale, true), s.Name() + " axis shown");
            for (s.fibre = 3; s.fibre <= 951; s.fibre += 101)
                picture.Change(withAxis(s, scale, true), s.Name());
            s.pulse += 50;
            picture.Change(withAxis(s, scale, true), s.Name() + " pulse");
            picture.Change(withAxis(s, scale, false), s.Name() + " axis hidden");
        }
    }
}

}  // namespace
