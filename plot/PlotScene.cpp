/*
 * Turns a parameter set into a scene, a list of coloured strokes in start-size pixels, and
 * enlarges scenes and pictures for bigger panels. The scene builders compute the sample traces and
 * have the plot geometry turn them into segments. Strokes are painted in list order, so the order
 * of pushes decides what lies on top. Scaling is a separate step applied to a finished scene, and
 * the parameter comparison lets a caller keep a picture already drawn.
 */
#include "plot/PlotScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "plot/Demonstration.h"
#include "plot/Traces.h"

namespace {

// Adds two strokes, the base line first so that the trace is painted over it. With no samples the
// trace stroke is still added, without segments.
void AddWavePlot(PlotScene& scene, const std::vector<double>& samples, int offset, int penWidth,
                 const ParameterSet& params)
{
    WavePlotShape shape = WavePlotSegments(samples.data(), static_cast<int>(samples.size()), offset,
                                           0, params.plotAmplitude, params.plotGain);
    scene.strokes.push_back({kBaseLineColour, kBaseLineWidth, {shape.baseLine}});
    scene.strokes.push_back({kTraceColour, penWidth, std::move(shape.trace)});
}

}  // namespace

PlotScene SinusoidScene(const ParameterSet& params, SinusoidTracer* tracer)
{
    PlotScene scene;
    const SinusoidTraces traces = tracer ? tracer->Compute(params) : ComputeSinusoidTraces(params);
    AddWavePlot(scene, traces.input, 0, kSinusoidPenWidth, params);
    AddWavePlot(scene, traces.output, DrawingOf(DemoKind::Sinusoids).outputOffset,
                kSinusoidPenWidth, params);
    return scene;
}

PlotScene BinarySignalScene(const ParameterSet& params)
{
    PlotScene scene;
    scene.formula = true;
    // The x scale divides the width the slots share, so a larger one squeezes the square wave to
    // the left.
    scene.strokes.push_back({kTraceColour, kBinaryPenWidth,
                             StepPlotSegments(params.signalSamples, kSignalSampleCount, 50,
                                              kWavePlotWidth / EffectiveXScale(params.xScale),
                                              params.plotAmplitude, params.plotGain)});
    const BinaryTraces traces = ComputeBinaryTraces(params);
    AddWavePlot(scene, traces.output, DrawingOf(DemoKind::BinarySignal).outputOffset,
                kBinaryPenWidth, params);
    return scene;
}

// The smaller ratio wins so that the picture fits both ways: a panel 2 times as wide and 1.5 times
// as high gives 1.5, unless smallest is larger.
double PictureScale(int width, int height, double smallest)
{
    const double scale = std::min(static_cast<double>(width) / kStartPanelWidth,
                                  static_cast<double>(height) / kStartPanelHeight);
    return scale > smallest ? scale : smallest;
}

namespace {

int ScaledCoordinate(int v, double scale)
{
    // Rounding comes first because the conversion truncates: 25 at scale 1.5 is 37.5 and becomes
    // 38, not 37.
    return TruncateToPixel(std::round(static_cast<double>(v) * scale));
}

}  // namespace

// Expects a start-size scene: coordinates are multiplied but the scale is overwritten, so scaling
// by 2 twice would give fourfold coordinates marked as 2.
PlotScene ScaledScene(PlotScene scene, double scale)
{
    if (!(scale > 1.0))
        return scene;
    scene.scale = scale;
    for (PlotStroke& stroke : scene.strokes) {
        // Pens of 1 to 64 pixels.
        const int scaledWidth = ScaledCoordinate(stroke.width, scale);
        // The upper bound gives way to a pen already wider than 64, since clamp needs its bounds
        // in order. A width of 3 at scale 30 stops at 64.
        stroke.width = std::clamp(scaledWidth, stroke.width, std::max(stroke.width, 64));
        for (Segment& s : stroke.segments)
            s = {ScaledCoordinate(s.x1, scale), ScaledCoordinate(s.y1, scale),
                 ScaledCoordinate(s.x2, scale), ScaledCoordinate(s.y2, scale)};
    }
    return scene;
}

PixelCanvas ScaledPicture(const PixelCanvas& picture, double scale)
{
    // An empty picture must leave here, as the clamp below would get an upper bound of -1.
    if (!(scale > 1.0) || picture.Empty())
        return picture;
    const int width = static_cast<int>(std::lround(picture.Width() * scale));
    const int height = static_cast<int>(std::lround(picture.Height() * scale));
    PixelCanvas scaled(width, height, 0);
    // Where each column and row of the new picture falls in the old one: the
    // two neighbours and the weight of the second, in 1/256.
    struct Tap {
        int first, second, weight;
    };
    auto taps = [scale](int count, int original) {
        std::vector<Tap> result(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Pixel centres are mapped onto each other. Doubling 2 pixels puts the new ones at 0,
            // 0.25, 0.75 and 1, with weights 0, 64, 192 and 0.
            const double at = std::clamp((i + 0.5) / scale - 0.5, 0.0, original - 1.0);
            const int first = static_cast<int>(at);
            const int second = std::min(first + 1, original - 1);
            result[static_cast<std::size_t>(i)] = {
                first, second, static_cast<int>(std::lround((at - first) * 256.0))};
        }
        return result;
    };
    const std::vector<Tap> columns = taps(width, picture.Width());
    const std::vector<Tap> rows = taps(height, picture.Height());
    // The weights add up to 256 and 128 rounds to nearest, so equal inputs come back unchanged and
    // the result stays within 255.
    auto mix = [](unsigned a, unsigned b, int weight) {
        return (a * static_cast<unsigned>(256 - weight) + b * static_cast<unsigned>(weight) +
                128) >>
               8;
    };
    auto mixRgb = [&](Rgb a, Rgb b, int weight) {
        return MakeRgb(mix(RedOf(a), RedOf(b), weight), mix(GreenOf(a), GreenOf(b), weight),
                       mix(BlueOf(a), BlueOf(b), weight));
    };
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const Rgb* upper = picture.Row(row.first);
        const Rgb* lower = picture.Row(row.second);
        Rgb* out = scaled.Row(y);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const Rgb top = mixRgb(upper[column.first], upper[column.second], column.weight);
            const Rgb bottom = mixRgb(lower[column.first], lower[column.second], column.weight);
            out[x] = mixRgb(top, bottom, row.weight);
        }
    }
    return scaled;
}

// A kept picture is reused on this answer, so a parameter that affects the scene must be compared
// here or a stale picture stays. A NaN sample makes a set differ even from itself.
bool SameParameters(const ParameterSet& a, const ParameterSet& b)
{
    return a.plotGain == b.plotGain && a.plotAmplitude == b.plotAmplitude && a.xScale == b.xScale &&
           std::equal(std::begin(a.signalSamples), std::end(a.signalSamples),
                      std::begin(b.signalSamples)) &&
           a.cauchyB == b.cauchyB && a.cauchyA == b.cauchyA &&
           a.sinusoidCapacity == b.sinusoidCapacity && a.wavelengthTo == b.wavelengthTo &&
           a.wavelengthFrom == b.wavelengthFrom && a.pulseLength == b.pulseLength &&
           a.sampleExponent == b.sampleExponent && a.fibreLength == b.fibreLength &&
           a.sinusoidCount == b.sinusoidCount && a.glassModel == b.glassModel &&
           a.material == b.material;
}
