// Reads back a workbook file as a spreadsheet would: its parts through
// minizip, the first sheet's cells and the shared strings through expat.
// For the tests of the data export.
#pragma once

#include <expat.h>
#include <unzip.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xlsx {

// One part of the zip container ("xl/worksheets/sheet1.xml"), or nothing.
inline std::optional<std::string> Part(const std::string& file, const char* name)
{
    unzFile zip = unzOpen64(file.c_str());
    if (!zip)
        return std::nullopt;
    std::optional<std::string> text;
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        std::string bytes;
        char buffer[16384];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        if (unzCloseCurrentFile(zip) == UNZ_OK && n == 0)
            text = std::move(bytes);
    }
    unzClose(zip);
    return text;
}

// The names of all the parts.
inline std::vector<std::string> PartNames(const std::string& file)
{
    std::vector<std::string> names;
    unzFile zip = unzOpen64(file.c_str());
    if (!zip)
        return names;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) ==
            UNZ_OK)
            names.emplace_back(name);
    }
    unzClose(zip);
    return names;
}

// A cell: a number (its text as written in the file) or a string.
struct Cell {
    bool number = false;
    std::string text;
};

// Calls `element(name, attributes)` for every start tag and `text(chars)`
// for the character data of an XML document; false when it does not parse.
template <typename Start, typename End, typename Text>
bool ParseXml(const std::string& xml, Start start, End end, Text text)
{
    struct Handlers {
        Start& start;
        End& end;
        Text& text;
    } handlers{start, end, text};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &handlers);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            std::map<std::string, std::string> map;
            for (int i = 0; attributes[i]; i += 2)
                map[attributes[i]] = attributes[i + 1];
            static_cast<Handlers*>(data)->start(std::string(name), map);
        },
        [](void* data, const XML_Char* name) {
            static_cast<Handlers*>(data)->end(std::string(name));
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
        static_cast<Handlers*>(data)->text(std::string(chars, static_cast<std::size_t>(length)));
    });
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

// The cells of a sheet (the first unless another's part is named) by
// their reference ("A1"), the strings looked up in the shared strings.
// Empty when the workbook cannot be read.
inline std::map<std::string, Cell> Cells(const std::string& file,
                                         const char* part = "xl/worksheets/sheet1.xml")
{
    std::map<std::string, Cell> cells;
    const std::optional<std::string> sheet = Part(file, part);
    if (!sheet)
        return cells;
    std::vector<std::string> strings;
    if (const std::optional<std::string> shared = Part(file, "xl/sharedStrings.xml")) {
        bool inText = false;
        ParseXml(
            *shared,
            [&](const std::string& name, const std::map<std::string, std::string>&) {
                if (name == "si")
                    strings.emplace_back();
                inText = name == "t";
            },
            [&](const std::string&) { inText = false; },
            [&](const std::string& chars) {
                if (inText && !strings.empty())
                    strings.back() += chars;
            });
    }
    std::string reference, type, value;
    bool inValue = false;
    const bool parsed = ParseXml(
        *sheet,
        [&](const std::string& name, const std::map<std::string, std::string>& attributes) {
            if (name == "c") {
                reference = attributes.count("r") ? attributes.at("r") : "";
                type = attributes.count("t") ? attributes.at("t") : "n";
                value.clear();
            }
            inValue = name == "v";
        },
        [&](const std::string& name) {
            inValue = false;
            if (name != "c" || value.empty())
                return;
            Cell cell;
            cell.number = type == "n";
            if (type == "s") {
                const std::size_t index = std::strtoul(value.c_str(), nullptr, 10);
                cell.text = index < strings.size() ? strings[index] : "?";
            } else {
                cell.text = value;
            }
            cells[reference] = cell;
        },
        [&](const std::string& chars) {
            if (inValue)
                value += chars;
        });
    if (!parsed)
        cells.clear();
    return cells;
}

// "A1" for row 0, column 0.
inline std::string Reference(int row, int column)
{
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

}  // namespace xlsx
