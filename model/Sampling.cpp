/*
 * Turns raw parameter values into the sample counts, time step and wavelength grids that the
 * traces are computed on. Integer settings are clamped before use, and the time step and the
 * component wavelengths both divide by SampleCount, so they agree on the number of samples. No
 * state is kept between calls.
 */
#include "model/Sampling.h"

#include <algorithm>

#include "model/DelayFormulas.h"

int SampleCount(int sampleExponent)
{
    const int exponent = std::min(sampleExponent, kMaxSampleExponent);
    int n = 1;
    for (int k = 0; k < exponent; ++k) {
        n *= 2;
    }
    return n;
}

int EffectiveXScale(int xScale)
{
    return std::clamp(xScale, 1, kMaxXScale);
}

int EffectiveSinusoidCount(int sinusoidCount, int sinusoidCapacity)
{
    // The capacity is clamped first because std::clamp needs its low bound not above the high one;
    // a negative capacity thus gives 0.
    const int limit = std::clamp(sinusoidCapacity, 0, kMaxSinusoidCount);
    return std::clamp(sinusoidCount, 0, limit);
}

double SinusoidWavelength(const ParameterSet& params, int k, int count)
{
    // From 400 to 500 nm with count 2 the step is 50 nm, giving 400 and 450 nm.
    const Precise from = params.wavelengthFrom;
    const Precise step =
        (static_cast<Precise>(params.wavelengthTo) - from) / static_cast<Precise>(count);
    return static_cast<double>(from + static_cast<Precise>(k) * step);
}

double SinusoidTimeStep(const ParameterSet& params)
{
    const Precise c = kSpeedOfLight;
    const double window = static_cast<double>(static_cast<Precise>(params.wavelengthFrom) / c *
                                              static_cast<Precise>(kWindowPeriods));
    return static_cast<double>(static_cast<Precise>(window) /
                               static_cast<Precise>(SampleCount(params.sampleExponent)));
}

std::vector<double> ComponentWavelengths(const ParameterSet& params)
{
    const int n = SampleCount(params.sampleExponent);
    const Extended from = params.wavelengthFrom;
    const double span = static_cast<double>(static_cast<Extended>(params.wavelengthTo) - from);
    const double step = static_cast<double>(static_cast<Extended>(span) / static_cast<Extended>(n));
    std::vector<double> wavelengths(static_cast<std::size_t>(n));
    // Multiplying by u instead of adding the step repeatedly keeps rounding errors from piling up.
    for (int u = 0; u < n; ++u)
        wavelengths[static_cast<std::size_t>(u)] =
            static_cast<double>(from + static_cast<Extended>(u) * static_cast<Extended>(step));
    return wavelengths;
}
