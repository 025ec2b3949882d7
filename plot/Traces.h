// The traces of both demonstrations, computed from a parameter set.
#pragma once

#include <vector>

#include "model/SimulationParameters.h"

// Number of samples of a trace: 2 to the power sampleExponent (1 when the
// exponent is 0 or negative).
int SampleCount(int sampleExponent);

struct SinusoidTraces {
    std::vector<double> input;   // the sum at the fibre input
    std::vector<double> output;  // the sum after the fibre
    double timeStep = 0.0;       // seconds per sample
    std::vector<double> wavelengths;  // wavelength of each summed sinusoid, m
    std::vector<int> shifts;          // sample shift of each sinusoid
};
SinusoidTraces ComputeSinusoidTraces(const ParameterSet& params);

struct BinaryTraces {
    std::vector<double> input;   // N samples of the ten slots
    std::vector<double> output;  // N * xScale samples after the fibre
    double timeStep = 0.0;       // seconds per sample
    std::vector<int> shifts;     // shift of components u = 1 .. N-1 (index u-1)
};
BinaryTraces ComputeBinaryTraces(const ParameterSet& params);

// The plain (N-1)*N loop of the binary demonstration, kept as the reference
// that the fast formulation is compared against.
std::vector<double> BinaryOutputReference(const ParameterSet& params);
