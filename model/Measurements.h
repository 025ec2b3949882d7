// The live measurements shown below the drawing: what the selected
// demonstration computes, as numbers, with a plain verdict.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

struct Measurements {
    bool binarySignal = false;
    // "Binární signál": the delay of the upper wavelength against the lower
    // (s), the bit length T (s), |spread| / T, and whether the bits can be
    // told apart: |spread| <= T/2.
    double spread = 0.0;
    double bitLength = 0.0;
    double ratio = 0.0;
    bool bitsDistinct = true;
    // "Sinusovky": the delay of the last sinusoid against the first (s) and
    // the whole samples it is shifted by.
    double sinusoidDelay = 0.0;
    int sinusoidShift = 0;
    // Both: the glass's dispersion at the lower wavelength, s/m^2, and
    // whether the wavelengths lie where the model's coefficients hold.
    double dispersion = 0.0;
    bool inRange = true;
};

// The measurements of a parameter set in the given demonstration, computed
// as the traces are.
Measurements Measure(const ParameterSet& params, bool binarySignal);

// A number with three significant digits, '.' as the decimal point: 1.23,
// 12.3, 123, 1230; below 0.001 in powers of ten (2.66e-08). NaN and
// infinities read "—".
std::string SignificantText(double value);

// A time with three significant digits in a unit that suits it: s, ms, µs,
// ns, ps or fs ("1.23 ns", "-59.0 fs", "0 s").
std::string TimeText(double seconds);

// The readouts, one text per item, in the language of the translator.
std::vector<std::string> MeasurementItems(const Measurements& m, const ParameterSet& params,
                                          const TranslateText& translate);

// The readouts in two lines: the demonstration's, then the glass's.
std::string MeasurementLine(const Measurements& m, const ParameterSet& params,
                            const TranslateText& translate);
