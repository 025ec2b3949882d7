// The simulation parameter set and the material table.
//
// The process-wide g_ variables are the program's whole model state: the
// window's update routine fills them from the controls, the renderers read
// them while painting. ParameterSet is a plain copy of the same values, so
// that traces and formulas can be computed (and tested) without any globals.
#pragma once

#include <cstddef>

constexpr int kSignalSampleCount = 10;

extern float g_plotGain;
extern int g_plotAmplitude;
extern int g_xScale;
extern double g_signalSamples[kSignalSampleCount];
extern double g_cauchyB;
extern double g_cauchyA;
extern int g_sinusoidCapacity;
extern double g_wavelengthTo;
extern double g_wavelengthFrom;
extern double g_pulseLength;
extern int g_sampleExponent;
extern double g_fibreLength;
extern int g_sinusoidCount;
// The model of the glass (GlassModel: 0 Cauchy, 1 Sellmeier) and the row of
// the glass table selected; the Cauchy model reads only g_cauchyA and
// g_cauchyB.
extern int g_glassModel;
extern int g_material;

// A snapshot of the g_ variables. Its defaults are the values the g_
// variables have at program load (they are initialised from them).
struct ParameterSet {
    float plotGain = 1.0f;
    int plotAmplitude = 90;
    int xScale = 4;
    double signalSamples[kSignalSampleCount] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    double cauchyB = 2e-16;
    double cauchyA = 1.0;
    int sinusoidCapacity = 20;
    double wavelengthTo = 7e-7;
    double wavelengthFrom = 4e-7;
    double pulseLength = 1e-9;
    int sampleExponent = 9;
    double fibreLength = 500.0;
    int sinusoidCount = 0;
    int glassModel = 0;
    int material = 0;
};

// Copies the g_ variables into a ParameterSet.
ParameterSet CaptureParameters();

// Writes a ParameterSet back into the g_ variables (used to restore the
// load-time state, e.g. between tests).
void ApplyParameters(const ParameterSet& params);

struct Material {
    const char* name;  // ASCII; a name, the same in every language
    double cauchyA;    // dimensionless
    double cauchyB;    // m^2
};

constexpr int kMaterialCount = 6;
extern const Material kMaterials[kMaterialCount];
