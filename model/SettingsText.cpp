/*
 * Reads and writes the language entry of the settings text. LanguageSetting walks the lines
 * through a shrinking view, trims each one and copies the value out at the first match, while
 * SettingsText builds the same kind of line.
 */
#include "SettingsText.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const char* const blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::string_view();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last + 1 - first);
}

}  // namespace

std::optional<std::string> LanguageSetting(std::string_view text)
{
    if (text.size() > kMaxSettingsBytes)
        return std::nullopt;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline leaves an empty view, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line[0] == '[')
            return std::nullopt;  // a group: what follows is not top-level
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != "Language")
            continue;
        std::string_view value = Trimmed(line.substr(equals + 1));
        // The size check keeps a lone quote from serving as both ends; only one pair is removed.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

std::string SettingsText(std::string_view languageCode)
{
    return "Language=" + std::string(languageCode) + "\n";
}
