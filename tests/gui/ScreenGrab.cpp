#include "ScreenGrab.h"

// Xlib defines macros (None, Bool, Status) that clash with other headers, so
// it stays in this file alone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage GrabScreen(const wxRect& rect)
{
    wxImage image(rect.width, rect.height);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                               static_cast<unsigned>(rect.width),
                               static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (pixels) {
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
            }
        }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}
