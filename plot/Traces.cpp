#include "plot/Traces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "model/DelayFormulas.h"
#include "model/GlassModel.h"

namespace {

// 2 pi as the demonstration has always used it, a double of eight digits.
constexpr double kTwoPi = 6.2831853;
// Number of slots of the binary signal, also the divisor in its time step.
constexpr float kSlotDivisor = 10.0f;

// 2 pi c / lambda, rounded to double (in Precise: see model/Extended.h).
double AngularFrequency(Extended c, double lambda)
{
#ifdef __EMSCRIPTEN__
    if (lambda != 0.0 && std::isfinite(lambda) && std::isfinite(c))
        return static_cast<double>(Precise(c) / Precise(lambda) * Precise(kTwoPi));
#endif
    return static_cast<double>(IeeeQuotient(c, lambda) * static_cast<Extended>(kTwoPi));
}

// Adds an Extended contribution to a stored double, storing the sum as a
// double.
void Accumulate(double& target, Extended contribution)
{
    target = static_cast<double>(static_cast<Extended>(target) + contribution);
}

// Everything of the binary demonstration except the summation.
struct BinarySetup {
    int n = 1;
    std::size_t outputLength = 0;
    double timeStep = 0.0;
    std::vector<double> input;
    std::vector<int> shifts;  // component u at index u - 1
};

BinarySetup PrepareBinary(const ParameterSet& params)
{
    BinarySetup setup;
    const int n = SampleCount(params.sampleExponent);
    setup.n = n;
    setup.outputLength =
        static_cast<std::size_t>(n) * static_cast<std::size_t>(EffectiveXScale(params.xScale));

    // Ten slots of one pulse length each span the n input samples.
    const Extended perPulse = IeeeQuotient(1.0, params.pulseLength);
    setup.timeStep = static_cast<double>(IeeeQuotient(
        1.0, (static_cast<Extended>(n) * perPulse) / static_cast<Extended>(kSlotDivisor)));

    // Sample i takes the value of the slot it falls in; the samples after the
    // tenth slot are 0. Fewer than ten samples give one slot per sample.
    const int perSlot = std::max(1, n / kSignalSampleCount);
    setup.input.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int slot = i / perSlot;
        setup.input[static_cast<std::size_t>(i)] =
            slot < kSignalSampleCount ? params.signalSamples[slot] : 0.0;
    }

    const Extended from = params.wavelengthFrom;
    const double span = static_cast<double>(static_cast<Extended>(params.wavelengthTo) - from);
    const double wavelengthStep =
        static_cast<double>(static_cast<Extended>(span) / static_cast<Extended>(n));

    setup.shifts.reserve(static_cast<std::size_t>(n > 1 ? n - 1 : 0));
    if (GlassModelOf(params) == GlassModel::Sellmeier) {
        // Each component is delayed by its group delay less the smallest
        // group delay of all of them (the lower wavelength's included).
        const std::vector<double> wavelengths = ComponentWavelengths(params);
        std::vector<Extended> delays(wavelengths.size());
        for (std::size_t u = 0; u < wavelengths.size(); ++u)
            delays[u] = SellmeierGroupDelay(params, wavelengths[u]);
        // A NaN delay (no index where the formula has no real value) is never
        // the smallest; its shift is out of range and its component dropped.
        Extended first = std::numeric_limits<Extended>::infinity();
        for (const Extended d : delays)
            if (d < first)
                first = d;
        for (int u = 1; u < n; ++u)
            setup.shifts.push_back(
                SampleShift(delays[static_cast<std::size_t>(u)] - first, setup.timeStep));
        return setup;
    }
    const Extended c = kSpeedOfLight;
    const double fa = static_cast<double>(IeeeQuotient(c, from));
    for (int u = 1; u < n; ++u) {
        const Extended lambda =
            from + static_cast<Extended>(u) * static_cast<Extended>(wavelengthStep);
        const double fb = static_cast<double>(IeeeQuotient(c, lambda));
        const Extended delay = PulseDelayDifference(fa, fb, params.fibreLength, params.cauchyA,
                                                    params.cauchyB, params.wavelengthFrom);
        setup.shifts.push_back(SampleShift(delay, setup.timeStep));
    }
    return setup;
}

// Every component adds its shifted copy of the input, weighted 1/n, sample by
// sample in ascending order.
std::vector<double> PlainBinaryOutput(const BinarySetup& setup)
{
    std::vector<double> output(setup.outputLength, 0.0);
    const auto length = static_cast<std::int64_t>(setup.outputLength);
    const Extended n = setup.n;
    for (const int shift : setup.shifts) {
        for (int i = 0; i < setup.n; ++i) {
            const std::int64_t p = static_cast<std::int64_t>(i) + shift;
            if (p >= 0 && p < length) {
                Accumulate(output[static_cast<std::size_t>(p)],
                           static_cast<Extended>(setup.input[static_cast<std::size_t>(i)]) / n);
            }
        }
    }
    return output;
}

bool IsZeroOrOne(double v)
{
    return v == 0.0 || v == 1.0;
}

// The same sum for an input of zeros and ones. Every contribution is then 0
// or 1/n with n a power of two, so every partial sum k/n (k < n) is exact in
// double and the order of summation does not matter: output[p] is the number
// of pairs (component, input sample of value 1) that land on p, divided by n.
// That number is counted with a cumulative histogram of the shifts, once per
// run of ones in the input.
std::vector<double> CountedBinaryOutput(const BinarySetup& setup)
{
    const std::int64_t n = setup.n;
    const auto length = static_cast<std::int64_t>(setup.outputLength);

    // Only shifts -(n-1) .. length-1 can move some sample into the trace.
    // Histogram index of shift s is s + n - 1.
    const std::int64_t bins = n - 1 + length;
    std::vector<std::int64_t> cumulative(static_cast<std::size_t>(bins) + 1, 0);
    for (const int shift : setup.shifts) {
        if (shift >= -(n - 1) && shift < length) {
            ++cumulative[static_cast<std::size_t>(shift + n - 1 + 1)];
        }
    }
    for (std::size_t j = 1; j < cumulative.size(); ++j) {
        cumulative[j] += cumulative[j - 1];
    }

    // Runs [first, last] of ones in the input.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (std::int64_t i = 0; i < n; ++i) {
        if (setup.input[static_cast<std::size_t>(i)] == 1.0) {
            if (!runs.empty() && runs.back().second == i - 1) {
                runs.back().second = i;
            } else {
                runs.emplace_back(i, i);
            }
        }
    }

    // Sample i of a run lands on p when its shift is p - i, so the run
    // [a, b] reaches p through the shifts p - b .. p - a, the histogram
    // indices p - b + n - 1 .. p - a + n - 1, all inside 0 .. bins - 1.
    std::vector<double> output(setup.outputLength, 0.0);
    const double nd = static_cast<double>(n);
    for (std::int64_t p = 0; p < length; ++p) {
        std::int64_t hits = 0;
        for (const auto& run : runs) {
            hits += cumulative[static_cast<std::size_t>(p - run.first + n)] -
                    cumulative[static_cast<std::size_t>(p - run.second + n - 1)];
        }
        output[static_cast<std::size_t>(p)] = static_cast<double>(hits) / nd;
    }
    return output;
}

}  // namespace

std::int64_t SinusoidOutputPosition(int i, std::int32_t shift, int n)
{
    // n > 0, so the remainder is defined for every shift, INT32_MIN included.
    const std::int64_t remainder = n > 0 ? shift % n : 0;
    return static_cast<std::int64_t>(i) - remainder;
}

SinusoidTraces ComputeSinusoidTraces(const ParameterSet& params)
{
    SinusoidTracer tracer;
    return tracer.Compute(params);
}

SinusoidTraces SinusoidTracer::Compute(const ParameterSet& params)
{
    SinusoidTraces traces;
    const int n = SampleCount(params.sampleExponent);
    const int count = EffectiveSinusoidCount(params.sinusoidCount, params.sinusoidCapacity);
    const Extended c = kSpeedOfLight;

    traces.input.assign(static_cast<std::size_t>(n), 0.0);
    traces.output.assign(static_cast<std::size_t>(n), 0.0);

    traces.timeStep = SinusoidTimeStep(params);
    if (count == 0) {
        return traces;
    }

    traces.wavelengths.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        traces.wavelengths[static_cast<std::size_t>(k)] = SinusoidWavelength(params, k, count);
    }

    // The sinusoids' samples depend on the sample count, the number of
    // sinusoids and the two wavelengths only; kept, they serve every fibre
    // length and glass that follows.
    const std::size_t span = 2 * static_cast<std::size_t>(n);
    const bool keep = static_cast<std::size_t>(count) * span <= kMaxKeptContributions;
    const bool kept = keep && m_count == count && m_n == n &&
                      m_wavelengthFrom == params.wavelengthFrom &&
                      m_wavelengthTo == params.wavelengthTo &&
                      m_contributions.size() == static_cast<std::size_t>(count) * span;
    if (keep && !kept) {
        m_contributions.resize(static_cast<std::size_t>(count) * span);
        m_count = count;
        m_n = n;
        m_wavelengthFrom = params.wavelengthFrom;
        m_wavelengthTo = params.wavelengthTo;
    }

    traces.shifts.resize(static_cast<std::size_t>(count));
    const Extended countL = count;
    for (int k = 0; k < count; ++k) {
        const double lambda = traces.wavelengths[static_cast<std::size_t>(k)];
        const double omega = AngularFrequency(c, lambda);

        // Transit time relative to the first sinusoid.
        const Extended delay =
            k == 0 ? Extended{0} : SinusoidDelay(params, traces.wavelengths[0], lambda);
        const std::int32_t shift = SampleShift(delay, traces.timeStep);
        traces.shifts[static_cast<std::size_t>(k)] = shift;

        Extended* samples =
            keep ? m_contributions.data() + static_cast<std::size_t>(k) * span : nullptr;
        for (int i = -n; i < n; ++i) {
            Extended contribution;
            if (kept) {
                contribution = samples[i + n];
            } else {
                const double phase = static_cast<double>(
                    (static_cast<Precise>(i) * static_cast<Precise>(traces.timeStep)) *
                    static_cast<Precise>(omega));
                contribution = static_cast<Extended>(std::sin(phase)) / countL;
                if (samples)
                    samples[i + n] = contribution;
            }
            if (i > 0) {
                Accumulate(traces.input[static_cast<std::size_t>(i)], contribution);
            }
            const std::int64_t p = SinusoidOutputPosition(i, shift, n);
            if (p >= 0 && p < n) {
                Accumulate(traces.output[static_cast<std::size_t>(p)], contribution);
            }
        }
    }
    return traces;
}

BinaryTraces ComputeBinaryTraces(const ParameterSet& params)
{
    BinarySetup setup = PrepareBinary(params);
    const bool binary = std::all_of(setup.input.begin(), setup.input.end(), IsZeroOrOne);

    BinaryTraces traces;
    traces.output = binary ? CountedBinaryOutput(setup) : PlainBinaryOutput(setup);
    traces.timeStep = setup.timeStep;
    traces.input = std::move(setup.input);
    traces.shifts = std::move(setup.shifts);
    return traces;
}

std::vector<double> BinaryOutputReference(const ParameterSet& params)
{
    return PlainBinaryOutput(PrepareBinary(params));
}

TraceData TracesOf(const ParameterSet& params, DemoKind demo)
{
    TraceData data;
    if (Describe(demo).pulses) {
        BinaryTraces traces = ComputeBinaryTraces(params);
        data.timeStep = traces.timeStep;
        data.input = std::move(traces.input);
        data.output = std::move(traces.output);
    } else {
        SinusoidTraces traces = ComputeSinusoidTraces(params);
        data.timeStep = traces.timeStep;
        data.input = std::move(traces.input);
        data.output = std::move(traces.output);
    }
    return data;
}
