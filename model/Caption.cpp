/*
 * Turns a parameter set into the text printed with a picture. CaptionItems formats each setting
 * with the value displays' own functions and puts translated labels in front, WrapCaption packs
 * the items into lines, and CaptionBandHeight gives the pixels those lines take. No state is kept
 * between the calls, and text widths come from the caller's measure function.
 */
#include "Caption.h"

#include <cstring>

#include "DisplayTexts.h"
#include "TextMarks.h"

namespace {

const char kSinusoids[] = TRANSLATABLE("Sinusovky");
const char kBinarySignal[] = TRANSLATABLE("Binární signál");
const char kFibreLength[] = TRANSLATABLE("Délka optického vlákna:");
const char kWavelength[] = TRANSLATABLE("Vlnová délka:");
const char kGlass[] = TRANSLATABLE("Sklo:");
const char kPulseLength[] = TRANSLATABLE("Délka pulzu:");
const char kGraphScale[] = TRANSLATABLE("Měřítko grafu (osa x):");
const char kSinusoidCount[] = TRANSLATABLE("Počet sinusovek:");
const char kSignal[] = TRANSLATABLE("Binární signál (8 bitů):");

// Only the label is translated here; a value that contains words must be translated before it is
// passed in.
std::string Labelled(const TranslateText& translate, const char* label, const std::string& value)
{
    return translate(label) + " " + value;
}

std::string GlassOf(const ParameterSet& params)
{
    // The constants are compared exactly, so a glass is recognised only while both still hold the
    // table's unrounded values; the first matching row wins.
    for (const Material& material : kMaterials)
        if (material.cauchyA == params.cauchyA && material.cauchyB == params.cauchyB)
            return material.name;
    return "B = " + CauchyBText(params.cauchyB);
}

}  // namespace

std::vector<std::string> CaptionItems(const ParameterSet& params, bool binarySignal,
                                      const TranslateText& translate)
{
    std::vector<std::string> items;
    items.push_back(translate(binarySignal ? kBinarySignal : kSinusoids));
    items.push_back(
        Labelled(translate, kFibreLength, FibreLengthText(params.fibreLength, binarySignal)));
    items.push_back(Labelled(translate, kWavelength,
                             WavelengthText(params.wavelengthFrom) + " – " +
                                 WavelengthText(params.wavelengthTo)));
    items.push_back(Labelled(translate, kGlass, GlassOf(params)));
    if (binarySignal) {
        // Unlike the other values, this one ends in a word of the language, so the unit goes
        // through the translator too.
        items.push_back(
            Labelled(translate, kPulseLength,
                     TranslateDisplayText(PulseLengthText(params.pulseLength), translate)));
        items.push_back(Labelled(translate, kGraphScale, GraphScaleText(params.xScale)));
        // The bits belong to this demonstration only.
        items.push_back(Labelled(translate, kSignal, SignalBitsText(params.signalSamples)));
    } else {
        items.push_back(
            Labelled(translate, kSinusoidCount, SinusoidCountText(params.sinusoidCount)));
    }
    return items;
}

std::vector<std::string> WrapCaption(const std::vector<std::string>& items,
                                     const std::string& separator, int maxWidth,
                                     const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    for (const std::string& item : items) {
        if (!lines.empty()) {
            std::string longer = lines.back() + separator + item;
            // The joined text is measured whole, separator included. With one unit per character,
            // a two-character separator and maxWidth 10, "abcd" and "efgh" share a line (10), and
            // "ij" starts the next (14).
            if (measure(longer) <= maxWidth) {
                lines.back() = std::move(longer);
                continue;
            }
        }
        // The first item arrives here unmeasured, which is how an overlong item still gets a line.
        lines.push_back(item);
    }
    return lines;
}

int CaptionBandHeight(const CaptionLayout& layout)
{
    if (layout.lines.empty())
        return 0;
    // Three lines of height 20 with a margin of 8 give 2 * 8 + 3 * 20 = 76.
    return 2 * layout.margin + static_cast<int>(layout.lines.size()) * layout.lineHeight;
}
