// The segments of a stroke in batches that cannot meet, and the part of the
// picture that changes between two scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/Scenes.h"
#include "plot/PlotScene.h"
#include "plot/StrokeBatches.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/TestSeed.h"

namespace {

// Picture settings become control settings, then parameters, then a scene, whose strokes supply
// the segments under test. The rectangle arithmetic and the reach of a single segment are checked
// first, because the batch and changed-area tests build their expectations from them.
// ExpectBatchesOf holds the rules for a split and is run on the traces of the sweep, on hand-made
// awkward cases and on random segments. The last test compares pairs of scenes that differ in one
// respect.
PlotScene SceneOf(const PictureSetting& s)
{
    // The values are matched to the members by position, so their order must follow the
    // declaration of ControlSettings; the seventh is fixed at false.
    const ControlSettings c{s.mode,         s.sinusoidCount, s.signal,   s.fibre, s.wavelengthFrom,
                            s.wavelengthTo, false,           s.material, s.pulse, s.scale};
    const ParameterSet p = ParametersOf(c);
    return s.mode == 0 ? SinusoidScene(p) : BinarySignalScene(p);
}

TEST(PixelRectTest, MeetsUnitesAndIntersects)
{
    // The right and bottom sides are exclusive: a covers columns 0 to 9, so it shares the single
    // pixel (9, 9) with b and none with c, which starts at column 10. The empty one lies inside a
    // but has no width.
    const PixelRect a{0, 0, 10, 10}, b{9, 9, 5, 5}, c{10, 0, 5, 5}, empty{3, 3, 0, 4};
    EXPECT_TRUE(a.Meets(b));
    EXPECT_FALSE(a.Meets(c));  // side by side
    EXPECT_FALSE(a.Meets(empty));
    EXPECT_EQ(a.United(b), (PixelRect{0, 0, 14, 14}));
    // An empty rectangle adds nothing, wherever it lies, so a union can be grown from one.
    EXPECT_EQ(a.United(empty), a);
    EXPECT_EQ(empty.United(b), b);
    EXPECT_EQ(a.Intersected(b), (PixelRect{9, 9, 1, 1}));
    EXPECT_TRUE(a.Intersected(c).Empty());
}

TEST(SegmentReachTest, HoldsTheEndsWithHalfThePenAndASparePixel)
{
    // The margin on each side in these cases is pen / 2 + 2 in whole numbers. With pen 1 it is 2:
    // columns 10 to 30 are 21 wide and become 25, starting at 8. Pens 2 and 3 both give 3, and pen
    // 64 gives 34, so a single point grows to 69.
    const struct {
        Segment segment;
        int pen;
        PixelRect reach;
    } cases[] = {
        {{10, 20, 30, 25}, 1, {8, 18, 25, 10}},
        {{30, 25, 10, 20}, 1, {8, 18, 25, 10}},  // either direction
        {{10, 20, 30, 25}, 2, {7, 17, 27, 12}},
        {{10, 20, 30, 25}, 3, {7, 17, 27, 12}},
        {{5, 5, 5, 5}, 64, {-29, -29, 69, 69}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentReach(c.segment, c.pen), c.reach) << c.pen;
}

// Every segment in exactly one batch, in its order, and no two reaches in a
// batch meeting.
void ExpectBatchesOf(const std::vector<Segment>& segments, int pen, const std::string& name)
{
    const std::vector<std::vector<Segment>> batches = StrokeBatches(segments, pen);
    std::vector<Segment> all;
    for (const std::vector<Segment>& batch : batches) {
        EXPECT_FALSE(batch.empty()) << name;
        // Each reach against those that start left of its right side.
        std::vector<PixelRect> reaches;
        for (const Segment& s : batch)
            reaches.push_back(SegmentReach(s, pen));
        // Sorted by left side, the inner loop can stop at the first reach that starts at or beyond
        // the right side of the current one, since all later ones do too. Unsorted, it would stop
        // too soon and miss pairs that meet.
        std::sort(reaches.begin(), reaches.end(),
                  [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < reaches.size(); ++i)
            for (std::size_t j = i + 1; j < reaches.size() && reaches[j].x < reaches[i].Right();
                 ++j)
                ASSERT_FALSE(reaches[i].Meets(reaches[j])) << name;
        all.insert(all.end(), batch.begin(), batch.end());
    }
    // The search below only shows that each listed segment is in some batch; equal totals rule out
    // extra ones.
    ASSERT_EQ(all.size(), segments.size()) << name;
    // Each segment once: the batches are an order-keeping split of the list.
    std::vector<std::size_t> next(batches.size(), 0);
    for (const Segment& s : segments) {
        bool found = false;
        // next[b] is the first segment of batch b not yet matched. Only that one is compared, so a
        // batch that changed the order fails; a duplicate is taken from the first batch that
        // offers it.
        for (std::size_t b = 0; b < batches.size() && !found; ++b)
            if (next[b] < batches[b].size() && batches[b][next[b]] == s) {
                ++next[b];
                found = true;
            }
        ASSERT_TRUE(found) << name;
    }
}

TEST(StrokeBatchesTest, EveryTraceOfTheSweepInAFewBatchesThatCannotMeet)
{
    for (const PictureSetting& setting : PictureSweep()) {
        for (const double scale : {1.0, 2.5}) {
            const PlotScene scene = ScaledScene(SceneOf(setting), scale);
            for (const PlotStroke& stroke : scene.strokes) {
                // Batches of one segment each would pass this check as well, which is why the
                // number of batches is limited separately.
                ExpectBatchesOf(stroke.segments, stroke.width, setting.Name());
                // Traces run from left to right: a handful of paths each.
                EXPECT_LE(StrokeBatches(stroke.segments, stroke.width).size(), 8u)
                    << setting.Name() << " pen " << stroke.width;
            }
        }
    }
}

TEST(StrokeBatchesTest, SegmentsInAnyOrderAreSplitSoThatNoneMeet)
{
    // An empty list must give no batches at all, as an empty batch fails. The three segments at
    // one spot all meet, so each needs its own batch. In the column, pen 1 lets the first and
    // third share a batch, with rows -2 to 12 against 18 to 32; with pen 8 the first reaches row
    // 16 and the third starts at 14.
    const std::vector<std::pair<std::string, std::vector<Segment>>> cases = {
        {"none", {}},
        {"one", {{1, 2, 3, 4}}},
        {"one spot", {{40, 40, 40, 40}, {40, 40, 40, 40}, {40, 40, 41, 42}}},
        {"zigzag doubling back",
         {{10, 10, 300, 200}, {300, 200, 20, 190}, {20, 190, 310, 15}, {310, 15, 12, 100}}},
        {"a column", {{5, 0, 5, 10}, {5, 10, 5, 20}, {5, 20, 5, 30}, {5, 30, 5, 40}}},
    };
    for (const auto& c : cases)
        for (const int pen : {1, 2, 3, 8})
            ExpectBatchesOf(c.second, pen, c.first);

    std::mt19937 random(static_cast<std::uint32_t>(TestSeed(1701, "the scattered segments")));
    // Both ends are included, and negative coordinates put some ends left of or above the picture.
    std::uniform_int_distribution<int> coordinate(-50, 400), pen(1, 12);
    for (int round = 0; round < 20; ++round) {
        std::vector<Segment> segments(60);
        for (Segment& s : segments)
            s = {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        ExpectBatchesOf(segments, pen(random), "scattered, round " + std::to_string(round));
    }
}

TEST(ChangedAreaTest, TheReachOfTheStrokesThatDifferOrTheWholePicture)
{
    const PlotScene start = SceneOf(StartSetting());
    PictureSetting longer = StartSetting();
    longer.fibre = 951;
    const PlotScene moved = SceneOf(longer);
    // The input's base line and trace, the output's base line and trace.
    ASSERT_EQ(start.strokes.size(), 4u);
    // Without a real difference here the changed area would be empty and the expectation below
    // meaningless.
    ASSERT_NE(start.strokes[3].segments, moved.strokes[3].segments);

    EXPECT_TRUE(ChangedArea(start, start, 989, 319).Empty());

    // The fibre moves the output trace only: its old and new reach.
    PixelRect expected;
    // Both scenes count: the old trace has to be cleared where the new one no longer runs.
    for (const PlotScene* scene : {&start, &moved})
        for (const Segment& s : scene->strokes[3].segments)
            expected = expected.United(SegmentReach(s, scene->strokes[3].width));
    EXPECT_EQ(ChangedArea(start, moved, 989, 319), expected.Intersected({0, 0, 989, 319}));
    EXPECT_FALSE(ChangedArea(start, moved, 989, 319).Meets({0, 0, 989, 120}));
    // ... cut to the picture.
    EXPECT_EQ(ChangedArea(start, moved, 400, 200), expected.Intersected({0, 0, 400, 200}));

    const PixelRect all{0, 0, 989, 319};
    // Each case starts again from a copy of start, so exactly one thing differs. Unlike moved
    // segments, a change of formula, scale, number of strokes, pen or colour gives the whole
    // picture, even where it touches one stroke only.
    PlotScene other = start;
    other.formula = true;
    EXPECT_EQ(ChangedArea(start, other, 989, 319), all);
    other = start;
    other.scale = 1.5;
    EXPECT_EQ(ChangedArea(start, other, 989, 319), all);
    other = start;
    other.strokes.pop_back();
    EXPECT_EQ(ChangedArea(start, other, 989, 319), all);
    other = start;
    other.strokes[3].width = 3;
    EXPECT_EQ(ChangedArea(start, other, 989, 319), all);
    other = start;
    other.strokes[1].colour = MakeRgb(1, 2, 3);
    EXPECT_EQ(ChangedArea(start, other, 989, 319), all);
}

}  // namespace
