/*
 * Builds the menus as plain data, without creating a widget or page element. Item fills the fields
 * that items of different kinds share; the other helpers go through it and add what their kind
 * needs, so the nested lists in MenuBar read like the menus themselves. Where window and page
 * differ in wording or position, the list holds separate entries with opposite shownIn flags: one
 * save command for the window, but a PNG and an SVG command for the page.
 */
#include "model/MenuTable.h"

#include "model/LinkPageTexts.h"
#include "model/PageTexts.h"
#include "model/ProgramTexts.h"

#include <utility>

namespace {

// Fields not passed here keep the defaults of MenuItem: no group, value or language, no page
// button, no nested items. The text pointer is stored, not copied, so it must outlive the table.
MenuItem Item(MenuItemKind kind, const char* text, const char* pageId, unsigned shownIn = kInBoth)
{
    MenuItem item;
    item.kind = kind;
    item.text = text;
    item.pageId = pageId;
    item.shownIn = shownIn;
    return item;
}

MenuItem Command(const char* text, const char* pageId, unsigned shownIn = kInBoth)
{
    return Item(MenuItemKind::Command, text, pageId, shownIn);
}

MenuItem Check(const char* text, const char* pageId)
{
    return Item(MenuItemKind::Check, text, pageId);
}

// Has neither label nor page id, and is marked for the window alone, so a caller need not pass a
// flag.
MenuItem Separator()
{
    return Item(MenuItemKind::Separator, nullptr, nullptr, kInWindow);
}

MenuItem Radio(const char* text, const char* pageId, const char* group, const char* value)
{
    MenuItem item = Item(MenuItemKind::Radio, text, pageId);
    item.pageGroup = group;
    item.pageValue = value;
    return item;
}

// The code is stored twice: as the radio value for the page, and in language, which marks the
// label as one not to be translated.
MenuItem Language(const char* text, const char* pageId, const char* code)
{
    MenuItem item = Radio(text, pageId, "language", code);
    item.language = code;
    return item;
}

// Takes the items by value: the caller's list stays intact and can serve a second submenu. shownIn
// has no default, so each call must choose.
MenuItem Submenu(const char* title, std::vector<MenuItem> items, unsigned shownIn)
{
    MenuItem item = Item(MenuItemKind::Submenu, title, nullptr, shownIn);
    item.items = std::move(items);
    return item;
}

}  // namespace

const std::vector<Menu>& MenuBar()
{
    // Initialized on the first call and kept until the program ends, so references and pointers
    // into it stay valid. Both model submenus copy the same list with the same page ids; as one is
    // for the window and the other for the page, neither front end gets an id twice.
    static const std::vector<Menu> menus = [] {
        // The glass model's choice: in the window a submenu after the
        // measurements, on the page a group after the time axis.
        const std::vector<MenuItem> models = {
            Radio(texts::kModelCauchy, "modelCauchy", "model", "0"),
            Radio(texts::kModelSellmeier, "modelSellmeier", "model", "1"),
        };
        MenuItem fullScreen = Check(texts::kFullScreen, "fullScreen");
        fullScreen.pageButton = true;
        return std::vector<Menu>{
            {texts::kFileMenu,
             nullptr,
             {
                 Command(texts::kSaveImage, nullptr, kInWindow),
                 Command(page_texts::kSavePng, "savePng", kInPage),
                 Command(page_texts::kSaveSvg, "saveSvg", kInPage),
                 Command(texts::kCopyImage, "copyPicture"),
                 Command(texts::kExportData, "exportData"),
                 Command(page_texts::kCopyLink, "copyLink", kInPage),
                 Separator(),
                 Command(texts::kQuit, nullptr, kInWindow),
             }},
            {texts::kScenesMenu,
             "scenesMenu",
             {
                 Command(texts::kReset, "reset"),
                 Separator(),
                 Item(MenuItemKind::Scenes, nullptr, nullptr),
             }},
            {texts::kViewMenu,
             nullptr,
             {
                 fullScreen,
                 Check(texts::kMeasurements, "measurementsShown"),
                 Submenu(texts::kModelMenu, models, kInWindow),
                 Check(texts::kReference, "referenceKept"),
                 Check(texts::kTimeAxis, "timeAxisShown"),
                 Submenu(texts::kModelMenu, models, kInPage),
                 Command(texts::kLinkView, nullptr, kInWindow),
                 Command(link_page_texts::kLinkViewMenu, "linkViewOpen", kInPage),
             }},
            // Each language is named in its own language.
            {texts::kLanguageMenu,
             nullptr,
             {
                 Language(texts::kCzech, "czech", "cs"),
                 Language(texts::kEnglish, "english", "en"),
             }},
            {texts::kHelpMenu,
             nullptr,
             {
                 Command(texts::kHelpModel, "helpModel"),
                 Command(texts::kHelpShortcuts, "helpShortcuts"),
                 Separator(),
                 Command(texts::kAbout, "about"),
             }},
        };
    }();
    return menus;
}
