#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/PageTexts.h"
#include "model/ProgramTexts.h"

// The tables both front ends take their texts and keys from: the page's build
// looks its texts up by name and writes its menu items' keys from
// MenuCommandKeys, the window writes the same keys after its items.

TEST(ProgramTexts, EveryNameIsOnceAndNamesItsOwnText)
{
    std::set<std::string> names;
    for (const NamedText& named : NamedTexts()) {
        EXPECT_TRUE(names.insert(named.name).second) << named.name;
        EXPECT_STRNE(named.text, "") << named.name;
        EXPECT_STREQ(NameOfText(named.text), named.name);
    }
    // Both namespaces are in the table.
    EXPECT_STREQ(NameOfText(texts::kTitle), "kTitle");
    EXPECT_STREQ(NameOfText(page_texts::kCopyLink), "kCopyLink");
    EXPECT_EQ(NameOfText("Projekt KVL - disperze v optickém vlákně"), nullptr);
}

TEST(ProgramTexts, MenuKeysBelongToNamedItemsAndNoKeyReachesTwo)
{
    std::set<std::string> keys;
    for (const MenuKeys& item : MenuCommandKeys()) {
        EXPECT_NE(NameOfText(item.text), nullptr) << item.keys;
        EXPECT_TRUE(keys.insert(item.keys).second) << item.keys;
        EXPECT_STREQ(KeysOfMenuItem(item.text), item.keys);
    }
    const struct {
        const char* text;
        const char* keys;
    } cases[] = {
        {texts::kCopyImage, "Ctrl+Shift+C"}, {texts::kReset, "Ctrl+R"},
        {texts::kReference, "Ctrl+K"},       {texts::kHelpModel, "F1"},
        {texts::kModelCauchy, nullptr},      {texts::kAbout, nullptr},
    };
    for (const auto& c : cases) {
        if (c.keys)
            EXPECT_STREQ(KeysOfMenuItem(c.text), c.keys) << c.text;
        else
            EXPECT_EQ(KeysOfMenuItem(c.text), nullptr) << c.text;
    }
}

TEST(ProgramTexts, OtherKeysHaveKeysAndAnAction)
{
    ASSERT_FALSE(OtherKeys().empty());
    for (const KeyAction& other : OtherKeys()) {
        EXPECT_STRNE(other.keys, "");
        EXPECT_STRNE(other.action, "");
    }
    EXPECT_STREQ(OtherKeys().front().keys, "Esc");
}
