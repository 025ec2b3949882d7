// How a scene is stroked quickly without changing a pixel, as plain data: the
// pixels each segment can ink, the segments of a stroke grouped into batches
// that can be stroked as one path each, and the part of a picture that
// changes from one scene to the next.
#pragma once

#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotScene.h"

// A rectangle of whole pixels: x .. x + width - 1, y .. y + height - 1.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }    // first column after it
    int Bottom() const { return y + height; }  // first row after it
    bool Meets(const PixelRect& o) const;
    // The smallest rectangle holding both (an empty one holds nothing).
    PixelRect United(const PixelRect& o) const;
    PixelRect Intersected(const PixelRect& o) const;
    bool operator==(const PixelRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// The pixels that a segment stroked with a pen of this width may ink: its
// ends' bounds grown by half the pen (the round caps), the half pixel by
// which odd pens lie on pixel centres and a pixel to spare.
PixelRect SegmentReach(const Segment& s, int penWidth);

// A stroke's segments in batches whose segments' reaches are pairwise
// disjoint: stroked as one path, such a batch fills exactly the pixels that
// stroking each of its segments alone fills, since no two of the stroked
// outlines meet. Every segment lies in exactly one batch; the batches keep
// the segments' order. For a trace drawn from left to right a handful of
// batches take all its segments.
std::vector<std::vector<Segment>> StrokeBatches(const std::vector<Segment>& segments, int penWidth);

// The segments of a stroke that may ink a pixel of the area, in their order.
std::vector<Segment> SegmentsMeeting(const PlotStroke& stroke, const PixelRect& area);

// The part of a width x height picture whose pixels may differ between two
// scenes: the reaches of the strokes that differ, old and new; the whole
// picture where the scenes differ in more than their strokes' segments (the
// formula picture, the scale, the number of strokes or a pen); empty when
// the scenes are the same.
PixelRect ChangedArea(const PlotScene& before, const PlotScene& after, int width, int height);
