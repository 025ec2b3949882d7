// Small X11 helper for the program's smoke test, in place of a window manager:
//   x11_window wait  TITLE SECONDS   waits until a top-level window whose title
//                                    contains TITLE is mapped
//   x11_window close TITLE           asks that window to close, as the close
//                                    box does (WM_DELETE_WINDOW)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string WindowTitle(Display* display, Window window)
{
    // The title is UTF-8 in _NET_WM_NAME; WM_NAME may hold compound text.
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format,
                           &items, &remaining, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        XTextProperty property;
        if (XGetWMName(display, window, &property) && property.value) {
            title.assign(reinterpret_cast<char*>(property.value), property.nitems);
            XFree(property.value);
        }
    }
    return title;
}

Window FindMapped(Display* display, Window parent, const char* title)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            WindowTitle(display, children[i]).find(title) != std::string::npos)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s wait|close TITLE [SECONDS]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const std::string command = argv[1];
    const char* title = argv[2];
    int result = 1;

    if (command == "wait") {
        const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            if (FindMapped(display, root, title)) {
                result = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else if (command == "close") {
        if (const Window window = FindMapped(display, root, title)) {
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            result = 0;
        }
    }
    XCloseDisplay(display);
    return result;
}
