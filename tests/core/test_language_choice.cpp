// The language the window starts in, from the desktop's settings.
#include <gtest/gtest.h>

#include "model/LanguageChoice.h"

// Each row is one desktop environment. The first non-empty value of LC_ALL, LC_MESSAGES and LANG
// decides, so LC_ALL "C" gives Czech although both others say en_US. Czech is also the result for
// unset, empty or unsupported locales.
TEST(LanguageChoice, FollowsTheDesktopAsGettextDoes)
{
    const UiLanguage cs = UiLanguage::Czech, en = UiLanguage::English;
    const struct {
        // Columns run from the strongest variable to the weakest, in the argument order of
        // LanguageFromEnvironment. LANGUAGE is a colon-separated list whose first supported entry
        // wins: "sk:cs:en" gives Czech and ":en" skips its empty entry. A list with no supported
        // entry, "de:fr", gives Czech without falling back to LANG.
        const char *language, *lcAll, *lcMessages, *lang;
        UiLanguage expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, cs},
        {"", "", "", "", cs},
        {nullptr, nullptr, nullptr, "C", cs},
        {nullptr, nullptr, nullptr, "POSIX", cs},
        {nullptr, nullptr, nullptr, "C.UTF-8", cs},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", en},
        {nullptr, nullptr, nullptr, "en", en},
        {nullptr, nullptr, nullptr, "en_GB@euro", en},
        {nullptr, nullptr, nullptr, "cs_CZ.UTF-8", cs},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", cs},
        {nullptr, nullptr, nullptr, "eng", cs},
        {nullptr, nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", en},
        {nullptr, nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", cs},
        {nullptr, "C", "en_US.UTF-8", "en_US.UTF-8", cs},
        {nullptr, "en_IE.UTF-8", "cs_CZ.UTF-8", "C", en},
        {"en", nullptr, nullptr, "cs_CZ.UTF-8", en},
        {"cs", nullptr, nullptr, "en_US.UTF-8", cs},
        {"en", "C", "C", "C", en},
        {"de:en", nullptr, nullptr, nullptr, en},
        {"de:fr", nullptr, nullptr, "en_US.UTF-8", cs},
        {"sk:cs:en", nullptr, nullptr, nullptr, cs},
        {"en_GB:en", nullptr, nullptr, nullptr, en},
        {":en", nullptr, nullptr, nullptr, en},
    };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so null prints as unset, which
        // also tells it apart from a quoted empty value.
        auto show = [](const char* value) {
            return value ? "\"" + std::string(value) + "\"" : std::string("unset");
        };
        SCOPED_TRACE("LANGUAGE=" + show(c.language) + " LC_ALL=" + show(c.lcAll) +
                     " LC_MESSAGES=" + show(c.lcMessages) + " LANG=" + show(c.lang));
        EXPECT_EQ(LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(LanguageChoice, CodesRoundTripAndNothingElseIsALanguage)
{
    // An empty optional compares unequal to a language, so a rejected code fails here without
    // being dereferenced.
    for (UiLanguage language : {UiLanguage::Czech, UiLanguage::English})
        EXPECT_EQ(LanguageFromCode(LanguageCode(language)), language);
    // The round trip alone would still pass with the two codes swapped.
    EXPECT_STREQ(LanguageCode(UiLanguage::Czech), "cs");
    EXPECT_STREQ(LanguageCode(UiLanguage::English), "en");
    // Codes match exactly: case, region suffix and trailing space all count.
    for (const char* other : {"", "EN", "en_US", "cs ", "de", "\xff", "english"})
        EXPECT_FALSE(LanguageFromCode(other).has_value()) << other;
}

TEST(LanguageChoice, FollowsTheWindowsDisplayLanguage)
{
    const UiLanguage cs = UiLanguage::Czech, en = UiLanguage::English;
    const struct {
        // Only the whole part before the first hyphen counts: "en-029" is English, while "eng" and
        // "-en" give Czech.
        const char* name;
        UiLanguage expected;
    } cases[] = {
        {"en-US", en}, {"en-GB", en}, {"en", en}, {"en-029", en}, {"cs-CZ", cs}, {"cs", cs},
        {"de-DE", cs}, {"sk-SK", cs}, {"", cs},   {"eng", cs},    {"-en", cs},   {"zh-Hans-CN", cs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLocaleName(c.name), c.expected) << c.name;
}
