// Drawing the traces into a picture held in memory, pixel for pixel as the
// window shows them when the same segments are stroked as lines through the
// toolkit's graphics context.
//
// On GTK the window's graphics context is cairo on an X11 surface. A line
// segment stroked there without anti-aliasing, with the toolkit's default
// round caps, becomes a set of trapezoids (the segment's rectangle and a fan
// of triangles for each cap, on cairo's 24.8 fixed-point grid, with odd pen
// widths moved by half a pixel), and the X server fills a pixel when its
// centre lies inside one of them (pixman's one-bit rasterisation). The
// stroker below builds the same trapezoids and fills them by the same
// integer rules. Everything is exact integer arithmetic apart from the
// normalising of the segment's direction and the pen's corners, which use
// the same double-precision steps as cairo.
//
// Every segment is stroked on its own: the footprint of a segment depends
// only on its direction and length, so footprints are kept and reused.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plot/PlotGeometry.h"

// 0x00RRGGBB
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(unsigned r, unsigned g, unsigned b)
{
    return (static_cast<Rgb>(r & 0xff) << 16) | (static_cast<Rgb>(g & 0xff) << 8) |
           static_cast<Rgb>(b & 0xff);
}
constexpr unsigned RedOf(Rgb c)
{
    return (c >> 16) & 0xff;
}
constexpr unsigned GreenOf(Rgb c)
{
    return (c >> 8) & 0xff;
}
constexpr unsigned BlueOf(Rgb c)
{
    return c & 0xff;
}

// A picture of width x height pixels, row by row.
class PixelCanvas
{
public:
    PixelCanvas() = default;
    PixelCanvas(int width, int height, Rgb fill);
    PixelCanvas(const PixelCanvas& other);
    PixelCanvas& operator=(const PixelCanvas& other);
    PixelCanvas(PixelCanvas&& other) noexcept;
    PixelCanvas& operator=(PixelCanvas&& other) noexcept;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }

    Rgb At(int x, int y) const { return m_data[Index(x, y)]; }
    const Rgb* Row(int y) const { return m_data + Index(0, y); }
    Rgb* Row(int y) { return m_data + Index(0, y); }

    void Resize(int width, int height, Rgb fill);
    // Resizes without giving the pixels a value: for a canvas about to be
    // painted all over.
    void Allocate(int width, int height);
    // Draws from now on into memory owned elsewhere (width x height pixels,
    // row after row), which must outlive this use; the pixels keep their
    // values. Allocate or Resize take the canvas back into its own memory.
    void Attach(Rgb* pixels, int width, int height);
    void Fill(Rgb colour);
    // Pixels x0 .. x1-1 of row y, whatever part of them lies inside.
    void FillRun(int y, int x0, int x1, Rgb colour);

    bool operator==(const PixelCanvas& other) const;
    bool operator!=(const PixelCanvas& other) const { return !(*this == other); }

private:
    std::size_t Size() const
    {
        return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    }
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<Rgb[]> m_owned;
    Rgb* m_data = nullptr;  // m_owned's pixels or attached ones
};

// Pixels x0 .. x1-1 of row y of a canvas.
struct CanvasRun {
    int y, x0, x1;
};

// Pixels dx = x0 .. x1-1 of the row dy, relative to a segment's first end.
struct PixelRun {
    int dy, x0, x1;
    bool operator==(const PixelRun& o) const { return dy == o.dy && x0 == o.x0 && x1 == o.x1; }
};

// Strokes segments with a round-capped pen of a whole-pixel width (1 to 64),
// the way the window's graphics context does without anti-aliasing.
class LineStroker
{
public:
    explicit LineStroker(int penWidth);

    int PenWidth() const { return m_penWidth; }

    // The pixels of the segment from (0, 0) to (dx, dy), row by row, each
    // row's runs left to right and not touching. A segment of length zero
    // is a dot. Footprints are computed once and kept.
    const std::vector<PixelRun>& Footprint(int dx, int dy);

    // Strokes every segment into the canvas with the colour; when inked is
    // given, appends to it the runs of pixels it painted.
    void Stroke(PixelCanvas& canvas, const std::vector<Segment>& segments, Rgb colour,
                std::vector<CanvasRun>* inked = nullptr);

    // Whether a segment can be stroked here: both ends within +-kReach of
    // the origin. The drawing's segments always are; others are left out.
    static constexpr int kReach = 8000;
    static bool Strokable(const Segment& s);

private:
    struct PenVertex {
        std::int32_t x, y;          // offset from the centre, 24.8
        std::int32_t cwDx, cwDy;    // from the previous vertex
        std::int32_t ccwDx, ccwDy;  // to the next vertex
    };

    std::vector<PixelRun> ComputeFootprint(int dx, int dy) const;

    int m_penWidth;
    double m_halfWidth;
    std::int32_t m_offset;  // 24.8 offset of the ends: half a pixel for odd widths
    std::vector<PenVertex> m_pen;
    struct KeyHash {
        std::size_t operator()(const std::pair<int, int>& k) const
        {
            const std::uint64_t first = static_cast<std::uint32_t>(k.first);
            const std::uint64_t second = static_cast<std::uint32_t>(k.second);
            return std::hash<std::uint64_t>()((first << 32) | second);
        }
    };
    std::unordered_map<std::pair<int, int>, std::vector<PixelRun>, KeyHash> m_footprints;
};
