/*
 * Turns a parameter set into a labelled time axis, in words and as strokes. TimeMappingOf fixes
 * the linear relation between seconds and columns, TimeAxisOf picks a step and labels the ticks
 * from it, and both the sentence and the drawing are built from that result, so they agree. A
 * mapping or axis that cannot be formed has valid false, which ends in an empty text or an
 * untouched scene. Positions stay unrounded at scale 1 until AddTimeAxis scales them.
 */
#include "plot/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "model/NumberText.h"
#include "model/TextMarks.h"
#include "model/Sampling.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotScene.h"

namespace {

// {1} the last tick's number, {2} the unit, {3} the step's number.
const char kTimeAxisSentence[] = TRANSLATABLE("časová osa od 0 do {1} {2}, dílek {3} {2}");

// Ticks at most: the 920 pixels at kTickSpacing apart, and one more.
constexpr int kMostTicks = 15;

// The smallest of 1, 2, 5 times a power of ten that is at least `least`;
// NaN where there is none in double (least not finite and positive, or
// below the smallest power of ten).
double NiceStep(double least)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(least) || !(least > 0.0))
        return none;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    // One power is not enough where least lies above 5 times it: 7e-6 starts at 1e-6, 5e-6 is too
    // small, and the next round gives 1e-5. A power that underflowed to 0 ends the loop.
    for (int k = 0; k < 3 && power > 0.0; ++k, power *= 10.0) {
        // The tolerance keeps a least that rounding put a hair above a candidate from jumping to
        // the next one.
        for (const double m : {1.0, 2.0, 5.0})
            if (m * power >= least * (1.0 - 1e-12))
                return m * power;
    }
    return none;
}

// The decimals that write multiples of step (in units) exactly: none for a
// step of 1 or more, one for 0.5 or 0.2, two for 0.05 ...
int DecimalsOf(double stepInUnits)
{
    int decimals = 0;
    // 0.05 becomes 0.5, then 5: two decimals. The tolerance absorbs the rounding of the
    // multiplications, and the limit of six ends the loop for any value.
    while (decimals < 6 && std::fabs(stepInUnits - std::round(stepInUnits)) >
                               1e-9 * std::max(1.0, std::fabs(stepInUnits))) {
        stepInUnits *= 10.0;
        ++decimals;
    }
    return decimals;
}

}  // namespace

TimeMapping TimeMappingOf(const ParameterSet& params, DemoKind demo)
{
    TimeMapping mapping;
    const int n = SampleCount(params.sampleExponent);
    const bool pulses = Describe(demo).pulses;
    const int count = pulses ? n * EffectiveXScale(params.xScale) : n;
    const double timeStep = pulses ? 10.0 * params.pulseLength / n : SinusoidTimeStep(params);
    const WaveStride stride = WavePlotStride(count);
    const double pixelsPerSample = stride.step / stride.stride;
    mapping.origin = kPlotLeft;
    mapping.pixelsPerSecond = pixelsPerSample / timeStep;
    mapping.duration = kWavePlotWidth / mapping.pixelsPerSecond;
    // Tested after the divisions, so a zero, infinite or NaN time step shows up here, in itself or
    // in what was derived from it.
    mapping.valid = std::isfinite(timeStep) && timeStep > 0.0 &&
                    std::isfinite(mapping.pixelsPerSecond) && mapping.pixelsPerSecond > 0.0 &&
                    std::isfinite(mapping.duration) && mapping.duration > 0.0;
    return mapping;
}

TimeAxis TimeAxisOf(const ParameterSet& params, DemoKind demo)
{
    TimeAxis axis;
    const TimeMapping mapping = TimeMappingOf(params, demo);
    if (!mapping.valid)
        return axis;
    // The time that 70 pixels span, rounded up: if 920 pixels span 40 µs, that is about 3.04 µs,
    // so the step is 5 µs and last becomes 8.
    const double step = NiceStep(kTickSpacing / mapping.pixelsPerSecond);
    if (!std::isfinite(step) || !(step > 0.0))
        return axis;
    // The small addend keeps the tick at the very end when the quotient comes out just under a
    // whole number.
    const int last = static_cast<int>(std::floor(mapping.duration / step + 1e-9));
    if (last < 0 || last >= kMostTicks)
        return axis;

    // The unit of the largest tick (of the step where only 0 fits).
    const TimeUnit unit = TimeUnitOf(last > 0 ? last * step : step);
    const double stepInUnits = step / unit.size;
    const int decimals = DecimalsOf(stepInUnits);
    axis.step = step;
    axis.unit = unit.symbol;
    axis.unitSize = unit.size;
    for (int k = 0; k <= last; ++k) {
        TimeTick tick;
        // Multiplied rather than summed, so rounding errors do not build up from tick to tick.
        tick.seconds = k * step;
        tick.x = mapping.origin + tick.seconds * mapping.pixelsPerSecond;
        tick.label = FormatTrimmed(k * stepInUnits, decimals);
        axis.ticks.push_back(std::move(tick));
    }
    axis.valid = true;
    return axis;
}

std::string TimeAxisDescription(const ParameterSet& params, DemoKind demo,
                                const TranslateText& translate)
{
    const TimeAxis axis = TimeAxisOf(params, demo);
    // The step's number is read from the second tick, so an axis with only the 0 tick has no
    // sentence, though it is still drawn.
    if (!axis.valid || axis.ticks.size() < 2)
        return std::string();
    const std::string values[] = {axis.ticks.back().label, axis.unit, axis.ticks[1].label};
    const std::string pattern = translate(kTimeAxisSentence);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Braces that do not enclose exactly one digit from 1 to 3 are copied as they stand.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '3') {
            text += values[pattern[i + 1] - '1'];
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

void AddTimeAxis(PlotScene& scene, const ParameterSet& params, DemoKind demo)
{
    const TimeAxis axis = TimeAxisOf(params, demo);
    if (!axis.valid)
        return;
    // At most as much larger as a pen grows (plot/PlotScene.h: ScaledScene).
    const double scale = scene.scale > 1.0 ? std::min(scene.scale, 64.0) : 1.0;
    // Rounds after scaling: a column of 135.4 at scale 2 goes to 271, not 270.
    auto at = [scale](double v) { return TruncateToPixel(std::round(v * scale)); };
    const int width = std::max(1, at(1.0));
    const int labelSize = std::max(1, at(kTimeAxisLabelSize));

    PlotStroke stroke{kTimeAxisColour, width, {}};
    stroke.segments.push_back({at(kPlotLeft), at(kTimeAxisY), at(kTimeAxisRight), at(kTimeAxisY)});
    for (const TimeTick& tick : axis.ticks) {
        const int x = at(tick.x);
        stroke.segments.push_back({x, at(kTimeAxisY), x, at(kTimeAxisY + kTimeAxisTickLength)});
        scene.labels.push_back({x, at(kTimeAxisLabelBaseline), tick.label, kTimeAxisColour,
                                labelSize, PlotLabel::Centre});
    }
    scene.strokes.push_back(std::move(stroke));
    // The unit starts 8 pixels past the line's end, its baseline half a label size below the line.
    scene.labels.push_back({at(kTimeAxisRight + 8), at(kTimeAxisY + kTimeAxisLabelSize / 2),
                            axis.unit, kTimeAxisColour, labelSize, PlotLabel::Left});
}
