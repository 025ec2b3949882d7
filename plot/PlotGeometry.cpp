#include "plot/PlotGeometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int ClampToInt(std::int64_t v)
{
    if (v < kIntMin) {
        return static_cast<int>(kIntMin);
    }
    if (v > kIntMax) {
        return static_cast<int>(kIntMax);
    }
    return static_cast<int>(v);
}

// y = (offset + A) - A * (v * G) for the step plot; the sum offset + A is
// formed as an integer (64-bit, so any offset and amplitude are fine).
int StepLevel(double v, std::int64_t base, int amplitude, float gain)
{
    const Extended scaled = static_cast<Extended>(v) * static_cast<Extended>(gain);
    return TruncateToPixel(static_cast<Extended>(base) - static_cast<Extended>(amplitude) * scaled);
}

}  // namespace

int TruncateToPixel(Extended v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.0) {
        return static_cast<int>(kIntMax);
    }
    if (v <= -2147483649.0) {
        return static_cast<int>(kIntMin);
    }
    return static_cast<int>(v);  // truncation toward zero
}

std::vector<Segment> StepPlotSegments(const double* samples, int count, int offset, int width,
                                      int amplitude, float gain)
{
    std::vector<Segment> segments;
    if (samples == nullptr || count < 1) {
        return segments;
    }
    const std::int64_t slot = width / count;  // count >= 1: no division by zero or overflow
    const std::int64_t base = static_cast<std::int64_t>(offset) + amplitude;

    int y = StepLevel(samples[0], base, amplitude, gain);
    for (int i = 0; i < count; ++i) {
        const int x0 = ClampToInt(kPlotLeft + slot * i);
        const int x1 = ClampToInt(kPlotLeft + slot * (static_cast<std::int64_t>(i) + 1));
        segments.push_back({x0, y, x1, y});
        if (i + 1 < count) {
            const int yNext = StepLevel(samples[i + 1], base, amplitude, gain);
            if (samples[i] != samples[i + 1]) {
                segments.push_back({x1, y, x1, yNext});
            }
            y = yNext;
        }
    }
    return segments;
}

WaveStride WavePlotStride(int count)
{
    if (count < 1) {
        return {static_cast<double>(kWavePlotWidth), 1};
    }
    // The width is a float constant: the quotient is formed in single
    // precision and then held as a double.
    double step = static_cast<double>(920.0f / static_cast<float>(count));
    int stride = 1;
    while (step < 1.0) {
        step *= 2.0;
        stride *= 2;
    }
    return {step, stride};
}

WavePlotShape WavePlotSegments(const double* samples, int count, int offset, int normalise,
                               int amplitude, float gain)
{
    const std::int64_t base = static_cast<std::int64_t>(offset) + amplitude;
    const int baseY = ClampToInt(base);

    WavePlotShape shape;
    shape.baseLine = {kPlotLeft, baseY, kBaseLineRight, baseY};
    if (samples == nullptr || count < 1) {
        return shape;
    }

    double normaliser = 1.0;
    if (normalise == 1) {
        double largest = 0.0;
        for (int k = 0; k < count; ++k) {
            if (samples[k] > largest) {
                largest = samples[k];
            }
        }
        // Without a positive sample there is nothing to scale by: the trace
        // is then drawn as it is.
        normaliser = largest > 0.0 ? 2.0 * largest : 1.0;
    }

    const WaveStride ws = WavePlotStride(count);
    const Extended step = ws.step;
    const Extended stride = ws.stride;
    const Extended gainL = gain;
    const Extended amplitudeL = amplitude;
    const Extended baseL = static_cast<Extended>(base);
    const Extended normaliserL = normaliser;

    auto x = [&](std::int64_t k) {
        return TruncateToPixel(static_cast<Extended>(k) * step / stride + kPlotLeft);
    };
    auto y = [&](std::int64_t k) {
        const Extended scaled = static_cast<Extended>(samples[k]) * gainL;
        return TruncateToPixel(baseL - scaled * amplitudeL / normaliserL);
    };

    // The trace stops at the last vertex inside the array: a segment whose
    // end would lie at or beyond count is not drawn.
    const std::int64_t n = count;
    const std::int64_t h = ws.stride;
    shape.trace.reserve(static_cast<std::size_t>(n / h));
    int xPrev = x(0);
    int yPrev = y(0);
    for (std::int64_t m = 0; m + h < n; m += h) {
        const std::int64_t l = m + h;
        const int xNext = x(l);
        const int yNext = y(l);
        shape.trace.push_back({xPrev, yPrev, xNext, yNext});
        xPrev = xNext;
        yPrev = yNext;
    }
    return shape;
}
