// The program's English catalogue (po/en.po) read as a table, for tests of
// the core that translate without the toolkit's gettext.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include "model/DisplayTexts.h"

namespace catalogue {

// A quoted PO string's content, unescaped.
inline std::string Unquoted(const std::string& line)
{
    const std::size_t first = line.find('"'), last = line.rfind('"');
    std::string text;
    if (first == std::string::npos || last <= first)
        return text;
    for (std::size_t i = first + 1; i < last; ++i) {
        if (line[i] == '\\' && i + 1 < last) {
            ++i;
            text += line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i];
        } else {
            text += line[i];
        }
    }
    return text;
}

// msgid -> msgstr of the file (singular forms only).
inline std::map<std::string, std::string> Read(const std::string& path)
{
    std::map<std::string, std::string> table;
    std::ifstream in(path);
    std::string line, id, str, *current = nullptr;
    auto keep = [&] {
        if (!id.empty() && !str.empty())
            table[id] = str;
        id.clear();
        str.clear();
        current = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            keep();
            id = Unquoted(line);
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0 || line.rfind("msgstr[0] ", 0) == 0) {
            str = Unquoted(line);
            current = &str;
        } else if (!line.empty() && line[0] == '"' && current) {
            *current += Unquoted(line);
        } else if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
            current = nullptr;
        }
    }
    keep();
    return table;
}

// The catalogue as a TranslateText; a text it lacks comes back marked, so
// that a test sees it.
inline TranslateText English(const std::string& path)
{
    const std::map<std::string, std::string> table = Read(path);
    return [table](const char* text) {
        const auto found = table.find(text);
        return found == table.end() ? std::string("<untranslated>") + text : found->second;
    };
}

}  // namespace catalogue
