#include "model/Measurements.h"

#include <cmath>
#include <cstdlib>

#include "model/DelayFormulas.h"
#include "model/GlassModel.h"
#include "model/NumberText.h"
#include "model/Sampling.h"
#include "model/TextMarks.h"

namespace {

const char kBinarySignal[] = TRANSLATABLE("Binární signál");
const char kSinusoids[] = TRANSLATABLE("Sinusovky");
const char kBitLength[] = TRANSLATABLE("délka bitu");
const char kDistinct[] = TRANSLATABLE("bity lze rozlišit (|Δt| ≤ T/2)");
const char kMerged[] = TRANSLATABLE("bity nelze rozlišit (|Δt| > T/2)");
const char kLastAgainstFirst[] = TRANSLATABLE("zpoždění poslední sinusovky proti první");
const char kSamples[] = TRANSLATABLE("vzorků");
const char kGlassDispersion[] = TRANSLATABLE("disperze skla");
const char kOutOfRange[] = TRANSLATABLE("mimo rozsah platnosti koeficientů skla");
const char kNoValue[] = "—";

// A wavelength in micrometres with up to three decimals: 0.38, 2.325.
std::string Micrometres(double metres)
{
    return FormatTrimmed(metres * 1e6, 3);
}

}  // namespace

Measurements Measure(const ParameterSet& params, bool binarySignal)
{
    Measurements m;
    m.binarySignal = binarySignal;
    m.spread = static_cast<double>(PulseSpread(params));
    m.bitLength = params.pulseLength;
    m.ratio = std::fabs(m.spread) / m.bitLength;
    m.bitsDistinct = std::fabs(m.spread) <= m.bitLength / 2;

    const int count = EffectiveSinusoidCount(params.sinusoidCount, params.sinusoidCapacity);
    if (count > 1) {
        const long double delay = SinusoidDelay(params, SinusoidWavelength(params, 0, count),
                                                SinusoidWavelength(params, count - 1, count));
        m.sinusoidDelay = static_cast<double>(delay);
        m.sinusoidShift = SampleShift(delay, SinusoidTimeStep(params));
    }
    m.dispersion = DispersionOf(params, params.wavelengthFrom);
    m.inRange = WavelengthsInRange(params);
    return m;
}

std::string SignificantText(double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    if (value == 0.0)
        return "0";
    const std::string text = NumberText(value, NumberStyle::Scientific, 2);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    if (exponent < -3)
        return text;
    // The value rounded to three digits, written without an exponent.
    const double rounded = std::strtod(text.c_str(), nullptr);
    return FormatFixed(rounded, exponent >= 2 ? 0 : 2 - exponent);
}

std::string TimeText(double seconds)
{
    if (!std::isfinite(seconds))
        return kNoValue;
    static const struct {
        double size;
        const char* symbol;
    } units[] = {{1.0, "s"},   {1e-3, "ms"},  {1e-6, "µs"},
                 {1e-9, "ns"}, {1e-12, "ps"}, {1e-15, "fs"}};
    if (seconds == 0.0)
        return "0 s";
    const double magnitude = std::fabs(seconds);
    for (const auto& unit : units) {
        // 999.5 of a unit rounds up to the next larger unit.
        if (magnitude >= unit.size * 0.9995 || unit.size == 1e-15)
            return SignificantText(seconds / unit.size) + " " + unit.symbol;
    }
    return kNoValue;
}

std::vector<std::string> MeasurementItems(const Measurements& m, const ParameterSet& params,
                                          const TranslateText& translate)
{
    std::vector<std::string> items;
    if (m.binarySignal) {
        items.push_back(translate(kBinarySignal) + ": Δt = " + TimeText(m.spread));
        items.push_back(translate(kBitLength) + " T = " + TimeText(m.bitLength));
        items.push_back("|Δt|/T = " + SignificantText(m.ratio));
        if (std::isfinite(m.spread))
            items.push_back(translate(m.bitsDistinct ? kDistinct : kMerged));
    } else {
        items.push_back(translate(kSinusoids) + ": " + translate(kLastAgainstFirst) + " " +
                        TimeText(m.sinusoidDelay) + " = " + std::to_string(m.sinusoidShift) + " " +
                        translate(kSamples));
    }
    std::string dispersion = translate(kGlassDispersion) + " D(" +
                             WavelengthText(params.wavelengthFrom) +
                             ") = " + SignificantText(m.dispersion * 1e6) + " ps/(nm·km)";
    items.push_back(dispersion);
    if (!m.inRange) {
        const SellmeierGlass& glass = SellmeierGlassOf(params);
        items.push_back(translate(kOutOfRange) + " (" + Micrometres(glass.minWavelength) + "–" +
                        Micrometres(glass.maxWavelength) + " µm)");
    }
    return items;
}

std::string MeasurementLine(const Measurements& m, const ParameterSet& params,
                            const TranslateText& translate)
{
    // The demonstration's readouts on the first line, the glass's on the
    // second.
    const std::size_t demonstration = m.binarySignal ? (std::isfinite(m.spread) ? 4 : 3) : 1;
    std::string line;
    const std::vector<std::string> items = MeasurementItems(m, params, translate);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == demonstration)
            line += "\n";
        else if (i > 0)
            line += "   ·   ";
        line += items[i];
    }
    return line;
}
