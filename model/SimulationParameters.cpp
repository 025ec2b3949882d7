/*
 * Holds the live model state as process-wide variables, next to the constant glass table, and
 * converts between that state and a plain ParameterSet. The load-time values come from a default
 * ParameterSet, so each default is written once, in the header. A new parameter needs a line among
 * the definitions, one in the capture and one in the apply function.
 */
#include "SimulationParameters.h"

#include <algorithm>
#include <iterator>

namespace {
// The load-time values: those of a default ParameterSet.
constexpr ParameterSet kLoaded{};
}  // namespace

// The initialisers are constant expressions, so these variables hold their values before any
// dynamic initialiser of the program runs.
float g_plotGain = kLoaded.plotGain;
int g_plotAmplitude = kLoaded.plotAmplitude;
int g_xScale = kLoaded.xScale;
double g_signalSamples[kSignalSampleCount] = {kLoaded.signalSamples[0], kLoaded.signalSamples[1],
                                              kLoaded.signalSamples[2], kLoaded.signalSamples[3],
                                              kLoaded.signalSamples[4], kLoaded.signalSamples[5],
                                              kLoaded.signalSamples[6], kLoaded.signalSamples[7],
                                              kLoaded.signalSamples[8], kLoaded.signalSamples[9]};
// An array cannot be initialised from another array, hence the list by element. With a larger
// count the extra samples would silently start at zero; this stops the build instead.
static_assert(kSignalSampleCount == 10, "one initialiser per sample");
double g_cauchyB = kLoaded.cauchyB;
double g_cauchyA = kLoaded.cauchyA;
int g_sinusoidCapacity = kLoaded.sinusoidCapacity;
double g_wavelengthTo = kLoaded.wavelengthTo;
double g_wavelengthFrom = kLoaded.wavelengthFrom;
double g_pulseLength = kLoaded.pulseLength;
int g_sampleExponent = kLoaded.sampleExponent;
double g_fibreLength = kLoaded.fibreLength;
int g_sinusoidCount = kLoaded.sinusoidCount;
int g_glassModel = kLoaded.glassModel;
int g_material = kLoaded.material;

// g_material and the link's "glass" number are indexes into this table, so moving a row changes
// what a kept link selects. With Cauchy's n = A + B / λ², row 0 at 500 nm gives 1.458 + 3.54e-15 /
// 2.5e-13, about 1.472.
const Material kMaterials[kMaterialCount] = {
    {"Fused silica", 1.458, 3.54e-15},
    {"Borosilicate glass BK7", 1.5046, 4.2e-15},
    {"Hard crown glass K5", 1.522, 4.59e-15},
    {"Barium crown glass BaK4", 1.569, 5.31e-15},
    {"Barium flint glass BaF10", 1.67, 7.43e-15},
    {"Dense flint glass SF10", 1.728, 1.342e-14},
};

ParameterSet CaptureParameters()
{
    ParameterSet p;
    p.plotGain = g_plotGain;
    p.plotAmplitude = g_plotAmplitude;
    p.xScale = g_xScale;
    std::copy(std::begin(g_signalSamples), std::end(g_signalSamples), std::begin(p.signalSamples));
    p.cauchyB = g_cauchyB;
    p.cauchyA = g_cauchyA;
    p.sinusoidCapacity = g_sinusoidCapacity;
    p.wavelengthTo = g_wavelengthTo;
    p.wavelengthFrom = g_wavelengthFrom;
    p.pulseLength = g_pulseLength;
    p.sampleExponent = g_sampleExponent;
    p.fibreLength = g_fibreLength;
    p.sinusoidCount = g_sinusoidCount;
    p.glassModel = g_glassModel;
    p.material = g_material;
    return p;
}

// A field left out here would keep its old value through a restore, with no error.
void ApplyParameters(const ParameterSet& p)
{
    g_plotGain = p.plotGain;
    g_plotAmplitude = p.plotAmplitude;
    g_xScale = p.xScale;
    std::copy(std::begin(p.signalSamples), std::end(p.signalSamples), std::begin(g_signalSamples));
    g_cauchyB = p.cauchyB;
    g_cauchyA = p.cauchyA;
    g_sinusoidCapacity = p.sinusoidCapacity;
    g_wavelengthTo = p.wavelengthTo;
    g_wavelengthFrom = p.wavelengthFrom;
    g_pulseLength = p.pulseLength;
    g_sampleExponent = p.sampleExponent;
    g_fibreLength = p.fibreLength;
    g_sinusoidCount = p.sinusoidCount;
    g_glassModel = p.glassModel;
    g_material = p.material;
}
