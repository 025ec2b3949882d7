/*
 * Turns a parameter set into short translated texts and fits them into the lines that go below a
 * picture. CaptionItems, ModelItem and MeasurementCaptionItems make the items; WrapCaption or
 * WrapCaptionGroups joins them into lines, and CaptionBandHeight gives the height such lines take.
 * Nothing is kept between calls: translation and text width come in as functions, so the same
 * items can be wrapped again for another width or font.
 */
#include "Caption.h"

#include <algorithm>
#include <cstring>

#include "DisplayTexts.h"
#include "GlassModel.h"
#include "Measurements.h"
#include "TextMarks.h"

namespace {

const char kFibreLength[] = TRANSLATABLE("Délka optického vlákna:");
const char kWavelength[] = TRANSLATABLE("Vlnová délka:");
const char kGlass[] = TRANSLATABLE("Sklo:");
const char kPulseLength[] = TRANSLATABLE("Délka pulzu:");
const char kGraphScale[] = TRANSLATABLE("Měřítko grafu (osa x):");
const char kSinusoidCount[] = TRANSLATABLE("Počet sinusovek:");
const char kSignal[] = TRANSLATABLE("Binární signál (8 bitů):");
const char kModel[] = TRANSLATABLE("Model:");
const char kCauchyModel[] = TRANSLATABLE("Zjednodušený model (Cauchy)");
const char kSellmeierModel[] = TRANSLATABLE("Realistický model (Sellmeier)");

std::string Labelled(const TranslateText& translate, const char* label, const std::string& value)
{
    return translate(label) + " " + value;
}

// Both constants have to equal a table entry exactly, without tolerance, and the first match wins.
// The name is returned as the table has it, untranslated.
std::string GlassOf(const ParameterSet& params)
{
    for (const Material& material : kMaterials)
        if (material.cauchyA == params.cauchyA && material.cauchyB == params.cauchyB)
            return material.name;
    return "B = " + CauchyBText(params.cauchyB);
}

}  // namespace

std::vector<std::string> CaptionItems(const ParameterSet& params, DemoKind demo,
                                      const TranslateText& translate)
{
    std::vector<std::string> items;
    items.push_back(translate(Describe(demo).name));
    items.push_back(Labelled(translate, kFibreLength, FibreLengthText(params.fibreLength, demo)));
    items.push_back(Labelled(translate, kWavelength,
                             WavelengthText(params.wavelengthFrom) + " – " +
                                 WavelengthText(params.wavelengthTo)));
    items.push_back(Labelled(translate, kGlass, GlassOf(params)));
    if (Describe(demo).pulses) {
        // Of the formatted numbers here, the pulse length alone ends in a word instead of a
        // symbol, so its unit is translated separately from the label.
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

std::string ModelItem(const ParameterSet& params, const TranslateText& translate)
{
    const bool sellmeier = GlassModelOf(params) == GlassModel::Sellmeier;
    return Labelled(translate, kModel, translate(sellmeier ? kSellmeierModel : kCauchyModel));
}

std::vector<std::string> MeasurementCaptionItems(const ParameterSet& params, DemoKind demo,
                                                 const TranslateText& translate,
                                                 const TranslatePlural& translateCount)
{
    // The row's own text: its lines, and within them the readouts between
    // the separators.
    const std::string line =
        MeasurementLine(Measure(params, demo), params, translate, translateCount);
    const std::string separator = kMeasurementSeparator;
    std::vector<std::string> items;
    std::size_t from = 0;
    // With a separator "###", the line "ab###cd" gives "ab", then from is 5 and "cd" runs to the
    // end at 7; from becomes 8, past the size, and the loop stops. Empty stretches give no item.
    while (from <= line.size()) {
        const std::size_t newline = line.find('\n', from);
        const std::size_t split = line.find(separator, from);
        // A search that finds nothing returns npos, the largest value, so the size wins the
        // minimum and ends the last readout.
        const std::size_t to = std::min(std::min(newline, split), line.size());
        if (to > from)
            items.push_back(line.substr(from, to - from));
        from = to + (to == split && split < newline ? separator.size() : 1);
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
            // The joined line is measured whole, separator included. At one unit per character, a
            // width of 7 and the separator ", ", the items "ab", "cd", "ef" give "ab, cd" (6) and
            // then "ef", since all three would take 10.
            if (measure(longer) <= maxWidth) {
                lines.back() = std::move(longer);
                continue;
            }
        }
        lines.push_back(item);
    }
    return lines;
}

int CaptionBandHeight(const CaptionLayout& layout)
{
    if (layout.lines.empty())
        return 0;
    // Three lines of height 20 with a margin of 8 take 2 * 8 + 3 * 20 = 76 pixels.
    return 2 * layout.margin + static_cast<int>(layout.lines.size()) * layout.lineHeight;
}

namespace {

// The text split at every occurrence of the delimiter, the delimiter left out.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter)
{
    // A text without the delimiter comes back as one part, even when it is empty. The delimiter
    // must not be empty, or the search would never advance.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t to; (to = text.find(delimiter, from)) != std::string::npos;
         from = to + delimiter.size())
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

// An item too wide for a line in lines of its own: broken after its commas,
// a piece still too wide between its words.
std::vector<std::string> BreakItem(const std::string& item, int maxWidth,
                                   const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    const std::vector<std::string> pieces = WrapCaption(Split(item, ", "), ", ", maxWidth, measure);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string piece = pieces[i] + (i + 1 < pieces.size() ? "," : "");
        // The comma added at a break can make a fitting piece too wide, hence the second
        // measuring. At one unit per character and a width of 6, "ab, cd, ef" first gives "ab, cd"
        // and "ef"; "ab, cd," is 7 wide, so it is split again into "ab," and "cd,".
        if (measure(piece) <= maxWidth) {
            lines.push_back(piece);
            continue;
        }
        for (std::string& words : WrapCaption(Split(piece, " "), " ", maxWidth, measure))
            lines.push_back(std::move(words));
    }
    return lines;
}

}  // namespace

std::vector<std::string> WrapCaptionGroups(const std::vector<std::vector<std::string>>& groups,
                                           const std::string& separator, int maxWidth,
                                           const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    for (const std::vector<std::string>& group : groups) {
        std::vector<std::string> pending;
        const auto flush = [&] {
            for (std::string& line : WrapCaption(pending, separator, maxWidth, measure))
                lines.push_back(std::move(line));
            pending.clear();
        };
        for (const std::string& item : group) {
            if (measure(item) <= maxWidth) {
                pending.push_back(item);
                continue;
            }
            // The waiting items go out before the wide one to keep the order; the item after it
            // then starts a new line.
            flush();
            for (std::string& line : BreakItem(item, maxWidth, measure))
                lines.push_back(std::move(line));
        }
        // Emptying pending here keeps the next group from sharing this group's last line.
        flush();
    }
    return lines;
}
