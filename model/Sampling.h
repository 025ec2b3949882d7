// How the traces are sampled: the sample count, the sinusoids summed and
// their wavelengths, and the sinusoid demonstration's time window. The
// traces, the measurements and the data export all count with these.
#pragma once

#include <vector>

#include "model/SimulationParameters.h"

// Bounds that keep the work and the memory of one paint small whatever the
// parameter set holds. The values the controls produce (exponent 9, scale
// 1 to 16, 1 to 20 sinusoids) lie well inside them.
constexpr int kMaxSampleExponent = 12;  // at most 4096 samples per trace
constexpr int kMaxXScale = 64;          // output trace at most 64 input windows
constexpr int kMaxSinusoidCount = 100;  // sinusoids summed at most

// Length of the sinusoid time window in periods of the lower wavelength.
constexpr float kWindowPeriods = 50.0f;

// Number of samples of a trace: 2 to the power sampleExponent (1 when the
// exponent is 0 or negative; exponents above kMaxSampleExponent count as
// kMaxSampleExponent).
int SampleCount(int sampleExponent);

// The x scale used for the binary output trace: xScale clamped to
// 1 .. kMaxXScale. Renderers use it for the square-wave width as well.
int EffectiveXScale(int xScale);

// Number of sinusoids actually summed: sinusoidCount limited to the
// wavelength array's capacity (and kMaxSinusoidCount), 0 when negative.
int EffectiveSinusoidCount(int sinusoidCount, int sinusoidCapacity);

// The wavelength of sinusoid k of count, m: spread evenly upward from the
// lower wavelength, the upper one never reached.
double SinusoidWavelength(const ParameterSet& params, int k, int count);

// Seconds per sample of the sinusoid traces: their samples span
// kWindowPeriods periods of the lower wavelength.
double SinusoidTimeStep(const ParameterSet& params);

// The wavelengths of the spectral components the binary demonstration sums,
// rounded to double: SampleCount of them, from the lower wavelength upward in
// steps of the band divided by their number (the upper one never reached).
std::vector<double> ComponentWavelengths(const ParameterSet& params);
