/*
 * Converts slider positions to physical quantities in SI units and writes quantities as display
 * texts with Czech words. Translation is a separate last step: TranslateDisplayText replaces a
 * word it finds in kDisplayWords and leaves the numbers alone. DisplayTextShapes runs the same
 * conversions over whole slider ranges, so a changed format is picked up there too.
 * ParseSignalBits and SignalBitsText share one layout, in which bit i is at index i and index 0 is
 * not used.
 */
#include "DisplayTexts.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>

#include "GlassModel.h"
#include "NumberText.h"
#include "SimulationParameters.h"
#include "TextMarks.h"
#include "WavelengthCoupling.h"

const char kNotAdjustableText[] = TRANSLATABLE("V teto demonstraci nelze menit.");

namespace {

// What the material display shows in the realistic model: the name of the
// equation whose coefficients it takes (a name, the same in every language).
const char kSellmeierDisplayText[] = "Sellmeier";

// The time units of the pulse-length display, as the window has always
// written them.
const char kMilliseconds[] = TRANSLATABLE("milisekund");
const char kMicroseconds[] = TRANSLATABLE("microsekund");
const char kNanoseconds[] = TRANSLATABLE("nanosekund");
const char kPicoseconds[] = TRANSLATABLE("pikosekund");

}  // namespace

// TranslateDisplayText knows just these words, so a new time unit needs an entry here and a higher
// kDisplayWordCount. A count above the number of entries would leave null pointers, which strlen
// cannot take.
const char* const kDisplayWords[kDisplayWordCount] = {
    kNotAdjustableText, kMilliseconds, kMicroseconds, kNanoseconds, kPicoseconds,
};

// The sign is removed in the unsigned type, where wrapping is defined; negating the most negative
// long long directly would overflow.
const char* CzechPluralForm(const CzechPlural& text, long long count)
{
    // The magnitude, also of the most negative count.
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    if (n == 1)
        return text.one;
    return n >= 2 && n <= 4 ? text.few : text.many;
}

std::string CzechPluralText(const CzechPlural& text, long long count)
{
    return CzechPluralForm(text, count);
}

// Adding 5 before the integer division rounds to the nearest: 0 to 951 gives 956 / 10 = 95, and 1
// to 16 gives 20 / 10 = 2. A range of 1 to 5 would give 0, which max raises to 1.
int SliderPageStep(int minimum, int maximum)
{
    return std::max(1, (maximum - minimum + 5) / 10);
}

// Position 375 is 10^3 m, shown as "1.000 km", on the logarithmic scale, and 0.375 mm on the
// linear one. Position 0 is 1 m on the former but 0 on the latter.
double FibreLengthFromPosition(int position, DemoKind demo)
{
    if (Describe(demo).fibreInKilometres)
        return std::pow(10.0, position / 125.0);
    return position * 1e-6;
}

double WavelengthFromPosition(int position)
{
    return position * 1e-9;
}

// Position 300 gives 1e-9 s; the last position, 1200, gives 1 s, which PulseLengthText writes as
// 1000.00 milliseconds, its largest unit.
double PulseLengthFromPosition(int position)
{
    return std::pow(10.0, position / 100.0 - 12.0);
}

std::string FibreLengthText(double metres, DemoKind demo)
{
    if (Describe(demo).fibreInKilometres)
        return FormatFixed(metres / 1000, 3) + " km";
    return FormatFixed(metres / 0.001, 3) + " mm";
}

std::string WavelengthText(double metres)
{
    return FormatFixed(metres / 1e-9, 0) + " nm";
}

std::string CauchyBText(double squareMetres)
{
    return FormatScientific(squareMetres);
}

std::string MaterialDisplayText(const ParameterSet& params)
{
    if (GlassModelOf(params) == GlassModel::Sellmeier)
        return kSellmeierDisplayText;
    return CauchyBText(params.cauchyB);
}

std::string GraphScaleText(int scale)
{
    return std::to_string(scale) + "x";
}

std::string PulseLengthText(double seconds)
{
    // Each threshold lies just below its unit, so exactly 1 ms, 1 us and 1 ns
    // already show in the larger unit.
    if (seconds > 0.000999)
        return FormatFixed(seconds / 0.001, 2) + " " + kMilliseconds;
    if (seconds > 9.99e-7)
        return FormatFixed(seconds / 1e-6, 2) + " " + kMicroseconds;
    if (seconds > 9.99e-10)
        return FormatFixed(seconds / 1e-9, 2) + " " + kNanoseconds;
    // Zero, negative and NaN lengths also end here, as they pass none of the thresholds.
    return FormatFixed(seconds / 1e-12, 2) + " " + kPicoseconds;
}

std::string SinusoidCountText(int count)
{
    return std::to_string(count);
}

std::vector<std::string> DisplayTextShapes(ValueDisplay display)
{
    std::map<std::string, std::string> byShape;
    // Digits become '0' to form the key, and emplace keeps the first text of each key. For the
    // graph scale, "1x" stands for 1 to 9 and "10x" for 10 to 16. The result is ordered by key,
    // not by position, and is untranslated.
    auto add = [&byShape](const std::string& text) {
        std::string shape = text;
        for (char& c : shape)
            if (c >= '0' && c <= '9')
                c = '0';
        byShape.emplace(shape, text);
    };
    switch (display) {
    case ValueDisplay::FibreLength:
        for (int p = 0; p <= kFibreMaxPosition; ++p)
            for (const DemoDescriptor& demo : kDemonstrations)
                add(FibreLengthText(FibreLengthFromPosition(p, demo.kind), demo.kind));
        break;
    case ValueDisplay::Wavelength:
        for (int p = kWavelengthMinPosition; p <= kWavelengthMaxPosition; ++p)
            add(WavelengthText(WavelengthFromPosition(p)));
        break;
    case ValueDisplay::CauchyB:
        for (const Material& material : kMaterials)
            add(CauchyBText(material.cauchyB));
        add(kSellmeierDisplayText);
        break;
    case ValueDisplay::GraphScale:
        for (int p = kGraphScaleMinPosition; p <= kGraphScaleMaxPosition; ++p)
            add(GraphScaleText(p));
        add(kNotAdjustableText);
        break;
    case ValueDisplay::PulseLength:
        for (int p = kPulseMinPosition; p <= kPulseMaxPosition; ++p)
            add(PulseLengthText(PulseLengthFromPosition(p)));
        add(kNotAdjustableText);
        break;
    case ValueDisplay::SinusoidCount:
        for (int p = kSinusoidCountMinPosition; p <= kSinusoidCountMaxPosition; ++p)
            add(SinusoidCountText(p));
        break;
    }
    std::vector<std::string> texts;
    for (const auto& entry : byShape)
        texts.push_back(entry.second);
    return texts;
}

// The text "101" with length 5 sets samples[1] to samples[4] to 1, 0, 1, 0. The size test comes
// first so that text[i - 1] is not read past the end; characters beyond length - 1 are ignored.
void ParseSignalBits(std::wstring_view text, double* samples, int length)
{
    for (int i = 1; i < length; ++i) {
        samples[i] = 0.0;
        if (text.size() >= static_cast<std::size_t>(i) && text[i - 1] == L'1')
            samples[i] = 1.0;
    }
}

static_assert(kSignalBits < kSignalSampleCount, "a sample for every bit");

// The exact comparison matches ParseSignalBits, which writes exactly 1.0 or 0.0. The array must
// reach index kSignalBits.
std::string SignalBitsText(const double* samples)
{
    std::string bits;
    for (int i = 1; i <= kSignalBits; ++i)
        bits += samples[i] == 1.0 ? '1' : '0';
    return bits;
}

std::string TranslateDisplayText(const std::string& utf8, const TranslateText& translate)
{
    for (const char* word : kDisplayWords) {
        const std::size_t length = std::strlen(word);
        if (utf8 == word)
            return translate(word);
        // The longer size makes the index of the preceding character valid, and requiring a space
        // there accepts whole words only. "1.00 nanosekund" keeps "1.00 " and has its last 10
        // bytes translated; "550 nm" matches no word and is returned unchanged.
        if (utf8.size() > length && utf8.compare(utf8.size() - length, length, word) == 0 &&
            utf8[utf8.size() - length - 1] == ' ')
            return utf8.substr(0, utf8.size() - length) + translate(word);
    }
    return utf8;
}
