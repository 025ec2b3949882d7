// The optical link's picture: its panels for many sizes, the ticks, the
// plane's curves against the formulas, the colours' contrast, the texts in
// both languages and in any locale, and hostile results.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/LinkLessons.h"
#include "model/LinkSettingsText.h"
#include "plot/Contrast.h"
#include "plot/LinkScene.h"
#include "plot/SvgWriter.h"
#include "tests/common/Catalogue.h"
#include "tests/common/LinkFixture.h"
#ifndef __EMSCRIPTEN__
#include "tests/common/XlsxReader.h"
#endif

namespace {

// Builds link pictures from made-up, damaged and simulated results and checks the returned scene
// as data, with nothing drawn on a screen. A test passes a result, a size, colours and a
// translator to MakeLinkScene, then reads the strokes, marks, areas and labels back out, mostly by
// the part and panel they carry. ExpectSane holds the geometric rules shared by the tests over
// sizes, hostile results and simulated links, while the other tests turn pixels back into values
// and compare them with samples or formulas. Panel 0 holds the signals, 1 the eye and 2 the plane
// of bit rate and length. Some tests go on to write the scene as SVG and search its text.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The translator for Czech returns its input, because the texts in the program are Czech already;
// the tests can thus compare labels with Czech literals directly.
std::string Czech(const char* text)
{
    return text;
}

const LinkColours kLight = LinkColoursFor(kPaperColour);
const LinkColours kHighContrast = LinkColoursFor(MakeRgb(255, 255, 255), true);

// Pixel y grows downwards, so Bottom() is the largest y allowed. The slack widens the box on its
// four sides to absorb rounding. A NaN coordinate fails the comparisons and so counts as outside.
bool Inside(const LinkBox& box, const LinkPoint& p, double slack = 1e-6)
{
    return p.x >= box.left - slack && p.x <= box.Right() + slack && p.y >= box.top - slack &&
           p.y <= box.Bottom() + slack;
}

// The parts drawn within the plot area (the others stand around it).
bool InPlot(LinkPart part)
{
    // A part left out of this list is held to its whole panel instead of its plot area, which is
    // the weaker check; a new plotted part belongs here.
    switch (part) {
    case LinkPart::Sent:
    case LinkPart::Received:
    case LinkPart::EyeTrace:
    case LinkPart::Decision:
    case LinkPart::Opening:
    case LinkPart::DispersionLimit:
    case LinkPart::LossLimit:
    case LinkPart::Region:
    case LinkPart::Grid:
        return true;
    default:
        return false;
    }
}

// Every point finite and in its panel (its plot area for the plotted
// parts); every label's estimated box in its panel; the panels inside the
// drawing and apart.
void ExpectSane(const LinkScene& scene, const std::string& what)
{
    // The callers loop over many scenes, so the trace adds the size and the settings to a
    // failure's message.
    SCOPED_TRACE(what);
    // The drawing's size is read from the scene, not from the size asked for, since sizes such as
    // 0 x -5 are raised before drawing.
    const LinkBox drawing{0, 0, static_cast<double>(scene.width),
                          static_cast<double>(scene.height)};
    for (int i = 0; i < 3; ++i) {
        const LinkPanel& p = scene.panels[i];
        EXPECT_TRUE(Inside(drawing, {p.box.left, p.box.top}) &&
                    Inside(drawing, {p.box.Right(), p.box.Bottom()}))
            << "panel " << i;
        EXPECT_TRUE(Inside(p.box, {p.plot.left, p.plot.top}) &&
                    Inside(p.box, {p.plot.Right(), p.plot.Bottom()}))
            << "plot " << i;
        // Starting at i + 1 compares a pair of panels once: 0 with 1, 0 with 2, 1 with 2.
        for (int j = i + 1; j < 3; ++j) {
            const LinkBox& a = p.box;
            const LinkBox& b = scene.panels[j].box;
            // Two boxes are apart if one ends before the other begins in x or in y. Equality
            // counts as apart, so panels may share an edge.
            const bool apart = a.Right() <= b.left || b.Right() <= a.left || a.Bottom() <= b.top ||
                               b.Bottom() <= a.top;
            EXPECT_TRUE(apart) << "panels " << i << " and " << j;
        }
    }
    // Bad points are counted and reported once at the end; an expectation per point could print
    // thousands of lines for one broken scene.
    int bad = 0;
    for (const LinkStroke& s : scene.strokes) {
        // These two are assertions, not expectations, because the panel number indexes
        // scene.panels just below; a failure leaves the function before the array is read out of
        // bounds.
        ASSERT_GE(s.panel, 0);
        ASSERT_LT(s.panel, 3);
        EXPECT_GE(s.points.size(), 2u);
        EXPECT_TRUE(std::isfinite(s.width) && s.width > 0);
        const LinkBox& box =
            InPlot(s.part) ? scene.panels[s.panel].plot : scene.panels[s.panel].box;
        for (const LinkPoint& p : s.points)
            bad += !(std::isfinite(p.x) && std::isfinite(p.y) && Inside(box, p));
    }
    // Filled shapes are held to the panel's box, not to the plot, with half a pixel of slack: a
    // mark centred on the plot's edge may reach beyond it. Three points are the fewest that
    // enclose an area.
    for (const std::vector<LinkMark>* list : {&scene.areas, &scene.marks})
        for (const LinkMark& m : *list) {
            EXPECT_GE(m.points.size(), 3u);
            const LinkBox& box = scene.panels[m.panel].box;
            for (const LinkPoint& p : m.points)
                bad += !(std::isfinite(p.x) && std::isfinite(p.y) && Inside(box, p, 0.5));
        }
    EXPECT_EQ(bad, 0) << "points not finite or outside their panel";
    // The position tested is the label's own point x, y, and its text must be at least 9 pixels
    // high however small the drawing is.
    for (const LinkLabel& l : scene.labels) {
        EXPECT_FALSE(l.text.empty());
        EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y)) << l.text;
        EXPECT_TRUE(Inside(scene.panels[l.panel].box, {l.x, l.y})) << l.text;
        EXPECT_GE(l.pixels, 9);
    }
}

// Adds up comparisons, each worth 1 or 0, over the three panels together. A dashed line counts
// once per dash, since its dashes are separate strokes.
int Count(const LinkScene& scene, LinkPart part)
{
    int n = 0;
    for (const LinkStroke& s : scene.strokes)
        n += s.part == part;
    return n;
}

// The pointers lead into scene.labels, so the scene must outlive them and stay unchanged. They
// keep the scene's order, on which the callers rely when they take the first label or compare a
// whole list of ticks.
std::vector<const LinkLabel*> Labels(const LinkScene& scene, int panel, LinkPart part)
{
    std::vector<const LinkLabel*> found;
    for (const LinkLabel& l : scene.labels)
        if (l.panel == panel && l.part == part)
            found.push_back(&l);
    return found;
}

struct Size {
    int width, height;
};
// Besides usual windows these include sizes too small for three panels, a zero width with a
// negative height, and a strip 40 pixels high, where margins could exceed the space and turn a
// plot's size negative.
const Size kSizes[] = {{989, 560},  {800, 480}, {1920, 1080}, {1280, 1024}, {640, 360}, {360, 640},
                       {768, 1024}, {300, 200}, {120, 90},    {1, 1},       {0, -5},    {5000, 40}};

TEST(LinkSceneTest, EverySizeKeepsEachPartInItsPanel)
{
    // The three results, 12 sizes, 2 colour sets and 3 text scales make 216 scenes.
    const LinkResult results[] = {MadeUpLinkResult(), MadeUpLinkResult(100, 2, 0.1),
                                  MadeUpLinkResult(0.1, 500, 0.6, 1 << 14)};
    for (const Size& size : kSizes)
        for (const LinkResult& r : results)
            for (const LinkColours* colours : {&kLight, &kHighContrast})
                for (const double textScale : {1.0, 1.5, 2.0}) {
                    const LinkScene scene =
                        MakeLinkScene(r, size.width, size.height, *colours, Czech, textScale);
                    ExpectSane(scene, std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + " at " +
                                          std::to_string(r.settings.bitRateGbps) +
                                          " Gb/s, texts x" + std::to_string(textScale));
                    // A width below 1 is raised to 1: the size 0 x -5 gives a scene 1 pixel wide.
                    EXPECT_EQ(scene.width, std::max(1, size.width));
                    EXPECT_EQ(Labels(scene, 0, LinkPart::Title).size(), 1u);
                    EXPECT_EQ(Labels(scene, 1, LinkPart::Title).size(), 1u);
                    EXPECT_EQ(Labels(scene, 2, LinkPart::Title).size(), 1u);
                }
}

// The texts grow with the desktop's (GDK_DPI_SCALE, Windows' DPI), and the
// plot areas give them the room.
TEST(LinkSceneTest, TextsGrowWithTheDesktopsTextScale)
{
    for (const Size& size : {Size{989, 560}, Size{600, 400}, Size{1500, 900}}) {
        // Made without a text scale, this scene is the measure for the scaled ones below.
        const LinkScene plain =
            MakeLinkScene(MadeUpLinkResult(), size.width, size.height, kLight, Czech);
        for (const double textScale : {1.25, 1.5, 2.0}) {
            SCOPED_TRACE(std::to_string(size.width) + " x" + std::to_string(textScale));
            const LinkScene scaled = MakeLinkScene(MadeUpLinkResult(), size.width, size.height,
                                                   kLight, Czech, textScale);
            // Half a pixel of tolerance leaves room for rounding to whole pixels: a text of 13
            // pixels at 1.25 is 16.25, so 16 passes and 17 does not.
            for (const LinkTextSize kind :
                 {LinkTextSize::Small, LinkTextSize::Normal, LinkTextSize::Title})
                EXPECT_NEAR(LinkTextPixels(size.width, size.height, kind, textScale),
                            LinkTextPixels(size.width, size.height, kind) * textScale, 0.5);
            const LinkLabel* before = Labels(plain, 1, LinkPart::Title).front();
            const LinkLabel* after = Labels(scaled, 1, LinkPart::Title).front();
            EXPECT_NEAR(after->pixels, before->pixels * textScale, 0.5);
            for (int panel = 0; panel < 3; ++panel) {
                // Larger tick and axis texts take their room from the plot, so both its sides must
                // shrink strictly, in the three panels alike.
                EXPECT_LT(scaled.panels[panel].plot.height, plain.panels[panel].plot.height);
                EXPECT_LT(scaled.panels[panel].plot.width, plain.panels[panel].plot.width);
            }
        }
    }
    // On a small drawing they grow only as far as leaves its plots room.
    EXPECT_EQ(LinkTextPixels(430, 270, LinkTextSize::Normal, 2.0), 15);
    // At this size there is no room to spare, so a scale of 2 changes nothing.
    EXPECT_EQ(LinkTextPixels(200, 150, LinkTextSize::Normal, 2.0),
              LinkTextPixels(200, 150, LinkTextSize::Normal));
    // A scale that is no number, or below 1, draws as at 96 DPI.
    for (const double odd : {0.0, 0.5, -1.0, std::nan(""), 1e9})
        EXPECT_EQ(LinkTextPixels(989, 560, LinkTextSize::Normal, odd),
                  LinkTextPixels(989, 560, LinkTextSize::Normal));
}

TEST(LinkSceneTest, LandscapeSetsTheSignalsAboveTheEyeAndThePlanePortraitStacksThem)
{
    // In landscape the signals take the full width on top, and the eye and the plane share the row
    // below, with equal tops and the eye on the left. The 1e-9 allows boxes that touch.
    const auto wide = LinkPanelsFor(989, 560);
    EXPECT_LT(wide[0].box.Bottom(), wide[1].box.top + 1e-9);
    EXPECT_NEAR(wide[1].box.top, wide[2].box.top, 1e-9);
    EXPECT_LT(wide[1].box.Right(), wide[2].box.left + 1e-9);
    // For 989 pixels the bound is 0.95 * 989 - 20 = 919.55, so the signals' panel must span nearly
    // the whole drawing.
    EXPECT_GT(wide[0].box.width, 0.95 * 989 - 20);
    const auto tall = LinkPanelsFor(360, 640);
    EXPECT_LT(tall[0].box.Bottom(), tall[1].box.top + 1e-9);
    EXPECT_LT(tall[1].box.Bottom(), tall[2].box.top + 1e-9);
    // Of 360 pixels more than 250 must remain for the plot itself, after the margins and the axis
    // texts.
    for (const LinkPanel& p : tall)
        EXPECT_GT(p.plot.width, 250);
}

// A span to divide, the most intervals allowed in it, and the step expected.
struct StepCase {
    double span;
    int most;
    double step;
};

TEST(LinkSceneTest, TickStepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    // The step is the smallest of 1, 2 or 5 times a power of ten that is not below span / most.
    // For 12.7 in 10 the quotient is 1.27, so the step is 2; for 9.99 in 1 it goes up to 10. The
    // last case shows that a count of 0 is taken as 1: 3 / 1 goes up to 5.
    const StepCase cases[] = {
        {10, 5, 2},      {1, 5, 0.2},    {12.7, 10, 2}, {200, 4, 50},   {0.35, 3, 0.2},
        {1.08, 4, 0.5},  {1.08, 6, 0.2}, {127, 10, 20}, {1270, 8, 200}, {9.99, 1, 10},
        {1e-3, 5, 2e-4}, {5, 5, 1},      {50, 1, 50},   {1e6, 3, 5e5},  {3, 0, 5},
    };
    // The tolerance is relative to the step, as the steps run from 2e-4 to 5e5.
    for (const StepCase& c : cases)
        EXPECT_NEAR(NiceStep(c.span, c.most), c.step, c.step * 1e-9) << c.span << " in " << c.most;
    // A step of 0 is the answer for a span that is zero, negative or not finite; a caller must
    // test for it before dividing by the step.
    EXPECT_EQ(NiceStep(0, 5), 0);
    EXPECT_EQ(NiceStep(-1, 5), 0);
    EXPECT_EQ(NiceStep(kNaN, 5), 0);
    EXPECT_EQ(NiceStep(kInf, 5), 0);
    // With no usable range the list of ticks is empty, also when both ends are equal.
    EXPECT_TRUE(NiceTicks(0, kNaN, 5).empty());
    EXPECT_TRUE(NiceTicks(3, 3, 5).empty());
}

TEST(LinkSceneTest, TicksAreMonotoneMultiplesOfTheStepWithinTheRange)
{
    for (double high : {0.01, 0.37, 1.0, 1.08, 3.3, 12.7, 127.0, 2000.0, 1e5})
        for (int most = 1; most <= 10; ++most) {
            const std::vector<double> ticks = NiceTicks(0, high, most);
            const double step = NiceStep(high, most);
            ASSERT_FALSE(ticks.empty());
            // At most that many intervals have one more end than their number: 0 to 1 in 5 has the
            // step 0.2 and the six ticks 0, 0.2 .. 1.
            EXPECT_LE(ticks.size(), static_cast<std::size_t>(most) + 1);
            EXPECT_EQ(ticks.front(), 0);
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                // The last tick may pass the range's end by a rounding error, so the bound has a
                // relative slack.
                EXPECT_LE(ticks[i], high * (1 + 1e-9));
                // A tick divided by the step must be a whole number to within 1e-6, which would
                // also show an error that adds up from tick to tick.
                EXPECT_NEAR(ticks[i] / step, std::round(ticks[i] / step), 1e-6);
                if (i > 0) {
                    EXPECT_GT(ticks[i], ticks[i - 1]);
                }
            }
        }
    // The step decides the decimals: 0.1 gives one, 2e-4 gives four, 50 gives none. Rounding noise
    // must not show, neither as a long tail of digits nor as a minus sign before zero.
    EXPECT_EQ(TickText(0.30000000000000004, 0.1), "0.3");
    EXPECT_EQ(TickText(-1e-17, 0.2), "0.0");
    EXPECT_EQ(TickText(200, 50), "200");
    EXPECT_EQ(TickText(0.0004, 2e-4), "0.0004");
}

// The tick texts along a panel's axes read as numbers that grow with x and
// with height, at steps of 1, 2 or 5 times a power of ten.
TEST(LinkSceneTest, TheScenesTickTextsAreNiceNumbersInOrder)
{
    for (const Size& size : {Size{989, 560}, Size{360, 640}, Size{1920, 1080}}) {
        const LinkScene scene =
            MakeLinkScene(MadeUpLinkResult(2.5, 40), size.width, size.height, kLight, Czech);
        // The plane, panel 2, is left out: its ticks are decades, which have no constant step.
        for (int panel = 0; panel < 2; ++panel) {
            std::vector<std::pair<double, double>> xs, ys;  // (pixel, number)
            for (const LinkLabel* l : Labels(scene, panel, LinkPart::TickText)) {
                // std::stod throws on a text that does not begin with a number, which fails the
                // test as well.
                const double value = std::stod(l->text);
                (l->anchor == LinkAnchor::Top ? xs : ys)
                    .push_back({l->anchor == LinkAnchor::Top ? l->x : -l->y, value});
            }
            // Labels anchored at their top belong to the time axis and the others to the vertical
            // one. The vertical pixels were stored negated, so that on both axes the pixel must
            // grow with the number.
            for (auto* axis : {&xs, &ys}) {
                // The step is taken from the first two ticks, so fewer than two must stop the test
                // here.
                ASSERT_GE(axis->size(), 2u) << "panel " << panel;
                const double step = (*axis)[1].second - (*axis)[0].second;
                // Splits the step into a mantissa and a power of ten: 20 gives the power 10 and
                // the mantissa 2. The 1e-9 keeps a step a hair below a power of ten from falling
                // to the decade beneath, where its mantissa would read as 10.
                const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
                const double mantissa = step / power;
                EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                            std::fabs(mantissa - 5) < 1e-6)
                    << step;
                for (std::size_t i = 1; i < axis->size(); ++i) {
                    EXPECT_GT((*axis)[i].first, (*axis)[i - 1].first);
                    EXPECT_NEAR((*axis)[i].second - (*axis)[i - 1].second, step, step * 1e-6);
                }
            }
        }
    }
}

// A result with the units expected on the signals' and the eye's time axes, which are chosen
// separately.
struct UnitCase {
    LinkResult result;
    const char* signalUnit;
    const char* eyeUnit;
};

TEST(LinkSceneTest, TimeAxesAreInPicosecondsOrNanosecondsByTheirSpan)
{
    LinkResult pulse = MadeUpLinkResult(100, 1, 0.1, 4096);  // 127 bits of 10 ps: 1.27 ns
    // Halving the sample times takes the signals' span below 1000 ps and leaves the eye's times
    // alone, so just the first unit may change from the case before.
    LinkResult shortPulse = pulse;
    for (double& t : shortPulse.timePs)
        t /= 2;  // 635 ps
    const UnitCase cases[] = {
        {MadeUpLinkResult(10), "ns", "ps"},   // 12.7 ns; 200 ps
        {MadeUpLinkResult(0.1), "ns", "ns"},  // 1270 ns; 20 ns
        {pulse, "ns", "ps"},                  // 1.27 ns; 20 ps
        {shortPulse, "ps", "ps"},
    };
    for (const UnitCase& c : cases) {
        const LinkScene scene = MakeLinkScene(c.result, 989, 560, kLight, Czech);
        EXPECT_EQ(scene.signalTimeUnit, c.signalUnit);
        EXPECT_EQ(scene.eyeTimeUnit, c.eyeUnit);
        // The scene lists the horizontal axis's text before the vertical one's, and the indices
        // below depend on it.
        const auto axis = Labels(scene, 0, LinkPart::AxisText);
        ASSERT_EQ(axis.size(), 2u);
        EXPECT_EQ(axis[0]->text, std::string("čas (") + c.signalUnit + ")");
        EXPECT_EQ(axis[1]->text, "intenzita");
    }
    // The change comes at exactly 1000 ps, which is already written as 1 ns.
    EXPECT_STREQ(LinkTimeUnit(999.9), "ps");
    EXPECT_STREQ(LinkTimeUnit(1000), "ns");
}

// The inverse of the plane's log axes.
PlanePoint PlaneValue(const LinkBox& plot, const LinkPoint& p)
{
    // Both are fractions of the plot, y counted upwards from its bottom. On a log axis equal
    // fractions are equal ratios: halfway between 0.1 and 100 Gb/s lies 0.1 * sqrt(1000), about
    // 3.16.
    const double x = (p.x - plot.left) / plot.width, y = (plot.Bottom() - p.y) / plot.height;
    return {kPlaneMinGbps * std::pow(kPlaneMaxGbps / kPlaneMinGbps, x),
            kPlaneMinKm * std::pow(kPlaneMaxKm / kPlaneMinKm, y)};
}

TEST(LinkSceneTest, ThePlanesCurvesAndMarkAreWhereTheFormulasPutThem)
{
    // The size of beta2 in ps^2/km. At 10 Gb/s, that is 0.01 per ps, the limit is 1 / (16 * 1e-4 *
    // 21.68) = 28.83 km, the length used further down.
    const double beta2 = 21.68;
    for (const Size& size : {Size{989, 560}, Size{360, 640}, Size{2560, 1440}}) {
        const LinkResult r = MadeUpLinkResult(10, 80);
        const LinkScene scene = MakeLinkScene(r, size.width, size.height, kLight, Czech);
        const LinkBox& plot = scene.panels[2].plot;
        int dispersion = 0, loss = 0;
        for (const LinkStroke& s : scene.strokes) {
            if (s.panel != 2)
                continue;
            for (const LinkPoint& p : s.points) {
                // Turning pixels back into rate and length makes one check serve the three drawing
                // sizes.
                const PlanePoint v = PlaneValue(plot, p);
                if (s.part == LinkPart::DispersionLimit) {
                    // B^2 L |beta2| = 1/16 (B in 1/ps): the narrow laser's limit.
                    EXPECT_NEAR(16 * std::pow(v.bitRateGbps * 1e-3, 2) * v.lengthKm * beta2, 1,
                                1e-6);
                    ++dispersion;
                } else if (s.part == LinkPart::LossLimit) {
                    // The made-up loss limit does not depend on the bit rate, so its curve is
                    // level at 140 km.
                    EXPECT_NEAR(v.lengthKm, 140, 1e-6);
                    ++loss;
                }
            }
        }
        // Without these counts the checks in the loop would also pass if neither curve were drawn.
        EXPECT_GT(dispersion, 2);
        EXPECT_GT(loss, 1);
        // The limit at 10 Gb/s: 28.8 km, where the textbook has it.
        const LinkPoint at = PlanePixel(plot, 10, 28.83);
        // A round trip through PlanePixel and its inverse; the tolerance is wider here because
        // 28.83 is itself rounded.
        EXPECT_NEAR(PlaneValue(plot, at).lengthKm * 16 * 1e-4 * beta2, 1, 2e-3);
        // The present link: the centre of its mark.
        const LinkPoint present = PlanePixel(plot, 10, 80);
        bool found = false;
        for (const LinkMark& m : scene.marks) {
            // Marks of this part in another colour are passed over, so that one shape's centre is
            // measured.
            if (m.part != LinkPart::Present || m.colour != kLight.present)
                continue;
            // The mean of the corners is the centre for a symmetrical shape, so the test does not
            // depend on which shape is drawn.
            double x = 0, y = 0;
            for (const LinkPoint& p : m.points) {
                x += p.x / m.points.size();
                y += p.y / m.points.size();
            }
            EXPECT_NEAR(x, present.x, 1e-6);
            EXPECT_NEAR(y, present.y, 1e-6);
            found = true;
        }
        EXPECT_TRUE(found);
        // The decades: 0.1 .. 100 Gb/s, 0.1 .. 1000 km.
        std::vector<std::string> texts;
        for (const LinkLabel* l : Labels(scene, 2, LinkPart::TickText))
            texts.push_back(l->text);
        EXPECT_EQ(texts, (std::vector<std::string>{"0.1", "1", "10", "100", "0.1", "1", "10", "100",
                                                   "1000"}));
    }
    // The plane's lowest corner falls on the plot's left edge, x = 10, and its highest on the top
    // edge, y = 20.
    EXPECT_NEAR(PlanePixel({10, 20, 300, 400}, 0.1, 0.1).x, 10, 1e-9);
    EXPECT_NEAR(PlanePixel({10, 20, 300, 400}, 100, 1000).y, 20, 1e-9);
    // Values off the plane are held at its edge: a length of 0, which has no logarithm, goes to
    // the bottom at 20 + 400 = 420, and an infinite one to the top at 20.
    EXPECT_NEAR(PlanePixel({10, 20, 300, 400}, 1e-9, 0).y, 420, 1e-9);
    EXPECT_NEAR(PlanePixel({10, 20, 300, 400}, kNaN, kInf).y, 20, 1e-9);
}

// The signals' strokes follow the samples: the received signal's highest
// point is drawn at the height of its largest sample.
TEST(LinkSceneTest, TheSignalsAreDrawnAtTheirSamplesHeights)
{
    const LinkResult r = MadeUpLinkResult(10, 80, 0.3);
    const LinkScene scene = MakeLinkScene(r, 989, 560, kLight, Czech);
    // Since y grows downwards, the highest point drawn has the smallest y; the infinite starting
    // values give way to the first point.
    double top = kInf, bottom = -kInf;
    for (const LinkStroke& s : scene.strokes)
        if (s.part == LinkPart::Received)
            for (const LinkPoint& p : s.points) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
    double high = 0, low = kInf;
    for (double v : r.received) {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    const LinkBox& plot = scene.panels[0].plot;
    const double yTop = 1.08;  // the sent peak, 1, and a little room
    // A sample v stands at v / 1.08 of the plot's height, so a sample of 1 reaches about 92.6 % of
    // it. Checking the largest and the smallest sample shows that thinning the points to the
    // pixels loses neither extreme.
    EXPECT_NEAR(top, plot.Bottom() - high / yTop * plot.height, 1e-6);
    EXPECT_NEAR(bottom, plot.Bottom() - low / yTop * plot.height, 1e-6);
    EXPECT_GT(Count(scene, LinkPart::Sent), 0);
    // One stroke per eye trace, so none may be split, merged or dropped.
    EXPECT_EQ(Count(scene, LinkPart::EyeTrace), static_cast<int>(r.eyeTraces.size()));
    EXPECT_EQ(Count(scene, LinkPart::Opening), 3);
    // At most four points per pixel column, however many samples.
    std::size_t points = 0;
    for (const LinkStroke& s : scene.strokes)
        if (s.part == LinkPart::Received)
            points += s.points.size();
    // The 2 columns added to the width leave room for the partly covered ones at the plot's ends.
    EXPECT_LE(points, 4 * static_cast<std::size_t>(plot.width + 2));
}

// Gives a result damaged in one of the ways numbered 0 to 8, most of them made from a good one so
// that the rest stays plausible. Another number returns the good result unchanged. A new case also
// needs the loop's upper limit in the test below raised.
LinkResult Hostile(int which)
{
    LinkResult r = MadeUpLinkResult();
    switch (which) {
    case 0:
        return LinkResult{};
    case 1:
        r.readouts = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
                      kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, LinkDispersionCriterion::NoLimit};
        r.present = {kNaN, kNaN};
        break;
    case 2:
        // The lists no longer match: ten times for a longer signal, and eye traces without any
        // times, so code that trusts one list's length for another would read past its end.
        r.timePs.resize(10);
        r.eyeTimePs.clear();
        break;
    case 3:
        // Spoils one sample in seven, in turn with infinity and NaN: index 0 is infinite, 7 is
        // NaN, 14 infinite again. Good samples remain between them.
        for (std::size_t i = 0; i < r.received.size(); i += 7)
            r.received[i] = i % 2 ? kNaN : kInf;
        r.sent[3] = -kInf;
        // This trace is wrong twice over, in its values and in its length.
        r.eyeTraces[0].assign(5, kNaN);
        break;
    case 4:
        // These samples are finite, so a test for finiteness lets them through, yet they lie far
        // beyond the axis.
        r.received.assign(r.received.size(), 1e300);
        r.bitPs = -5;
        break;
    case 5:
        r.bitPs = kNaN;
        r.timePs.assign(r.timePs.size(), kNaN);
        // Zero and negative values have no place on log axes, and the list mixes them with NaN and
        // infinity; the loss limit below has finite points far off the plane.
        r.dispersionLimit = {{0, 0}, {-1, 5}, {kNaN, 3}, {kInf, kInf}, {1, 0}};
        r.lossLimit = {{1e-9, 1e9}, {1e9, 1e-9}};
        r.present = {0, 0};
        break;
    case 6:
        // There are traces, but with no samples in them, which differs from having no traces.
        r.eyeTraces.assign(3, std::vector<double>{});
        r.sent.clear();
        r.present = {1e9, -3};
        break;
    case 7:
        r.settings.pattern = LinkPattern::SinglePulse;
        r.eyeTraces.clear();
        // The times rise, but over a span of just 2e-300 ps, which a check for an empty range does
        // not catch.
        r.timePs = {0, 1e-300, 2e-300};
        r.sent = {0, 1, 0};
        r.received = {0, 1, 0};
        break;
    case 8:
        // Intensities below zero, and eye traces that are flat and equal, so that they leave no
        // opening between them.
        r.received.assign(r.received.size(), -2);
        r.eyeTraces.assign(2, std::vector<double>(r.eyeTimePs.size(), 0.5));
        break;
    default:
        break;
    }
    return r;
}

TEST(LinkSceneTest, HostileResultsGiveASanePicture)
{
    for (int which = 0; which <= 8; ++which)
        for (const Size& size : {Size{989, 560}, Size{360, 640}, Size{50, 50}}) {
            const LinkResult r = Hostile(which);
            const LinkScene scene = MakeLinkScene(r, size.width, size.height, kLight, Czech);
            ExpectSane(scene, "hostile result " + std::to_string(which) + " at " +
                                  std::to_string(size.width));
            for (int panel = 0; panel < 3; ++panel) {
                EXPECT_EQ(Labels(scene, panel, LinkPart::Title).size(), 1u);
                // Even with unusable times or samples the axes must keep at least two tick texts,
                // so the panel still has a scale.
                EXPECT_GE(Labels(scene, panel, LinkPart::TickText).size(), 2u);
            }
            EXPECT_GE(Count(scene, LinkPart::Frame), 3);
            const std::string svg = LinkSvgPicture(scene, CaptionLayout{}, 0);
            // The search covers the whole picture, labels included, so a label with a word
            // containing these letters would fail here too.
            EXPECT_EQ(svg.find("nan"), std::string::npos);
            EXPECT_EQ(svg.find("inf"), std::string::npos);
        }
}

// The eye of a closed or a flat signal says so; a single pulse has none.
TEST(LinkSceneTest, TheEyesNoteSaysWhetherItIsOpen)
{
    struct Case {
        LinkResult result;
        const char* note;
    };
    LinkResult closed = MadeUpLinkResult(10, 80, 1.5);
    // The pulse keeps its made-up eye traces and changes its pattern alone, so the note has to
    // follow the pattern and not the lack of traces.
    LinkResult pulse = MadeUpLinkResult();
    pulse.settings.pattern = LinkPattern::SinglePulse;
    const Case cases[] = {{MadeUpLinkResult(), "otevření 70 %"},
                          {closed, "oko je zavřené"},
                          {Hostile(8), "oko je zavřené"},
                          {pulse, "jediný pulz nemá diagram oka"}};
    for (const Case& c : cases) {
        const LinkScene scene = MakeLinkScene(c.result, 989, 560, kLight, Czech);
        bool found = false;
        // The eye's panel may hold several notes, so it is enough that one of them is the text
        // expected.
        for (const LinkLabel* l : Labels(scene, 1, LinkPart::Note))
            found = found || l->text == c.note;
        EXPECT_TRUE(found) << c.note;
    }
}

TEST(LinkSceneTest, ColoursReadOnTheBackgroundOfEveryTheme)
{
    // From white to black with greys between. The middle greys are the hard ones, as neither light
    // nor dark colours stand out strongly from them.
    const Rgb panels[] = {MakeRgb(255, 255, 255),    kPaperColour,     MakeRgb(0xe8, 0xe8, 0xe7),
                          MakeRgb(0x35, 0x35, 0x35), MakeRgb(0, 0, 0), MakeRgb(0xc0, 0xc0, 0xc0),
                          MakeRgb(0x80, 0x80, 0x80)};
    for (Rgb panel : panels)
        for (bool high : {false, true}) {
            const LinkColours c = LinkColoursFor(panel, high);
            // Contrast is measured against the drawing's background, which DrawingBackground
            // derives from the panel's colour and which need not equal it.
            EXPECT_EQ(c.background, DrawingBackground(panel, MakeRgb(0, 0, 0)));
            const LinkScene scene = MakeLinkScene(MadeUpLinkResult(), 989, 560, c, Czech);
            // The grid is exempt because it is meant to stay faint; other lines need a ratio of 3,
            // and the texts the readable contrast.
            for (const LinkStroke& s : scene.strokes)
                if (s.part != LinkPart::Grid) {
                    EXPECT_GE(ContrastRatio(s.colour, c.background), 3.0)
                        << SvgColour(s.colour) << " on " << SvgColour(c.background);
                }
            for (const LinkLabel& l : scene.labels)
                EXPECT_GE(ContrastRatio(l.colour, c.background), kReadableContrast) << l.text;
            // Sent and received apart: by colour, or in high contrast by width.
            EXPECT_TRUE(high ? c.sent == c.received : c.sent != c.received);
        }
}

TEST(LinkSceneTest, HighContrastTellsTheSignalsApartByDashesAndWidth)
{
    const LinkScene scene = MakeLinkScene(MadeUpLinkResult(), 989, 560, kHighContrast, Czech);
    // The last stroke of each signal sets the width kept; a width left at 0 for the received
    // signal would fail the comparison below.
    double sent = 0, received = 0;
    for (const LinkStroke& s : scene.strokes) {
        if (s.part == LinkPart::Sent)
            sent = s.width;
        if (s.part == LinkPart::Received)
            received = s.width;
    }
    EXPECT_GT(received, sent + 0.5);
    // Dashes are strokes of their own, so a high count shows a dashed line where a solid one would
    // give few strokes.
    EXPECT_GT(Count(scene, LinkPart::Sent), 50) << "the sent signal dashed";
    // In high contrast the first area takes the background's colour, so no tint weakens the lines
    // over it.
    EXPECT_EQ(scene.areas.front().colour, kHighContrast.background);
}

#ifdef KVL_EN_PO
// Built only where KVL_EN_PO is defined, as the catalogue is read from what it names.
TEST(LinkSceneTest, EnglishTitlesAndAxesComeFromTheCatalogue)
{
    const TranslateText english = catalogue::English(KVL_EN_PO);
    LinkResult pulse = MadeUpLinkResult();
    pulse.settings.pattern = LinkPattern::SinglePulse;
    // An open eye, a closed one and a single pulse bring out the three different notes, so their
    // translations are checked too.
    for (const LinkResult& r : {MadeUpLinkResult(), MadeUpLinkResult(10, 80, 1.5), pulse}) {
        const LinkScene scene = MakeLinkScene(r, 989, 560, kLight, english);
        for (const LinkLabel& l : scene.labels) {
            EXPECT_EQ(l.text.find("<untranslated>"), std::string::npos) << l.text;
            // The Czech letters take several bytes in UTF-8, so they are searched for as strings,
            // not as single characters. One of them in a label betrays a text that missed the
            // translator.
            for (const char* czech : {"á", "č", "ě", "í", "ř", "š", "ů", "ý", "ž"})
                EXPECT_EQ(l.text.find(czech), std::string::npos) << l.text;
        }
        EXPECT_EQ(Labels(scene, 1, LinkPart::Title)[0]->text, "Eye diagram");
        EXPECT_EQ(Labels(scene, 2, LinkPart::AxisText)[0]->text, "bit rate (Gb/s)");
    }
}
#endif

// The picture is the same in any numeric locale: '.' in every number.
TEST(LinkSceneTest, TheSameSceneInACzechLocale)
{
    const LinkScene before = MakeLinkScene(MadeUpLinkResult(2.5), 989, 560, kLight, Czech);
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool czech = false;
    // Systems spell the name differently; once one is accepted, the other is not tried.
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        czech = czech || std::setlocale(LC_ALL, name) != nullptr;
    // A setlocale call that fails changes nothing, so skipping here leaves no locale to restore.
    if (!czech)
        GTEST_SKIP() << "no Czech locale (tools/install-deps.sh --test makes cs_CZ.UTF-8)";
    const LinkScene during = MakeLinkScene(MadeUpLinkResult(2.5), 989, 560, kLight, Czech);
    // The SVG is written while the Czech locale is in force, as its numbers are formatted at this
    // point. The locale is restored before the first assertion, so a failure cannot carry it into
    // later tests.
    const std::string svg = LinkSvgPicture(during, CaptionLayout{}, 0);
    std::setlocale(LC_ALL, saved.c_str());
    // Equal counts must be certain before the loop reads both lists by one index.
    ASSERT_EQ(before.labels.size(), during.labels.size());
    for (std::size_t i = 0; i < before.labels.size(); ++i)
        EXPECT_EQ(before.labels[i].text, during.labels[i].text);
    EXPECT_EQ(LinkSvgPicture(before, CaptionLayout{}, 0), svg);
}

TEST(LinkSceneTest, SvgHoldsEveryStrokeMarkAndLabel)
{
    const LinkScene scene = MakeLinkScene(MadeUpLinkResult(), 640, 400, kLight, Czech);
    CaptionLayout caption;
    caption.lines = {"Bitová rychlost: 10.0 Gb/s <&>"};
    caption.lineHeight = 16;
    caption.ascent = 12;
    caption.fontSize = 13;
    caption.margin = 6;
    const std::string svg = LinkSvgPicture(scene, caption, 0);
    // Counts occurrences by searching again one character after the last find.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = svg.find(what, at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    EXPECT_EQ(count("<polyline "), scene.strokes.size());
    EXPECT_EQ(count("<polygon "), scene.marks.size() + scene.areas.size());
    // The one added is the caption's single line.
    EXPECT_EQ(count("<text "), scene.labels.size() + 1);
    // The caption adds its line and two margins to the drawing's height: 400 + 16 + 2 * 6 = 428.
    EXPECT_NE(svg.find("height=\"428\""), std::string::npos);
    // The characters < & > in a text must be escaped, or the picture would not be well-formed XML.
    EXPECT_NE(svg.find("10.0 Gb/s &lt;&amp;&gt;"), std::string::npos);
    EXPECT_NE(svg.find(">Diagram oka</text>"), std::string::npos);
#ifndef __EMSCRIPTEN__
    // Well-formed XML, its elements as counted: the svg, the background, the
    // caption's group, one per stroke, mark and label, and the caption's line.
    std::size_t elements = 0;
    // The first callback counts elements; the other two ignore what they are given. The check is
    // left out under Emscripten, where XlsxReader.h is not included.
    EXPECT_TRUE(xlsx::ParseXml(
        svg, [&](const std::string&, const std::map<std::string, std::string>&) { ++elements; },
        [](const std::string&) {}, [](const std::string&) {}));
    EXPECT_EQ(elements, 3 + scene.strokes.size() + scene.marks.size() + scene.areas.size() +
                            scene.labels.size() + 1);
#endif
}

// The propagated links, the lessons' and the ends of every range.
TEST(LinkSceneTest, SimulatedLinksGiveSanePictures)
{
    std::vector<LinkSettings> settings;
    for (const LinkLesson& lesson : LinkLessons(Czech))
        settings.push_back(lesson.settings);
    // The texts are read by the program's own parser, which keeps the list short and lets a
    // failing link be named by its settings.
    for (const char* text :
         {"rate=100&length=500", "rate=0.1&length=0", "source=led&width=50&lambda=850",
          "fibre=dcf&length=100&lambda=1700", "fibre=glass&glass=5&lambda=800&length=3",
          "fibre=g655&pattern=bits&bits=11111111&code=rz", "pattern=bits&bits=00000000",
          "launch=20&sensitivity=0&chirp=-5&t0=1000&pattern=pulse", "t0=0.1&pattern=pulse"})
        settings.push_back(ReadLinkSettingsText(text).settings);
    for (const LinkSettings& s : settings) {
        // The simulation does not depend on the picture's size, so it runs once for both sizes.
        const LinkResult r = SimulateLink(s);
        for (const Size& size : {Size{989, 560}, Size{360, 640}}) {
            const LinkScene scene = MakeLinkScene(r, size.width, size.height, kLight, Czech);
            ExpectSane(scene, LinkSettingsText(s));
            // The sent signal must be drawn even when its bits are all zeros and its line lies
            // flat.
            EXPECT_GT(Count(scene, LinkPart::Sent), 0) << LinkSettingsText(s);
            EXPECT_GT(Count(scene, LinkPart::DispersionLimit), 0) << LinkSettingsText(s);
        }
    }
}

// A single pulse is drawn as it arrives, before the receiver's filter: the
// chirped lesson's pulse, narrowed, stands over twice as high as it was sent.
TEST(LinkSceneTest, ASinglePulseIsDrawnAsItArrives)
{
    for (const LinkLesson& lesson : LinkLessons(Czech)) {
        if (std::string(lesson.key) != "chirp")
            continue;
        const LinkResult r = SimulateLink(lesson.settings);
        const LinkScene scene = MakeLinkScene(r, 989, 560, kLight, Czech);
        // The smallest y is the highest point, as in the test of the samples' heights.
        double sentTop = kInf, receivedTop = kInf;
        for (const LinkStroke& s : scene.strokes)
            for (const LinkPoint& p : s.points) {
                if (s.part == LinkPart::Sent)
                    sentTop = std::min(sentTop, p.y);
                if (s.part == LinkPart::Received)
                    receivedTop = std::min(receivedTop, p.y);
            }
        const double bottom = scene.panels[0].plot.Bottom();
        // Heights are measured from the plot's bottom and compared as a ratio, so the axis's scale
        // cancels out: 300 pixels against 120 would give 2.5.
        EXPECT_GT((bottom - receivedTop) / (bottom - sentTop), 2.0);
        // A single pulse has no run of bits to lay over each other, so no eye trace may be drawn.
        EXPECT_EQ(Count(scene, LinkPart::EyeTrace), 0);
    }
}

}  // namespace
