#include "SimulationParameters.h"

#include <algorithm>
#include <iterator>

float g_plotGain = 1.0f;
int g_plotAmplitude = 90;
int g_xScale = 4;
double g_signalSamples[kSignalSampleCount] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
double g_cauchyB = 2e-16;
double g_cauchyA = 1.0;
int g_sinusoidCapacity = 20;
double g_wavelengthTo = 7e-7;
double g_wavelengthFrom = 4e-7;
double g_pulseLength = 1e-9;
int g_sampleExponent = 9;
double g_fibreLength = 500.0;
int g_sinusoidCount = 0;
int g_glassModel = 0;
int g_material = 0;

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
