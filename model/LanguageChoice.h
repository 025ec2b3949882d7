// Which language the window speaks: Czech, the language of the texts as
// written, or English, the one catalogue. No toolkit here.
#pragma once

#include <optional>
#include <string_view>

enum class UiLanguage { Czech, English };

// The language the desktop asks for, from the values of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (null or empty when unset), as gettext reads them:
// LANGUAGE is a list ("de:en") whose first entry with a catalogue wins;
// otherwise the first set one of LC_ALL, LC_MESSAGES, LANG decides. English
// ("en", "en_GB.UTF-8", ...) gives English; Czech, C/POSIX and every
// language without a catalogue give Czech.
UiLanguage LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                   const char* lang);

// The language of a Windows locale name ("en-US", "cs-CZ", "en"): English for
// every English one, Czech for Czech and every language without a catalogue.
UiLanguage LanguageFromLocaleName(std::string_view name);

// "cs" or "en", as kept in the settings and used for the catalogues.
const char* LanguageCode(UiLanguage language);
// The language of a code as LanguageCode gives it; nothing for anything else.
std::optional<UiLanguage> LanguageFromCode(std::string_view code);
