// A picture's pixels held in memory, as plain data: what the PNG and SVG
// writers encode and the formula picture is scaled in.
#pragma once

#include <cstdint>
#include <vector>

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
    PixelCanvas(int width, int height, Rgb fill)
        : m_width(width > 0 && height > 0 ? width : 0), m_height(m_width > 0 ? height : 0),
          m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill)
    {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }

    Rgb At(int x, int y) const { return m_pixels[Index(x, y)]; }
    const Rgb* Row(int y) const { return m_pixels.data() + Index(0, y); }
    Rgb* Row(int y) { return m_pixels.data() + Index(0, y); }

    bool operator==(const PixelCanvas& o) const
    {
        return m_width == o.m_width && m_height == o.m_height && m_pixels == o.m_pixels;
    }
    bool operator!=(const PixelCanvas& o) const { return !(*this == o); }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};
