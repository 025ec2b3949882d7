// Small Windows helper for the program's test under Wine; it reads the
// program's window from another process, as a screen reader or a user's eye
// would:
//   win_probe controls TITLE   prints every control of the top-level window
//                              titled TITLE, one a line, tab-separated:
//                              id, class, x, y, width, height (on the
//                              screen), "whole" or "cut" (whether its text
//                              fits in it, in the window's font at its DPI,
//                              and it lies within the window), the slider
//                              position (or -), the text
//   win_probe names TITLE      prints the screen-reader view of every
//                              control: id, class, role, name, description
//                              (MSAA: AccessibleObjectFromWindow, IAccessible)
//   win_probe repaint TITLE    makes the whole window and every control
//                              repaint, erasing first, and waits until done
//   win_probe dpi TITLE        prints the window's DPI
//   win_probe focus TITLE      prints the control with the keyboard focus:
//                              id, class, text
//   win_probe rect TITLE       prints the window's rectangle as the system
//                              has it: x, y, width, height (on the screen)
// Texts are written as UTF-8. Exit status 1 when there is no such window.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    // One line per control: line breaks and tabs as spaces.
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return out;
}

std::wstring TextOf(HWND window)
{
    wchar_t buffer[4096] = {};
    const LRESULT length = SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

template <typename F>
F Function(const char* module, const char* name)
{
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), name)));
}

UINT DpiOf(HWND window)
{
    using GetDpiForWindowF = UINT(WINAPI*)(HWND);
    if (auto getDpi = Function<GetDpiForWindowF>("user32.dll", "GetDpiForWindow"))
        if (const UINT dpi = getDpi(window))
            return dpi;
    HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The font the toolkit gives controls: the system's message font at the
// window's DPI.
HFONT MessageFont(UINT dpi)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    using ForDpiF = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    auto forDpi = Function<ForDpiF>("user32.dll", "SystemParametersInfoForDpi");
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HDC screen = GetDC(nullptr);
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

int TextWidth(HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // Accelerator marks (&) take no room.
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    // A text of several lines (the measurements row) is as wide as its
    // widest line.
    int widest = 0;
    std::size_t start = 0;
    while (start <= shown.size()) {
        std::size_t end = shown.find(L'\n', start);
        if (end == std::wstring::npos)
            end = shown.size();
        std::size_t length = end - start;
        if (length > 0 && shown[start + length - 1] == L'\r')
            --length;
        SIZE size = {};
        GetTextExtentPoint32W(dc, shown.c_str() + start, static_cast<int>(length), &size);
        if (size.cx > widest)
            widest = static_cast<int>(size.cx);
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return widest;
}

// Whether the control's text fits in it whole.
bool TextFits(HWND control, HFONT font, UINT dpi)
{
    const std::wstring kind = ClassOf(control);
    const std::wstring text = TextOf(control);
    if (text.empty())
        return true;
    RECT client = {};
    GetClientRect(control, &client);
    const int width = client.right - client.left;
    const int needed = TextWidth(font, text);
    const int scale = static_cast<int>(dpi);
    if (kind == L"Button") {
        const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        // The round or square box, the gap after it and the focus ring
        // around the text (a pixel on each side).
        if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX ||
            type == BS_CHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE)
            return needed + MulDiv(13 + 3 + 2, scale, 96) <= width;
        // A group box: its title between the corners.
        if (type == BS_GROUPBOX)
            return needed + MulDiv(2 * 8, scale, 96) <= width;
        return needed <= width;
    }
    if (kind == L"Edit") {
        const LRESULT margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
        return needed + LOWORD(margins) + HIWORD(margins) <= width;
    }
    if (kind == L"ComboBox")  // the text beside the drop-down button
        return needed + MulDiv(GetSystemMetrics(SM_CXVSCROLL) + 6, scale, 96) <= width;
    return needed <= width;
}

struct Window {
    HWND top = nullptr;
    std::vector<HWND> controls;  // every descendant, in the system's order
};

Window Find(const wchar_t* title)
{
    Window window;
    window.top = FindWindowW(nullptr, title);
    if (window.top)
        EnumChildWindows(
            window.top,
            [](HWND child, LPARAM list) -> BOOL {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&window.controls));
    return window;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void PrintControls(const Window& window)
{
    const UINT dpi = DpiOf(window.top);
    HFONT font = MessageFont(dpi);
    RECT client = {};
    GetClientRect(window.top, &client);
    MapWindowPoints(window.top, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (HWND control : window.controls) {
        if (!IsWindowVisible(control))
            continue;
        RECT rect = {};
        GetWindowRect(control, &rect);
        const bool whole = TextFits(control, font, dpi) && Inside(rect, client);
        const std::wstring kind = ClassOf(control);
        std::string position = "-";
        if (kind == TRACKBAR_CLASSW)
            position = std::to_string(SendMessageW(control, TBM_GETPOS, 0, 0));
        std::printf("%d\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\t%s\n", GetDlgCtrlID(control),
                    Utf8(kind).c_str(), rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, whole ? "whole" : "cut", position.c_str(),
                    Utf8(TextOf(control)).c_str());
    }
    DeleteObject(font);
}

std::wstring Text(BSTR text)
{
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

// IAccessible's interface id, spelled out: MinGW's import library of
// oleacc.dll also exports the name IID_IAccessible, and a static link may
// pick that import stub instead of the id.
const IID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

void PrintNames(const Window& window)
{
    CoInitialize(nullptr);
    for (HWND control : window.controls) {
        if (!IsWindowVisible(control))
            continue;
        IAccessible* accessible = nullptr;
        const HRESULT result =
            AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                       reinterpret_cast<void**>(&accessible));
        if (FAILED(result) || !accessible) {
            std::printf("%d\t%s\t-\tno accessible object (0x%08lx)\t\n", GetDlgCtrlID(control),
                        Utf8(ClassOf(control)).c_str(), static_cast<unsigned long>(result));
            continue;
        }
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr, description = nullptr;
        VARIANT role;
        VariantInit(&role);
        accessible->get_accName(self, &name);
        accessible->get_accDescription(self, &description);
        accessible->get_accRole(self, &role);
        std::printf("%d\t%s\t%ld\t%s\t%s\n", GetDlgCtrlID(control), Utf8(ClassOf(control)).c_str(),
                    role.vt == VT_I4 ? role.lVal : -1L, Utf8(Text(name)).c_str(),
                    Utf8(Text(description)).c_str());
        VariantClear(&role);
        accessible->Release();
    }
    CoUninitialize();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Rectangles and sizes in the screen's own pixels, whatever the DPI.
    using SetContextF = BOOL(WINAPI*)(HANDLE);
    if (auto setContext = Function<SetContextF>("user32.dll", "SetProcessDpiAwarenessContext"))
        setContext(reinterpret_cast<HANDLE>(-4));  // per monitor, version 2
    if (argc != 3) {
        std::fprintf(stderr, "usage: win_probe controls|names|repaint|dpi|focus|rect TITLE\n");
        return 2;
    }
    const std::wstring command = argv[1];
    const Window window = Find(argv[2]);
    if (!window.top) {
        std::fprintf(stderr, "no window titled %s\n", Utf8(argv[2]).c_str());
        return 1;
    }
    if (command == L"controls")
        PrintControls(window);
    else if (command == L"names")
        PrintNames(window);
    else if (command == L"repaint")
        RedrawWindow(window.top, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    else if (command == L"dpi")
        std::printf("%u\n", DpiOf(window.top));
    else if (command == L"focus") {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(window.top, nullptr), &info) ||
            !info.hwndFocus)
            return 1;
        std::printf("%d\t%s\t%s\n", GetDlgCtrlID(info.hwndFocus),
                    Utf8(ClassOf(info.hwndFocus)).c_str(), Utf8(TextOf(info.hwndFocus)).c_str());
    } else if (command == L"rect") {
        RECT rect = {};
        GetWindowRect(window.top, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
    } else if (command == L"system-dpi") {
        HDC screen = GetDC(nullptr);
        std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    } else
        return 2;
    std::fflush(stdout);
    return 0;
}
