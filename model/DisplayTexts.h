// Slider positions turned into physical quantities, and the texts of the
// seven value displays. Numbers are formatted with a '.' decimal point in
// every locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Demonstrations.h"

// The slider ranges, in positions.
constexpr int kFibreMaxPosition = 951;  // from 0
constexpr int kPulseMinPosition = 1;
constexpr int kPulseMaxPosition = 1200;
constexpr int kGraphScaleMinPosition = 1;
constexpr int kGraphScaleMaxPosition = 16;
constexpr int kSinusoidCountMinPosition = 1;
constexpr int kSinusoidCountMaxPosition = 20;

// What a Page key moves a slider of the range minimum .. maximum by: a tenth
// of the range, rounded, at least one position.
int SliderPageStep(int minimum, int maximum);

// Shown in the graph-scale and pulse-length displays while the sinusoid
// demonstration is selected.
extern const char kNotAdjustableText[];

// The words of the display texts that are language: the sentence above and
// the time units of the pulse length, which end their text after a space.
// The window translates these where it writes a display; numbers and the
// symbols mm, km, nm stay as they are.
constexpr int kDisplayWordCount = 5;
extern const char* const kDisplayWords[kDisplayWordCount];

// Fibre length in metres for a slider position: 10^(p/125) in a
// demonstration whose fibre is in kilometres (the binary signal), else
// p * 1e-6.
double FibreLengthFromPosition(int position, DemoKind demo);
// Wavelength in metres for a slider position in nanometres.
double WavelengthFromPosition(int position);
// Pulse length in seconds, 10^(p/100 - 12).
double PulseLengthFromPosition(int position);

std::string FibreLengthText(double metres, DemoKind demo);  // "%.3f mm" / "%.3f km"
std::string WavelengthText(double metres);                  // "%.0f nm"
std::string CauchyBText(double squareMetres);               // "%e"
std::string GraphScaleText(int scale);                      // "%dx"
std::string PulseLengthText(double seconds);                // four time units
std::string SinusoidCountText(int count);                   // "%d"

struct ParameterSet;
// What the material display shows for a parameter set: Cauchy's B
// (CauchyBText) in the simplified model, which uses it; in the realistic
// model, which takes the glass's coefficients of Sellmeier's equation
// instead (the help lists them), "Sellmeier".
std::string MaterialDisplayText(const ParameterSet& params);

// The value displays, by what they show.
enum class ValueDisplay {
    FibreLength,
    Wavelength,
    CauchyB,
    GraphScale,
    PulseLength,
    SinusoidCount
};

// Every text a display can show, over every position of its slider, every
// glass and both demonstrations, reduced to one text of each shape (the same
// text with other digits). Measuring these finds the widest text.
std::vector<std::string> DisplayTextShapes(ValueDisplay display);

// Translates a UTF-8 text of the program into the current language (the
// identity leaves it Czech).
using TranslateText = std::function<std::string(const char* utf8)>;

// A Czech text with a count in its three forms: for 1 (vzorek), for 2 to 4
// (vzorky) and for 0 and 5 and more (vzorků). The catalogue knows it by its
// first form, with the last as the plural.
struct CzechPlural {
    const char* one;
    const char* many;
    const char* few;
};

// The form of a Czech text for a count (of its magnitude: -1 vzorek).
const char* CzechPluralForm(const CzechPlural& text, long long count);

// Translates a text with a count into the current language (CzechPluralForm
// leaves it Czech).
using TranslatePlural = std::function<std::string(const CzechPlural& text, long long count)>;

// The Czech form, as a TranslatePlural.
std::string CzechPluralText(const CzechPlural& text, long long count);

// A value display's text in the current language: the words of the display
// texts (kDisplayWords, a whole text or its last word after a space) are
// translated, numbers and unit symbols stay as written.
std::string TranslateDisplayText(const std::string& utf8, const TranslateText& translate);

// Reads the signal text character by character into samples[1 .. length-1]:
// a '1' gives 1.0, anything else (or a missing character) 0.0. samples[0] is
// left alone.
void ParseSignalBits(std::wstring_view text, double* samples, int length);

// The signal field's length, in bits.
constexpr int kSignalBits = 8;
// The other way: the kSignalBits bits in samples[1 .. kSignalBits] as the
// field shows them, "1" for a sample of 1 and "0" for any other.
std::string SignalBitsText(const double* samples);
