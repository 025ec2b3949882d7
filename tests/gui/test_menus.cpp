// The window's menu bar against the core's menu table (model/MenuTable.h),
// from which the page's menus are made too (web/make_page.py): each menu's
// title, its items in order with their labels and keys, which are check and
// radio items, the separators, the model's submenu and the scenes.
#include <wx/menu.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/Texts.h"
#include "model/MenuTable.h"
#include "model/ProgramTexts.h"
#include "model/Scenes.h"

namespace {

// A line per item, as the window has it: its kind and its label (the keys
// after a tab), a submenu's items indented below it.
void Describe(const wxMenu& menu, const std::string& indent, std::vector<std::string>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const char* kind = item->IsSeparator() ? "separator"
                           : item->IsSubMenu() ? "submenu"
                           : item->IsCheck()   ? "check"
                           : item->IsRadio()   ? "radio"
                                               : "command";
        std::string line = indent + kind;
        if (!item->IsSeparator())
            line += " " + item->GetItemLabel().utf8_string();
        out.push_back(line);
        if (item->IsSubMenu())
            Describe(*item->GetSubMenu(), indent + "  ", out);
    }
}

// The same lines as the core's table has them for the window.
void Expect(const std::vector<MenuItem>& items, const std::string& indent,
            std::vector<std::string>& out)
{
    for (const MenuItem& item : items) {
        if (!(item.shownIn & kInWindow))
            continue;
        std::string label;
        if (item.text) {
            label = item.language ? std::string(item.text) : TrUtf8(item.text);
            if (const char* keys = KeysOfMenuItem(item.text))
                label += std::string("\t") + keys;
        }
        switch (item.kind) {
        case MenuItemKind::Command:
            out.push_back(indent + "command " + label);
            break;
        case MenuItemKind::Check:
            out.push_back(indent + "check " + label);
            break;
        case MenuItemKind::Radio:
            out.push_back(indent + "radio " + label);
            break;
        case MenuItemKind::Separator:
            out.push_back(indent + "separator");
            break;
        case MenuItemKind::Submenu:
            out.push_back(indent + "submenu " + label);
            Expect(item.items, indent + "  ", out);
            break;
        case MenuItemKind::Scenes:
            for (const Scene& scene : kScenes)
                out.push_back(indent + "command " + TrUtf8(scene.name));
            break;
        }
    }
}

TEST_F(FrameTest, MenuBarIsTheCoresMenuTable)
{
    const wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), MenuBar().size());
    for (std::size_t i = 0; i < MenuBar().size(); ++i) {
        const Menu& menu = MenuBar()[i];
        SCOPED_TRACE(menu.title);
        EXPECT_EQ(bar->GetMenuLabel(i).utf8_string(), TrUtf8(menu.title));
        std::vector<std::string> shown, expected;
        Describe(*bar->GetMenu(i), "", shown);
        Expect(menu.items, "", expected);
        EXPECT_EQ(shown, expected);
    }
    // Every item the page shows has its element's id there.
    for (const Menu& menu : MenuBar())
        for (const MenuItem& item : menu.items) {
            const bool element = item.kind != MenuItemKind::Scenes &&
                                 item.kind != MenuItemKind::Submenu &&
                                 item.kind != MenuItemKind::Separator;
            if ((item.shownIn & kInPage) && element) {
                EXPECT_NE(item.pageId, nullptr) << item.text;
            }
        }
}

}  // namespace
