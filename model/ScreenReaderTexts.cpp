#include "ScreenReaderTexts.h"

#include <cstring>
#include <initializer_list>

#include "DisplayTexts.h"
#include "TextMarks.h"

namespace {

// The sentences, whole, so that a translation may order its words freely;
// {1}, {2}, ... stand for the values.
const char kSinusoidsSentence[] =
    // TRANSLATORS: {1} the number of sinusoids ("2 sinusovky"), {2} the
    // fibre length, {3} and {4} the wavelengths.
    TRANSLATABLE("Vstupní a výstupní signál, {1}, vlákno {2}, vlnové délky {3} až {4}");
const char kBinarySentence[] =
    // TRANSLATORS: {1} the eight bits, {2} the fibre length, {3} the pulse
    // length, {4} and {5} the wavelengths.
    TRANSLATABLE("Vstupní a výstupní binární signál {1}, vlákno {2}, délka pulzu {3}, "
                 "vlnové délky {4} až {5}");

// The number of sinusoids in Czech's three forms: one, two to four, and
// five and more. Each form has its own translation; a language with fewer
// forms (English: one, more) gives several of them the same text.
// TRANSLATORS: {1} is 1.
const char kOneSinusoid[] = TRANSLATABLE("{1} sinusovka");
// TRANSLATORS: {1} is 2, 3 or 4.
const char kTwoToFourSinusoids[] = TRANSLATABLE("{1} sinusovky");
// TRANSLATORS: {1} is 5 or more.
const char kManySinusoids[] = TRANSLATABLE("{1} sinusovek");

// The template with each {n} replaced by the n-th value.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] < char('1' + values.size())) {
            text += *(values.begin() + (pattern[i + 1] - '1'));
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

const char* SinusoidCountForm(int count)
{
    if (count == 1)
        return kOneSinusoid;
    if (count >= 2 && count <= 4)
        return kTwoToFourSinusoids;
    return kManySinusoids;
}

}  // namespace

std::string AccessibleName(std::string_view label)
{
    while (!label.empty() && (label.back() == ':' || label.back() == ' '))
        label.remove_suffix(1);
    return std::string(label);
}

std::string DrawingDescription(const ParameterSet& parameters, DemoKind demo,
                               const TranslateText& translate)
{
    const std::string fibre = FibreLengthText(parameters.fibreLength, demo);
    const std::string from = WavelengthText(parameters.wavelengthFrom);
    const std::string to = WavelengthText(parameters.wavelengthTo);
    if (!Describe(demo).pulses) {
        const std::string count = Fill(translate(SinusoidCountForm(parameters.sinusoidCount)),
                                       {SinusoidCountText(parameters.sinusoidCount)});
        return Fill(translate(kSinusoidsSentence), {count, fibre, from, to});
    }
    const std::string bits = SignalBitsText(parameters.signalSamples);
    const std::string pulse =
        TranslateDisplayText(PulseLengthText(parameters.pulseLength), translate);
    return Fill(translate(kBinarySentence), {bits, fibre, pulse, from, to});
}
