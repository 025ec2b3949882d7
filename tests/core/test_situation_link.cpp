// The link to a situation: every setting there and back, and what a link
// with missing, out-of-range or hostile values leaves of the start.
#include <gtest/gtest.h>

#include <string>

#include "model/SituationLink.h"

namespace {

bool Same(const Situation& a, const Situation& b)
{
    return a.mode == b.mode && a.sinusoidCount == b.sinusoidCount && a.signal == b.signal &&
           a.fibrePosition == b.fibrePosition &&
           a.wavelengthFromPosition == b.wavelengthFromPosition &&
           a.wavelengthToPosition == b.wavelengthToPosition &&
           a.lockDifference == b.lockDifference && a.material == b.material &&
           a.pulsePosition == b.pulsePosition && a.graphScalePosition == b.graphScalePosition &&
           a.glassModel == b.glassModel;
}

}  // namespace

TEST(SituationLinkTest, EverySceneThereAndBack)
{
    const Situation start = SituationOf(kStartSettings, 0);
    EXPECT_EQ(SituationLink(start), "demo=sinusoids&count=2&signal=01010000&fibre=0&from=400&"
                                    "to=500&lock=0&glass=0&pulse=600&scale=4&model=cauchy");
    for (const Scene& scene : kScenes) {
        Situation s = SituationOf(scene.settings, 0);
        s.lockDifference = !s.lockDifference;
        EXPECT_TRUE(Same(SituationFromLink(SituationLink(s), start), s)) << SituationLink(s);
    }
    // The settings point at the situation's own signal.
    Situation s = start;
    s.signal = "1111";
    EXPECT_STREQ(s.Settings().signal, "1111");
}

TEST(SituationLinkTest, BadValuesAreIgnoredOrClamped)
{
    const Situation start = SituationOf(kStartSettings, 0);
    const struct {
        const char* link;
        const char* expected;  // the link of the situation it gives
    } cases[] = {
        {"", "demo=sinusoids&count=2&signal=01010000&fibre=0&from=400&to=500&lock=0&glass=0&"
             "pulse=600&scale=4&model=cauchy"},
        {"count=-5&fibre=99999&from=0&to=3000&glass=9&pulse=0&scale=17",
         "demo=sinusoids&count=1&signal=01010000&fibre=951&from=1&to=2000&lock=0&glass=5&"
         "pulse=1&scale=16&model=cauchy"},
        // Too long, not numbers, unknown words, markup: ignored.
        {"fibre=1234567&count=1e3&from=4OO&demo=<script>&model=x&lock=yes&signal=1x1&x=1",
         "demo=sinusoids&count=2&signal=01010000&fibre=0&from=400&to=500&lock=0&glass=0&"
         "pulse=600&scale=4&model=cauchy"},
        {"demo=binary&&=&signal=111111111&signal=0011&from=900&to=800&lock=1&model=sellmeier",
         "demo=binary&count=2&signal=0011&fibre=0&from=900&to=901&lock=1&glass=0&pulse=600&"
         "scale=4&model=sellmeier"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SituationLink(SituationFromLink(c.link, start)), c.expected) << c.link;
    // A link longer than any the program writes is not read.
    EXPECT_EQ(SituationLink(SituationFromLink("demo=binary&" + std::string(600, 'x'), start)),
              SituationLink(start));
}
