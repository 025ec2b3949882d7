// The picture in memory: the canvas, the stroker's footprints (as the X
// server fills the same lines, see also the GUI test that compares them with
// the window) and the scenes of both demonstrations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "plot/PlotScene.h"
#include "plot/Raster.h"
#include "plot/Traces.h"

namespace {

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);

// ---------------------------------------------------------------------------
// Canvas

TEST(PixelCanvasTest, FillRunKeepsInside)
{
    struct Case {
        int y, x0, x1;
        int firstInk, lastInk;  // columns painted in row y, or -1
    };
    // The end column x1 is exclusive: a run from 2 to 5 paints columns 2, 3 and 4. A run whose end
    // is not beyond its start paints nothing.
    const Case cases[] = {
        {0, 2, 5, 2, 4},      // inside
        {3, -4, 2, 0, 1},     // starts left of the canvas
        {1, 7, 20, 7, 9},     // ends right of it
        {2, -5, 50, 0, 9},    // wider than it
        {4, 6, 6, -1, -1},    // empty
        {4, 6, 3, -1, -1},    // backwards
        {-1, 0, 10, -1, -1},  // above
        {5, 0, 10, -1, -1},   // below
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(10, 5, kWhite);
        canvas.FillRun(c.y, c.x0, c.x1, kBlack);
        int first = -1, last = -1, inked = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (canvas.At(x, y) == kBlack) {
                    ++inked;
                    // Rows lie one after another in memory, so a run that is not cut at the right
                    // edge would show up at the start of the next row.
                    EXPECT_EQ(y, c.y);
                    if (first < 0)
                        first = x;
                    last = x;
                }
        EXPECT_EQ(first, c.firstInk) << c.y << " " << c.x0 << ".." << c.x1;
        EXPECT_EQ(last, c.lastInk) << c.y << " " << c.x0 << ".." << c.x1;
        // The count equals the span only if the run has no gaps.
        EXPECT_EQ(inked, first < 0 ? 0 : last - first + 1);
    }
}

TEST(PixelCanvasTest, ResizeFillsAndNegativeSizesAreEmpty)
{
    PixelCanvas canvas(3, 2, kBlack);
    EXPECT_EQ(canvas.At(2, 1), kBlack);
    // The pixel (3, 3) lies outside the old 3 x 2 canvas, so this checks the new size as well as
    // the fill.
    canvas.Resize(4, 4, kWhite);
    EXPECT_EQ(canvas.Width(), 4);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    // One negative side is enough to make the canvas empty, though the other is positive.
    canvas.Resize(-2, 5, kWhite);
    EXPECT_TRUE(canvas.Empty());
    EXPECT_EQ(MakeRgb(1, 2, 3), 0x010203u);
    EXPECT_EQ(RedOf(0x0a0b0c), 0x0au);
    EXPECT_EQ(GreenOf(0x0a0b0c), 0x0bu);
    EXPECT_EQ(BlueOf(0x0a0b0c), 0x0cu);
}

TEST(PixelCanvasTest, AttachedMemoryIsDrawnIntoAndCopiesOwnTheirPixels)
{
    std::vector<Rgb> memory(4 * 3, kBlack);
    PixelCanvas canvas;
    canvas.Attach(memory.data(), 4, 3);
    EXPECT_EQ(canvas.Width(), 4);
    EXPECT_EQ(canvas.At(3, 2), kBlack);
    // Pixel (x, y) of the attached memory is at y * 4 + x. The run covers columns 1 and 2 of row
    // 1, so element 5 turns white and element 7, just past the end, stays black.
    canvas.FillRun(1, 1, 3, kWhite);
    EXPECT_EQ(memory[1 * 4 + 1], kWhite);
    EXPECT_EQ(memory[1 * 4 + 3], kBlack);

    // The copy is compared after the original has been filled again: had it shared the attached
    // memory, it would show the new colour.
    const PixelCanvas copy = canvas;  // owns its pixels
    canvas.Fill(MakeRgb(1, 1, 1));
    EXPECT_EQ(copy.At(1, 1), kWhite);
    EXPECT_EQ(memory[0], MakeRgb(1, 1, 1));

    // After this the canvas no longer touches the attached memory, which therefore keeps its 1s
    // through the next fill.
    canvas.Allocate(4, 3);  // back into its own memory
    canvas.Fill(MakeRgb(2, 2, 2));
    EXPECT_EQ(memory[0], MakeRgb(1, 1, 1));
    PixelCanvas moved = std::move(canvas);
    EXPECT_EQ(moved.At(0, 0), MakeRgb(2, 2, 2));
    // Moving leaves the source empty but usable, as the Attach after it shows.
    EXPECT_TRUE(canvas.Empty());
    // Without memory the canvas is empty, whatever size is given.
    canvas.Attach(nullptr, 5, 5);
    EXPECT_TRUE(canvas.Empty());
}

// ---------------------------------------------------------------------------
// Footprints

// Footprints as the window fills them: cairo's round-capped stroke without
// anti-aliasing on the X server, read back from the screen.
TEST(LineStrokerTest, FootprintsAsTheWindowFillsThem)
{
    // dx and dy lead from the segment's start to its end. The runs are relative to the start too,
    // each a row, its first column and the column after its last: {-1, -1, 1} is columns -1 and 0
    // of the row above.
    struct Case {
        int width, dx, dy;
        std::vector<PixelRun> runs;
    };
    // The runs go from the top row down whichever way the segment points, so the one to (2, -5)
    // begins at row -6. An even pen sits on a pixel corner: the dot of width 2 covers rows and
    // columns -1 and 0, while that of width 3 is centred on pixel 0.
    const Case cases[] = {
        {1, 0, 0, {{0, 0, 1}}},  // a dot
        {2, 0, 0, {{-1, -1, 1}, {0, -1, 1}}},
        {3, 0, 0, {{-1, -1, 2}, {0, -1, 2}, {1, -1, 2}}},
        {2, 3, 0, {{-1, -1, 4}, {0, -1, 4}}},  // caps add a column
        {2, 0, 3, {{-1, -1, 1}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}}},
        {3,
         1,
         4,
         {{-1, -1, 2}, {0, -1, 2}, {1, -1, 2}, {2, -1, 3}, {3, 0, 3}, {4, 0, 3}, {5, 0, 3}}},
        {2,
         2,
         -5,
         {{-6, 1, 3}, {-5, 1, 3}, {-4, 0, 2}, {-3, 0, 2}, {-2, 0, 2}, {-1, -1, 1}, {0, -1, 1}}},
        {1, 4, 1, {{0, 0, 3}, {1, 2, 5}}},
        {3, -3, -2, {{-3, -4, -1}, {-2, -4, 0}, {-1, -4, 2}, {0, -2, 2}, {1, -1, 2}}},
    };
    for (const Case& c : cases) {
        LineStroker stroker(c.width);
        EXPECT_EQ(stroker.Footprint(c.dx, c.dy), c.runs)
            << "width " << c.width << " to (" << c.dx << ", " << c.dy << ")";
    }
}

// Distance from the pixel centre (x + 0.5, y + 0.5) to the stroked segment,
// whose ends sit on pixel corners for even widths and on pixel centres for
// odd ones.
double DistanceToSegment(int width, int dx, int dy, int x, int y)
{
    // Subtracting o moves the segment's start to the origin. For width 1 the centre of pixel (0,
    // 0) is then at distance 0 from a dot, for width 2 at hypot(0.5, 0.5), about 0.71.
    const double o = width % 2 ? 0.5 : 0.0;
    const double px = x + 0.5 - o, py = y + 0.5 - o;
    const double length2 = double(dx) * dx + double(dy) * dy;
    // t is the position along the segment of the point nearest to the pixel, 0 at the start and 1
    // at the end. Clamping it makes the ends round: for a segment to (4, 0) and a point at (6, 0),
    // t is 1.5, becomes 1, and the distance is 2. A segment without length uses its start and
    // avoids dividing by zero.
    double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - t * dx, py - t * dy);
}

TEST(LineStrokerTest, FootprintsCoverTheRoundCappedLine)
{
    // Every pixel whose centre lies clearly inside the round-capped line is
    // covered, and none clearly outside; the margin allows for the pen's
    // polygon (within 0.1 of the circle) and the 1/256 pixel grid.
    for (int width : {1, 2, 3, 4, 7}) {
        // One stroker serves all offsets of a width, so a footprint must not depend on those asked
        // for before it.
        LineStroker stroker(width);
        const double r = width / 2.0;
        for (int dx = -12; dx <= 12; ++dx) {
            // Columns divisible by 3 try every dy, the others only -12, -7, -2, 3 and 8, which
            // keeps the number of checks down.
            for (int dy = -12; dy <= 12; dy += (dx % 3 == 0 ? 1 : 5)) {
                const std::vector<PixelRun>& runs = stroker.Footprint(dx, dy);
                auto covered = [&runs](int x, int y) {
                    for (const PixelRun& run : runs)
                        if (run.dy == y && x >= run.x0 && x < run.x1)
                            return true;
                    return false;
                };
                // The longest reach is 12 plus a radius of 3.5, so 20 leaves a border in which
                // nothing may be covered.
                for (int y = -20; y <= 20; ++y) {
                    for (int x = -20; x <= 20; ++x) {
                        const double d = DistanceToSegment(width, dx, dy, x, y);
                        // Pixels between the two limits may go either way. For width 2 a centre
                        // nearer than 0.85 must be covered, and one farther than 1.05 must not.
                        if (d < r - 0.15) {
                            EXPECT_TRUE(covered(x, y))
                                << width << " (" << dx << "," << dy << ") " << x << "," << y;
                        }
                        if (d > r + 0.05) {
                            EXPECT_FALSE(covered(x, y))
                                << width << " (" << dx << "," << dy << ") " << x << "," << y;
                        }
                    }
                }
                // Runs come row by row, left to right, not touching.
                for (std::size_t i = 1; i < runs.size(); ++i) {
                    // The comparison of x1 with the next x0 is strict: runs 0 to 2 and 2 to 4 in
                    // one row would touch and have to be a single run from 0 to 4.
                    const bool ordered =
                        runs[i - 1].dy < runs[i].dy ||
                        (runs[i - 1].dy == runs[i].dy && runs[i - 1].x1 < runs[i].x0);
                    EXPECT_TRUE(ordered) << width << " (" << dx << "," << dy << ")";
                }
            }
        }
    }
}

TEST(LineStrokerTest, StrokePutsFootprintsAtTheSegments)
{
    LineStroker stroker(2);
    // One segment going up, one going down and one without length, which is drawn as a dot.
    const std::vector<Segment> segments = {{5, 6, 8, 2}, {20, 10, 21, 17}, {30, 3, 30, 3}};
    PixelCanvas canvas(40, 20, kWhite);
    stroker.Stroke(canvas, segments, kBlack);

    PixelCanvas expected(40, 20, kWhite);
    // Builds the same picture pixel by pixel from the footprints. Row() is written without
    // clipping, which works because the segments keep clear of the canvas's edges.
    for (const Segment& s : segments)
        for (const PixelRun& run : stroker.Footprint(s.x2 - s.x1, s.y2 - s.y1))
            for (int x = run.x0; x < run.x1; ++x)
                expected.Row(s.y1 + run.dy)[s.x1 + x] = kBlack;
    EXPECT_TRUE(canvas == expected);
}

TEST(LineStrokerTest, SegmentsBeyondReachAreLeftOutAndEdgesClip)
{
    LineStroker stroker(3);
    PixelCanvas canvas(30, 30, kWhite);
    const std::vector<Segment> segments = {
        {-5, 15, 40, 15},                    // crosses the whole canvas
        {15, -3, 15, 2},                     // leaves at the top
        {INT_MIN, 0, INT_MAX, 0},            // far beyond reach
        {0, LineStroker::kReach + 1, 0, 0},  // one end beyond reach
    };
    EXPECT_TRUE(LineStroker::Strokable(segments[0]));
    // The difference of these ends does not fit an int, so such a segment has to be refused by its
    // coordinates and not by its length.
    EXPECT_FALSE(LineStroker::Strokable(segments[2]));
    EXPECT_FALSE(LineStroker::Strokable(segments[3]));
    stroker.Stroke(canvas, segments, kBlack);
    // Both ends of this segment lie outside the canvas, yet all the columns between them are
    // painted: clipping applies to pixels and does not drop the segment.
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(canvas.At(x, 15), kBlack) << x;
    EXPECT_EQ(canvas.At(15, 0), kBlack);
    // The pen is 3 wide, so the line ending at row 2 reaches row 3 and no further.
    EXPECT_EQ(canvas.At(15, 4), kWhite);
    // Both segments beyond reach pass through or end at (0, 0), so either one would leave ink here
    // if it were drawn.
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

// ---------------------------------------------------------------------------
// Scenes

ParameterSet SinusoidStart()
{
    // The start values shared by the tests below. Fields not set here keep the defaults of
    // ParameterSet.
    ParameterSet p;
    p.plotGain = 0.5f;
    p.sinusoidCount = 2;
    p.wavelengthFrom = 400e-9;
    p.wavelengthTo = 500e-9;
    p.fibreLength = 0.0;
    p.cauchyA = 1.458;
    p.cauchyB = 3.54e-15;
    return p;
}

TEST(PlotSceneTest, SinusoidSceneIsTwoWavePlotsOverGreyBaseLines)
{
    const ParameterSet p = SinusoidStart();
    const PlotScene scene = SinusoidScene(p);
    EXPECT_FALSE(scene.formula);
    ASSERT_EQ(scene.strokes.size(), 4u);

    // The expected strokes come from the same trace functions the scene is built on. This checks
    // how the scene puts them together, that is order, colours, widths and offsets, and not the
    // curves themselves.
    const SinusoidTraces traces = ComputeSinusoidTraces(p);
    const int count = static_cast<int>(traces.input.size());
    const WavePlotShape input = WavePlotSegments(traces.input.data(), count, 0, 0, 90, 0.5f);
    // The 100 moves the second plot down: its base line lies at 190, the first one's at 90.
    const WavePlotShape output = WavePlotSegments(traces.output.data(), count, 100, 0, 90, 0.5f);
    const struct {
        Rgb colour;
        int width;
        std::vector<Segment> segments;
    } expected[] = {
        {kBaseLineColour, 1, {input.baseLine}},
        {kTraceColour, 2, input.trace},
        {kBaseLineColour, 1, {output.baseLine}},
        {kTraceColour, 2, output.trace},
    };
    // The order counts, since later strokes cover earlier ones: each base line comes before its
    // own trace.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.strokes[i].colour, expected[i].colour) << i;
        EXPECT_EQ(scene.strokes[i].width, expected[i].width) << i;
        EXPECT_EQ(scene.strokes[i].segments, expected[i].segments) << i;
    }
    // Written out as numbers, so that a change in WavePlotSegments, which would shift both sides
    // of the comparison above, is noticed.
    EXPECT_EQ(scene.strokes[0].segments[0], (Segment{20, 90, 900, 90}));
    EXPECT_EQ(scene.strokes[2].segments[0], (Segment{20, 190, 900, 190}));
}

TEST(PlotSceneTest, BinarySceneHasTheFormulaTheSquareWaveAndTheOutput)
{
    ParameterSet p;
    p.plotGain = 1.0f;
    p.xScale = 4;
    const PlotScene scene = BinarySignalScene(p);
    EXPECT_TRUE(scene.formula);
    ASSERT_EQ(scene.strokes.size(), 3u);
    EXPECT_EQ(scene.strokes[0].width, 3);
    // The square wave is drawn from the signal samples directly, and the base line below belongs
    // to the output.
    EXPECT_EQ(scene.strokes[0].segments,
              StepPlotSegments(p.signalSamples, kSignalSampleCount, 50, 230, 90, 1.0f));
    EXPECT_EQ(scene.strokes[1].colour, kBaseLineColour);
    EXPECT_EQ(scene.strokes[1].segments[0], (Segment{20, 240, 900, 240}));
    EXPECT_EQ(scene.strokes[2].colour, kTraceColour);
    EXPECT_EQ(scene.strokes[2].width, 3);
}

TEST(PlotSceneTest, RenderDrawsBackgroundFormulaAndStrokesInOrder)
{
    PlotScene scene;
    scene.formula = true;
    // The two strokes cross at (10, 5), where the one added last must win.
    scene.strokes.push_back({kBaseLineColour, 1, {{0, 5, 19, 5}}});
    scene.strokes.push_back({kTraceColour, 1, {{10, 0, 10, 9}}});
    PixelCanvas formula(4, 3, MakeRgb(212, 208, 200));
    // A single odd pixel shows that the formula is neither shifted nor mirrored when it is copied
    // to the top left corner.
    formula.Row(1)[2] = MakeRgb(1, 2, 3);
    const Rgb background = MakeRgb(241, 240, 238);

    // Starts in black, which is not the background colour, so places the renderer leaves unpainted
    // are noticed.
    PixelCanvas canvas(20, 10, kBlack);
    RenderScene(canvas, scene, background, formula);
    const struct {
        int x, y;
        Rgb colour;
    } points[] = {
        {0, 0, MakeRgb(212, 208, 200)},
        {3, 2, MakeRgb(212, 208, 200)},
        {2, 1, MakeRgb(1, 2, 3)},
        {4, 0, background},
        {0, 3, background},
        {19, 9, background},
        {15, 5, kBaseLineColour},
        {10, 5, kTraceColour},
        {10, 0, kTraceColour},
    };
    for (const auto& p : points)
        EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Without the formula in the scene, or with an empty picture, only the
    // background shows there.
    scene.formula = false;
    // Draws on the same canvas again, so the formula of the previous picture has to be painted
    // over.
    RenderScene(canvas, scene, background, formula);
    EXPECT_EQ(canvas.At(0, 0), background);
    scene.formula = true;
    RenderScene(canvas, scene, background, PixelCanvas());
    EXPECT_EQ(canvas.At(0, 0), background);
    // A formula larger than the canvas is cut at its edges.
    PixelCanvas small(3, 2, kBlack);
    // Both strokes lie outside these 3 x 2 pixels, so the last pixel shows the formula.
    RenderScene(small, scene, background, PixelCanvas(8, 8, MakeRgb(9, 9, 9)));
    EXPECT_EQ(small.At(2, 1), MakeRgb(9, 9, 9));
}

TEST(PlotSceneTest, SceneAfterSceneGivesTheSamePictureAsDrawingAfresh)
{
    // Sinusoids and binary signals in turn, with and without the formula,
    // a new background and a new size: each picture equals a fresh one.
    std::vector<std::pair<PlotScene, Rgb>> scenes;
    // Scenes 0 to 2 are sinusoids and 3 to 5 binary signals; 6 and 7 repeat scenes 0 and 3 on
    // white, so that only the background differs.
    for (int count : {2, 20, 1}) {
        ParameterSet p = SinusoidStart();
        p.sinusoidCount = count;
        p.fibreLength = count * 1e-4;
        scenes.emplace_back(SinusoidScene(p), MakeRgb(241, 240, 238));
    }
    for (int scale : {4, 16, 1}) {
        ParameterSet p;
        p.xScale = scale;
        p.fibreLength = 100.0 * scale;
        scenes.emplace_back(BinarySignalScene(p), MakeRgb(241, 240, 238));
    }
    scenes.emplace_back(scenes[0].first, MakeRgb(255, 255, 255));
    scenes.emplace_back(scenes[3].first, MakeRgb(255, 255, 255));
    // Indexes into scenes. The order switches between the demonstrations in both directions,
    // changes the background and draws scene 7 twice running, the case where nothing changes.
    const int order[] = {0, 1, 2, 3, 4, 5, 0, 3, 1, 4, 6, 7, 7, 2};

    PixelCanvas formula(153, 51, MakeRgb(212, 208, 200));
    for (int y = 10; y < 40; ++y)
        formula.FillRun(y, 20, 30, kBlack);
    // The renderer and its canvas live through the whole loop, so whatever is kept from one
    // picture meets the next. A wrong reuse shows as a difference from the fresh canvas.
    SceneRenderer renderer;
    PixelCanvas canvas(989, 319, kBlack);
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // Resizing fills the canvas with black and so wipes the last picture: the renderer must
        // paint everything again. The new width of 700 also cuts the base lines, which run to
        // column 900.
        if (i == 9)
            canvas.Resize(700, 260, kBlack);
        const auto& [scene, background] = scenes[static_cast<std::size_t>(order[i])];
        renderer.Render(canvas, scene, background, formula);
        PixelCanvas fresh(canvas.Width(), canvas.Height(), kBlack);
        RenderScene(fresh, scene, background, formula);
        EXPECT_TRUE(canvas == fresh) << "picture " << i;
    }
}

TEST(PlotSceneTest, SameParametersComparesEveryValue)
{
    const ParameterSet base = SinusoidStart();
    EXPECT_TRUE(SameParameters(base, base));
    using Change = void (*)(ParameterSet&);
    // Each entry changes one field, so a comparison that forgets a field fails with that entry's
    // index. Some changes are tiny, such as 1e-9 in a wavelength, and would slip through a
    // comparison with a fixed tolerance. For the signal, one sample of the array is enough.
    const Change changes[] = {
        [](ParameterSet& p) { p.plotGain = 1.0f; },
        [](ParameterSet& p) { p.plotAmplitude = 91; },
        [](ParameterSet& p) { p.xScale = 5; },
        [](ParameterSet& p) { p.signalSamples[9] = 1.0; },
        [](ParameterSet& p) { p.cauchyB = 4e-15; },
        [](ParameterSet& p) { p.cauchyA = 1.5; },
        [](ParameterSet& p) { p.sinusoidCapacity = 19; },
        [](ParameterSet& p) { p.wavelengthTo = 501e-9; },
        [](ParameterSet& p) { p.wavelengthFrom = 401e-9; },
        [](ParameterSet& p) { p.pulseLength = 2e-9; },
        [](ParameterSet& p) { p.sampleExponent = 8; },
        [](ParameterSet& p) { p.fibreLength = 1e-3; },
        [](ParameterSet& p) { p.sinusoidCount = 3; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // Every change starts from a new copy of the base, so earlier changes cannot hide a field
        // that is not compared.
        ParameterSet changed = base;
        changes[i](changed);
        EXPECT_FALSE(SameParameters(base, changed)) << i;
    }
}

}  // namespace
