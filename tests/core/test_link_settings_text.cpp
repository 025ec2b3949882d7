// The link's settings as key=value pairs: round trips, hostile input.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/LinkSettingsText.h"

namespace {

// The comparison is exact, with no tolerance, so a round trip has to bring back each double
// unchanged. Fields are listed by hand: one added to LinkSettings is compared here once it has its
// own line.
bool SameSettings(const LinkSettings& a, const LinkSettings& b)
{
    return a.pattern == b.pattern && a.ownBits == b.ownBits && a.bitRateGbps == b.bitRateGbps &&
           a.lineCode == b.lineCode && a.pulseWidthPs == b.pulseWidthPs && a.source == b.source &&
           a.sourceWidthNm == b.sourceWidthNm && a.chirp == b.chirp &&
           a.wavelengthNm == b.wavelengthNm && a.fibre == b.fibre && a.glass == b.glass &&
           a.lengthKm == b.lengthKm && a.compensationKm == b.compensationKm &&
           a.launchDbm == b.launchDbm && a.sensitivityDbm == b.sensitivityDbm;
}

TEST(LinkSettingsTextTest, EverySettingReadsBackAsWritten)
{
    LinkSettings a;
    LinkSettings b;
    b.pattern = LinkPattern::OwnBits;
    b.ownBits = "1111000011110000111100001111000";
    // This sum has no short decimal form, so a writer that rounds to a few digits would fail the
    // exact comparison below.
    b.bitRateGbps = 0.1 + 1.0 / 3.0;
    b.lineCode = LineCode::Rz;
    b.pulseWidthPs = 1000;
    b.source = LinkSource::Led;
    b.sourceWidthNm = 0.01;
    b.chirp = -5;
    b.wavelengthNm = 1310.123456789;
    b.fibre = LinkFibre::BulkGlass;
    b.glass = 5;
    b.lengthKm = 1e-7;
    b.compensationKm = 100;
    b.launchDbm = -20;
    // SameSettings cannot tell -0.0 from 0.0, since they compare equal. The comparison of the two
    // texts below can, if a written sign gets lost in reading.
    b.sensitivityDbm = -0.0;
    LinkSettings c;
    c.pattern = LinkPattern::SinglePulse;
    c.fibre = LinkFibre::Dcf;
    c.source = LinkSource::FabryPerot;
    LinkSettings d;
    d.fibre = LinkFibre::G655;
    d.source = LinkSource::Dfb;
    for (const LinkSettings& s : {a, b, c, d}) {
        const std::string text = LinkSettingsText(s);
        const LinkSettingsReading read = ReadLinkSettingsText(text);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(read.problems.empty()) << text << ": " << read.problems.front();
        // The reader hands back clamped settings, so the expected side is clamped too.
        EXPECT_TRUE(SameSettings(read.settings, ClampedLinkSettings(s))) << text;
        EXPECT_EQ(LinkSettingsText(read.settings), text);
        // The same as separate arguments.
        std::vector<std::string> pairs;
        // The vector form has nothing to split, so agreement here shows that splitting the joined
        // text loses and merges no pair.
        for (const auto& [key, value] : LinkSettingsPairs(s))
            pairs.push_back(key + "=" + value);
        EXPECT_TRUE(SameSettings(ReadLinkSettings(pairs).settings, read.settings));
    }
    // Pins the key names, their order and the default values at once; changing a default means
    // changing this text.
    EXPECT_EQ(LinkSettingsText(LinkSettings{}),
              "pattern=prbs7&bits=10110010&rate=10&code=nrz&t0=10&source=laser&width=0.1&"
              "chirp=0&lambda=1550&fibre=g652&glass=0&length=80&dcf=0&launch=0&sensitivity=-28");
    std::vector<std::string> keys;
    for (const auto& pair : LinkSettingsPairs(LinkSettings{}))
        keys.push_back(pair.first);
    EXPECT_EQ(keys, LinkSettingKeys());
}

TEST(LinkSettingsTextTest, NumbersAreReadWithAPointInEveryLocale)
{
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = before ? before : "C";
    for (const char* locale : {"C", "cs_CZ.UTF-8", "de_DE.UTF-8"}) {
        // A locale that is not installed gives null and leaves the current one in place. "C" is
        // there on every system, so the checks run at least once.
        if (!std::setlocale(LC_ALL, locale))
            continue;
        const LinkSettingsReading read = ReadLinkSettingsText("rate=2.5&lambda=1310.5");
        EXPECT_TRUE(read.problems.empty()) << locale;
        EXPECT_EQ(read.settings.bitRateGbps, 2.5) << locale;
        EXPECT_EQ(read.settings.wavelengthNm, 1310.5) << locale;
        EXPECT_EQ(LinkSettingsText(read.settings).find(','), std::string::npos) << locale;
        // A comma is refused even where the locale's own decimal sign is a comma; a reader built
        // on strtod would take 2,5 as 2.5 there.
        EXPECT_FALSE(ReadLinkSettingsText("rate=2,5").problems.empty()) << locale;
    }
    // The locale belongs to the whole process, so leaving it changed would affect the tests that
    // run afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(LinkSettingsTextTest, BadPairsAreReportedAndChangeNothing)
{
    struct Case {
        std::string text;
        std::string named;  // a word the problem's sentence holds
    };
    // Each text must give exactly one problem. 1e400 is beyond the range of a double. The text
    // with a zero byte is built with its length, 8, as it would otherwise end at that byte; its
    // literal is split so that the final 0 does not join the octal escape.
    const Case cases[] = {
        {"rate=", "rate"},
        {"rate=abc", "rate"},
        {"rate=nan", "rate"},
        {"rate=inf", "rate"},
        {"rate=-inf", "rate"},
        {"rate=1e400", "rate"},
        {"rate=0x10", "rate"},
        {"rate= 5", "rate"},
        {"rate=5 ", "rate"},
        {"rate=5e", "rate"},
        {"rate=.", "rate"},
        {"rate=--5", "rate"},
        {"rate=" + std::string(100, '1'), "rate"},
        {"pattern=PRBS7", "pattern"},
        {"bits=1010101", "bits"},
        {"bits=101010101010101010101010101010101", "bits"},
        {"bits=1010101x", "bits"},
        {"code=ami", "code"},
        {"source=sun", "source"},
        {"fibre=g654", "fibre"},
        {"glass=-1", "glass"},
        {"glass=6", "glass"},
        {"glass=01", "glass"},
        {"speed=10", "speed"},
        {"Rate=10", "Rate"},
        {"rate", "rate"},
        {"=", "unknown"},
        {std::string("rate=1\0" "0", 8), "rate"},
        {"rate=\x01\x7f\xff", "\\x01"},
    };
    for (const Case& c : cases) {
        const LinkSettingsReading read = ReadLinkSettings({c.text});
        ASSERT_EQ(read.problems.size(), 1u) << c.text;
        EXPECT_NE(read.problems[0].find(c.named), std::string::npos)
            << c.text << ": " << read.problems[0];
        EXPECT_TRUE(SameSettings(read.settings, ClampedLinkSettings(LinkSettings{}))) << c.text;
        // A problem's sentence is printable: no control characters.
        for (char ch : read.problems[0])
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20) << c.text;
    }
    // Good pairs around a bad one still count; the later of two wins.
    const LinkSettingsReading mixed = ReadLinkSettingsText("rate=2.5&colour=red&rate=40&&length=5");
    // Only colour=red is a problem: the empty piece between the two separators is passed over in
    // silence.
    EXPECT_EQ(mixed.problems.size(), 1u);
    EXPECT_EQ(mixed.settings.bitRateGbps, 40);
    EXPECT_EQ(mixed.settings.lengthKm, 5);
    // Values outside the ranges are clamped, not refused.
    const LinkSettingsReading far = ReadLinkSettingsText("rate=1e300&length=-1&chirp=9");
    EXPECT_TRUE(far.problems.empty());
    // The limits show in the results: 1e300 becomes 100, a length of -1 becomes 0 and a chirp of 9
    // becomes 5.
    EXPECT_EQ(far.settings.bitRateGbps, 100);
    EXPECT_EQ(far.settings.lengthKm, 0);
    EXPECT_EQ(far.settings.chirp, 5);
    // A text too long is not read at all.
    const std::string longText(kMaxLinkSettingsText + 1, '&');
    const LinkSettingsReading tooLong = ReadLinkSettingsText("rate=40&" + longText);
    EXPECT_EQ(tooLong.problems.size(), 1u);
    EXPECT_EQ(tooLong.settings.bitRateGbps, LinkSettings{}.bitRateGbps);
    // Starting from other settings.
    LinkSettings start;
    start.lengthKm = 33;
    // Keys the text does not name keep the values of the settings passed in, here 33 km instead of
    // the default 80.
    EXPECT_EQ(ReadLinkSettingsText("rate=40", '&', start).settings.lengthKm, 33);
    EXPECT_EQ(ReadLinkSettingsText("rate=40;length=7", ';').settings.lengthKm, 7);
}

}  // namespace
