#include "model/NumberText.h"

#include <cmath>
#include <cstdlib>

#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace {

const char kNoValue[] = "—";

// The shortest digits of a finite value and where the point goes: value =
// digits * 10^exponent, the digits without leading or trailing zeros.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal ShortestDecimal(double value)
{
    // "{}" gives the shortest round-trip digits, in either notation.
    const std::string text = fmt::format("{}", value);
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += text[i];
        if (afterPoint)
            --d.exponent;
    }
    if (i < text.size())
        d.exponent += std::stoi(text.substr(i + 1));
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {d.negative, "0", 0};
    d.digits.erase(0, first);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

std::string ShortestText(double value)
{
    if (!std::isfinite(value))
        return fmt::format("{}", value);
    const Decimal d = ShortestDecimal(value);
    const std::string sign = d.negative ? "-" : "";
    const int length = static_cast<int>(d.digits.size());

    const int exponent = d.exponent + length - 1;
    std::string scientific = d.digits.substr(0, 1);
    if (length > 1)
        scientific += "." + d.digits.substr(1);
    scientific += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));

    std::string fixed;
    if (d.exponent >= 0) {
        // A whole number: every digit of its exact value, as long as the
        // shortest digits with zeros after them, or one digit shorter where
        // they rounded up to a power of ten. Only written where it could be
        // the shorter form: the exact digits of a large number take long.
        if (static_cast<std::size_t>(d.exponent + length - 1) > scientific.size())
            return sign + scientific;
        fixed = fmt::format("{:.0f}", std::fabs(value));
    } else if (length > -d.exponent) {
        fixed = d.digits.substr(0, static_cast<std::size_t>(length + d.exponent)) + "." +
                d.digits.substr(static_cast<std::size_t>(length + d.exponent));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - length), '0') + d.digits;
    }

    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

std::string NumberText(double value, NumberStyle style, int precision)
{
    switch (style) {
    case NumberStyle::Fixed:
        return fmt::format("{:.{}f}", value, precision);
    case NumberStyle::Scientific:
        return fmt::format("{:.{}e}", value, precision);
    case NumberStyle::Shortest:
        break;
    }
    return ShortestText(value);
}

std::string FormatFixed(double value, int precision)
{
    return NumberText(value, NumberStyle::Fixed, precision);
}

std::string FormatTrimmed(double value, int precision)
{
    std::string text = FormatFixed(value, precision);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string FormatScientific(double value)
{
    return NumberText(value, NumberStyle::Scientific, 6);
}

std::string SignificantText(double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    if (value == 0.0)
        return "0";
    const std::string text = NumberText(value, NumberStyle::Scientific, 2);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    if (exponent < -3 || exponent >= 6)
        return PowerOfTenText(value);
    // The three digits written without the exponent (read from the text, not
    // with strtod, which would take the locale's decimal point).
    const std::size_t first = text[0] == '-' ? 1 : 0;
    const std::string sign = text.substr(0, first);
    const std::string digits = text.substr(first, 1) + text.substr(first + 2, 2);
    if (exponent >= 2)
        return sign + digits + std::string(static_cast<std::size_t>(exponent - 2), '0');
    if (exponent >= 0)
        return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string PowerOfTenText(double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    const std::string text = NumberText(value, NumberStyle::Scientific, 2);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = exponent < 0 ? "⁻" : "";
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    for (const char digit : digits)
        power += superscripts[digit - '0'];
    return text.substr(0, e) + " × 10" + power;
}

std::string TimeText(double seconds)
{
    if (!std::isfinite(seconds))
        return kNoValue;
    static const struct {
        double size;
        const char* symbol;
    } units[] = {{1.0, "s"},    {1e-3, "ms"},  {1e-6, "µs"}, {1e-9, "ns"},
                 {1e-12, "ps"}, {1e-15, "fs"}, {1e-18, "as"}};
    if (seconds == 0.0)
        return "0 s";
    const double magnitude = std::fabs(seconds);
    for (const auto& unit : units) {
        // 999.5 of a unit rounds up to the next larger unit.
        if (magnitude >= unit.size * 0.9995)
            return SignificantText(seconds / unit.size) + " " + unit.symbol;
    }
    return PowerOfTenText(seconds) + " s";
}
