// The parts of the link's picture that change from one scene to the next:
// nothing for the same scene, the whole picture for another size or
// background, while the length moves the signals, the eye and only the
// present point's patch of the plane, and elements' reaches that hold what
// they can ink.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "plot/LinkChanges.h"
#include "plot/LinkScene.h"

namespace {

std::string Czech(const char* text)
{
    return text;
}

// Labels as a front end might measure them: a box around the anchor.
PixelRect RoughLabel(const LinkLabel& label)
{
    const int size = static_cast<int>(label.pixels) + 4;
    return {static_cast<int>(label.x) - 8 * size, static_cast<int>(label.y) - size, 16 * size,
            2 * size};
}

LinkScene SceneOf(const LinkSettings& settings, int width = 600, int height = 480,
                  Rgb background = MakeRgb(255, 255, 255))
{
    return MakeLinkScene(SimulateLink(ClampedLinkSettings(settings)), width, height,
                         LinkColoursFor(background), Czech);
}

PixelRect BoxOf(const LinkBox& box)
{
    return {static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width),
            static_cast<int>(box.height)};
}

long AreaOf(const PixelRect& r)
{
    return r.Empty() ? 0 : static_cast<long>(r.width) * r.height;
}

TEST(LinkChangesTest, NothingForTheSameSceneTheWholeForAnotherSizeOrBackground)
{
    const LinkScene scene = SceneOf(LinkSettings{});
    EXPECT_TRUE(LinkChangedAreas(scene, scene, RoughLabel).empty());
    const std::vector<PixelRect> whole{{0, 0, 600, 480}};
    EXPECT_EQ(LinkChangedAreas(SceneOf(LinkSettings{}, 640, 480), scene, RoughLabel), whole);
    EXPECT_EQ(
        LinkChangedAreas(SceneOf(LinkSettings{}, 600, 480, MakeRgb(40, 40, 40)), scene, RoughLabel),
        whole);
    // From an empty scene (nothing kept yet) too.
    EXPECT_EQ(LinkChangedAreas(LinkScene{}, scene, RoughLabel), whole);
}

TEST(LinkChangesTest, TheLengthChangesTheSignalsTheEyeAndThePresentPointsPatchOfThePlane)
{
    LinkSettings before;
    before.lengthKm = 80;
    LinkSettings after = before;
    after.lengthKm = 81;
    const LinkScene a = SceneOf(before), b = SceneOf(after);
    const std::vector<PixelRect> areas = LinkChangedAreas(a, b, RoughLabel);
    ASSERT_FALSE(areas.empty());
    const PixelRect plane = BoxOf(b.panels[2].box);
    long inPlane = 0;
    for (const PixelRect& area : areas)
        inPlane += AreaOf(area.Intersected(plane));
    EXPECT_GT(inPlane, 0) << "the present point moved";
    EXPECT_LT(inPlane, AreaOf(plane) / 4);
    // The plane's curves did not change: none of them is covered whole.
    for (const LinkStroke& s : b.strokes) {
        if (s.panel != 2 || s.part != LinkPart::DispersionLimit)
            continue;
        const PixelRect reach = LinkStrokeReach(s);
        bool covered = false;
        for (const PixelRect& area : areas)
            covered = covered || area.Intersected(reach) == reach;
        EXPECT_FALSE(covered);
    }
    // The eye's traces changed: their reaches are covered.
    for (const LinkStroke& s : b.strokes) {
        EXPECT_TRUE(s.part != LinkPart::EyeTrace || MeetsAny(LinkStrokeReach(s), areas));
    }
}

TEST(LinkChangesTest, AnElementWithoutAPartnerIsAChange)
{
    LinkSettings prbs;
    LinkSettings pulse = prbs;
    pulse.pattern = LinkPattern::SinglePulse;
    const LinkScene a = SceneOf(prbs), b = SceneOf(pulse);
    const std::vector<PixelRect> areas = LinkChangedAreas(a, b, RoughLabel);
    // The eye's traces are gone: where they were is drawn again.
    for (const LinkStroke& s : a.strokes) {
        EXPECT_TRUE(s.part != LinkPart::EyeTrace || MeetsAny(LinkStrokeReach(s), areas));
    }
    LinkScene more = a;
    more.labels.push_back(
        {"x", 300, 400, LinkAnchor::Centre, LinkTextSize::Small, 12, 0, LinkPart::Note, 2});
    const std::vector<PixelRect> added = LinkChangedAreas(a, more, RoughLabel);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front(), RoughLabel(more.labels.back()));
    // An element of no panel: the whole picture.
    more.labels.back().panel = 3;
    EXPECT_EQ(LinkChangedAreas(a, more, RoughLabel), (std::vector<PixelRect>{{0, 0, 600, 480}}));
}

TEST(LinkChangesTest, ReachesHoldThePenAndSkipPointsThatAreNotNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width;
        std::vector<LinkPoint> points;
        PixelRect reach;
    };
    const Case cases[] = {
        // A pen of 1: two pixels to spare around the ends, the right end's
        // pixel inclusive.
        {1, {{10, 10}, {20, 10}}, {8, 8, 15, 5}},
        // A pen of 3 (2.5 rounds up): half of it more.
        {2.5, {{10, 10}, {20, 10}}, {7, 7, 17, 7}},
        // Points at fractions: the pixels around them.
        {1, {{10.4, 10.6}, {20.2, 12.5}}, {8, 8, 16, 8}},
        {1, {{nan, nan}, {10, 10}, {nan, 0}, {20, 30}}, {8, 8, 15, 25}},
        {1, {{nan, nan}}, {}},
    };
    for (const Case& c : cases) {
        const LinkStroke stroke{0, c.width, c.points, LinkPart::Sent, 0};
        EXPECT_EQ(LinkStrokeReach(stroke), c.reach) << c.width << " " << c.points.size();
    }
    const LinkMark mark{0, {{5, 5}, {9, 5}, {9, 8}}, LinkPart::Present, 2};
    EXPECT_EQ(LinkMarkReach(mark), (PixelRect{3, 3, 9, 8}));
}

}  // namespace
