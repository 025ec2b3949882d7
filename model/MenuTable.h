// Which items sit in which menu, in their order, for both front ends: the
// window's menu bar (gui/MyFrame.cpp) and the page's (web/make_page.py makes
// it from kvl_page_tables' JSON). The labels are the core's texts (texts::,
// page_texts::, link_page_texts::), their keys MenuCommandKeys
// (model/ProgramTexts.h). No toolkit here.
#pragma once

#include <vector>

enum class MenuItemKind {
    Command,    // does something
    Check,      // on or off, ticked while on
    Radio,      // one of a group, the one chosen ticked
    Separator,  // a line between items
    Submenu,    // items of their own under a title (the page: a group under a heading)
    Scenes,     // the prepared scenes (model/Scenes.h), an item each
};

// Which front ends show an item.
enum MenuFrontEnds : unsigned {
    kInWindow = 1u,
    kInPage = 2u,
    kInBoth = kInWindow | kInPage,
};

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    // Its label (a submenu's title), one of the core's texts; nullptr for a
    // separator and the scenes.
    const char* text = nullptr;
    unsigned shownIn = kInBoth;
    // The page's element: its id, and for a radio item its group (the
    // input's name) and value.
    const char* pageId = nullptr;
    const char* pageGroup = nullptr;
    const char* pageValue = nullptr;
    // A language's item: the language's code ("cs"). Its label is written in
    // that language and never translated.
    const char* language = nullptr;
    // On the page a button rather than a check box (the browser's full
    // screen shows itself).
    bool pageButton = false;
    // A submenu's items.
    std::vector<MenuItem> items;
};

struct Menu {
    const char* title;  // texts::
    // The id of the page's list of its items, where the page's script adds
    // to it (the scenes); nullptr for none.
    const char* pageItemsId;
    std::vector<MenuItem> items;
};

// The menu bar's menus in their order. Separators are the window's only; the
// page's scenes are added by its script from the core's scene list.
const std::vector<Menu>& MenuBar();
