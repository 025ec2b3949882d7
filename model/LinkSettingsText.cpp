/*
 * Turns link settings into key=value text and back. Reading splits the text into pairs, finds each
 * key in kKeys and lets that row's function parse the value into the settings; failures collect as
 * sentences and the result is clamped once at the end. Writing clamps first and then lists the
 * fields, using the same word tables for the enums. kKeys and the list in LinkSettingsPairs are
 * separate, so a new setting has to be added to both, at the same place, or the written text will
 * not read back.
 */
#include "model/LinkSettingsText.h"

#include <cmath>
#include <cstddef>
#include <locale>
#include <optional>
#include <sstream>

#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace {

// In bytes; it bounds both the numbers that are parsed and the part of a bad text that a problem
// quotes.
constexpr std::size_t kMaxValueLength = 64;

// One word of an enum's vocabulary; the same row serves reading and writing.
template <typename E>
struct Name {
    const char* text;
    E value;
};

// These words stand in page addresses and command lines, so renaming one makes existing texts
// unreadable. The first row of a table is also the fallback of ValueName.
constexpr Name<LinkPattern> kPatterns[] = {{"prbs7", LinkPattern::Prbs7},
                                           {"bits", LinkPattern::OwnBits},
                                           {"pulse", LinkPattern::SinglePulse}};
constexpr Name<LineCode> kCodes[] = {{"nrz", LineCode::Nrz}, {"rz", LineCode::Rz}};
constexpr Name<LinkSource> kSources[] = {{"laser", LinkSource::NarrowLaser},
                                         {"dfb", LinkSource::Dfb},
                                         {"fp", LinkSource::FabryPerot},
                                         {"led", LinkSource::Led}};
constexpr Name<LinkFibre> kFibres[] = {{"g652", LinkFibre::G652},
                                       {"g655", LinkFibre::G655},
                                       {"dcf", LinkFibre::Dcf},
                                       {"glass", LinkFibre::BulkGlass}};

// The match is exact, upper and lower case included. N comes from the array itself, so a table can
// grow without a count to maintain.
template <typename E, std::size_t N>
std::optional<E> NameValue(const Name<E> (&names)[N], std::string_view text)
{
    for (const auto& name : names) {
        if (text == name.text)
            return name.value;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
std::string ValueName(const Name<E> (&names)[N], E value)
{
    for (const auto& name : names) {
        if (name.value == value)
            return name.text;
    }
    // A value outside the table is written as the first word, which still reads back.
    return names[0].text;
}

// A decimal number: [+-]digits[.digits][e[+-]digits], '.' whatever the
// locale; nothing else (no blanks, no "inf", no "nan", no hexadecimal).
std::optional<double> Number(std::string_view text)
{
    // The check for an empty text must come first, because the sign test below reads text[0]
    // without a bound.
    if (text.empty() || text.size() > kMaxValueLength)
        return std::nullopt;
    std::size_t i = 0;
    // Moves the shared index past a run of digits and returns how many there were, so that the
    // caller can tell an absent run from a present one.
    const auto digits = [&]() {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (text[i] == '+' || text[i] == '-')
        ++i;
    // Digits on both sides of the point are counted together: "5." and ".5" pass, "." and "+" do
    // not.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    // Anything left over, such as the blank in "10 " or the letter in "1.5x", refuses the whole
    // text.
    if (i != text.size())
        return std::nullopt;
    // The grammar is already checked, so the stream merely converts. The classic locale keeps '.'
    // as the decimal point even where the global locale uses a comma.
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    // Out of range: the stream fails; a value too large is no setting anyway.
    if (stream.fail() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The plain format gives the shortest digits that read back the same double and ignores the
// locale: 0.1 becomes "0.1".
std::string NumberString(double value)
{
    return fmt::format("{}", value);
}

// Makes a foreign text fit for one line of a message: control characters, quotes and backslashes
// become \xNN, so a line break shows as \x0a, and a long text is cut and marked with dots.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text.substr(0, kMaxValueLength)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\')
            out += fmt::format("\\x{:02x}", byte);
        else
            out += c;
    }
    if (text.size() > kMaxValueLength)
        out += "...";
    return out + "\"";
}

using Apply = bool (*)(LinkSettings&, std::string_view);

// One readable key. Its function returns false for a bad value and must then leave the settings
// untouched, since ReadLinkSettings goes on with the same object.
struct Key {
    const char* name;
    Apply apply;
    const char* expected;  // for the problem's sentence
};

// The field is a template argument, so each instance is a plain function that fits Apply. Ranges
// are not checked here; the final clamping sees to them.
template <double LinkSettings::*member>
bool SetNumber(LinkSettings& settings, std::string_view text)
{
    const std::optional<double> value = Number(text);
    if (!value)
        return false;
    settings.*member = *value;
    return true;
}

const Key kKeys[] = {
    {"pattern",
     [](LinkSettings& s, std::string_view v) {
         const auto value = NameValue(kPatterns, v);
         if (value)
             s.pattern = *value;
         return value.has_value();
     },
     "prbs7, bits or pulse"},
    {"bits",
     [](LinkSettings& s, std::string_view v) {
         if (v.size() < 8 || v.size() > 32)
             return false;
         for (char c : v) {
             if (c != '0' && c != '1')
                 return false;
         }
         s.ownBits = std::string(v);
         return true;
     },
     "8 to 32 of 0 and 1"},
    {"rate", SetNumber<&LinkSettings::bitRateGbps>, "a number (Gb/s)"},
    {"code",
     [](LinkSettings& s, std::string_view v) {
         const auto value = NameValue(kCodes, v);
         if (value)
             s.lineCode = *value;
         return value.has_value();
     },
     "nrz or rz"},
    {"t0", SetNumber<&LinkSettings::pulseWidthPs>, "a number (ps)"},
    {"source",
     [](LinkSettings& s, std::string_view v) {
         const auto value = NameValue(kSources, v);
         if (value)
             s.source = *value;
         return value.has_value();
     },
     "laser, dfb, fp or led"},
    {"width", SetNumber<&LinkSettings::sourceWidthNm>, "a number (nm)"},
    {"chirp", SetNumber<&LinkSettings::chirp>, "a number"},
    {"lambda", SetNumber<&LinkSettings::wavelengthNm>, "a number (nm)"},
    {"fibre",
     [](LinkSettings& s, std::string_view v) {
         const auto value = NameValue(kFibres, v);
         if (value)
             s.fibre = *value;
         return value.has_value();
     },
     "g652, g655, dcf or glass"},
    {"glass",
     [](LinkSettings& s, std::string_view v) {
         // The upper bound is written out as a digit, so a change in the number of glasses must be
         // made here and in the sentence below.
         if (v.size() != 1 || v[0] < '0' || v[0] > '5')
             return false;
         s.glass = v[0] - '0';
         return true;
     },
     "a glass's row, 0 to 5"},
    {"length", SetNumber<&LinkSettings::lengthKm>, "a number (km)"},
    {"dcf", SetNumber<&LinkSettings::compensationKm>, "a number (km)"},
    {"launch", SetNumber<&LinkSettings::launchDbm>, "a number (dBm)"},
    {"sensitivity", SetNumber<&LinkSettings::sensitivityDbm>, "a number (dBm)"},
};

}  // namespace

const std::vector<std::string>& LinkSettingKeys()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        for (const Key& key : kKeys)
            names.emplace_back(key.name);
        return names;
    }();
    return keys;
}

LinkSettingsReading ReadLinkSettings(const std::vector<std::string>& pairs,
                                     const LinkSettings& start)
{
    LinkSettingsReading reading;
    reading.settings = start;
    for (const std::string& pair : pairs) {
        // The first '=' divides the pair, so further ones belong to the value; "=5" has an empty
        // key and is reported as unknown.
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            reading.problems.push_back("not key=value: " + Quoted(pair));
            continue;
        }
        const std::string_view key = std::string_view(pair).substr(0, equals);
        const std::string_view value = std::string_view(pair).substr(equals + 1);
        const Key* found = nullptr;
        for (const Key& candidate : kKeys) {
            if (key == candidate.name)
                found = &candidate;
        }
        if (!found) {
            reading.problems.push_back("unknown key " + Quoted(key));
            continue;
        }
        if (!found->apply(reading.settings, value)) {
            reading.problems.push_back(std::string("bad value ") + Quoted(value) + " for " +
                                       found->name + ": expected " + found->expected);
        }
    }
    // Clamped after the last pair. A number out of range is therefore no problem sentence:
    // "rate=500" quietly becomes 100 Gb/s.
    reading.settings = ClampedLinkSettings(reading.settings);
    return reading;
}

LinkSettingsReading ReadLinkSettingsText(std::string_view text, char separator,
                                         const LinkSettings& start)
{
    // Nothing of an overlong text is applied; the caller gets the clamped start and a single
    // problem.
    if (text.size() > kMaxLinkSettingsText) {
        LinkSettingsReading reading;
        reading.settings = ClampedLinkSettings(start);
        reading.problems.push_back("the settings' text is too long");
        return reading;
    }
    std::vector<std::string> pairs;
    std::size_t begin = 0;
    // The last piece sets end to the text's size and begin one past it, which ends the loop; an
    // empty text makes one round and yields no pair.
    while (begin <= text.size()) {
        std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > begin)
            pairs.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return ReadLinkSettings(pairs, start);
}

std::vector<std::pair<std::string, std::string>> LinkSettingsPairs(const LinkSettings& input)
{
    // Clamping first means that the written values are ones that reading will not alter.
    const LinkSettings s = ClampedLinkSettings(input);
    return {
        {"pattern", ValueName(kPatterns, s.pattern)},
        {"bits", s.ownBits},
        {"rate", NumberString(s.bitRateGbps)},
        {"code", ValueName(kCodes, s.lineCode)},
        {"t0", NumberString(s.pulseWidthPs)},
        {"source", ValueName(kSources, s.source)},
        {"width", NumberString(s.sourceWidthNm)},
        {"chirp", NumberString(s.chirp)},
        {"lambda", NumberString(s.wavelengthNm)},
        {"fibre", ValueName(kFibres, s.fibre)},
        {"glass", std::to_string(s.glass)},
        {"length", NumberString(s.lengthKm)},
        {"dcf", NumberString(s.compensationKm)},
        {"launch", NumberString(s.launchDbm)},
        {"sensitivity", NumberString(s.sensitivityDbm)},
    };
}

// Nothing is escaped, so the separator must not occur in a key or a value: '-' would cut
// "launch=-3" in two.
std::string LinkSettingsText(const LinkSettings& settings, char separator)
{
    std::string text;
    for (const auto& [key, value] : LinkSettingsPairs(settings)) {
        if (!text.empty())
            text += separator;
        text += key + "=" + value;
    }
    return text;
}
