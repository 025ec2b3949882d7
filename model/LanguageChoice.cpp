/*
 * Maps locale strings and stored codes to one of the two interface languages. The environment and
 * locale-name paths cut a name down to its language part, compare that exactly and fall back to
 * Czech, while LanguageFromCode compares the whole string and reports a mismatch as no value. The
 * environment's values come in as arguments, so nothing here reads it.
 */
#include "LanguageChoice.h"

#include <string_view>

namespace {

// The language part of a locale name: "en" of "en_GB.UTF-8@euro".
std::string_view LanguagePart(std::string_view locale)
{
    const auto end = locale.find_first_of("_.@");
    return end == std::string_view::npos ? locale : locale.substr(0, end);
}

std::optional<UiLanguage> WithCatalogue(std::string_view locale)
{
    const std::string_view part = LanguagePart(locale);
    if (part == "en")
        return UiLanguage::English;
    if (part == "cs")
        return UiLanguage::Czech;
    return std::nullopt;
}

bool IsSet(const char* value)
{
    return value && *value;
}

}  // namespace

UiLanguage LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                   const char* lang)
{
    if (IsSet(language)) {
        std::string_view list(language);
        while (!list.empty()) {
            // For "de:en" the colon is at 2: "de" finds nothing, the list becomes "en", and the
            // next round returns English.
            const auto colon = list.find(':');
            if (const auto found = WithCatalogue(list.substr(0, colon)))
                return *found;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        // A set LANGUAGE decides even when no entry matched; the other variables are not
        // consulted.
        return UiLanguage::Czech;
    }
    for (const char* locale : {lcAll, lcMessages, lang}) {
        if (IsSet(locale))
            return WithCatalogue(locale).value_or(UiLanguage::Czech);
    }
    return UiLanguage::Czech;
}

UiLanguage LanguageFromLocaleName(std::string_view name)
{
    const auto end = name.find_first_of("-_");
    const std::string_view part = end == std::string_view::npos ? name : name.substr(0, end);
    return part == "en" ? UiLanguage::English : UiLanguage::Czech;
}

const char* LanguageCode(UiLanguage language)
{
    return language == UiLanguage::English ? "en" : "cs";
}

std::optional<UiLanguage> LanguageFromCode(std::string_view code)
{
    if (code == "en")
        return UiLanguage::English;
    if (code == "cs")
        return UiLanguage::Czech;
    return std::nullopt;
}
