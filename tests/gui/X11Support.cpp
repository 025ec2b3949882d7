/*
 * Talks to the X server over one shared connection, to read screen pixels back and to inject key,
 * motion and button events through the XTEST extension. The input functions look up a key code
 * where they need one, send the fake events and flush them; they return false without a display or
 * a key code. They do not wait for a window to react, so a test in the same process has to run its
 * event loop afterwards. The file dialog typist builds on them, with a timer that takes it through
 * waiting, typing, Return and, if need be, Escape.
 */
#include "X11Support.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

#include <map>

// Xlib defines macros (None, Bool, Status) that clash with other headers, so
// it stays in this file alone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Opened at the first call and kept for the rest of the run. A failed open is kept too: later
// calls return null without trying again.
Display* Connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// Key codes given to characters so far.
std::map<char32_t, KeyCode>& AssignedKeys()
{
    // Looked up when the keyboard map has no key for a character, so that a repeated character
    // reuses its code instead of using up another spare one.
    static std::map<char32_t, KeyCode> keys;
    return keys;
}

// A key code with no symbol on it, searching down from the top.
KeyCode SpareKeyCode(Display* display)
{
    int minimum = 0, maximum = 0;
    XDisplayKeycodes(display, &minimum, &maximum);
    int perKey = 0;
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(minimum), maximum - minimum + 1, &perKey);
    if (!map)
        return 0;
    // X key codes start at 8, so 0 can stand for "none found".
    KeyCode spare = 0;
    for (int code = maximum; code >= minimum && !spare; --code) {
        bool empty = true;
        // The table holds perKey symbols for each code, starting at minimum: with minimum 8 and
        // perKey 7, code 10 has entries 14 to 20.
        for (int j = 0; j < perKey; ++j)
            empty = empty && map[(code - minimum) * perKey + j] == NoSymbol;
        bool taken = false;
        for (const auto& entry : AssignedKeys())
            taken = taken || entry.second == code;
        if (empty && !taken)
            spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    return spare;
}

}  // namespace

wxImage GrabScreen(const wxRect& rect)
{
    // A new image is black, so a failed grab gives a black picture of the requested size.
    wxImage image(rect.width, rect.height);
    Display* display = Connection();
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
    return image;
}

bool TypeCharacter(char32_t character)
{
    Display* display = Connection();
    if (!display)
        return false;
    // Latin-1 characters are their own key symbols; the rest of Unicode is
    // offset by 0x01000000.
    const KeySym symbol = character < 0x100 ? character : (0x01000000 | character);
    KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code) {
        auto& assigned = AssignedKeys();
        auto it = assigned.find(character);
        if (it == assigned.end()) {
            const KeyCode spare = SpareKeyCode(display);
            if (!spare)
                return false;
            // The plain and the shifted column get the same symbol, so Shift does not change what
            // the key gives.
            KeySym symbols[2] = {symbol, symbol};
            XChangeKeyboardMapping(display, spare, 2, symbols, 1);
            // Returns once the server has processed the new mapping, before the key is pressed.
            XSync(display, False);
            it = assigned.emplace(character, spare).first;
        }
        code = it->second;
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

bool PressKey(EditKey key)
{
    Display* display = Connection();
    if (!display)
        return false;
    KeySym symbol = XK_BackSpace;
    switch (key) {
    case EditKey::Backspace:
        symbol = XK_BackSpace;
        break;
    case EditKey::Delete:
        symbol = XK_Delete;
        break;
    case EditKey::Home:
        symbol = XK_Home;
        break;
    case EditKey::End:
        symbol = XK_End;
        break;
    case EditKey::Left:
        symbol = XK_Left;
        break;
    case EditKey::Right:
        symbol = XK_Right;
        break;
    }
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code)
        return false;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

bool PointerMove(int x, int y)
{
    Display* display = Connection();
    if (!display)
        return false;
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    return true;
}

bool PointerButton(int button, bool press)
{
    Display* display = Connection();
    if (!display)
        return false;
    // The event carries no position: it acts where the pointer is, so PointerMove comes first. A
    // wheel notch is a press and a release.
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), press ? True : False, CurrentTime);
    XFlush(display);
    return true;
}

bool PressKeySymbol(unsigned long keySymbol, bool control, bool shift)
{
    Display* display = Connection();
    if (!display)
        return false;
    const KeyCode code = XKeysymToKeycode(display, keySymbol);
    const KeyCode controlCode = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    // Checked before anything is sent, so a missing code cannot leave Ctrl or Shift held down.
    if (!code || (control && !controlCode) || (shift && !shiftCode))
        return false;
    if (control)
        XTestFakeKeyEvent(display, controlCode, True, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display, controlCode, False, CurrentTime);
    XFlush(display);
    return true;
}

FileDialogTypist::FileDialogTypist(std::function<wxDialog*()> shown, const wxString& name,
                                   std::function<void()> beforeReturn)
    : m_shown(std::move(shown)), m_name(name), m_beforeReturn(std::move(beforeReturn))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer.Start(100);
}

FileDialogTypist::~FileDialogTypist()
{
    Stop();
}

void FileDialogTypist::Stop()
{
    m_timer.Stop();
}

// Counts the 100 ms ticks during which a file dialog is up; other ticks do not count. Tick 5 types
// the name, tick 8 presses Return, and from tick 150, about 15 seconds in, every tenth tick sends
// Escape. The count is never reset, so one typist serves one dialog.
void FileDialogTypist::OnTimer()
{
    wxDialog* dialog = m_shown();
    if (!dialog || !dynamic_cast<wxFileDialog*>(dialog))
        return;
    m_seen = true;
    if (++m_step < 5)
        return;  // let it settle and take the focus
    if (m_step == 5) {
        const wxRect r = dialog->GetScreenRect();
        PointerMove(r.x + r.width / 2, r.y + 10);
        // Selects the name already in the field, so that typing replaces it.
        PressKeySymbol(XK_a, true);
        for (wxUniChar c : m_name)
            TypeCharacter(static_cast<char32_t>(c.GetValue()));
    } else if (m_step == 8) {
        if (m_beforeReturn)
            m_beforeReturn();
        PressKeySymbol(XK_Return);
    } else if (m_step >= 150 && m_step % 10 == 0) {
        PressKeySymbol(XK_Escape);  // it did not close: give up
    }
}
