/*
 * Compares two scenes and turns their differences into pixel rectangles to draw again.
 * LinkChangedAreas first looks for a difference that touches the whole picture, then runs
 * CoverChanges over the four element lists, which share one rectangle per panel and one `whole`
 * flag. Each list comes with its own test of sameness and its own reach, the pixels an element can
 * ink. MeetsAny then tells a drawer whether an element reaches into one of the resulting areas.
 */
#include "plot/LinkChanges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Pixel bounds far outside any picture are clamped, so that the sums stay
// within int.
constexpr double kFar = 1 << 24;

int Floor(double v)
{
    // The clamp comes before the cast, because converting a double that does not fit into int is
    // undefined behaviour.
    return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar)));
}

int Ceil(double v)
{
    return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar)));
}

// Bounds of the finite points, grown on each side. The 1 makes the last pixel part of the width:
// points (2.3, 4) and (7.6, 4) grown by 2 give x = 0, y = 2, width 8 + 2 + 1 - 0 = 11 and height 4
// + 2 + 1 - 2 = 5.
PixelRect PointsReach(const std::vector<LinkPoint>& points, int grow)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double left = kNone, right = -kNone, top = kNone, bottom = -kNone;
    for (const LinkPoint& p : points) {
        // Points that are not numbers are never drawn; they widen nothing.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Without a finite point the infinities are still in place, left above right, and the result
    // is the default rectangle.
    if (left > right || top > bottom)
        return {};
    const int x = Floor(left) - grow, y = Floor(top) - grow;
    return {x, y, Ceil(right) + grow + 1 - x, Ceil(bottom) + grow + 1 - y};
}

// The comparison is exact. A NaN differs from itself, so a list that holds one counts as changed,
// which costs a redraw but misses none.
bool SamePoints(const std::vector<LinkPoint>& a, const std::vector<LinkPoint>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const LinkPoint& p, const LinkPoint& q) { return p.x == q.x && p.y == q.y; });
}

bool SameBox(const LinkBox& a, const LinkBox& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Unites into areas[panel] the reaches of the elements of the panel that
// differ between the two lists.
template <class Element, class Same, class Reach>
void CoverChanges(const std::vector<Element>& before, const std::vector<Element>& after, Same same,
                  Reach reach, std::vector<PixelRect>& areas, bool& whole)
{
    const int panels = static_cast<int>(areas.size());
    for (int panel = 0; panel < panels && !whole; ++panel) {
        // Two cursors walk the panel's elements in step. With A, B, C before and A, C after, the
        // pairs are A-A (same), B-C and C-nothing, so the reaches of B and C are united. A mere
        // change of order shows up as a difference too, as it must, since later elements paint
        // over earlier ones.
        std::size_t i = 0, j = 0;
        auto next = [panel](const std::vector<Element>& list, std::size_t& at) {
            while (at < list.size() && list[at].panel != panel)
                ++at;
            return at < list.size();
        };
        while (true) {
            const bool a = next(before, i), b = next(after, j);
            if (!a && !b)
                break;
            // The tests of a and b come first: a cursor without a partner stands past its list's
            // end and must not be read.
            if (!a || !b || !same(before[i], after[j])) {
                if (a)
                    areas[panel] = areas[panel].United(reach(before[i]));
                if (b)
                    areas[panel] = areas[panel].United(reach(after[j]));
            }
            if (a)
                ++i;
            if (b)
                ++j;
        }
    }
    // An element of no panel: the whole picture.
    auto outside = [panels](const Element& e) { return e.panel < 0 || e.panel >= panels; };
    // The walk above passes over elements with such a panel number, so their mere presence,
    // changed or not, asks for the whole picture.
    if (std::any_of(before.begin(), before.end(), outside) ||
        std::any_of(after.begin(), after.end(), outside))
        whole = true;
}

}  // namespace

PixelRect LinkStrokeReach(const LinkStroke& stroke)
{
    // A pen of 3 grows the bounds by 3 / 2 + 2 = 3 pixels; the integer division drops a half,
    // which the two spare pixels cover.
    const long pen = std::lround(std::clamp(stroke.width, 1.0, 1024.0));
    return PointsReach(stroke.points, static_cast<int>(pen / 2 + 2));
}

PixelRect LinkMarkReach(const LinkMark& mark)
{
    return PointsReach(mark.points, 2);
}

bool SameLinkStroke(const LinkStroke& a, const LinkStroke& b)
{
    // The panel is not compared, because CoverChanges pairs elements within one panel.
    return a.colour == b.colour && a.width == b.width && SamePoints(a.points, b.points);
}

bool SameLinkMark(const LinkMark& a, const LinkMark& b)
{
    return a.colour == b.colour && SamePoints(a.points, b.points);
}

bool SameLinkLabel(const LinkLabel& a, const LinkLabel& b)
{
    return a.text == b.text && a.x == b.x && a.y == b.y && a.anchor == b.anchor &&
           a.size == b.size && a.pixels == b.pixels && a.colour == b.colour;
}

std::vector<PixelRect> LinkChangedAreas(const LinkScene& before, const LinkScene& after,
                                        const LinkLabelReach& labelReach)
{
    const PixelRect all{0, 0, after.width, after.height};
    bool whole = before.width != after.width || before.height != after.height ||
                 before.background != after.background;
    for (std::size_t p = 0; p < after.panels.size() && !whole; ++p)
        whole = !SameBox(before.panels[p].box, after.panels[p].box) ||
                !SameBox(before.panels[p].plot, after.panels[p].plot);
    std::vector<PixelRect> areas(after.panels.size());
    if (!whole) {
        CoverChanges(before.areas, after.areas, SameLinkMark, LinkMarkReach, areas, whole);
        CoverChanges(before.strokes, after.strokes, SameLinkStroke, LinkStrokeReach, areas, whole);
        CoverChanges(before.marks, after.marks, SameLinkMark, LinkMarkReach, areas, whole);
        CoverChanges(before.labels, after.labels, SameLinkLabel, labelReach, areas, whole);
    }
    if (whole)
        return all.Empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{all};
    std::vector<PixelRect> changed;
    for (const PixelRect& area : areas) {
        // Reaches are grown past their points and may stick out of the picture, so they are cut to
        // it here.
        const PixelRect inside = area.Intersected(all);
        if (!inside.Empty())
            changed.push_back(inside);
    }
    return changed;
}

bool MeetsAny(const PixelRect& reach, const std::vector<PixelRect>& areas)
{
    return std::any_of(areas.begin(), areas.end(),
                       [&reach](const PixelRect& area) { return reach.Meets(area); });
}
