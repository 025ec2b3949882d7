#include "model/Measurements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Caption.h"
#include "model/DelayFormulas.h"
#include "model/GlassModel.h"
#include "model/NumberText.h"
#include "model/Sampling.h"
#include "model/TextMarks.h"

namespace {

const char kBitLength[] = TRANSLATABLE("délka bitu");
const char kDistinct[] = TRANSLATABLE("bity lze rozlišit (|Δt| ≤ T/2)");
const char kMerged[] = TRANSLATABLE("bity nelze rozlišit (|Δt| > T/2)");
const char kLastAgainstFirst[] = TRANSLATABLE("zpoždění poslední sinusovky proti první");
const CzechPlural kSamples = {TRANSLATABLE_PLURAL("vzorek", "vzorků"), "vzorky"};
const char kShiftOutOfRange[] =
    TRANSLATABLE("posun je mimo rozsah počtu vzorků (sinusovka je nakreslena neposunutá)");
const char kZeroWidthPulses[] =
    TRANSLATABLE("pásmo nulové šířky: v tomto modelu se pulzy nerozšíří");
const char kZeroWidthSinusoids[] =
    TRANSLATABLE("pásmo nulové šířky: všechny sinusovky mají tutéž vlnovou délku");
const char kGlassDispersion[] = TRANSLATABLE("disperze skla");
const char kDrawnDispersion[] = TRANSLATABLE("disperze zpoždění v obrázku");
const char kTrueDispersion[] = TRANSLATABLE("skutečná disperze skla");
const char kOtherEnd[] =
    TRANSLATABLE("skutečné sklo zpožďuje opačný konec spektra (realistický model)");
const char kPhaseDelays[] = TRANSLATABLE("fázová zpoždění v obrázku");
const char kPsPerNmKmUnit[] = " ps/(nm·km)";
const char kCrossesZero[] = TRANSLATABLE("pásmo prochází nulovou disperzí");
const char kOutOfRange[] = TRANSLATABLE("mimo rozsah platnosti koeficientů skla");
const char kNoValue[] = "—";

// The realistic model's spread: the group delays at both ends of the band
// and at every component between them; the largest less the smallest, with
// the sign of the longer of their two wavelengths against the shorter. Where
// the group delay only falls or only rises over the band, the ends hold the
// extremes and this is PulseSpread.
Extended SellmeierBandSpread(const ParameterSet& params)
{
    if (params.wavelengthFrom == params.wavelengthTo)
        return 0.0;
    std::vector<double> wavelengths = {params.wavelengthFrom, params.wavelengthTo};
    for (const double lambda : ComponentWavelengths(params))
        wavelengths.push_back(lambda);
    Extended least = 0.0, most = 0.0;
    double leastAt = 0.0, mostAt = 0.0;
    bool any = false;
    for (const double lambda : wavelengths) {
        const Extended delay = SellmeierGroupDelay(params, lambda);
        if (std::isnan(delay)) {
            if (lambda == params.wavelengthFrom || lambda == params.wavelengthTo)
                return delay;
            continue;
        }
        if (!any || delay < least) {
            least = delay;
            leastAt = lambda;
        }
        if (!any || delay > most) {
            most = delay;
            mostAt = lambda;
        }
        any = true;
    }
    return mostAt > leastAt ? most - least : -(most - least);
}

// The wavelength where the dispersion changes its sign within the band,
// found between the components where it does (halving the interval), or
// NaN when it keeps its sign over the band.
double ZeroDispersionWithin(const ParameterSet& params)
{
    const double nan = std::nan("");
    std::vector<double> wavelengths = ComponentWavelengths(params);
    wavelengths.push_back(params.wavelengthTo);
    // Outside the range the coefficients were fitted over, a sign change of
    // the formula's D (between the ultraviolet resonances, say) is no zero
    // of the glass's dispersion.
    const bool realistic = GlassModelOf(params) == GlassModel::Sellmeier;
    const SellmeierGlass& glass = SellmeierGlassOf(params);
    for (std::size_t i = 1; i < wavelengths.size(); ++i) {
        double low = wavelengths[i - 1], high = wavelengths[i];
        if (realistic && !(InFittedRange(glass, low) && InFittedRange(glass, high)))
            continue;
        const double dLow = DispersionOf(params, low), dHigh = DispersionOf(params, high);
        if (!(dLow < 0.0 && dHigh > 0.0) && !(dLow > 0.0 && dHigh < 0.0))
            continue;
        const bool rising = dLow < 0.0;
        for (int k = 0; k < 60 && low < high; ++k) {
            const double middle = low + (high - low) / 2;
            if (middle <= low || middle >= high)
                break;
            if ((DispersionOf(params, middle) < 0.0) == rising)
                low = middle;
            else
                high = middle;
        }
        return low + (high - low) / 2;
    }
    return nan;
}

// A wavelength in micrometres with up to three decimals: 0.38, 2.325.
std::string Micrometres(double metres)
{
    return FormatTrimmed(metres * 1e6, 3);
}

// num / den as IEEE 754 gives it (a signed infinity, NaN for 0/0), without
// dividing by zero.
double Quotient(double num, double den)
{
    return static_cast<double>(IeeeQuotient(num, den));
}

// A wavelength in nanometres with up to two decimals: 450 nm, 1550.5 nm.
std::string Nanometres(double metres)
{
    return FormatTrimmed(metres * 1e9, 2) + " nm";
}

// The dispersion of the delays the drawing shows at wavelength l (m), s/m^2:
// the derivative of the drawn delay by the wavelength, per metre of fibre.
double DrawnDispersion(const ParameterSet& params, DemoKind demo, double wavelength)
{
    const bool realistic = GlassModelOf(params) == GlassModel::Sellmeier;
    const double l3 = wavelength * wavelength * wavelength;
    if (Describe(demo).pulses) {
        if (realistic)
            return DispersionOf(params, wavelength);
        // The drawn delay of wavelength l against the lower one,
        // (2B/lf^2 - 2B/l^2) L/c: its derivative 4B/(c l^3) per metre.
        return Quotient(4.0 * params.cauchyB, static_cast<double>(kSpeedOfLight) * l3);
    }
    // The phase delay L n(l)/c: (1/c) dn/dl per metre.
    if (realistic)
        return SellmeierValues(SellmeierGlassOf(params), wavelength).dnPerMetre /
               kVacuumSpeedOfLight;
    return Quotient(-2.0 * params.cauchyB, static_cast<double>(kSpeedOfLight) * l3);
}

// A dispersion (s/m^2) in ps/(nm km) with its unit; a missing value alone.
std::string DispersionText(double perSquareMetre)
{
    const double value = perSquareMetre * kPsPerNmKm;
    if (!std::isfinite(value))
        return kNoValue;
    return SignificantText(value) + kPsPerNmKmUnit;
}

// The readouts as two groups: the demonstration's, then the glass's.
struct MeasurementGroups {
    std::vector<std::string> demonstration, glass;
};

MeasurementGroups Groups(const Measurements& m, const ParameterSet& params,
                         const TranslateText& translate, const TranslatePlural& translateCount)
{
    MeasurementGroups groups;
    std::vector<std::string>& first = groups.demonstration;
    std::vector<std::string>& second = groups.glass;
    const bool realistic = GlassModelOf(params) == GlassModel::Sellmeier;
    const std::string from = WavelengthText(params.wavelengthFrom);
    const DemoDescriptor& demo = Describe(m.demo);
    if (demo.pulses) {
        first.push_back(translate(demo.name) + ": Δt = " + TimeText(m.spread));
        first.push_back(translate(kBitLength) + " T = " + TimeText(m.bitLength));
        first.push_back("|Δt|/T = " + SignificantText(m.ratio));
        if (std::isfinite(m.spread))
            first.push_back(translate(m.bitsDistinct ? kDistinct : kMerged));
        if (m.zeroWidth)
            first.push_back(translate(kZeroWidthPulses));
    } else {
        std::string delay = translate(demo.name) + ": " + translate(kLastAgainstFirst);
        if (m.lastSinusoid != m.firstSinusoid)
            delay += " (" + Nanometres(m.lastSinusoid) + " − " + Nanometres(m.firstSinusoid) + ")";
        delay += " " + TimeText(m.sinusoidDelay);
        if (m.shiftOutOfRange)
            delay += ", " + translate(kShiftOutOfRange);
        else
            delay += " = " + std::to_string(m.sinusoidShift) + " " +
                     translateCount(kSamples, m.sinusoidShift);
        first.push_back(delay);
        if (m.zeroWidth)
            first.push_back(translate(kZeroWidthSinusoids));
    }

    // The D of the delays drawn first, beside the delay it explains; where
    // the drawing's delays are not the glass's group delays, the glass's D
    // after it, named as such.
    const bool drawnIsGlass = demo.pulses && realistic;
    if (!drawnIsGlass) {
        const char* label = demo.pulses ? kDrawnDispersion : kPhaseDelays;
        const std::string symbol = demo.pulses ? " D(" : " (1/c)·dn/dλ(";
        second.push_back(translate(label) + symbol + from +
                         ") = " + DispersionText(m.drawnDispersion));
    }
    const char* glassLabel = demo.pulses && !realistic ? kTrueDispersion : kGlassDispersion;
    std::string dispersion =
        translate(glassLabel) + " D(" + from + ") = " + DispersionText(m.dispersion);
    if (std::isfinite(m.zeroDispersion)) {
        // Across the zero, D at the lower wavelength alone would tell half
        // of it: both ends, and where it is zero.
        dispersion +=
            ", D(" + WavelengthText(params.wavelengthTo) + ") = " + DispersionText(m.dispersionTo);
        second.push_back(dispersion);
        second.push_back(translate(kCrossesZero) + " (" + WavelengthText(m.zeroDispersion) + ")");
    } else {
        second.push_back(dispersion);
    }
    // The simplified model's pulses: the drawing delays the longer
    // wavelengths, the glass the shorter ones.
    if (demo.pulses && !realistic && m.drawnDispersion * m.dispersion < 0.0)
        second.push_back(translate(kOtherEnd));
    if (!m.inRange) {
        const SellmeierGlass& glass = SellmeierGlassOf(params);
        second.push_back(translate(kOutOfRange) + " (" + Micrometres(glass.minWavelength) + "–" +
                         Micrometres(glass.maxWavelength) + " µm)");
    }
    return groups;
}

}  // namespace

Measurements Measure(const ParameterSet& params, DemoKind demo)
{
    Measurements m;
    m.demo = demo;
    m.spread = static_cast<double>(GlassModelOf(params) == GlassModel::Sellmeier
                                       ? SellmeierBandSpread(params)
                                       : PulseSpread(params));
    m.bitLength = params.pulseLength;
    m.ratio = std::fabs(m.spread) / m.bitLength;
    m.bitsDistinct = std::fabs(m.spread) <= m.bitLength / 2;

    const int count = EffectiveSinusoidCount(params.sinusoidCount, params.sinusoidCapacity);
    if (count > 1) {
        const Extended delay = SinusoidDelay(params, SinusoidWavelength(params, 0, count),
                                             SinusoidWavelength(params, count - 1, count));
        m.sinusoidDelay = static_cast<double>(delay);
        m.sinusoidShift = SampleShift(delay, SinusoidTimeStep(params));
        m.shiftOutOfRange = m.sinusoidShift == std::numeric_limits<std::int32_t>::min();
    }
    m.firstSinusoid = count > 0 ? SinusoidWavelength(params, 0, count) : params.wavelengthFrom;
    m.lastSinusoid = count > 0 ? SinusoidWavelength(params, count - 1, count) : m.firstSinusoid;
    m.zeroWidth = params.wavelengthFrom == params.wavelengthTo;
    m.drawnDispersion = DrawnDispersion(params, demo, params.wavelengthFrom);
    m.dispersion = DispersionOf(params, params.wavelengthFrom);
    m.dispersionTo = DispersionOf(params, params.wavelengthTo);
    m.zeroDispersion = ZeroDispersionWithin(params);
    m.inRange = WavelengthsInRange(params);
    return m;
}

std::vector<std::string> MeasurementItems(const Measurements& m, const ParameterSet& params,
                                          const TranslateText& translate,
                                          const TranslatePlural& translateCount)
{
    MeasurementGroups groups = Groups(m, params, translate, translateCount);
    std::vector<std::string> items = std::move(groups.demonstration);
    for (std::string& item : groups.glass)
        items.push_back(std::move(item));
    return items;
}

const char* const kMeasurementSeparator = "   ·   ";

std::string MeasurementLine(const Measurements& m, const ParameterSet& params,
                            const TranslateText& translate, const TranslatePlural& translateCount)
{
    // The demonstration's readouts on the first line, the glass's on the
    // second.
    const MeasurementGroups groups = Groups(m, params, translate, translateCount);
    std::string line;
    for (const std::vector<std::string>* group : {&groups.demonstration, &groups.glass}) {
        if (!line.empty())
            line += "\n";
        for (std::size_t i = 0; i < group->size(); ++i)
            line += (i > 0 ? kMeasurementSeparator : "") + (*group)[i];
    }
    return line;
}

std::string WrapMeasurementLine(const std::string& line, int maxWidth,
                                const std::function<int(const std::string&)>& measure)
{
    return WrapMeasurements(line, maxWidth, measure).text;
}

WrappedMeasurements WrapMeasurements(const std::string& line, int maxWidth,
                                     const std::function<int(const std::string&)>& measure)
{
    const std::string separator = kMeasurementSeparator;
    WrappedMeasurements out;
    std::string& wrapped = out.text;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find('\n', start);
        if (end == std::string::npos)
            end = line.size();
        std::vector<std::string> items;
        for (std::size_t from = start; from <= end;) {
            std::size_t to = line.find(separator, from);
            if (to == std::string::npos || to > end)
                to = end;
            items.push_back(line.substr(from, to - from));
            from = to + separator.size();
        }
        std::vector<std::string> lines, pending;
        const auto flush = [&] {
            for (std::string& piece : WrapCaption(pending, separator, maxWidth, measure))
                lines.push_back(std::move(piece));
            pending.clear();
        };
        for (const std::string& item : items) {
            // An item too wide breaks after its commas; one without commas
            // (a sentence) between its words.
            const bool commas = item.find(", ") != std::string::npos;
            const std::string at = commas ? ", " : " ";
            const int width = measure(item);
            if (item.find(at) == std::string::npos) {
                out.widestPiece = std::max(out.widestPiece, width);
                pending.push_back(item);
                continue;
            }
            std::vector<std::string> parts;
            for (std::size_t from = 0; from <= item.size();) {
                std::size_t to = item.find(at, from);
                if (to == std::string::npos)
                    to = item.size();
                parts.push_back(item.substr(from, to - from));
                from = to + at.size();
            }
            // Its pieces as they stand on lines of their own (after a comma
            // broken at, the comma stays).
            for (std::size_t i = 0; i < parts.size(); ++i)
                out.widestPiece =
                    std::max(out.widestPiece,
                             measure(parts[i] + (commas && i + 1 < parts.size() ? "," : "")));
            if (width <= maxWidth) {
                pending.push_back(item);
                continue;
            }
            flush();
            std::vector<std::string> pieces = WrapCaption(parts, at, maxWidth, measure);
            for (std::size_t i = 0; i < pieces.size(); ++i)
                lines.push_back(pieces[i] + (commas && i + 1 < pieces.size() ? "," : ""));
        }
        flush();
        for (const std::string& piece : lines)
            wrapped += (wrapped.empty() ? "" : "\n") + piece;
        start = end + 1;
    }
    return out;
}

std::string MeasurementVerdict(const Measurements& m, const TranslateText& translate)
{
    if (!Describe(m.demo).pulses || !std::isfinite(m.spread))
        return std::string();
    return translate(m.bitsDistinct ? kDistinct : kMerged);
}
