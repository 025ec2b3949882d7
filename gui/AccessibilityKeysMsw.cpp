// The keyboard rules on Windows: the window sees the radio box's arrow keys
// before the focused item, and the focus ring follows the window's keyboard
// cues.
#include <wx/radiobox.h>
#include <wx/toplevel.h>

#include <wx/msw/wrapwin.h>

#include "Accessibility.h"
#include "AccessibilityKeysPlatform.h"

namespace {

// Whether the focus is on the window or on a part of it.
bool FocusWithin(wxWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(focus));
}

}  // namespace

void SelectRadioItemsWithArrows(wxRadioBox* box)
{
    // Seen by the window before the focused item.
    wxWindow* top = wxGetTopLevelParent(box);
    if (!top)
        return;
    top->Bind(wxEVT_CHAR_HOOK, [box](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        int step = 0;
        if (key == WXK_RIGHT || key == WXK_DOWN || key == WXK_NUMPAD_RIGHT ||
            key == WXK_NUMPAD_DOWN)
            step = 1;
        else if (key == WXK_LEFT || key == WXK_UP || key == WXK_NUMPAD_LEFT || key == WXK_NUMPAD_UP)
            step = -1;
        if (step == 0 || event.GetModifiers() != wxMOD_NONE || !FocusWithin(box)) {
            event.Skip();
            return;
        }
        StepRadioBox(box, step);
    });
}

bool FocusShown(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return true;
    const LRESULT state = ::SendMessage(static_cast<HWND>(top->GetHandle()), WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) == 0;
}

// The focus events repaint the ring.
void RepaintRingWhenFocusShows(wxWindow*) {}
