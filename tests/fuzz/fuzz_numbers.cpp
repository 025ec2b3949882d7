// libFuzzer target for the numeric core: delay formulas, the sample-shift
// rule, the traces of both demonstrations, the plot geometry, the value
// display texts and the wavelength slider coupling.
//
// Every input is decoded into a parameter set whose fields may hold anything
// (NaN, infinities, zeros of both signs, denormals, huge and negative values,
// INT_MIN / INT_MAX) and a few extra arguments. The core must neither crash
// nor trip a sanitizer on any of it; the invariants below hold for every
// input and end the run with a trap when they do not.
//
// Input layout (FuzzedDataProvider, integers taken from the end of the data):
// a 16-bit mask of the checks to run, then the parameter set field by field,
// then whatever each enabled check asks for. Each value starts with a mode
// byte: keep the start value, a special value, raw bits, any finite value,
// or a value within the range the controls produce.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/DelayFormulas.h"
#include "model/Demonstrations.h"
#include "model/DisplayTexts.h"
#include "model/NumberText.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "plot/PlotGeometry.h"
#include "plot/Traces.h"
#include "FuzzCheck.h"

namespace {

// ---------------------------------------------------------------------------
// Checks

enum CheckMask : std::uint16_t {
    kDelays = 1u << 0,
    kSinusoids = 1u << 1,
    kBinary = 1u << 2,
    kPlotArrays = 1u << 3,
    kTexts = 1u << 4,
    kCoupling = 1u << 5,
    kPixels = 1u << 6,
    kSignalText = 1u << 7,
};

// The binary output is compared with the plain (N-1)*N loop only up to this
// many samples, so that one run stays short.
constexpr int kReferenceLimit = 512;
// Largest synthetic sample array handed to the plot geometry.
constexpr int kMaxPlotArray = 10000;

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool EqualOrBothNaN(long double a, long double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// ---------------------------------------------------------------------------
// Value decoding

constexpr double kDInf = std::numeric_limits<double>::infinity();
constexpr double kDNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDMax = std::numeric_limits<double>::max();
constexpr double kDMin = std::numeric_limits<double>::min();
constexpr double kDDenorm = std::numeric_limits<double>::denorm_min();

const double kSpecialDoubles[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    -0.5,
    2.0,
    kDNaN,
    -kDNaN,
    kDInf,
    -kDInf,
    kDMax,
    -kDMax,
    kDMin,
    -kDMin,
    kDDenorm,
    -kDDenorm,
    1e-300,
    1e300,
    4e-7,
    4.5e-7,
    5e-7,
    7e-7,
    1e-9,
    2e-6,
    1e-12,
    1.0,
    500.0,
    1e4,
    4.0550e7,
    5e-4,
    1.458,
    1.728,
    3.54e-15,
    1.342e-14,
    2e-16,
    2147483647.5,
    -2147483648.5,
    2147483648.0,
    -2147483649.0,
    2147483647.0,
    -2147483648.0,
    0.49999999999999994,
    1e-6,
    1e-3,
    9.99e-7,
    9.99e-10,
    0.000999,
    3e8,
    6.2831853,
};

const int kSpecialInts[] = {
    INT_MIN, INT_MIN + 1, -1000000, -2049, -100, -2,   -1,   0,       1,           2,       3,
    4,       8,           9,        10,    11,   12,   13,   16,      17,          20,      21,
    31,      32,          63,       64,    65,   90,   99,   100,     101,         150,     400,
    500,     919,         920,      921,   1999, 2000, 2001, 1 << 24, INT_MAX - 1, INT_MAX,
};

const float kSpecialFloats[] = {
    0.0f,
    -0.0f,
    1.0f,
    -1.0f,
    0.5f,
    2.0f,
    std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::denorm_min(),
    1e-30f,
    1e30f,
};

enum ValueMode : std::uint8_t { kKeep, kSpecial, kRawBits, kAnyFinite, kRealistic, kModeCount };

ValueMode ConsumeMode(FuzzedDataProvider& fdp)
{
    return static_cast<ValueMode>(fdp.ConsumeIntegral<std::uint8_t>() % kModeCount);
}

double ConsumeDouble(FuzzedDataProvider& fdp, double keep, double lo, double hi)
{
    switch (ConsumeMode(fdp)) {
    case kKeep:
        return keep;
    case kSpecial:
        return fdp.PickValueInArray(kSpecialDoubles);
    case kRawBits: {
        const std::uint64_t bits = fdp.ConsumeIntegral<std::uint64_t>();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case kAnyFinite:
        return fdp.ConsumeFloatingPoint<double>();
    default:
        return fdp.ConsumeFloatingPointInRange(lo, hi);
    }
}

double ConsumeAnyDouble(FuzzedDataProvider& fdp)
{
    return ConsumeDouble(fdp, 0.0, -1e3, 1e3);
}

int ConsumeInt(FuzzedDataProvider& fdp, int keep, int lo, int hi)
{
    switch (ConsumeMode(fdp)) {
    case kKeep:
        return keep;
    case kSpecial:
        return fdp.PickValueInArray(kSpecialInts);
    case kRawBits:
        return static_cast<int>(fdp.ConsumeIntegral<std::uint32_t>());
    case kAnyFinite:
        return fdp.ConsumeIntegral<int>();
    default:
        return fdp.ConsumeIntegralInRange(lo, hi);
    }
}

// Counts and exponents that size the traces. Beyond the bounds of Traces.h
// they are only clamped, and a few special values per field (INT_MIN,
// INT_MAX, each side of each bound) cover that; drawing them from the whole
// int range instead would make nearly every input one of the largest and
// slowest traces.
const int kSpecialExponents[] = {
    INT_MIN, -1, 0, 1, 3, 4, 9, 10, kMaxSampleExponent, kMaxSampleExponent + 1, INT_MAX};
const int kSpecialScales[] = {INT_MIN,        -1,     0, 1, 4, 16, kMaxXScale - 1, kMaxXScale,
                              kMaxXScale + 1, INT_MAX};
const int kSpecialCounts[] = {
    INT_MIN, -1, 0, 1, 2, 20, 21, kMaxSinusoidCount - 1, kMaxSinusoidCount, kMaxSinusoidCount + 1,
    INT_MAX};

template <std::size_t N>
int ConsumeSize(FuzzedDataProvider& fdp, int keep, const int (&special)[N], int lo, int hi)
{
    switch (ConsumeMode(fdp)) {
    case kKeep:
        return keep;
    case kSpecial:
    case kRawBits:
        return fdp.PickValueInArray(special);
    default:
        return fdp.ConsumeIntegralInRange(lo, hi);
    }
}

float ConsumeFloat(FuzzedDataProvider& fdp, float keep, float lo, float hi)
{
    switch (ConsumeMode(fdp)) {
    case kKeep:
        return keep;
    case kSpecial:
        return fdp.PickValueInArray(kSpecialFloats);
    case kRawBits: {
        const std::uint32_t bits = fdp.ConsumeIntegral<std::uint32_t>();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case kAnyFinite:
        return fdp.ConsumeFloatingPoint<float>();
    default:
        return fdp.ConsumeFloatingPointInRange(lo, hi);
    }
}

// Every field, in declaration order; the realistic ranges are those the
// controls can produce (and a little beyond).
ParameterSet ConsumeParameters(FuzzedDataProvider& fdp)
{
    ParameterSet p;
    p.plotGain = ConsumeFloat(fdp, p.plotGain, 0.0f, 4.0f);
    p.plotAmplitude = ConsumeInt(fdp, p.plotAmplitude, 0, 200);
    p.xScale = ConsumeSize(fdp, p.xScale, kSpecialScales, 1, 16);
    for (double& s : p.signalSamples) {
        s = ConsumeDouble(fdp, s, 0.0, 1.0);
        if (fdp.ConsumeBool()) {
            s = std::round(s) == 1.0 ? 1.0 : 0.0;  // mostly a real signal bit
        }
    }
    p.cauchyB = ConsumeDouble(fdp, p.cauchyB, 0.0, 2e-14);
    p.cauchyA = ConsumeDouble(fdp, p.cauchyA, 1.0, 2.0);
    p.sinusoidCapacity = ConsumeSize(fdp, p.sinusoidCapacity, kSpecialCounts, 0, 20);
    p.wavelengthTo = ConsumeDouble(fdp, p.wavelengthTo, 1e-9, 2e-6);
    p.wavelengthFrom = ConsumeDouble(fdp, p.wavelengthFrom, 1e-9, 2e-6);
    p.pulseLength = ConsumeDouble(fdp, p.pulseLength, 1e-12, 1.0);
    p.sampleExponent = ConsumeSize(fdp, p.sampleExponent, kSpecialExponents, -1, 10);
    p.fibreLength = ConsumeDouble(fdp, p.fibreLength, 0.0, 4.1e7);
    p.sinusoidCount = ConsumeSize(fdp, p.sinusoidCount, kSpecialCounts, 0, 20);
    return p;
}

// ---------------------------------------------------------------------------
// Delay formulas and the sample-shift rule

void CheckShiftFromQuotient(double q)
{
    const std::int32_t s = ShiftFromQuotient(q);
    const bool inRange = !std::isnan(q) && q > -2147483648.5 && q < 2147483647.5;
    if (!inRange) {
        FUZZ_CHECK(s == INT32_MIN);
        return;
    }
    // Nearest integer, halves away from zero.
    const double diff = q - static_cast<double>(s);
    FUZZ_CHECK(std::fabs(diff) <= 0.5);
    if (std::fabs(diff) == 0.5) {
        FUZZ_CHECK(std::fabs(static_cast<double>(s)) > std::fabs(q));
    }
}

void CheckIeeeQuotient(long double num, long double den)
{
    const long double r = IeeeQuotient(num, den);
    if (den != 0.0L) {
        FUZZ_CHECK(EqualOrBothNaN(r, num / den));
        return;
    }
    if (num == 0.0L || std::isnan(num)) {
        FUZZ_CHECK(std::isnan(r));
        return;
    }
    FUZZ_CHECK(std::isinf(r));
    FUZZ_CHECK(std::signbit(r) == (std::signbit(num) != std::signbit(den)));
}

void CheckDelays(FuzzedDataProvider& fdp, const ParameterSet& p)
{
    // By default the frequencies of the two wavelengths, as the binary
    // demonstration forms them.
    const double fa =
        ConsumeDouble(fdp, static_cast<double>(IeeeQuotient(3e8L, p.wavelengthFrom)), 1e14, 3e17);
    const double fb =
        ConsumeDouble(fdp, static_cast<double>(IeeeQuotient(3e8L, p.wavelengthTo)), 1e14, 3e17);
    const double lambda1 = ConsumeDouble(fdp, p.wavelengthFrom, 1e-9, 2e-6);
    const double lambda2 = ConsumeDouble(fdp, p.wavelengthTo, 1e-9, 2e-6);
    const double step = ConsumeDouble(fdp, 1.953125e-11, 1e-18, 1e-9);
    const double q = ConsumeDouble(fdp, 0.5, -3e9, 3e9);

    const long double pulse =
        PulseDelayDifference(fa, fb, p.fibreLength, p.cauchyA, p.cauchyB, p.wavelengthFrom);
    const long double pulseSwapped =
        PulseDelayDifference(fb, fa, p.fibreLength, p.cauchyA, p.cauchyB, p.wavelengthFrom);
    FUZZ_CHECK(EqualOrBothNaN(pulse, -pulseSwapped));
    if (fa == fb) {
        FUZZ_CHECK(pulse == 0.0L && !std::signbit(pulse));
    }

    const long double phase =
        PhaseDelayDifference(lambda1, lambda2, p.fibreLength, p.cauchyA, p.cauchyB);
    const long double phaseSwapped =
        PhaseDelayDifference(lambda2, lambda1, p.fibreLength, p.cauchyA, p.cauchyB);
    FUZZ_CHECK(EqualOrBothNaN(phase, -phaseSwapped));
    if (lambda1 == lambda2) {
        FUZZ_CHECK(phase == 0.0L || std::isnan(phase));
    }

    for (const long double delay : {pulse, phase, static_cast<long double>(q)}) {
        const std::int32_t s = SampleShift(delay, step);
        FUZZ_CHECK(s == ShiftFromQuotient(static_cast<double>(IeeeQuotient(delay, step))));
        CheckIeeeQuotient(delay, step);
    }
    CheckShiftFromQuotient(q);
    CheckShiftFromQuotient(static_cast<double>(pulse));
    CheckShiftFromQuotient(static_cast<double>(phase));
    CheckIeeeQuotient(static_cast<long double>(q), 0.0L);
    CheckIeeeQuotient(static_cast<long double>(q), -0.0L);
}

// ---------------------------------------------------------------------------
// Plot geometry

void CheckStepPlot(const double* samples, int count, int offset, int width, int amplitude,
                   float gain)
{
    const std::vector<Segment> segs =
        StepPlotSegments(samples, count, offset, width, amplitude, gain);
    if (samples == nullptr || count < 1) {
        FUZZ_CHECK(segs.empty());
        return;
    }
    // One horizontal segment per slot, a vertical one between two slots of
    // different values.
    std::size_t k = 0;
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(k < segs.size());
        const Segment& h = segs[k++];
        FUZZ_CHECK(h.y1 == h.y2);
        FUZZ_CHECK(h.x1 <= h.x2 || width < 0);
        if (i + 1 < count && samples[i] != samples[i + 1]) {
            FUZZ_CHECK(k < segs.size());
            const Segment& v = segs[k++];
            FUZZ_CHECK(v.x1 == v.x2 && v.x1 == h.x2 && v.y1 == h.y2);
        }
    }
    FUZZ_CHECK(k == segs.size());
}

void CheckWavePlot(const double* samples, int count, int offset, int normalise, int amplitude,
                   float gain)
{
    const WavePlotShape shape =
        WavePlotSegments(samples, count, offset, normalise, amplitude, gain);
    const long long base = static_cast<long long>(offset) + amplitude;
    const int baseY = static_cast<int>(std::clamp<long long>(base, INT_MIN, INT_MAX));
    FUZZ_CHECK(shape.baseLine == (Segment{kPlotLeft, baseY, kBaseLineRight, baseY}));
    if (samples == nullptr || count < 1) {
        FUZZ_CHECK(shape.trace.empty());
        return;
    }
    const WaveStride ws = WavePlotStride(count);
    FUZZ_CHECK(shape.trace.size() == static_cast<std::size_t>((count - 1) / ws.stride));
    // However many samples, the trace has at most one vertex per pixel of
    // the plot width.
    FUZZ_CHECK(shape.trace.size() <= static_cast<std::size_t>(kWavePlotWidth));
    for (std::size_t j = 0; j < shape.trace.size(); ++j) {
        const Segment& s = shape.trace[j];
        FUZZ_CHECK(s.x1 >= kPlotLeft && s.x1 <= s.x2);
        FUZZ_CHECK(s.x2 <= kPlotLeft + kWavePlotWidth);
        if (j > 0) {
            FUZZ_CHECK(s.x1 == shape.trace[j - 1].x2 && s.y1 == shape.trace[j - 1].y2);
        }
    }
}

void CheckWaveStride(int count)
{
    const WaveStride ws = WavePlotStride(count);
    if (count < 1) {
        FUZZ_CHECK(ws.step == static_cast<double>(kWavePlotWidth) && ws.stride == 1);
        return;
    }
    FUZZ_CHECK(ws.stride >= 1 && (ws.stride & (ws.stride - 1)) == 0);
    FUZZ_CHECK(ws.step >= 1.0);
    FUZZ_CHECK(ws.stride == 1 || ws.step < 2.0);
    const double single = static_cast<double>(920.0f / static_cast<float>(count));
    FUZZ_CHECK(ws.step == single * ws.stride);
}

void CheckTruncate(long double v)
{
    const int px = TruncateToPixel(v);
    if (std::isnan(v)) {
        FUZZ_CHECK(px == 0);
    } else if (v >= 2147483648.0L) {
        FUZZ_CHECK(px == INT_MAX);
    } else if (v <= -2147483649.0L) {
        FUZZ_CHECK(px == INT_MIN);
    } else {
        FUZZ_CHECK(static_cast<long double>(px) == std::trunc(v));
    }
}

// A synthetic sample array: a short pool of values repeated with a stride,
// so that long arrays cost little input.
std::vector<double> ConsumeSampleArray(FuzzedDataProvider& fdp)
{
    const int length = fdp.ConsumeIntegralInRange(0, kMaxPlotArray);
    const int poolSize = fdp.ConsumeIntegralInRange(1, 32);
    std::vector<double> pool(static_cast<std::size_t>(poolSize));
    for (double& v : pool) {
        v = ConsumeAnyDouble(fdp);
    }
    const int stride = fdp.ConsumeIntegralInRange(1, 7);
    std::vector<double> samples(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        samples[static_cast<std::size_t>(i)] =
            pool[static_cast<std::size_t>((static_cast<long long>(i) * stride / 3) % poolSize)];
    }
    return samples;
}

// A count that never exceeds the array: all of it, part of it, or none
// (zero or negative).
int ConsumeCount(FuzzedDataProvider& fdp, int length)
{
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return length;
    case 1:
        return fdp.ConsumeIntegralInRange(0, length);
    case 2:
        return fdp.PickValueInArray({INT_MIN, -1, 0});
    default:
        return fdp.ConsumeIntegralInRange(INT_MIN, 0);
    }
}

void CheckPlotArrays(FuzzedDataProvider& fdp, const ParameterSet& p)
{
    const std::vector<double> samples = ConsumeSampleArray(fdp);
    const int length = static_cast<int>(samples.size());
    const double* data = samples.empty() ? nullptr : samples.data();

    const int offset = ConsumeInt(fdp, 0, -200, 400);
    const int amplitude = ConsumeInt(fdp, p.plotAmplitude, 0, 200);
    const float gain = ConsumeFloat(fdp, p.plotGain, 0.0f, 4.0f);
    const int width = ConsumeInt(fdp, 920, 0, 1000);
    const int normalise = ConsumeInt(fdp, 0, 0, 1);

    CheckStepPlot(data, ConsumeCount(fdp, length), offset, width, amplitude, gain);
    CheckWavePlot(data, ConsumeCount(fdp, length), offset, normalise, amplitude, gain);

    // Without samples any count must be harmless.
    const int anyCount = ConsumeInt(fdp, 10, -10, 10000);
    CheckStepPlot(nullptr, anyCount, offset, width, amplitude, gain);
    CheckWavePlot(nullptr, anyCount, offset, normalise, amplitude, gain);
}

void CheckPixels(FuzzedDataProvider& fdp)
{
    const double a = ConsumeAnyDouble(fdp);
    const double b = ConsumeAnyDouble(fdp);
    CheckTruncate(a);
    CheckTruncate(static_cast<long double>(a) * b);  // beyond the double range
    CheckTruncate(static_cast<long double>(a) + static_cast<long double>(b) / 1024.0L);
    CheckWaveStride(ConsumeInt(fdp, 512, -10, 100000));
    CheckWaveStride(fdp.ConsumeIntegral<int>());

    const int i = ConsumeInt(fdp, 0, -4096, 4096);
    const std::int32_t shift = ConsumeInt(fdp, 0, -10000, 10000);
    const int n = ConsumeInt(fdp, 512, -1, 4096);
    const std::int64_t pos = SinusoidOutputPosition(i, shift, n);
    if (n > 0) {
        FUZZ_CHECK(pos == static_cast<std::int64_t>(i) - shift % n);
    } else {
        FUZZ_CHECK(pos == i);
    }
}

// ---------------------------------------------------------------------------
// Traces

void CheckSinusoids(const ParameterSet& p)
{
    const SinusoidTraces t = ComputeSinusoidTraces(p);
    const int n = SampleCount(p.sampleExponent);
    const int count = EffectiveSinusoidCount(p.sinusoidCount, p.sinusoidCapacity);
    FUZZ_CHECK(t.input.size() == static_cast<std::size_t>(n));
    FUZZ_CHECK(t.output.size() == static_cast<std::size_t>(n));
    FUZZ_CHECK(t.wavelengths.size() == static_cast<std::size_t>(count));
    FUZZ_CHECK(t.shifts.size() == static_cast<std::size_t>(count));

    // Index 0 of the input never receives anything.
    FUZZ_CHECK(SameBits(t.input[0], 0.0));

    // Each of count sinusoids adds at most 1/count to a sample.
    for (std::size_t i = 0; i < t.input.size(); ++i) {
        FUZZ_CHECK(!(std::fabs(t.input[i]) > 1.0 + 1e-9));
        FUZZ_CHECK(!(std::fabs(t.output[i]) > 1.0 + 1e-9));
    }

    bool unmoved = true;
    for (const int s : t.shifts) {
        unmoved = unmoved && s % n == 0;
    }
    if (count > 0 && t.timeStep != 0.0 && !std::isnan(t.timeStep)) {
        FUZZ_CHECK(t.shifts[0] == 0);
    }
    // Sinusoids that all stay in place give the input trace again, sum for
    // sum (index 0 aside: the output takes i = 0, the input does not).
    if (unmoved) {
        for (std::size_t i = 1; i < t.input.size(); ++i) {
            FUZZ_CHECK(SameBits(t.input[i], t.output[i]));
        }
    }

    // Drawn as the renderer draws them.
    CheckWavePlot(t.input.data(), n, 0, 0, p.plotAmplitude, p.plotGain);
    CheckWavePlot(t.output.data(), n, 100, 0, p.plotAmplitude, p.plotGain);
}

void CheckBinary(const ParameterSet& p)
{
    const BinaryTraces t = ComputeBinaryTraces(p);
    const int n = SampleCount(p.sampleExponent);
    const int scale = EffectiveXScale(p.xScale);
    FUZZ_CHECK(n >= 1 && n <= (1 << kMaxSampleExponent) && (n & (n - 1)) == 0);
    FUZZ_CHECK(scale >= 1 && scale <= kMaxXScale);
    FUZZ_CHECK(t.input.size() == static_cast<std::size_t>(n));
    FUZZ_CHECK(t.output.size() == static_cast<std::size_t>(n) * static_cast<std::size_t>(scale));
    FUZZ_CHECK(t.shifts.size() == static_cast<std::size_t>(n - 1));

    // Sample i holds its slot's value, 0 after the tenth slot.
    const int perSlot = std::max(1, n / kSignalSampleCount);
    bool zeroOrOne = true;
    for (int i = 0; i < n; ++i) {
        const int slot = i / perSlot;
        const double expected = slot < kSignalSampleCount ? p.signalSamples[slot] : 0.0;
        const double v = t.input[static_cast<std::size_t>(i)];
        FUZZ_CHECK(SameBits(v, expected));
        zeroOrOne = zeroOrOne && (v == 0.0 || v == 1.0);
    }

    bool unshifted = true;
    for (const int s : t.shifts) {
        unshifted = unshifted && s == 0;
    }
    if (zeroOrOne) {
        // At most n - 1 components reach a sample, each adding 1/n.
        const double top = static_cast<double>(n - 1) / n;
        for (std::size_t j = 0; j < t.output.size(); ++j) {
            const double v = t.output[j];
            FUZZ_CHECK(v >= 0.0 && v <= top);
            if (unshifted) {
                const double expected = j < t.input.size() && t.input[j] == 1.0 ? top : 0.0;
                FUZZ_CHECK(SameBits(v, expected));
            }
        }
    }

    if (n <= kReferenceLimit) {
        const std::vector<double> reference = BinaryOutputReference(p);
        FUZZ_CHECK(SameBits(t.output, reference));
    }

    // Drawn as the renderer draws them.
    CheckStepPlot(p.signalSamples, kSignalSampleCount, 50, kWavePlotWidth / scale, p.plotAmplitude,
                  p.plotGain);
    CheckWavePlot(t.output.data(), static_cast<int>(t.output.size()), 150, 0, p.plotAmplitude,
                  p.plotGain);
}

// ---------------------------------------------------------------------------
// Display texts

std::string Printf(const char* format, double v)
{
    char buffer[1024];
    const int len = std::snprintf(buffer, sizeof buffer, format, v);
    FUZZ_CHECK(len >= 0 && static_cast<std::size_t>(len) < sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(len));
}

std::string PrintfFixed(double v, int precision)
{
    char buffer[1024];
    const int len = std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
    FUZZ_CHECK(len >= 0 && static_cast<std::size_t>(len) < sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(len));
}

void CheckTexts(FuzzedDataProvider& fdp, const ParameterSet& p)
{
    const double v = ConsumeAnyDouble(fdp);
    for (int precision = 0; precision <= 3; ++precision) {
        FUZZ_CHECK(FormatFixed(v, precision) == PrintfFixed(v, precision));
    }
    FUZZ_CHECK(FormatScientific(v) == Printf("%e", v));

    for (const bool binaryMode : {false, true}) {
        const double metres = p.fibreLength;
        FUZZ_CHECK(
            FibreLengthText(metres, binaryMode ? DemoKind::BinarySignal : DemoKind::Sinusoids) ==
            (binaryMode ? Printf("%.3f km", metres / 1000) : Printf("%.3f mm", metres / 0.001)));
    }
    FUZZ_CHECK(WavelengthText(p.wavelengthFrom) == Printf("%.0f nm", p.wavelengthFrom / 1e-9));
    FUZZ_CHECK(CauchyBText(p.cauchyB) == Printf("%e", p.cauchyB));
    FUZZ_CHECK(GraphScaleText(p.xScale) == std::to_string(p.xScale) + "x");
    FUZZ_CHECK(SinusoidCountText(p.sinusoidCount) == std::to_string(p.sinusoidCount));

    const double t = p.pulseLength;
    std::string pulse;
    if (t > 0.000999) {
        pulse = Printf("%.2f milisekund", t / 0.001);
    } else if (t > 9.99e-7) {
        pulse = Printf("%.2f microsekund", t / 1e-6);
    } else if (t > 9.99e-10) {
        pulse = Printf("%.2f nanosekund", t / 1e-9);
    } else {
        pulse = Printf("%.2f pikosekund", t / 1e-12);
    }
    FUZZ_CHECK(PulseLengthText(t) == pulse);

    // Slider positions (any int) through their conversions and displays.
    const int position = ConsumeInt(fdp, 600, -10, 2100);
    FUZZ_CHECK(PulseLengthText(PulseLengthFromPosition(position)).size() > 0);
    FUZZ_CHECK(FibreLengthText(FibreLengthFromPosition(position, DemoKind::BinarySignal),
                               DemoKind::BinarySignal)
                   .size() > 0);
    FUZZ_CHECK(
        FibreLengthText(FibreLengthFromPosition(position, DemoKind::Sinusoids), DemoKind::Sinusoids)
            .size() > 0);
    FUZZ_CHECK(WavelengthText(WavelengthFromPosition(position)).size() > 0);
}

// Reads a wide string of '0', '1' and arbitrary characters, including
// negative and out-of-range wchar_t values.
std::wstring ConsumeSignalText(FuzzedDataProvider& fdp)
{
    const int length = fdp.ConsumeIntegralInRange(0, 24);
    std::wstring text;
    for (int i = 0; i < length; ++i) {
        switch (fdp.ConsumeIntegralInRange(0, 3)) {
        case 0:
            text.push_back(L'0');
            break;
        case 1:
            text.push_back(L'1');
            break;
        case 2:
            text.push_back(static_cast<wchar_t>(fdp.ConsumeIntegral<std::uint8_t>()));
            break;
        default:
            text.push_back(static_cast<wchar_t>(fdp.ConsumeIntegral<std::uint32_t>()));
            break;
        }
    }
    return text;
}

// Parses a signal text into an array with guards on both sides; returns the
// bits for the parameter set when the whole array was used.
void CheckSignalText(FuzzedDataProvider& fdp, ParameterSet& p)
{
    const std::wstring text = ConsumeSignalText(fdp);
    constexpr int kSlots = kSignalSampleCount;
    constexpr double kGuard = -7.25;

    double area[kSlots + 2];
    std::fill(std::begin(area), std::end(area), kGuard);
    double* samples = area + 1;
    int length = kSlots;
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 1:
        length = fdp.ConsumeIntegralInRange(0, kSlots);
        break;
    case 2:
        length = fdp.ConsumeIntegralInRange(INT_MIN, 0);
        break;
    default:
        break;
    }
    ParseSignalBits(text, samples, length);

    FUZZ_CHECK(area[0] == kGuard);           // before the array
    FUZZ_CHECK(samples[0] == kGuard);        // element 0 is never written
    FUZZ_CHECK(area[kSlots + 1] == kGuard);  // after the array
    for (int i = 1; i < kSlots; ++i) {
        if (i >= length) {
            FUZZ_CHECK(samples[i] == kGuard);
            continue;
        }
        const bool one = text.size() >= static_cast<std::size_t>(i) && text[i - 1] == L'1';
        FUZZ_CHECK(SameBits(samples[i], one ? 1.0 : 0.0));
    }

    if (length == kSlots) {
        // As the parameter update does it: element 0 keeps its value.
        std::copy(samples + 1, samples + kSlots, p.signalSamples + 1);
    }
}

// ---------------------------------------------------------------------------
// Wavelength coupling

bool InSlider(int position)
{
    return position >= kWavelengthMinPosition && position <= kWavelengthMaxPosition;
}

void CheckCoupling(FuzzedDataProvider& fdp)
{
    const int from = ConsumeInt(fdp, 400, 1, 2000);
    const int to = ConsumeInt(fdp, 500, 1, 2000);
    const bool locked = fdp.ConsumeBool();

    // The previous update: whole nanometres in range (as the window leaves
    // them), or anything at all.
    const bool realistic = fdp.ConsumeBool();
    int prevFromPos = fdp.ConsumeIntegralInRange(kWavelengthMinPosition, kWavelengthMaxPosition);
    int prevToPos = fdp.ConsumeIntegralInRange(kWavelengthMinPosition, kWavelengthMaxPosition);
    if (prevFromPos > prevToPos) {
        std::swap(prevFromPos, prevToPos);
    }
    const double prevFrom = realistic ? WavelengthFromPosition(prevFromPos) : ConsumeAnyDouble(fdp);
    const double prevTo = realistic ? WavelengthFromPosition(prevToPos) : ConsumeAnyDouble(fdp);

    const WavelengthPositions lower = CoupleAfterLowerMoved(from, to, locked, prevFrom, prevTo);
    const WavelengthPositions upper = CoupleAfterUpperMoved(from, to);

    // Whatever the arguments: the upper slider alone keeps the lower one.
    FUZZ_CHECK(upper.from == from);
    if (!locked) {
        FUZZ_CHECK(lower.to == to);
    }

    if (!InSlider(from) || !InSlider(to)) {
        return;
    }
    FUZZ_CHECK(InSlider(lower.from) && InSlider(lower.to));
    FUZZ_CHECK(InSlider(upper.from) && InSlider(upper.to));
    FUZZ_CHECK(upper.from <= upper.to);
    FUZZ_CHECK(upper.to == (from > to ? std::min(from + 1, kWavelengthMaxPosition) : to));

    const int orderedFrom = from > to ? std::max(to - 1, kWavelengthMinPosition) : from;
    if (!locked) {
        FUZZ_CHECK(lower.from == orderedFrom && lower.from <= lower.to);
    } else if (realistic) {
        // The locked difference survives, at the top of the range too, and
        // the lower slider stays where it was moved, however far.
        FUZZ_CHECK(lower.from <= lower.to);
        FUZZ_CHECK(lower.to - lower.from == prevToPos - prevFromPos);
        FUZZ_CHECK(lower.from == from || lower.to == kWavelengthMaxPosition);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const std::uint16_t checks = fdp.ConsumeIntegral<std::uint16_t>();
    ParameterSet params = ConsumeParameters(fdp);

    if (checks & kSignalText) {
        CheckSignalText(fdp, params);
    }
    if (checks & kDelays) {
        CheckDelays(fdp, params);
    }
    if (checks & kSinusoids) {
        CheckSinusoids(params);
    }
    if (checks & kBinary) {
        CheckBinary(params);
    }
    if (checks & kPlotArrays) {
        CheckPlotArrays(fdp, params);
    }
    if (checks & kTexts) {
        CheckTexts(fdp, params);
    }
    if (checks & kCoupling) {
        CheckCoupling(fdp);
    }
    if (checks & kPixels) {
        CheckPixels(fdp);
    }
    return 0;
}
