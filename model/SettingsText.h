// The settings file's text: the one setting the program keeps, the language
// picked in its menu, as a line "Language=en" (the format of wxFileConfig,
// which wrote the file before). No toolkit here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A settings file longer than this is not the program's: it is not read.
constexpr std::size_t kMaxSettingsBytes = 4096;

// The value of the top-level entry "Language" (before any "[group]" line),
// without surrounding blanks and quotes; nothing when there is none or the
// text is longer than kMaxSettingsBytes. Lines end in LF or CRLF; lines
// starting with '#' or ';' are comments. The first such entry counts.
std::optional<std::string> LanguageSetting(std::string_view text);

// The text of a settings file keeping the language code.
std::string SettingsText(std::string_view languageCode);
