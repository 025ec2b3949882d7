// The drawing's time axis: its ticks read the measured delays off the
// picture, its steps are nice numbers, and no parameters give it NaN text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/GlassModel.h"
#include "model/Measurements.h"
#include "plot/Demonstration.h"
#include "plot/PlotScene.h"
#include "plot/TimeAxis.h"
#include "tests/common/DemoOf.h"
#include "plot/Traces.h"

namespace {

// The time at column x as the axis's ticks say it: between (or beyond) the
// first and the last tick, by their columns and numbers, nothing else.
double TimeAtColumn(const TimeAxis& axis, double x)
{
    const TimeTick& a = axis.ticks.at(0);
    const TimeTick& b = axis.ticks.back();
    return a.seconds + (x - a.x) * (b.seconds - a.seconds) / (b.x - a.x);
}

double SecondsPerPixel(const TimeAxis& axis)
{
    return TimeAtColumn(axis, 1.0) - TimeAtColumn(axis, 0.0);
}

// The vertices' columns of a wave plot's trace, in the order drawn.
std::vector<int> VertexColumns(const PlotStroke& stroke)
{
    std::vector<int> xs;
    if (!stroke.segments.empty())
        xs.push_back(stroke.segments.front().x1);
    for (const Segment& s : stroke.segments)
        xs.push_back(s.x2);
    return xs;
}

struct Setting {
    const char* name;
    int glassModel;  // 0 Cauchy, 1 Sellmeier
    int material;
    double fibreLength;
    double from, to;
    int xScale;
    double pulseLength;
    int sinusoidCount;
};

ParameterSet ParametersOf(const Setting& s)
{
    ParameterSet p;
    p.glassModel = s.glassModel;
    p.material = s.material;
    p.fibreLength = s.fibreLength;
    p.wavelengthFrom = s.from;
    p.wavelengthTo = s.to;
    p.xScale = s.xScale;
    p.pulseLength = s.pulseLength;
    p.sinusoidCount = s.sinusoidCount;
    p.cauchyA = 1.458;
    p.cauchyB = 3.54e-15;
    return p;
}

const Setting kBinarySettings[] = {
    {"cauchy_start", 0, 0, 150.0, 400e-9, 700e-9, 4, 1e-9, 0},
    {"cauchy_long", 0, 0, 400.0, 400e-9, 700e-9, 8, 1e-9, 0},
    {"cauchy_short_pulse", 0, 0, 15.0, 500e-9, 600e-9, 1, 1e-10, 0},
    {"cauchy_scale16", 0, 0, 1000.0, 400e-9, 700e-9, 16, 1e-9, 0},
    {"sellmeier_silica", 1, 0, 100.0, 400e-9, 700e-9, 4, 1e-9, 0},
    {"sellmeier_ir", 1, 1, 10000.0, 1400e-9, 1600e-9, 8, 1e-9, 0},
    {"sellmeier_short_pulse", 1, 2, 5.0, 450e-9, 650e-9, 1, 2e-10, 0},
    {"sellmeier_flint", 1, 5, 50.0, 600e-9, 900e-9, 2, 1e-9, 0},
};

// "Binární signál", one pulse in the first slot: the output's pulse ends
// later than the input's by the largest delay of its components, which the
// measurements give as the spread. Both ends are read off the drawing, their
// times off the axis.
TEST(TimeAxisTest, BinaryOutputEndsLaterByTheMeasuredSpread)
{
    for (const Setting& s : kBinarySettings) {
        SCOPED_TRACE(s.name);
        ParameterSet p = ParametersOf(s);
        for (double& v : p.signalSamples)
            v = 0.0;
        p.signalSamples[0] = 1.0;
        const TimeAxis axis = TimeAxisOf(p, DemoOf(true));
        ASSERT_TRUE(axis.valid);
        ASSERT_GE(axis.ticks.size(), 2u);

        const PlotScene scene =
            DemonstrationScene(p, DemoOf(true), kStartPanelWidth, kStartPanelHeight);
        // The input's falling edge: the step plot's one vertical segment.
        ASSERT_GE(scene.strokes.size(), 3u);
        const PlotStroke& input = scene.strokes[0];
        ASSERT_EQ(input.segments.size(), 11u);  // ten slots and one edge
        const double inputEnd = input.segments[1].x1;

        // The output's end: the last sample that any component reaches.
        const BinaryTraces traces = ComputeBinaryTraces(p);
        int last = -1;
        for (std::size_t i = 0; i < traces.output.size(); ++i)
            if (traces.output[i] > 0.0)
                last = static_cast<int>(i);
        ASSERT_GT(last, 0);
        if (last + 1 >= static_cast<int>(traces.output.size())) {
            ADD_FAILURE() << "the pulse leaves the trace";
            continue;
        }
        const std::vector<int> xs = VertexColumns(scene.strokes.back());
        const int stride =
            static_cast<int>(traces.output.size() / (xs.size() + 0)) > 0
                ? static_cast<int>((traces.output.size() + xs.size() - 1) / xs.size())
                : 1;
        // The pulse ends where the sample after its last one begins.
        const std::size_t vertex = static_cast<std::size_t>((last + 1) / stride);
        ASSERT_LT(vertex, xs.size());
        const double outputEnd = xs[vertex];

        const Measurements m = Measure(p, DemoOf(true));
        const double read = TimeAtColumn(axis, outputEnd) - TimeAtColumn(axis, inputEnd);
        // A pixel and the distance of two vertices of the drawn trace (a
        // vertex every 2 or 4 samples where there are more samples than
        // pixels), half a sample (the drawing shifts by whole samples) and
        // the delay over one component's step (the spread reaches the upper
        // wavelength, the components end one step short of it).
        const double vertexSpacing =
            static_cast<double>(xs.back() - xs.front()) / static_cast<double>(xs.size() - 1);
        const int n = static_cast<int>(traces.input.size());
        const double tolerance = SecondsPerPixel(axis) * (1.0 + vertexSpacing) +
                                 0.5 * traces.timeStep + std::fabs(m.spread) / n;
        EXPECT_NEAR(read, std::fabs(m.spread), tolerance)
            << "read " << read << " s, spread " << m.spread << " s";
        EXPECT_GT(std::fabs(m.spread), 5.0 * tolerance) << "the setting shows no delay";
    }
}

const Setting kSinusoidSettings[] = {
    {"cauchy_two", 0, 0, 300e-6, 400e-9, 500e-9, 1, 1e-9, 2},
    {"cauchy_five", 0, 0, 200e-6, 400e-9, 700e-9, 1, 1e-9, 5},
    {"cauchy_twenty", 0, 0, 150e-6, 450e-9, 650e-9, 1, 1e-9, 20},
    {"sellmeier_two", 1, 0, 300e-6, 400e-9, 500e-9, 1, 1e-9, 2},
    {"sellmeier_ir", 1, 1, 300e-6, 1400e-9, 1600e-9, 1, 1e-9, 3},
    {"sellmeier_flint", 1, 5, 100e-6, 500e-9, 800e-9, 1, 1e-9, 10},
};

// "Sinusovky": the last sinusoid's samples stand in the output where the
// input has them, moved by its shift; the columns of a sample in the two
// traces, read on the axis, lie its measured delay apart.
TEST(TimeAxisTest, SinusoidOutputIsMovedByTheMeasuredDelay)
{
    for (const Setting& s : kSinusoidSettings) {
        SCOPED_TRACE(s.name);
        const ParameterSet p = ParametersOf(s);
        const TimeAxis axis = TimeAxisOf(p, DemoOf(false));
        ASSERT_TRUE(axis.valid);
        ASSERT_GE(axis.ticks.size(), 2u);
        const Measurements m = Measure(p, DemoOf(false));
        ASSERT_FALSE(m.shiftOutOfRange);
        const SinusoidTraces traces = ComputeSinusoidTraces(p);
        const int n = static_cast<int>(traces.input.size());
        if (std::abs(m.sinusoidShift) >= n / 2 || std::abs(m.sinusoidShift) <= 3) {
            ADD_FAILURE() << "the shift wraps round the trace or is none";
            continue;
        }

        const PlotScene scene =
            DemonstrationScene(p, DemoOf(false), kStartPanelWidth, kStartPanelHeight);
        const std::vector<int> input = VertexColumns(scene.strokes[1]);
        const std::vector<int> output = VertexColumns(scene.strokes[3]);
        ASSERT_EQ(input.size(), output.size());
        // Input sample i lands on output sample i - shift.
        const int i = n / 2;
        const int o = i - m.sinusoidShift;
        const double read = TimeAtColumn(axis, input[static_cast<std::size_t>(i)]) -
                            TimeAtColumn(axis, output[static_cast<std::size_t>(o)]);
        const double tolerance = SecondsPerPixel(axis) + 0.5 * traces.timeStep;
        EXPECT_NEAR(read, m.sinusoidDelay, tolerance)
            << "read " << read << " s, delay " << m.sinusoidDelay << " s";
    }
}

// Every sample of the traces stands, as drawn, where the axis puts its time,
// within a pixel, at the start size and larger.
TEST(TimeAxisTest, DrawnSamplesStandAtTheirTimes)
{
    for (const bool binary : {false, true}) {
        for (const Setting& s : kBinarySettings) {
            SCOPED_TRACE(std::string(s.name) + (binary ? " binary" : " sinusoids"));
            ParameterSet p = ParametersOf(s);
            p.sinusoidCount = 5;
            const TraceData traces = TracesOf(p, DemoOf(binary));
            for (const double scale : {1.0, 1.5, 2.0}) {
                const int w = static_cast<int>(kStartPanelWidth * scale);
                const int h = static_cast<int>(kStartPanelHeight * scale);
                PlotScene scene = DemonstrationScene(p, DemoOf(binary), w, h);
                AddTimeAxis(scene, p, DemoOf(binary));
                const TimeAxis axis = TimeAxisOf(p, DemoOf(binary));
                const std::vector<int> xs = VertexColumns(scene.strokes[binary ? 2 : 3]);
                const std::size_t stride = (traces.output.size() + xs.size() - 1) / xs.size();
                // The axis's ticks as drawn: the stroke added last, after
                // its line.
                const PlotStroke& ticks = scene.strokes.back();
                ASSERT_EQ(ticks.segments.size(), axis.ticks.size() + 1);
                for (std::size_t v = 0; v < xs.size(); v += 7) {
                    const double t = static_cast<double>(v * stride) * traces.timeStep;
                    // The drawn ticks' columns, not the axis's own numbers:
                    // the first and the last.
                    const double x0 = ticks.segments[1].x1, x1 = ticks.segments.back().x1;
                    const double x =
                        x0 + (t - axis.ticks.front().seconds) /
                                 (axis.ticks.back().seconds - axis.ticks.front().seconds) *
                                 (x1 - x0);
                    // The drawing truncates to a pixel, then scales and rounds.
                    EXPECT_NEAR(xs[v], x, scale + 1.0) << "vertex " << v << " scale " << scale;
                }
            }
        }
    }
}

// Steps of 1, 2 or 5 times a power of ten, at least kTickSpacing apart and
// less than 2.5 times that, labelled in one unit with the decimals they need.
TEST(TimeAxisTest, TicksAreNiceNumbersInOneUnit)
{
    struct Case {
        double pulseLength;
        int xScale;
        const char* unit;
        const char* secondLabel;
    } cases[] = {
        {1e-9, 4, "ns", "5"},  {1e-9, 1, "ns", "1"},    {1e-10, 1, "ns", "0.1"},
        {3e-12, 2, "ps", "5"}, {2.5e-15, 1, "fs", "2"}, {7e-6, 16, "ms", "0.1"},
        {1e-7, 64, "µs", "5"}, {1e-11, 1, "ps", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulseLength);
        ParameterSet p;
        p.pulseLength = c.pulseLength;
        p.xScale = c.xScale;
        const TimeAxis axis = TimeAxisOf(p, DemoOf(true));
        ASSERT_TRUE(axis.valid);
        ASSERT_GE(axis.ticks.size(), 2u);
        const double mantissa = axis.step / std::pow(10.0, std::floor(std::log10(axis.step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9)
            << mantissa;
        const double spacing = axis.ticks[1].x - axis.ticks[0].x;
        EXPECT_GE(spacing, kTickSpacing - 1e-9);
        EXPECT_LT(spacing, 2.5 * kTickSpacing);
        EXPECT_EQ(axis.unit, c.unit);
        EXPECT_EQ(axis.ticks[0].label, "0");
        EXPECT_EQ(axis.ticks[1].label, c.secondLabel);
        EXPECT_LE(axis.ticks.back().x, kTimeAxisRight + 1e-9);
        for (std::size_t k = 0; k < axis.ticks.size(); ++k) {
            const double value = std::stod(axis.ticks[k].label);
            EXPECT_NEAR(value * axis.unitSize, axis.ticks[k].seconds, 1e-9 * axis.step);
            EXPECT_LT(value, 1000.0);
        }
    }
}

// Parameters no control gives (zero, negative, infinite, NaN lengths and
// wavelengths) give no axis or one with finite numbers, never "nan" or "inf".
TEST(TimeAxisTest, HostileParametersGiveNoNanText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0, -1e-9, nan, inf, -inf, 1e-300, 1e300, 5e-324};
    for (const bool binary : {false, true}) {
        for (const double v : values) {
            for (const int exponent : {-3, 0, 1, 9, 40}) {
                for (const int xScale : {-5, 0, 1, 1000}) {
                    ParameterSet p;
                    p.pulseLength = v;
                    p.wavelengthFrom = v;
                    p.sampleExponent = exponent;
                    p.xScale = xScale;
                    PlotScene scene;
                    scene.scale = v;  // hostile too
                    AddTimeAxis(scene, p, DemoOf(binary));
                    const TimeAxis axis = TimeAxisOf(p, DemoOf(binary));
                    EXPECT_EQ(axis.valid, !scene.labels.empty());
                    for (const PlotLabel& label : scene.labels) {
                        EXPECT_EQ(label.text.find("nan"), std::string::npos) << label.text;
                        EXPECT_EQ(label.text.find("inf"), std::string::npos) << label.text;
                        EXPECT_FALSE(label.text.empty());
                    }
                    for (const TimeTick& tick : axis.ticks)
                        EXPECT_TRUE(std::isfinite(tick.x) && std::isfinite(tick.seconds));
                    const std::string words = TimeAxisDescription(
                        p, DemoOf(binary), [](const char* utf8) { return std::string(utf8); });
                    EXPECT_EQ(words.find("nan"), std::string::npos) << words;
                    EXPECT_EQ(words.find("inf"), std::string::npos) << words;
                    EXPECT_EQ(words.find('{'), std::string::npos) << words;
                }
            }
        }
    }
}

// The axis in words, with the numbers of its labels, in either language.
TEST(TimeAxisTest, DescribedWithItsLastTickAndStep)
{
    ParameterSet p;
    p.pulseLength = 1e-9;
    p.xScale = 4;
    const auto czech = [](const char* utf8) { return std::string(utf8); };
    EXPECT_EQ(TimeAxisDescription(p, DemoOf(true), czech), "časová osa od 0 do 40 ns, dílek 5 ns");
    const auto english = [](const char*) { return std::string("time axis to {1} {2} by {3}"); };
    EXPECT_EQ(TimeAxisDescription(p, DemoOf(true), english), "time axis to 40 ns by 5");
    p.pulseLength = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TimeAxisDescription(p, DemoOf(true), czech), "");
}

// Without the axis asked for the scene has no labels: the picture stays as
// it was.
TEST(TimeAxisTest, ScenesHaveNoLabelsUnlessAsked)
{
    const ParameterSet p;
    for (const bool binary : {false, true}) {
        EXPECT_TRUE(DemonstrationScene(p, DemoOf(binary), kStartPanelWidth, kStartPanelHeight)
                        .labels.empty());
        PlotScene scene =
            DemonstrationScene(p, DemoOf(binary), kStartPanelWidth, kStartPanelHeight);
        const std::size_t strokes = scene.strokes.size();
        AddTimeAxis(scene, p, DemoOf(binary));
        EXPECT_EQ(scene.strokes.size(), strokes + 1);
        EXPECT_EQ(scene.labels.size(), TimeAxisOf(p, DemoOf(binary)).ticks.size() + 1);
        EXPECT_EQ(scene.labels.back().text, TimeAxisOf(p, DemoOf(binary)).unit);
    }
}

}  // namespace
