// The window's place on Windows: the system tells the pointer and the
// window's place everywhere, and the toolkit places and shows the window
// itself.
#include "gui/WindowPlacement.h"

#include <wx/toplevel.h>

#include <wx/msw/wrapwin.h>

#include <commctrl.h>

bool HasPointer()
{
    return true;
}

bool WindowPlaceKnown()
{
    return true;
}

bool WindowManagerPlaces(wxWindow*)
{
    return true;
}

void ShowWithoutWaitingForFrame(wxTopLevelWindow*) {}

namespace {

constexpr UINT_PTR kMinimumSizeSubclass = 0x4b564c31;
constexpr UINT_PTR kMinimumSizeTimer = 0x4b564c32;
// A window manager sends a size for each step of a drag: the window is set
// back once no smaller size has come for this long.
constexpr UINT kDragSettledMs = 300;

bool SmallerThan(const WINDOWPOS& place, const wxSize& least)
{
    return (least.x > 0 && place.cx < least.x) || (least.y > 0 && place.cy < least.y);
}

LRESULT CALLBACK KeepingMinimumSize(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR data)
{
    const auto* window = reinterpret_cast<const wxTopLevelWindow*>(data);
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        // The system keeps the window itself at its least size (the
        // toolkit answers WM_GETMINMAXINFO); under Wine the X11 window
        // manager's frame may have become smaller all the same.
        const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(place->flags & SWP_NOSIZE) && !::IsIconic(hwnd) && !::IsZoomed(hwnd) &&
            SmallerThan(*place, window->GetMinSize()))
            ::SetTimer(hwnd, kMinimumSizeTimer, kDragSettledMs, nullptr);
        break;
    }
    case WM_TIMER:
        if (wParam != kMinimumSizeTimer)
            break;
        ::KillTimer(hwnd, kMinimumSizeTimer);
        if (!::IsIconic(hwnd) && !::IsZoomed(hwnd)) {
            // The size the system kept is handed on to the frame anew:
            // Wine passes a size to the window manager only when it changes.
            RECT rect = {};
            ::GetWindowRect(hwnd, &rect);
            const int width = rect.right - rect.left, height = rect.bottom - rect.top;
            const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
            ::SetWindowPos(hwnd, nullptr, 0, 0, width, height + 1, flags);
            ::SetWindowPos(hwnd, nullptr, 0, 0, width, height, flags);
        }
        return 0;
    case WM_NCDESTROY:
        ::KillTimer(hwnd, kMinimumSizeTimer);
        ::RemoveWindowSubclass(hwnd, KeepingMinimumSize, id);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void KeepMinimumSize(wxTopLevelWindow* window)
{
    ::SetWindowSubclass(static_cast<HWND>(window->GetHandle()), KeepingMinimumSize,
                        kMinimumSizeSubclass, reinterpret_cast<DWORD_PTR>(window));
}

int LeastLineHeight(wxWindow*)
{
    return 0;
}
