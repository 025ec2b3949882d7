// Prints the program's texts and key tables as JSON, for the page's build
// (web/make_page.py): the Czech texts written into the page's HTML for its
// first paint, and the key list's rows. Built from the core and run under
// node:
//   node kvl_page_tables.js > tables.json
// {"texts": {"kTitle": "…", …}, "menuKeys": {"kReset": "Ctrl+R", …},
//  "otherKeys": [["Esc", "…"], …], "demonstrations": ["kModeSinusoids", …],
//  "formulaDemonstrations": ["binary"],
//  "menus": [{"title": "kFileMenu", "itemsId": null, "items": [{"kind": "command",
//  "text": "kSavePng", "id": "savePng", …}, …]}, …]}
#include <cstdio>
#include <string>
#include <vector>

#include "model/Demonstrations.h"
#include "model/MenuTable.h"
#include "plot/Demonstration.h"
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

const char* KindName(MenuItemKind kind)
{
    switch (kind) {
    case MenuItemKind::Command:
        return "command";
    case MenuItemKind::Check:
        return "check";
    case MenuItemKind::Radio:
        return "radio";
    case MenuItemKind::Separator:
        return "separator";
    case MenuItemKind::Submenu:
        return "submenu";
    case MenuItemKind::Scenes:
        break;
    }
    return "scenes";
}

std::string QuotedOrNull(const char* text)
{
    return text ? Quoted(text) : "null";
}

// The items that the page shows, as JSON (texts by their names); false where
// a text has no name.
bool PageItems(const std::vector<MenuItem>& items, std::string& json)
{
    json += "[";
    const char* separator = "";
    for (const MenuItem& item : items) {
        if (!(item.shownIn & kInPage))
            continue;
        const char* name = item.text ? NameOfText(item.text) : nullptr;
        if (item.text && !name)
            return false;
        json += separator;
        separator = ", ";
        json += "{\"kind\": " + Quoted(KindName(item.kind)) + ", \"text\": " + QuotedOrNull(name) +
                ", \"id\": " + QuotedOrNull(item.pageId) +
                ", \"group\": " + QuotedOrNull(item.pageGroup) +
                ", \"value\": " + QuotedOrNull(item.pageValue) +
                ", \"language\": " + QuotedOrNull(item.language) +
                ", \"button\": " + (item.pageButton ? "true" : "false") + ", \"items\": ";
        if (!PageItems(item.items, json))
            return false;
        json += "}";
    }
    json += "]";
    return true;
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
    // The links' "demo=" values of the demonstrations whose drawing has the
    // formula picture (the page makes its room before its first paint).
    json += "], \"formulaDemonstrations\": [";
    separator = "";
    for (const DemoDescriptor& demo : kDemonstrations)
        if (DrawingOf(demo.kind).formula) {
            json += separator + Quoted(demo.linkKey);
            separator = ", ";
        }
    // The menus with the items the page shows, in their order.
    json += "], \"menus\": [";
    separator = "";
    for (const Menu& menu : MenuBar()) {
        const char* title = NameOfText(menu.title);
        if (!title)
            return 1;
        json += separator + ("{\"title\": " + Quoted(title)) +
                ", \"itemsId\": " + QuotedOrNull(menu.pageItemsId) + ", \"items\": ";
        if (!PageItems(menu.items, json))
            return 1;
        json += "}";
        separator = ", ";
    }
    json += "]}\n";
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
