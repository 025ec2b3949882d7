#include "plot/StrokeBatches.h"

#include <algorithm>
#include <cstddef>
#include <limits>

bool PixelRect::Meets(const PixelRect& o) const
{
    return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() &&
           o.y < Bottom();
}

PixelRect PixelRect::United(const PixelRect& o) const
{
    if (o.Empty())
        return *this;
    if (Empty())
        return o;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
}

PixelRect PixelRect::Intersected(const PixelRect& o) const
{
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

namespace {

// Pens reach at most 64 pixels; the segments' ends are whole pixels, kept
// well inside int by the geometry, but a sum near the int range is clamped.
int Grown(int v, long long by)
{
    const long long grown = static_cast<long long>(v) + by;
    return static_cast<int>(std::clamp<long long>(grown, std::numeric_limits<int>::min() / 2,
                                                  std::numeric_limits<int>::max() / 2));
}

}  // namespace

PixelRect SegmentReach(const Segment& s, int penWidth)
{
    const long long reach = std::max(penWidth, 0) / 2 + 2;
    const int left = Grown(std::min(s.x1, s.x2), -reach);
    const int top = Grown(std::min(s.y1, s.y2), -reach);
    const int right = Grown(std::max(s.x1, s.x2), reach + 1);
    const int bottom = Grown(std::max(s.y1, s.y2), reach + 1);
    return {left, top, right - left, bottom - top};
}

std::vector<std::vector<Segment>> StrokeBatches(const std::vector<Segment>& segments, int penWidth)
{
    // Each batch keeps the rightmost column its segments reach; a segment
    // joins the first batch that ends left of its own reach, and so stays
    // clear of every segment in it. Only the last few batches take new
    // segments, so that a stroke that doubles back (none of the program's
    // traces do) costs no more than a stroke per segment.
    constexpr std::size_t kOpenBatches = 8;
    std::vector<std::vector<Segment>> batches;
    std::vector<int> rightmost;  // of each batch
    for (const Segment& s : segments) {
        const PixelRect reach = SegmentReach(s, penWidth);
        std::size_t chosen = batches.size();
        const std::size_t first = batches.size() > kOpenBatches ? batches.size() - kOpenBatches : 0;
        for (std::size_t b = first; b < batches.size(); ++b)
            if (rightmost[b] <= reach.x) {
                chosen = b;
                break;
            }
        if (chosen == batches.size()) {
            batches.emplace_back();
            rightmost.push_back(reach.Right());
        }
        batches[chosen].push_back(s);
        rightmost[chosen] = reach.Right();
    }
    return batches;
}

std::vector<Segment> SegmentsMeeting(const PlotStroke& stroke, const PixelRect& area)
{
    std::vector<Segment> meeting;
    for (const Segment& s : stroke.segments)
        if (SegmentReach(s, stroke.width).Meets(area))
            meeting.push_back(s);
    return meeting;
}

namespace {

// Whether two scenes have the same texts (the time axis's), drawn alike.
bool SameLabels(const PlotScene& a, const PlotScene& b)
{
    return std::equal(a.labels.begin(), a.labels.end(), b.labels.begin(), b.labels.end(),
                      [](const PlotLabel& p, const PlotLabel& q) {
                          return p.x == q.x && p.y == q.y && p.text == q.text &&
                                 p.colour == q.colour && p.size == q.size && p.anchor == q.anchor;
                      });
}

}  // namespace

PixelRect ChangedArea(const PlotScene& before, const PlotScene& after, int width, int height)
{
    const PixelRect all{0, 0, width, height};
    if (before.formula != after.formula || before.scale != after.scale ||
        before.strokes.size() != after.strokes.size() || !SameLabels(before, after))
        return all;
    PixelRect changed;
    auto cover = [&changed](const PlotStroke& stroke) {
        for (const Segment& s : stroke.segments)
            changed = changed.United(SegmentReach(s, stroke.width));
    };
    for (std::size_t i = 0; i < after.strokes.size(); ++i) {
        const PlotStroke& a = before.strokes[i];
        const PlotStroke& b = after.strokes[i];
        if (a.colour != b.colour || a.width != b.width)
            return all;
        if (a.segments != b.segments) {
            cover(a);
            cover(b);
        }
    }
    return changed.Intersected(all);
}
