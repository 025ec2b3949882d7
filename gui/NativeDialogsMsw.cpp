// The dialogs over the main window on Windows: a hook on the thread's
// windows gives each the program's icon and centres the system's dialogs.
#include "gui/NativeDialogs.h"

#include <wx/toplevel.h>

#include <wx/iconbndl.h>
#include <wx/msw/wrapwin.h>
#include <wx/settings.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <set>

#include "res/ResourceBitmap.h"

namespace {

struct DialogWatch {
    HHOOK hook = nullptr;
    HWND owner = nullptr;
    wxTopLevelWindow* ownerWindow = nullptr;
    wxIconBundle icons;
    std::set<HWND> seen;  // the dialogs already placed and given the icon
};

DialogWatch& Watch()
{
    static DialogWatch watch;
    return watch;
}

bool OwnedBy(HWND window, HWND owner)
{
    for (HWND up = ::GetWindow(window, GW_OWNER); up; up = ::GetWindow(up, GW_OWNER))
        if (up == owner)
            return true;
    return false;
}

// The system's dialog class: message boxes, task dialogs, file dialogs.
bool IsSystemDialog(HWND window)
{
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0;
}

// The icons in the sizes the owner's own title bar and task switcher take.
void GiveIcons(HWND window)
{
    const DialogWatch& watch = Watch();
    const auto metric = [&watch](wxSystemMetric which) {
        return wxSystemSettings::GetMetric(which, watch.ownerWindow);
    };
    const wxIcon small =
        watch.icons.GetIcon(wxSize(metric(wxSYS_SMALLICON_X), metric(wxSYS_SMALLICON_Y)),
                            wxIconBundle::FALLBACK_NEAREST_LARGER);
    const wxIcon big = watch.icons.GetIcon(wxSize(metric(wxSYS_ICON_X), metric(wxSYS_ICON_Y)),
                                           wxIconBundle::FALLBACK_NEAREST_LARGER);
    if (small.IsOk())
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.GetHICON()));
    if (big.IsOk())
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.GetHICON()));
}

// In the middle of the owner, moved wholly into the work area of the
// owner's screen where it would stick out.
void CentreOver(HWND window, HWND owner)
{
    RECT box = {}, over = {};
    ::GetWindowRect(window, &box);
    ::GetWindowRect(owner, &over);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const LONG width = box.right - box.left, height = box.bottom - box.top;
    LONG x = (over.left + over.right - width) / 2;
    LONG y = (over.top + over.bottom - height) / 2;
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

constexpr UINT_PTR kCentringSubclass = 0x4b564c33;

// A system dialog may take its final size only after it was activated (Wine's
// message box does, under a window manager): until it is first painted, each
// new size centres it again.
LRESULT CALLBACK KeepingCentred(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR)
{
    if (message == WM_WINDOWPOSCHANGED) {
        const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        const HWND owner = Watch().owner;
        if (!(place->flags & SWP_NOSIZE) && owner)
            CentreOver(window, owner);
    } else if (message == WM_PAINT || message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, KeepingCentred, id);
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam)
{
    DialogWatch& watch = Watch();
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && watch.owner && OwnedBy(window, watch.owner) &&
        watch.seen.insert(window).second) {
        GiveIcons(window);
        if (IsSystemDialog(window)) {
            CentreOver(window, watch.owner);
            ::SetWindowSubclass(window, KeepingCentred, kCentringSubclass, 0);
        }
    } else if (code == HCBT_DESTROYWND) {
        watch.seen.erase(window);
    }
    return ::CallNextHookEx(watch.hook, code, wParam, lParam);
}

}  // namespace

void FollowDialogsOver(wxTopLevelWindow* owner)
{
    DialogWatch& watch = Watch();
    if (watch.hook)
        return;
    watch.owner = static_cast<HWND>(owner->GetHandle());
    watch.ownerWindow = owner;
    watch.icons = ProgramIcons();
    watch.hook = ::SetWindowsHookExW(WH_CBT, OnWindowEvent, nullptr, ::GetCurrentThreadId());
    owner->Bind(wxEVT_DESTROY, [owner](wxWindowDestroyEvent& event) {
        DialogWatch& watch = Watch();
        if (event.GetEventObject() == owner && watch.hook) {
            ::UnhookWindowsHookEx(watch.hook);
            watch = DialogWatch();
        }
        event.Skip();
    });
}

void RepaintMovedControls(wxWindow* window)
{
    ::RedrawWindow(static_cast<HWND>(window->GetHandle()), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void RepaintMovedControlsOnResize(wxWindow* window)
{
    // After the layout that the size change starts (the size event's own
    // handlers), once for all the sizes that came meanwhile.
    auto pending = std::make_shared<bool>(false);
    window->Bind(wxEVT_SIZE, [window, pending](wxSizeEvent& event) {
        if (!*pending) {
            *pending = true;
            window->CallAfter([window, pending] {
                *pending = false;
                RepaintMovedControls(window);
            });
        }
        event.Skip();
    });
}
