// A fingerprint of the drawing panel's picture: FNV-1a over the pixels of the
// part where the demonstrations draw (up to 960 x 260 from the top-left
// corner), with the panel's own background colour counted as white, so that
// a different desktop theme does not change it.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>

constexpr int kPictureHashWidth = 960;
constexpr int kPictureHashHeight = 260;

inline std::uint64_t PictureHash(const wxImage& image, const wxColour& background)
{
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    const int width = std::min(image.GetWidth(), kPictureHashWidth);
    const int height = std::min(image.GetHeight(), kPictureHashHeight);
    add(static_cast<unsigned char>(width & 0xff));
    add(static_cast<unsigned char>(height & 0xff));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (r == background.Red() && g == background.Green() && b == background.Blue())
                r = g = b = 255;
            add(r);
            add(g);
            add(b);
        }
    }
    return hash;
}
