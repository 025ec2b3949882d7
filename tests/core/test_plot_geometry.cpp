/*
 * Checks the arithmetic that turns sample values into line segments in whole pixels. Both plots
 * start at x 20, and a value v lies at y = offset + amplitude - v * amplitude * gain, cut toward
 * zero. The step plot draws a level for each slot and an edge where neighbours differ; the wave
 * plot joins samples, skipping some when they would lie closer than one pixel. The expected
 * numbers are worked out by hand for ordinary input, while extreme input is held to clamped
 * coordinates and a fixed number of segments.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "plot/PlotGeometry.h"

namespace {

// At gain 1 a sample of 1 lies this many pixels above a sample of 0: with offset 50 they are at y
// 50 and y 140.
constexpr int kAmplitude = 90;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Picks the levels out of a step plot in their drawing order. A segment of no length is not taken
// as a level.
std::vector<Segment> Horizontals(const std::vector<Segment>& segments)
{
    std::vector<Segment> out;
    for (const Segment& s : segments) {
        if (s.y1 == s.y2 && s.x1 != s.x2) {
            out.push_back(s);
        }
    }
    return out;
}

// Picks the edges in drawing order. The y values are not compared, so a segment of no length
// counts here, and no segment is in both lists.
std::vector<Segment> Verticals(const std::vector<Segment>& segments)
{
    std::vector<Segment> out;
    for (const Segment& s : segments) {
        if (s.x1 == s.x2) {
            out.push_back(s);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Pixel conversion

struct TruncCase {
    long double value;
    int pixel;
};

TEST(TruncateToPixelTest, TruncatesTowardZeroAndClamps)
{
    // Converting a floating-point value outside the range of int is undefined in C++, so the
    // limits and NaN must be handled before the cast. The two values just past the ends, such as
    // 2147483647.9, still truncate to a valid int.
    const TruncCase cases[] = {
        {12.7L, 12},
        {-0.3L, 0},
        {-12.7L, -12},
        {239.999L, 239},
        {0.0L, 0},
        {2147483647.9L, INT_MAX},
        {-2147483648.9L, INT_MIN},
        {1e20L, INT_MAX},
        {-1e20L, INT_MIN},
        {std::numeric_limits<long double>::infinity(), INT_MAX},
        {-std::numeric_limits<long double>::infinity(), INT_MIN},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const TruncCase& c : cases) {
        EXPECT_EQ(TruncateToPixel(c.value), c.pixel) << static_cast<double>(c.value);
    }
}

// ---------------------------------------------------------------------------
// Step plot

TEST(StepPlotTest, TenSlotSignalAtScaleFour)
{
    // Slots 2 and 4 are high. Each slot is 230 / 10 = 23 pixels wide, so the first rise is at 20 +
    // 2 * 23 = 66 and the fall after it at 89.
    const double slots[10] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    const std::vector<Segment> segments = StepPlotSegments(slots, 10, 50, 230, kAmplitude, 1.0f);

    const std::vector<Segment> levels = Horizontals(segments);
    ASSERT_EQ(levels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const int y = slots[i] == 1.0 ? 50 : 140;
        EXPECT_EQ(levels[static_cast<size_t>(i)], (Segment{20 + 23 * i, y, 20 + 23 * (i + 1), y}))
            << "slot " << i;
    }
    EXPECT_EQ(levels.front().x1, 20);
    EXPECT_EQ(levels.back().x2, 250);

    // An edge runs from the level on its left to the level on its right, so a rise goes from y 140
    // to 50 and a fall from 50 to 140.
    const std::vector<Segment> expectedEdges = {
        {66, 140, 66, 50}, {89, 50, 89, 140}, {112, 140, 112, 50}, {135, 50, 135, 140}};
    EXPECT_EQ(Verticals(segments), expectedEdges);
    // Ten levels and four edges; equal neighbours get no edge between them.
    EXPECT_EQ(segments.size(), 14u);
}

TEST(StepPlotTest, SlotWidthIsTruncatedIntegerDivision)
{
    struct Case {
        int width, count, lastX;
    };
    // The remainder of the division is dropped: 57 / 10 gives 5, so the plot ends at 20 + 50 = 70
    // and not at 77. With width 9 the slots are 0 pixels wide and all stay at x 20, yet each still
    // has its segment.
    const Case cases[] = {{57, 10, 70}, {920, 10, 940}, {230, 10, 250}, {9, 10, 20}, {5, 1, 25}};
    const std::vector<double> zeros(10, 0.0);
    for (const Case& c : cases) {
        const auto segments =
            StepPlotSegments(zeros.data(), c.count, 50, c.width, kAmplitude, 1.0f);
        ASSERT_EQ(segments.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(segments.back().x2, c.lastX) << "width " << c.width;
    }
}

TEST(StepPlotTest, LevelsAreTruncatedTowardZero)
{
    struct Case {
        double value;
        int offset, amplitude;
        float gain;
        int y;
    };
    // The half gain case is 50 + 90 - 1.0 * 90 * 0.5 = 95. An amplitude of 1 in the middle cases
    // leaves a fraction for the truncation to act on.
    const Case cases[] = {
        {1.0, 50, 90, 0.5f, 95},  // half gain
        {0.3, 0, 1, 1.0f, 0},     // 0.7
        {1.3, 0, 1, 1.0f, 0},     // -0.3 goes to 0, not -1
        {2.5, 0, 1, 1.0f, -1},    // -1.5
        {-1.0, 50, 90, 1.0f, 230},
    };
    for (const Case& c : cases) {
        const double slots[1] = {c.value};
        const auto segments = StepPlotSegments(slots, 1, c.offset, 100, c.amplitude, c.gain);
        // A single slot has no neighbour, so its level is the only segment.
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].y1, c.y) << c.value;
    }
}

TEST(StepPlotTest, DegenerateArgumentsStayDefined)
{
    const double slots[3] = {kNaN, kNaN, 1e300};
    EXPECT_TRUE(StepPlotSegments(slots, 0, 50, 230, kAmplitude, 1.0f).empty());
    EXPECT_TRUE(StepPlotSegments(slots, -5, 50, 230, kAmplitude, 1.0f).empty());
    EXPECT_TRUE(StepPlotSegments(nullptr, 3, 50, 230, kAmplitude, 1.0f).empty());

    // NaN neighbours never compare equal, so every boundary has an edge.
    EXPECT_EQ(StepPlotSegments(slots, 3, 50, 230, kAmplitude, 1.0f).size(), 5u);

    // INT_MAX / 3 is 715827882, and three such slots end at 2147483646. Adding the left margin of
    // 20 passes the range of int, so the last x must be clamped.
    const auto huge = StepPlotSegments(slots, 3, INT_MAX, INT_MAX, INT_MAX, 1.0f);
    ASSERT_EQ(huge.size(), 5u);
    EXPECT_EQ(huge.back().x2, INT_MAX);
    const auto negative = StepPlotSegments(slots, 3, INT_MIN, INT_MIN, INT_MIN, -1.0f);
    EXPECT_EQ(negative.size(), 5u);
}

// ---------------------------------------------------------------------------
// Wave plot

TEST(WavePlotTest, ZerosLieOnTheBaseLine)
{
    const std::vector<double> zeros(512, 0.0);
    // 512 samples are 920 / 512 = 1.796875 pixels apart. The last one is 511 steps on, at 20 +
    // 918.2, cut to 938, which is beyond the end of the base line at 900.
    const WavePlotShape shape = WavePlotSegments(zeros.data(), 512, 150, 0, kAmplitude, 1.0f);
    EXPECT_EQ(shape.baseLine, (Segment{20, 240, 900, 240}));
    ASSERT_EQ(shape.trace.size(), 511u);
    EXPECT_EQ(shape.trace.front().x1, 20);
    EXPECT_EQ(shape.trace.back().x2, 938);
    for (size_t k = 0; k < shape.trace.size(); ++k) {
        EXPECT_EQ(shape.trace[k].y1, 240);
        EXPECT_EQ(shape.trace[k].y2, 240);
        if (k > 0) {
            // Each line starts where the previous one ended, so the trace has no gaps from
            // rounding.
            EXPECT_EQ(shape.trace[k].x1, shape.trace[k - 1].x2);
        }
    }
}

TEST(WavePlotTest, SampleValuesMapToTruncatedPixels)
{
    struct Case {
        double value;
        float gain;
        int y;
    };
    // The base line is at 240. A sample of 1/512 rises 0.18 pixels to 239.82 and is drawn at 239,
    // so the smallest positive step already leaves the line.
    const Case cases[] = {
        {1.0 / 512, 1.0f, 239}, {0.5, 1.0f, 195},  {511.0 / 512, 1.0f, 150},
        {0.0, 1.0f, 240},       {-0.5, 1.0f, 285}, {1.0, 0.5f, 195},
    };
    for (const Case& c : cases) {
        const std::vector<double> samples(512, c.value);
        const WavePlotShape shape =
            WavePlotSegments(samples.data(), 512, 150, 0, kAmplitude, c.gain);
        ASSERT_FALSE(shape.trace.empty());
        EXPECT_EQ(shape.trace.front().y1, c.y) << c.value;
        EXPECT_EQ(shape.trace.back().y2, c.y) << c.value;
    }
}

// The stride is the number of samples from one vertex to the next, and the step is the distance in
// pixels between those vertices.
struct StrideCase {
    int count;
    int stride;
    double step;
    int lastX;  // x of the last vertex inside the array
};

class WavePlotStrideTest : public ::testing::TestWithParam<StrideCase>
{
};

TEST_P(WavePlotStrideTest, StrideStepAndLastVertex)
{
    const StrideCase& c = GetParam();
    // The stride doubles until the step is at least one pixel. For 1536 samples 920 / 1536 is 0.6,
    // so the stride becomes 2 and the step 1.2.
    const WaveStride ws = WavePlotStride(c.count);
    EXPECT_EQ(ws.stride, c.stride);
    EXPECT_NEAR(ws.step, c.step, 1e-6);
    EXPECT_GE(ws.step, 1.0);

    const std::vector<double> samples(static_cast<size_t>(c.count), 0.25);
    const WavePlotShape shape = WavePlotSegments(samples.data(), c.count, 0, 0, kAmplitude, 1.0f);
    // Vertices 0, h, 2h, ... below count; the trace stops at the last one.
    EXPECT_EQ(shape.trace.size(), static_cast<size_t>((c.count + c.stride - 1) / c.stride - 1));
    // For 921 samples the last vertex is sample 920, the 460th step of 1.998 pixels, so it lies at
    // 20 + 919 = 939.
    EXPECT_EQ(shape.trace.back().x2, c.lastX);
}

INSTANTIATE_TEST_SUITE_P(
    SampleCounts, WavePlotStrideTest,
    ::testing::Values(StrideCase{512, 1, 920.0 / 512, 938}, StrideCase{1024, 2, 920.0 / 512, 938},
                      StrideCase{1536, 2, 920.0 / 768, 938}, StrideCase{2048, 4, 920.0 / 512, 938},
                      StrideCase{3584, 4, 920.0 / 896, 938}, StrideCase{4096, 8, 920.0 / 512, 938},
                      StrideCase{8192, 16, 920.0 / 512, 938},
                      // A step of exactly one pixel is not doubled.
                      StrideCase{920, 1, 1.0, 939}, StrideCase{921, 2, 2 * 920.0 / 921, 939},
                      StrideCase{10, 1, 92.0, 848}));

TEST(WavePlotTest, StrideSkipsSamplesBetweenVertices)
{
    std::vector<double> samples(2048);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The pattern repeats after 7 samples and the stride is 4, so neighbouring vertices have
        // different values and a wrongly chosen sample shows.
        samples[i] = static_cast<double>(i % 7) / 8.0;  // 0 .. 0.75, a distinct pixel each
    }
    const WavePlotShape shape = WavePlotSegments(samples.data(), 2048, 0, 0, kAmplitude, 1.0f);
    ASSERT_EQ(shape.trace.size(), 511u);
    // The expected height worked out separately, for offset 0 and gain 1.
    auto y = [&](size_t i) { return static_cast<int>(90 - samples[i] * 90); };
    EXPECT_EQ(shape.trace.front(), (Segment{20, y(0), 21, y(4)}));
    EXPECT_EQ(shape.trace.back().x2, 938);
    EXPECT_EQ(shape.trace.back().y2, y(2044));
    for (size_t k = 0; k < shape.trace.size(); ++k) {
        EXPECT_EQ(shape.trace[k].y1, y(4 * k)) << k;
    }
}

TEST(WavePlotTest, NormaliseScalesByTwiceTheLargestSample)
{
    // The largest sample is 2, so all are divided by 4. 2.0 becomes 0.5 and lies at 90 - 45 = 45,
    // and -1.0 becomes -0.25 and lies at 112.5.
    const double samples[4] = {0.0, 2.0, 1.0, -1.0};
    const WavePlotShape shape = WavePlotSegments(samples, 4, 0, 1, kAmplitude, 1.0f);
    ASSERT_EQ(shape.trace.size(), 3u);
    EXPECT_EQ(shape.trace[0].y1, 90);
    EXPECT_EQ(shape.trace[0].y2, 45);   // 2.0 reaches A*G/2 above the base line
    EXPECT_EQ(shape.trace[1].y2, 67);   // 67.5
    EXPECT_EQ(shape.trace[2].y2, 112);  // 112.5
}

TEST(WavePlotTest, NormaliseWithoutPositiveSampleDrawsSamplesAsTheyAre)
{
    // The largest comparable sample is 0 in each list, and dividing by twice that would give no
    // usable heights. The NaN must not be taken for the maximum.
    const std::vector<std::vector<double>> inputs = {
        {-1.0, -2.0, 0.0, -0.5}, {0.0, 0.0, 0.0}, {-0.0, kNaN, -1.0}};
    for (const auto& samples : inputs) {
        const int count = static_cast<int>(samples.size());
        const WavePlotShape normalised =
            WavePlotSegments(samples.data(), count, 150, 1, kAmplitude, 1.0f);
        const WavePlotShape plain =
            WavePlotSegments(samples.data(), count, 150, 0, kAmplitude, 1.0f);
        EXPECT_EQ(normalised.trace, plain.trace);
    }
}

TEST(WavePlotTest, OtherFlagValuesDoNotNormalise)
{
    const double samples[3] = {0.0, 2.0, 0.5};
    const WavePlotShape plain = WavePlotSegments(samples, 3, 150, 0, kAmplitude, 1.0f);
    for (const int flag : {2, -1, INT_MIN}) {
        EXPECT_EQ(WavePlotSegments(samples, 3, 150, flag, kAmplitude, 1.0f).trace, plain.trace);
    }
    // Shows that normalising does change these samples, without which the loop above would prove
    // nothing.
    EXPECT_NE(WavePlotSegments(samples, 3, 150, 1, kAmplitude, 1.0f).trace, plain.trace);
}

TEST(WavePlotTest, DegenerateArgumentsStayDefined)
{
    const double one[1] = {0.5};
    EXPECT_TRUE(WavePlotSegments(one, 1, 0, 0, kAmplitude, 1.0f).trace.empty());
    EXPECT_TRUE(WavePlotSegments(one, 0, 0, 0, kAmplitude, 1.0f).trace.empty());
    EXPECT_TRUE(WavePlotSegments(one, -3, 0, 0, kAmplitude, 1.0f).trace.empty());
    EXPECT_TRUE(WavePlotSegments(nullptr, 10, 0, 0, kAmplitude, 1.0f).trace.empty());
    // The base line does not depend on the samples and is there even when there is no trace.
    EXPECT_EQ(WavePlotSegments(one, 0, 150, 0, kAmplitude, 1.0f).baseLine,
              (Segment{20, 240, 900, 240}));
    // Counts of zero and below give a stride of 1, so a loop that advances by it still moves on.
    EXPECT_EQ(WavePlotStride(0).stride, 1);
    EXPECT_EQ(WavePlotStride(INT_MIN).stride, 1);

    const double extreme[4] = {kNaN, std::numeric_limits<double>::infinity(), -1e308, 1e308};
    // The sums and products leave the range of int, and some that of double. Four samples must
    // still give three segments, with the base line clamped.
    const WavePlotShape shape = WavePlotSegments(extreme, 4, INT_MAX, 1, INT_MAX, 1e30f);
    EXPECT_EQ(shape.baseLine.y1, INT_MAX);
    EXPECT_EQ(shape.trace.size(), 3u);
    EXPECT_EQ(WavePlotSegments(extreme, 4, INT_MIN, 0, INT_MIN, -1e30f).baseLine.y1, INT_MIN);
}

TEST(WavePlotTest, LargeCountsStayWithin920Segments)
{
    // 100003 samples need a stride of 128 and give 782 vertices. A step of at least one pixel over
    // a width of 920 bounds the number of segments whatever the count.
    for (const int count : {1000, 100003, 1 << 21}) {
        const std::vector<double> samples(static_cast<size_t>(count), 1.0);
        const WavePlotShape shape = WavePlotSegments(samples.data(), count, 0, 0, kAmplitude, 1.0f);
        EXPECT_LE(shape.trace.size(), 920u) << count;
        EXPECT_LE(shape.trace.back().x2, 940) << count;
        EXPECT_GE(shape.trace.back().x2, 938) << count;
    }
}

}  // namespace
