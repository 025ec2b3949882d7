// Direct access to the X server for the GUI tests: reading back the screen
// and typing characters the keyboard map does not have.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

// The pixels of a screen rectangle as the X server holds them. (The toolkit's
// screen device context may hand back an older picture.)
wxImage GrabScreen(const wxRect& rect);

// Presses and releases a key that types the given character into the window
// with the keyboard focus, as a real keyboard would (XTEST). Characters that
// have no key, such as most non-ASCII letters on the virtual display's
// keyboard, are first given a spare key code. Returns false when that is not
// possible.
bool TypeCharacter(char32_t character);

// Presses and releases one of the editing keys (XTEST).
enum class EditKey { Backspace, Delete, Home, End, Left, Right };
bool PressKey(EditKey key);

// Real pointer input (XTEST), in screen coordinates. Buttons: 1 left,
// 4 and 5 the wheel up and down.
// Both return false when there is no X display to send to.
bool PointerMove(int x, int y);
bool PointerButton(int button, bool press);

// Presses and releases a key given by its X key symbol (XK_Page_Down, ...),
// with Ctrl and Shift held down when asked (XTEST).
bool PressKeySymbol(unsigned long keySymbol, bool control = false, bool shift = false);

class wxDialog;

// Types a name into the toolkit's file dialog once it is shown, as a user
// does (the pointer over the dialog, Ctrl+A, the name and Return, as real
// keys through the X server). The dialog runs its own event loop, so this is
// done from a timer inside it; a dialog that does not close is given Escape.
// `shown` tells which dialog is up; `beforeReturn` runs just before Return.
class FileDialogTypist
{
public:
    FileDialogTypist(std::function<wxDialog*()> shown, const wxString& name,
                     std::function<void()> beforeReturn = {});
    ~FileDialogTypist();
    // Whether a file dialog was seen.
    bool DialogSeen() const { return m_seen; }
    void Stop();

private:
    void OnTimer();

    std::function<wxDialog*()> m_shown;
    wxString m_name;
    std::function<void()> m_beforeReturn;
    wxTimer m_timer;
    int m_step = 0;
    bool m_seen = false;
};
