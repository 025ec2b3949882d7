// Dispersion delay formulas and the rule that turns a delay into a whole
// number of samples. Arithmetic is carried out in Extended (long double, a
// 64-bit significand on x86-64; double in WebAssembly, model/Extended.h);
// results are handed back unrounded.
#pragma once

#include <cstdint>

#include "model/Extended.h"

// The speed of light of the demonstrations' formulas (Cauchy's model and the
// binary signal's frequencies), m/s: exact in float, double and long double
// alike. The realistic model uses the exact kVacuumSpeedOfLight instead.
constexpr float kSpeedOfLight = 300000000.0f;

// Delay between two frequency components fa and fb (Hz) of a pulse after a
// fibre of length L (m), for a glass with Cauchy coefficients A and B (m^2),
// with the group index taken at the lower wavelength wavelengthFrom (m).
Extended PulseDelayDifference(double fa, double fb, double L, double cauchyA, double cauchyB,
                              double wavelengthFrom);

// Transit time of wavelength lambda2 minus that of lambda1 (m) through a
// fibre of length L (m), each travelling at its phase velocity c/n.
Extended PhaseDelayDifference(double lambda1, double lambda2, double L, double cauchyA,
                              double cauchyB);

// Rounds a quotient to the nearest integer, halves away from zero; values
// outside the 32-bit range and NaN give INT32_MIN.
std::int32_t ShiftFromQuotient(double quotient);

// delay / timeStep divided in Extended, rounded to double, then
// ShiftFromQuotient.
std::int32_t SampleShift(Extended delay, double timeStep);

// num / den with the IEEE 754 result (a signed infinity, or NaN for 0/0),
// but without ever dividing by zero.
Extended IeeeQuotient(Extended num, Extended den);
