// The settings file's text and the names of the files a save writes.
#include <gtest/gtest.h>

#include <string>

#include "model/PictureFile.h"
#include "model/SettingsText.h"

// Tables of inputs and expected results drive three independent tests: reading the language back
// from settings text, building and recognising temporary names, and breaking a path into lines. No
// state passes between cases, and a failure names its case or path. The name test hands each
// filled-in template to the recognising function, so the two must agree on the format.
TEST(SettingsText, LanguageEntry)
{
    // "Language=en\n" is 12 bytes, so padding of kMaxSettingsBytes - 12 brings the text exactly to
    // the limit and it is read; with one byte more nothing is, although the entry stands at the
    // start.
    const struct {
        const char* name;
        std::string text;
        // No value means there is no entry; an empty string means the entry is there but blank.
        std::optional<std::string> expected;
    } cases[] = {
        {"as written", SettingsText("en"), "en"},
        {"as wxFileConfig wrote it", "Language=cs\n", "cs"},
        {"blanks, CRLF, quotes", "  Language = \"en\" \r\n", "en"},
        {"after comments", "# kept\n; also\nLanguage=en", "en"},
        {"the first counts", "Language=en\nLanguage=cs\n", "en"},
        {"only top-level", "[Other]\nLanguage=en\n", std::nullopt},
        {"another key", "Languages=en\nlanguage=en\n", std::nullopt},
        {"no equals sign", "Language\n", std::nullopt},
        {"no value", "Language=\n", ""},
        {"empty", "", std::nullopt},
        {"binary", std::string("\0\xff=Language=en\n", 15), std::nullopt},
        {"at the limit", "Language=en\n" + std::string(kMaxSettingsBytes - 12, '#'), "en"},
        {"one byte over", "Language=en\n" + std::string(kMaxSettingsBytes - 11, '#'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageSetting(c.text), c.expected);
    }
}

TEST(TemporaryNames, StayWithinTheNameLimitAndAreRecognised)
{
    const std::string czech = "příliš žluťoučký kůň úpěl ďábelské ódy ";  // 2-byte letters
    std::string longCzech;
    while (longCzech.size() < 245)
        longCzech += czech;
    longCzech.resize(245);  // may end inside a letter: a name the file system takes anyway
    const struct {
        const char* name;
        std::string file;
        std::string kept;  // what of the name the template keeps
    } cases[] = {
        {"short", "x.png", "x.png"},
        {"255 ASCII bytes", std::string(251, 'a') + ".png", std::string(255 - 16, 'a')},
        {"245 bytes of Czech", longCzech, ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = TemporaryNameTemplate(c.file);
        EXPECT_LE(name.size(), kMaxFileNameBytes);
        EXPECT_EQ(name.front(), '.');
        EXPECT_EQ(name.substr(name.size() - 10), "XXXXXX.tmp");
        // The template adds 16 bytes: the dot, 5 for "~kvl-" and 10 for "XXXXXX.tmp". For x.png it
        // is 21 bytes long, which leaves a prefix of 5.
        const std::string prefix = name.substr(1, name.size() - 1 - 15);
        EXPECT_EQ(name.substr(1 + prefix.size(), 5), "~kvl-");
        EXPECT_EQ(c.file.compare(0, prefix.size(), prefix), 0) << "not the name's start";
        if (!c.kept.empty()) {
            EXPECT_EQ(prefix, c.kept);
        }
        // Cut between letters, not inside one.
        if (prefix.size() < c.file.size()) {
            // In UTF-8 a byte of the form 10xxxxxx continues a letter, so the first byte dropped
            // must not be one.
            EXPECT_NE(static_cast<unsigned char>(c.file[prefix.size()]) & 0xC0, 0x80);
        }
        std::string filled = name;
        filled.replace(filled.size() - 10, 6, "aZ09xQ");
        EXPECT_TRUE(IsTemporaryName(filled));
    }
    // The near misses lack the leading dot or the marker, have a hyphen or a seventh character in
    // the filled-in part, or go on after .tmp.
    for (const char* other : {"x.png", ".x.png.1640-0.tmp", "x~kvl-abcdef.tmp", ".~kvl-abc-ef.tmp",
                              ".x~kvl-abcdef.tmp.png", ".x~kvl-abcdefg.tmp"})
        EXPECT_FALSE(IsTemporaryName(other)) << other;
}

TEST(PathInLines, BreaksAfterSeparatorsOrAnywhereWhenTooLong)
{
    const struct {
        const char* path;
        // Counted in characters, not bytes: six ž take 12 bytes but fill one line of four and one
        // of two.
        std::size_t width;
        const char* expected;
    } cases[] = {
        {"/tmp/a.png", 60, "/tmp/a.png"},
        {"/home/user/Obrázky/disperze.png", 12, "/home/user/\nObrázky/\ndisperze.png"},
        {"/aaaaaaaaaaaaaaaaaaaa", 8, "/aaaaaaa\naaaaaaaa\naaaaa"},
        {"žžžžžž", 4, "žžžž\nžž"},
        {"/a/\n/b", 3, "/a/\n/b"},
        {"r/\xa1z", 1, "r\n/\n\xa1\nz"},  // a stray byte counts as a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathInLines(c.path, c.width), c.expected) << c.path;
}
