// The settings file's text: the settings the program keeps (the language
// picked in its menu, the glass model, the measurements row), the language as a line "Language=en"
// (the format of wxFileConfig, which wrote the file before). No toolkit here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A settings file longer than this is not the program's: it is not read.
constexpr std::size_t kMaxSettingsBytes = 4096;

// The value of the top-level entry "Language" (before any "[group]" line),
// without surrounding blanks and quotes; nothing when there is none or the
// text is longer than kMaxSettingsBytes. Lines end in LF or CRLF; lines
// starting with '#' or ';' are comments. The first such entry counts.
std::optional<std::string> LanguageSetting(std::string_view text);
// The same for any top-level entry of that name.
std::optional<std::string> Setting(std::string_view text, std::string_view key);

// The text of a settings file keeping the language code.
std::string SettingsText(std::string_view languageCode);
// The text of a settings file keeping each entry as a line "key=value".
std::string SettingsText(const std::vector<std::pair<std::string, std::string>>& entries);
