// Prints the program's texts and key tables as JSON, for the page's build
// (web/make_page.py): the Czech texts written into the page's HTML for its
// first paint, and the key list's rows. Built from the core and run under
// node:
//   node kvl_page_tables.js > tables.json
// {"texts": {"kTitle": "…", …}, "menuKeys": {"kReset": "Ctrl+R", …},
//  "otherKeys": [["Esc", "…"], …], "demonstrations": ["kModeSinusoids", …]}
#include <cstdio>
#include <string>

#include "model/Demonstrations.h"
#include "model/ProgramTexts.h"

namespace {

std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

}  // namespace

int main()
{
    std::string json = "{\"texts\": {";
    const char* separator = "";
    for (const NamedText& named : NamedTexts()) {
        json += separator + Quoted(named.name) + ": " + Quoted(named.text);
        separator = ", ";
    }
    json += "}, \"menuKeys\": {";
    separator = "";
    for (const MenuKeys& item : MenuCommandKeys()) {
        const char* name = NameOfText(item.text);
        if (!name)
            return 1;
        json += separator + Quoted(name) + ": " + Quoted(item.keys);
        separator = ", ";
    }
    json += "}, \"otherKeys\": [";
    separator = "";
    for (const KeyAction& other : OtherKeys()) {
        json += separator + ("[" + Quoted(other.keys) + ", " + Quoted(other.action) + "]");
        separator = ", ";
    }
    // The demonstrations' names, as the mode's items in their order (the
    // item's value its mode).
    json += "], \"demonstrations\": [";
    separator = "";
    for (const DemoDescriptor& demo : kDemonstrations) {
        const char* name = NameOfText(demo.name);
        if (!name)
            return 1;
        json += separator + Quoted(name);
        separator = ", ";
    }
    json += "]}\n";
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
