// Comparing two pictures of the same scene that may rasterise line edges
// each their own way.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "plot/PixelCanvas.h"

// How the picture shown compares with the lines' picture: the pixels inked
// (not the background) in the lines' picture, the pixels that differ, and
// those of them with no ink of the other picture in their 3 x 3
// neighbourhood.
struct Closeness {
    int inked = 0;
    int differing = 0;
    int stray = 0;
    std::string firstStray;

    bool Close() const { return stray == 0 && differing * 100 <= inked; }
    double Percent() const { return inked > 0 ? 100.0 * differing / inked : 0.0; }
};

inline std::ostream& operator<<(std::ostream& out, const Closeness& c)
{
    return out << c.differing << " of " << c.inked << " inked pixels differ, " << c.stray
               << " away from ink " << c.firstStray;
}

inline Closeness Compare(const wxImage& lines, const wxImage& shown, const wxColour& background)
{
    Closeness c;
    if (lines.GetSize() != shown.GetSize()) {
        c.stray = -1;
        c.firstStray = "(the pictures differ in size)";
        return c;
    }
    const int w = lines.GetWidth(), h = lines.GetHeight();
    auto rgb = [](const wxImage& image, int x, int y) {
        return MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const Rgb paper = MakeRgb(background.Red(), background.Green(), background.Blue());
    auto inkNear = [&](const wxImage& image, int x, int y) {
        for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v)
            for (int u = std::max(0, x - 1); u <= std::min(w - 1, x + 1); ++u)
                if (rgb(image, u, v) != paper)
                    return true;
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = rgb(lines, x, y), b = rgb(shown, x, y);
            c.inked += a != paper;
            if (a == b)
                continue;
            ++c.differing;
            const bool near = a != paper ? inkNear(shown, x, y) : inkNear(lines, x, y);
            if (!near && c.stray++ == 0)
                c.firstStray = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return c;
}
