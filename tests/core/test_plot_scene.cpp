// The picture's pixels and the scenes of both demonstrations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "plot/PixelCanvas.h"
#include "plot/PlotScene.h"
#include "plot/Traces.h"

namespace {

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);

TEST(PixelCanvasTest, FilledRowByRowAndNegativeSizesAreEmpty)
{
    PixelCanvas canvas(3, 2, kBlack);
    // Row takes y first and is then indexed by x, while At takes x before y.
    canvas.Row(1)[2] = kWhite;
    EXPECT_EQ(canvas.At(2, 1), kWhite);
    EXPECT_EQ(canvas.At(1, 1), kBlack);
    EXPECT_EQ(canvas.Width(), 3);
    EXPECT_EQ(canvas.Height(), 2);
    EXPECT_NE(canvas, PixelCanvas(3, 2, kBlack));
    EXPECT_TRUE(PixelCanvas(-2, 5, kWhite).Empty());
    EXPECT_TRUE(PixelCanvas(4, 0, kWhite).Empty());
    // A negative width makes the height 0 as well, so a loop over the rows of an empty canvas does
    // nothing.
    EXPECT_EQ(PixelCanvas(-2, 5, kWhite).Height(), 0);
    // Red is in the highest of the three bytes and blue in the lowest. The three different values
    // would show two channels swapped.
    EXPECT_EQ(MakeRgb(1, 2, 3), 0x010203u);
    EXPECT_EQ(RedOf(0x0a0b0c), 0x0au);
    EXPECT_EQ(GreenOf(0x0a0b0c), 0x0bu);
    EXPECT_EQ(BlueOf(0x0a0b0c), 0x0cu);
}

// ---------------------------------------------------------------------------
// Scenes

ParameterSet SinusoidStart()
{
    // Values not set below stay as the construction of ParameterSet leaves them.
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
    // Two pairs of strokes, the input above the output, each with the base line ahead of its
    // trace.
    ASSERT_EQ(scene.strokes.size(), 4u);

    const SinusoidTraces traces = ComputeSinusoidTraces(p);
    // The count of the input is used for both traces, so the output must hold at least as many
    // samples.
    const int count = static_cast<int>(traces.input.size());
    const WavePlotShape input = WavePlotSegments(traces.input.data(), count, 0, 0, 90, 0.5f);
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
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.strokes[i].colour, expected[i].colour) << i;
        EXPECT_EQ(scene.strokes[i].width, expected[i].width) << i;
        EXPECT_EQ(scene.strokes[i].segments, expected[i].segments) << i;
    }
    // Written as plain numbers, so the position is also fixed apart from WavePlotSegments: offset
    // 0 plus amplitude 90 is 90, and the output lies 100 pixels lower.
    EXPECT_EQ(scene.strokes[0].segments[0], (Segment{20, 90, 900, 90}));
    EXPECT_EQ(scene.strokes[2].segments[0], (Segment{20, 190, 900, 190}));
}

TEST(PlotSceneTest, BinarySceneHasTheFormulaTheSquareWaveAndTheOutput)
{
    ParameterSet p;
    p.plotGain = 1.0f;
    // With this scale the square wave is expected to be 230 pixels wide, as in the step plot it is
    // compared with below.
    p.xScale = 4;
    const PlotScene scene = BinarySignalScene(p);
    EXPECT_TRUE(scene.formula);
    ASSERT_EQ(scene.strokes.size(), 3u);
    EXPECT_EQ(scene.strokes[0].width, 3);
    EXPECT_EQ(scene.strokes[0].segments,
              StepPlotSegments(p.signalSamples, kSignalSampleCount, 50, 230, 90, 1.0f));
    EXPECT_EQ(scene.strokes[1].colour, kBaseLineColour);
    // The output has offset 150, which with the amplitude of 90 puts its base line at y 240.
    EXPECT_EQ(scene.strokes[1].segments[0], (Segment{20, 240, 900, 240}));
    EXPECT_EQ(scene.strokes[2].colour, kTraceColour);
    EXPECT_EQ(scene.strokes[2].width, 3);
}

TEST(PlotSceneTest, SameParametersComparesEveryValue)
{
    const ParameterSet base = SinusoidStart();
    EXPECT_TRUE(SameParameters(base, base));
    using Change = void (*)(ParameterSet&);
    // Each entry changes one value and leaves the others equal, so a value left out of the
    // comparison makes its own entry fail. A new member of ParameterSet needs an entry here to be
    // covered. The lambdas capture nothing, which lets them convert to plain function pointers.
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
        // A fresh copy for each change; if changes added up, an earlier difference would hide a
        // value that is not compared.
        ParameterSet changed = base;
        changes[i](changed);
        EXPECT_FALSE(SameParameters(base, changed)) << i;
    }
}

}  // namespace
