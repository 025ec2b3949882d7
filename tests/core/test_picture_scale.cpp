// A larger drawing panel shows the whole picture larger: the factor, the
// scaled scene's geometry and the formula picture drawn larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/Scenes.h"
#include "plot/PlotScene.h"

namespace {

std::string SizeName(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

TEST(PictureScaleTest, OneAtTheStartSizeAndWheneverThePanelIsNotLarger)
{
    const struct {
        int width, height;
    } sizes[] = {
        {989, 319},  {989, 307},  {950, 250},  {988, 319},  {989, 318},  {1, 1},
        {0, 0},      {-40, 500},  {500, -40},  {2000, 319}, {989, 2000}, {3000, 300},
        {900, 1200}, {1261, 318}, {988, 5000}, {0, 5000},   {5000, 0},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(PictureScale(s.width, s.height), 1.0) << SizeName(s.width, s.height);
}

TEST(PictureScaleTest, NeverBelowTheSmallestScaleAsked)
{
    // On a screen of 144 DPI the picture is at least one and a half times as
    // large, as the text is; a larger panel shows it larger still.
    const struct {
        int width, height;
        double smallest, expected;
    } cases[] = {
        {989, 319, 1.5, 1.5},  {1484, 461, 1.5, 1.5},   {1483, 479, 1.5, 1.5},
        {2967, 957, 1.5, 3.0}, {1236, 399, 1.25, 1.25}, {1978, 638, 1.25, 2.0},
        {989, 319, 1.0, 1.0},  {1978, 638, 1.0, 2.0},   {0, 0, 2.0, 2.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureScale(c.width, c.height, c.smallest), c.expected)
            << SizeName(c.width, c.height) << " at least " << c.smallest;
}

TEST(PictureScaleTest, LargerPanelsScaleByTheTighterSide)
{
    const struct {
        int width, height;
        double scale;
    } sizes[] = {
        {1978, 638, 2.0},          {1978, 2000, 2.0},       {4000, 638, 2.0},
        {1261, 663, 1261.0 / 989},  // full screen at 1280 x 1024
        {1900, 708, 1900.0 / 989},  // full screen at 1920 x 1080
        {1189, 507, 1189.0 / 989}, {990, 320, 990.0 / 989}, {1500, 320, 320.0 / 319},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(SizeName(s.width, s.height));
        const double scale = PictureScale(s.width, s.height);
        EXPECT_DOUBLE_EQ(scale, s.scale);
        // The picture of the start size, scaled, fits the panel both ways.
        EXPECT_LE(kStartPanelWidth * scale, s.width + 1e-9);
        EXPECT_LE(kStartPanelHeight * scale, s.height + 1e-9);
    }
}

TEST(PictureScaleTest, ScaledSceneScalesEveryEndAndEveryPen)
{
    PlotScene scene;
    scene.formula = true;
    scene.strokes = {
        {MakeRgb(128, 128, 128), 1, {{20, 90, 900, 90}}},
        {MakeRgb(0, 0, 0), 2, {{20, 45, 21, 47}, {21, 47, 23, 52}}},
        {MakeRgb(0, 0, 0), 3, {{66, 50, 89, 50}, {89, 50, 89, 140}, {3, 0, 0, 3}}},
    };
    const struct {
        double scale;
        int widths[3];
        Segment first, last;  // the second stroke's first and the third's last segment
    } cases[] = {
        {2.0, {2, 4, 6}, {40, 90, 42, 94}, {6, 0, 0, 6}},
        {1.5, {2, 3, 5}, {30, 68, 32, 71}, {5, 0, 0, 5}},  // halves round away from 0
        {1.2, {1, 2, 4}, {24, 54, 25, 56}, {4, 0, 0, 4}},  // a pen never thins
        {1.275, {1, 3, 4}, {26, 57, 27, 60}, {4, 0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const PlotScene scaled = ScaledScene(scene, c.scale);
        EXPECT_EQ(scaled.scale, c.scale);
        EXPECT_TRUE(scaled.formula);
        ASSERT_EQ(scaled.strokes.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(scaled.strokes[i].width, c.widths[i]) << "stroke " << i;
            EXPECT_EQ(scaled.strokes[i].colour, scene.strokes[i].colour);
            ASSERT_EQ(scaled.strokes[i].segments.size(), scene.strokes[i].segments.size());
            for (std::size_t k = 0; k < scene.strokes[i].segments.size(); ++k) {
                const Segment& a = scene.strokes[i].segments[k];
                const Segment& b = scaled.strokes[i].segments[k];
                EXPECT_EQ(b.x1, std::lround(a.x1 * c.scale));
                EXPECT_EQ(b.y1, std::lround(a.y1 * c.scale));
                EXPECT_EQ(b.x2, std::lround(a.x2 * c.scale));
                EXPECT_EQ(b.y2, std::lround(a.y2 * c.scale));
            }
        }
        EXPECT_EQ(scaled.strokes[1].segments.front(), c.first);
        EXPECT_EQ(scaled.strokes[2].segments.back(), c.last);
    }
    // At 1 and below the scene stays as it is.
    for (double scale : {1.0, 0.5, 0.0, -2.0}) {
        const PlotScene same = ScaledScene(scene, scale);
        EXPECT_EQ(same.scale, 1.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(same.strokes[i].width, scene.strokes[i].width);
            EXPECT_EQ(same.strokes[i].segments, scene.strokes[i].segments);
        }
    }
}

TEST(PictureScaleTest, BothDemonstrationsFillTheLargerPanelAndStayInside)
{
    // The widest pictures: every sinusoid, and the binary signal's output
    // stretched over the whole width.
    ControlSettings sinusoids = kStartSettings;
    sinusoids.sinusoidCount = 20;
    const PlotScene scenes[] = {SinusoidScene(ParametersOf(sinusoids)),
                                BinarySignalScene(ParametersOf(kScenes[1].settings))};
    const struct {
        int width, height;
    } panels[] = {{989, 319}, {1261, 663}, {1900, 708}, {1189, 507}, {2500, 400}, {3840, 2000}};
    // The right and bottom ends of everything drawn, pens included.
    auto extent = [](const PlotScene& scene) {
        std::pair<int, int> ends{0, 0};
        for (const PlotStroke& stroke : scene.strokes)
            for (const Segment& s : stroke.segments) {
                const int half = stroke.width / 2;
                ends.first = std::max({ends.first, s.x1 + half, s.x2 + half});
                ends.second = std::max({ends.second, s.y1 + half, s.y2 + half});
            }
        return ends;
    };
    for (const PlotScene& scene : scenes) {
        const auto start = extent(scene);
        for (const auto& panel : panels) {
            SCOPED_TRACE(SizeName(panel.width, panel.height));
            const double scale = PictureScale(panel.width, panel.height);
            const auto scaled = extent(ScaledScene(scene, scale));
            EXPECT_LT(scaled.first, panel.width);
            EXPECT_LT(scaled.second, panel.height);
            // As far across and down the panel as at the start size.
            EXPECT_NEAR(scaled.first, start.first * scale, 2.0 * scale);
            EXPECT_NEAR(scaled.second, start.second * scale, 2.0 * scale);
        }
    }
}

TEST(PictureScaleTest, FormulaPictureIsResampledLarger)
{
    // Left half dark, right half light, one row of red at the bottom.
    PixelCanvas picture(8, 4, MakeRgb(240, 240, 240));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.Row(y)[x] = MakeRgb(0, 0, 0);
    for (int x = 0; x < 8; ++x)
        picture.Row(3)[x] = MakeRgb(255, 0, 0);

    EXPECT_EQ(ScaledPicture(picture, 1.0), picture);
    EXPECT_EQ(ScaledPicture(picture, 0.5), picture);

    for (double scale : {1.5, 2.0, 1.275, 3.0}) {
        SCOPED_TRACE(scale);
        const PixelCanvas scaled = ScaledPicture(picture, scale);
        EXPECT_EQ(scaled.Width(), std::lround(8 * scale));
        EXPECT_EQ(scaled.Height(), std::lround(4 * scale));
        // The corners keep their colours, the top row goes from dark to light
        // without ever turning back, and the bottom row stays red.
        EXPECT_EQ(scaled.At(0, 0), MakeRgb(0, 0, 0));
        EXPECT_EQ(scaled.At(scaled.Width() - 1, 0), MakeRgb(240, 240, 240));
        unsigned previous = 0;
        for (int x = 0; x < scaled.Width(); ++x) {
            const Rgb c = scaled.At(x, 0);
            EXPECT_EQ(RedOf(c), GreenOf(c));
            EXPECT_GE(RedOf(c), previous);
            previous = RedOf(c);
        }
        for (int x = 0; x < scaled.Width(); ++x)
            EXPECT_EQ(scaled.At(x, scaled.Height() - 1), MakeRgb(255, 0, 0));
    }
    // Twice as large: whole 2 x 2 blocks away from the edge between the halves.
    const PixelCanvas doubled = ScaledPicture(picture, 2.0);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(doubled.At(2, y), MakeRgb(0, 0, 0));
        EXPECT_EQ(doubled.At(13, y), MakeRgb(240, 240, 240));
    }
    EXPECT_TRUE(ScaledPicture(PixelCanvas(), 2.0).Empty());
}
