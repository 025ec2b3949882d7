// Small X11 helper for the program's smoke test, in place of a window manager:
//   x11_window wait  TITLE SECONDS   waits until a top-level window whose title
//                                    contains TITLE is mapped
//   x11_window close TITLE           asks that window to close, as the close
//                                    box does (WM_DELETE_WINDOW)
//   x11_window keys TITLE COUNT SEED presses COUNT random keys in that window
//                                    (XTEST): Tab and Shift+Tab through the
//                                    controls, arrows, Page Up/Down, Home,
//                                    End, space, Return, Escape, digits,
//                                    letters, Backspace and Delete
//   x11_window list                  prints every mapped top-level window, one
//                                    a line: id, x, y, width, height, title
//   x11_window grab FILE             writes the whole screen to FILE as a
//                                    binary PPM picture
//   x11_window icon TITLE            prints that window's icons
//                                    (_NET_WM_ICON): their sizes and a hash
//                                    of all their pixels ("none" without)
//   x11_window mapicon TITLE SECONDS waits until such a window is mapped and
//                                    prints its icons as they are at that
//                                    moment, when a window manager takes
//                                    them for the title bar
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <random>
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
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &items,
                           &remaining, &data) == Success &&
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

// Every mapped top-level window with its position on the screen.
void ListMapped(Display* display, Window root)
{
    Window rootOut = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parentOut, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        std::printf("0x%lx %d %d %d %d %s\n", children[i], x, y, attributes.width,
                    attributes.height, WindowTitle(display, children[i]).c_str());
    }
    if (children)
        XFree(children);
}

// The screen as a binary PPM (P6) picture, 8 bits a channel.
bool Grab(Display* display, Window root, const char* path)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return false;
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Where each 8-bit channel sits in a pixel value (masks of a 24-bit visual).
    auto shiftOf = [](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    };
    const int shifts[] = {shiftOf(image->red_mask), shiftOf(image->green_mask),
                          shiftOf(image->blue_mask)};
    bool written = false;
    if (FILE* file = std::fopen(path, "wb")) {
        std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
        std::string row(static_cast<std::size_t>(image->width) * 3, '\0');
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                for (int channel = 0; channel < 3; ++channel)
                    row[static_cast<std::size_t>(x) * 3 + channel] =
                        static_cast<char>((pixel >> shifts[channel]) & 0xff);
            }
            std::fwrite(row.data(), 1, row.size(), file);
        }
        written = std::fclose(file) == 0;
    }
    XDestroyImage(image);
    return written;
}

// Gives the window the input focus, as a click into it would.
void Focus(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

void PressKeys(Display* display, Window window, long count, unsigned long seed)
{
    static const KeySym keys[] = {
        XK_Tab,    XK_Tab,     XK_Left,      XK_Right, XK_Up,  XK_Down,      XK_Left,
        XK_Right,  XK_Page_Up, XK_Page_Down, XK_Home,  XK_End, XK_space,     XK_Return,
        XK_Escape, XK_0,       XK_1,         XK_1,     XK_a,   XK_BackSpace, XK_Delete,
    };
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<std::size_t> pick(0, sizeof keys / sizeof keys[0] - 1);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    Focus(display, window);
    for (long n = 0; n < count; ++n) {
        const KeySym symbol = keys[pick(random)];
        const KeyCode code = XKeysymToKeycode(display, symbol);
        // Every tenth Tab goes backwards.
        const bool shifted = symbol == XK_Tab && random() % 10 == 0;
        if (shifted)
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
        XSync(display, False);
        // A pace the program can follow even under a memory checker.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Close whatever popup the keys may have opened.
    for (int i = 0; i < 3; ++i) {
        const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
    }
    XSync(display, False);
}

// The sizes of the window's icons and an FNV-1a hash of their pixels.
std::string IconSummary(Display* display, Window window)
{
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmIcon, 0, 1L << 22, False, XA_CARDINAL, &type,
                           &format, &items, &remaining, &data) != Success ||
        !data || format != 32 || items == 0) {
        if (data)
            XFree(data);
        return "none";
    }
    // Format 32 comes as longs: width, height, then width * height pixels.
    const long* values = reinterpret_cast<const long*>(data);
    std::string summary;
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned long at = 0; at + 2 <= items;) {
        const unsigned long width = static_cast<unsigned long>(values[at]);
        const unsigned long height = static_cast<unsigned long>(values[at + 1]);
        summary += std::to_string(width) + "x" + std::to_string(height) + " ";
        at += 2;
        for (unsigned long i = 0; i < width * height && at < items; ++i, ++at) {
            hash ^= static_cast<std::uint32_t>(values[at]);
            hash *= 1099511628211ull;
        }
    }
    XFree(data);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return summary + hex;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool list = argc == 2 && std::strcmp(argv[1], "list") == 0;
    if (argc < 3 && !list) {
        std::fprintf(stderr,
                     "usage: %s wait TITLE [SECONDS] | close TITLE | keys TITLE COUNT SEED | "
                     "list | grab FILE | icon TITLE | mapicon TITLE SECONDS\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    // A window may vanish between listing and asking about it (a dialog
    // closing): such an error only means that window is gone.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(display);
    const std::string command = argv[1];
    const char* title = list ? "" : argv[2];
    int result = 1;

    if (command == "list") {
        ListMapped(display, root);
        result = 0;
    } else if (command == "grab") {
        result = Grab(display, root, argv[2]) ? 0 : 1;
    } else if (command == "wait") {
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
    } else if (command == "keys") {
        const long count = argc > 3 ? std::atol(argv[3]) : 1000;
        const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
        if (const Window window = FindMapped(display, root, title)) {
            PressKeys(display, window, count, seed);
            result = 0;
        }
    } else if (command == "icon") {
        if (const Window window = FindMapped(display, root, title)) {
            std::printf("%s\n", IconSummary(display, window).c_str());
            result = 0;
        }
    } else if (command == "mapicon") {
        // Told of every top-level window that maps, as a window manager is.
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
        const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (result != 0 && std::chrono::steady_clock::now() < deadline) {
            while (result != 0 && XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify &&
                    WindowTitle(display, event.xmap.window).find(title) != std::string::npos) {
                    std::printf("%s\n", IconSummary(display, event.xmap.window).c_str());
                    result = 0;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else if (command == "close") {
        if (const Window window = FindMapped(display, root, title)) {
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            result = 0;
        }
    }
    XCloseDisplay(display);
    return result;
}
