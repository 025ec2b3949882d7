// The main window's look on Windows.
#include "gui/WindowLook.h"

#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/window.h>

#include <wx/msw/wrapwin.h>

#include <commctrl.h>

#include <string>

// Windows' scroll bars always show.
void ShowScrollBarsAlways(wxScrolledWindow*) {}

// Every control tells the panel when it takes the focus, and the panel
// scrolls it into view.
void ScrollFocusIntoView(wxScrolledWindow*) {}

void PaintFrameAsPanel(wxFrame* frame, wxWindow* panel)
{
    // A Windows frame paints its own background dark grey; the 5-pixel border
    // around the main panel takes the panel's colour, as under GTK.
    frame->SetBackgroundColour(panel->GetBackgroundColour());
}

namespace {

constexpr UINT_PTR kRingRoomSubclass = 0x4b564c34;

// Each size the layout gives the item is wider by the room (in pixels).
LRESULT CALLBACK WithRingRoom(HWND item, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR room)
{
    if (message == WM_WINDOWPOSCHANGING) {
        auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(place->flags & SWP_NOSIZE))
            place->cx += static_cast<int>(room);
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(item, WithRingRoom, id);
    }
    return ::DefSubclassProc(item, message, wParam, lParam);
}

}  // namespace

void LeaveRoomForFocusRing(wxRadioBox* box)
{
    // The items are the radio buttons beside the box's frame, made after it:
    // the last of them is the box's last item. The others are as wide as the
    // widest text, and the last one has the box's free width to its right.
    const unsigned count = box->GetCount();
    if (count == 0)
        return;
    HWND item = static_cast<HWND>(box->GetHandle());
    for (unsigned i = 0; i < count && item; ++i)
        item = ::GetWindow(item, GW_HWNDNEXT);
    wchar_t name[16] = {};
    if (!item || ::GetClassNameW(item, name, 16) == 0 || std::wstring(name) != L"Button")
        return;
    const int room = box->FromDIP(6);
    ::SetWindowSubclass(item, WithRingRoom, kRingRoomSubclass, static_cast<DWORD_PTR>(room));
    RECT rect = {};
    ::GetWindowRect(item, &rect);
    ::SetWindowPos(item, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

double DesktopTextScale(const wxWindow* window)
{
    return window ? window->GetDPIScaleFactor() : wxWindow::FromDIP(960, nullptr) / 960.0;
}

bool DesktopHighContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
