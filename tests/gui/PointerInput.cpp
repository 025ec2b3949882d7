#include "PointerInput.h"

// Xlib's macros clash with other headers, so it stays in this file alone.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

Display* Connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

bool MovePointerTo(int x, int y)
{
    Display* display = Connection();
    if (!display)
        return false;
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    return true;
}

bool SetFirstButton(bool down)
{
    Display* display = Connection();
    if (!display)
        return false;
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XFlush(display);
    return true;
}
