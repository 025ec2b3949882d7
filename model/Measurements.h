// The live measurements shown below the drawing: what the selected
// demonstration computes, as numbers, with a plain verdict.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

struct Measurements {
    DemoKind demo = DemoKind::Sinusoids;
    // A demonstration of pulses ("Binární signál"): the largest difference of the group delays
    // within the band, as the drawing delays its components (s): the delay of the longer of the two
    // wavelengths that arrive first and last against the shorter (negative in normal dispersion,
    // where the lower wavelength arrives last); the bit length T (s), |spread| / T, and whether the
    // bits can be told apart: |spread| <= T/2.
    double spread = 0.0;
    double bitLength = 0.0;
    double ratio = 0.0;
    bool bitsDistinct = true;
    // "Sinusovky": the delay of the last sinusoid against the first (s) and
    // the whole samples it is shifted by.
    double sinusoidDelay = 0.0;
    int sinusoidShift = 0;
    // The wavelengths of the first and the last sinusoid (m), and whether
    // the shift lies beyond the range of whole samples (the shift rule's
    // out-of-range value: the drawing then leaves the sinusoid unshifted).
    double firstSinusoid = 0.0;
    double lastSinusoid = 0.0;
    bool shiftOutOfRange = false;
    // Whether the band has no width: both wavelengths alike, every delay
    // zero.
    bool zeroWidth = false;
    // The dispersion of the delays the drawing shows, at the lower
    // wavelength, s/m^2: (1/L) d(delay)/d(lambda), so that over a narrow
    // band the delay is about drawnDispersion * L * (band). In "Binární
    // signál" with the realistic model it is the glass's D; with the
    // simplified model the drawing's delays 2B/lambda^2 * L/c give
    // +4B/(c lambda^3), two thirds of the glass's D and of the other sign.
    // In "Sinusovky" the phase delays L n/c give (1/c) dn/dlambda.
    double drawnDispersion = 0.0;
    // Both: the glass's dispersion at the lower and at the upper wavelength,
    // s/m^2; the wavelength (m) where it is zero within the band and where
    // the model's coefficients hold, NaN where it keeps its sign there; and
    // whether the wavelengths lie where the model's coefficients hold.
    double dispersion = 0.0;
    double dispersionTo = 0.0;
    double zeroDispersion = 0.0;
    bool inRange = true;
};

// The measurements of a parameter set in the given demonstration, computed
// as the traces are.
Measurements Measure(const ParameterSet& params, DemoKind demo);

// The readouts, one text per item, in the language of the translator:
// first the demonstration's, then the glass's (MeasurementLine puts them
// on a line each). Counts (of samples) are written in the form the translator
// for counts gives.
std::vector<std::string> MeasurementItems(const Measurements& m, const ParameterSet& params,
                                          const TranslateText& translate,
                                          const TranslatePlural& translateCount = CzechPluralText);

// The readouts in two lines: the demonstration's, then the glass's, the
// items of a line separated by kMeasurementSeparator.
extern const char* const kMeasurementSeparator;
std::string MeasurementLine(const Measurements& m, const ParameterSet& params,
                            const TranslateText& translate,
                            const TranslatePlural& translateCount = CzechPluralText);

// The readouts of MeasurementLine in lines no wider than maxWidth: each of
// its lines broken where needed between two items (at a separator, which
// goes with the break); an item wider than maxWidth has lines of its own,
// broken after its commas where it has any, else between its words. measure
// gives the width of a text.
std::string WrapMeasurementLine(const std::string& line, int maxWidth,
                                const std::function<int(const std::string&)>& measure);
// The same lines, and the width of the widest piece that no width breaks
// further (an item without a break, a part of an item up to its comma, a
// word of a sentence): the narrowest the lines can be, in one pass.
struct WrappedMeasurements {
    std::string text;
    int widestPiece = 0;
};
WrappedMeasurements WrapMeasurements(const std::string& line, int maxWidth,
                                     const std::function<int(const std::string&)>& measure);

// "Binární signál": whether the bits can still be told apart, as the readouts
// say it; empty in "Sinusovky" and where the spread has no value.
std::string MeasurementVerdict(const Measurements& m, const TranslateText& translate);
