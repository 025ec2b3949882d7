// The keyboard as users of assistive technology and keyboard users expect
// it on every platform: sliders that go up with Up, radio groups that select
// with the arrows, and a visible focus ring around the drawing.
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include <algorithm>

#include "Accessibility.h"
#include "plot/Contrast.h"

namespace {

// The new position for a key, and the scroll event the toolkit raises for
// that key; false for a key the slider leaves to others.
bool SliderStep(const wxSlider* slider, int key, int* position, wxEventType* type)
{
    const int now = slider->GetValue();
    const int line = std::max(1, slider->GetLineSize());
    const int page = std::max(1, slider->GetPageSize());
    switch (key) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        *position = now + line;
        *type = wxEVT_SCROLL_LINEDOWN;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        *position = now - line;
        *type = wxEVT_SCROLL_LINEUP;
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        *position = now + page;
        *type = wxEVT_SCROLL_PAGEDOWN;
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        *position = now - page;
        *type = wxEVT_SCROLL_PAGEUP;
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        *position = slider->GetMin();
        *type = wxEVT_SCROLL_TOP;
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        *position = slider->GetMax();
        *type = wxEVT_SCROLL_BOTTOM;
        break;
    default:
        return false;
    }
    *position = std::clamp(*position, slider->GetMin(), slider->GetMax());
    return true;
}

void OnSliderKey(wxKeyEvent& event)
{
    auto* slider = wxDynamicCast(event.GetEventObject(), wxSlider);
    int position = 0;
    wxEventType type = wxEVT_NULL;
    if (!slider || event.GetModifiers() != wxMOD_NONE ||
        !SliderStep(slider, event.GetKeyCode(), &position, &type)) {
        event.Skip();
        return;
    }
    // The toolkit's own handling of the key (GTK's and Windows' move the
    // other way on Up and Page Up) is left out.
    if (position == slider->GetValue())
        return;
    slider->SetValue(position);
    for (const wxEventType raised : {type, wxEventType(wxEVT_SCROLL_CHANGED)}) {
        wxScrollEvent scroll(raised, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
        scroll.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(scroll);
    }
}

}  // namespace

namespace {

#ifndef __WXGTK__
// Whether the focus is on the window or on a part of it.
bool FocusWithin(wxWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(focus));
}
#endif

}  // namespace

void UseIncreasingSliderKeys(wxSlider* slider)
{
    slider->Bind(wxEVT_KEY_DOWN, OnSliderKey);
}

namespace {

// Selects the next (step 1) or previous (-1) enabled item, around the group,
// and raises the box's selection event; false when nothing changes.
bool StepRadioBox(wxRadioBox* box, int step)
{
    const int count = static_cast<int>(box->GetCount());
    const int selected = box->GetSelection();
    if (count < 2 || selected < 0)
        return false;
    int item = selected;
    do
        item = (item + step + count) % count;
    while (item != selected && !box->IsItemEnabled(item));
    if (item == selected)
        return false;
    box->SetSelection(item);
    box->SetFocus();
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetInt(item);
    event.SetString(box->GetString(item));
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
    return true;
}

#ifdef __WXGTK__
// The toolkit's radio box moves only the focus on the arrow keys: its items
// take them here instead.
gboolean OnItemKey(GtkWidget*, GdkEventKey* key, gpointer data)
{
    auto* box = static_cast<wxRadioBox*>(data);
    const guint modifiers = GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK | GDK_SUPER_MASK;
    if ((key->state & modifiers) != 0)
        return FALSE;
    int step = 0;
    switch (key->keyval) {
    case GDK_KEY_Right:
    case GDK_KEY_Down:
    case GDK_KEY_KP_Right:
    case GDK_KEY_KP_Down:
        step = 1;
        break;
    case GDK_KEY_Left:
    case GDK_KEY_Up:
    case GDK_KEY_KP_Left:
    case GDK_KEY_KP_Up:
        step = -1;
        break;
    default:
        return FALSE;
    }
    StepRadioBox(box, step);
    return TRUE;
}
#endif

}  // namespace

void SelectRadioItemsWithArrows(wxRadioBox* box)
{
#ifdef __WXGTK__
    struct Walk {
        static void Item(GtkWidget* widget, gpointer data)
        {
            auto* box = static_cast<wxRadioBox*>(data);
            if (GTK_IS_RADIO_BUTTON(widget)) {
                // The toolkit's own key handler of the item, then this one.
                g_signal_handlers_block_matched(
                    widget, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                    g_signal_lookup("key-press-event", GTK_TYPE_WIDGET), 0, nullptr, nullptr, box);
                g_signal_connect(widget, "key-press-event", G_CALLBACK(OnItemKey), box);
            } else if (GTK_IS_CONTAINER(widget)) {
                gtk_container_forall(GTK_CONTAINER(widget), Item, data);
            }
        }
    };
    if (GtkWidget* widget = box->GetHandle())
        Walk::Item(widget, box);
#else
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
#endif
}

bool FocusShown(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return true;
#if defined(__WXGTK__)
    return GTK_IS_WINDOW(top->GetHandle()) &&
           gtk_window_get_focus_visible(GTK_WINDOW(top->GetHandle()));
#elif defined(__WXMSW__)
    const LRESULT state = ::SendMessage(static_cast<HWND>(top->GetHandle()), WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) == 0;
#else
    return true;
#endif
}

namespace {

// The ring's rectangle in the parent: 2 pixels wide, 1 pixel off the
// window's edge, in the margin around it.
wxRect RingAround(wxWindow* window)
{
    return window->GetRect().Inflate(window->FromDIP(3));
}

// Repaints the margin around the window, never the window itself.
void RepaintRing(wxWindow* window)
{
    wxWindow* parent = window->GetParent();
    const wxRect inner = window->GetRect();
    const wxRect outer = RingAround(window).Inflate(1);
    parent->RefreshRect(wxRect(outer.x, outer.y, outer.width, inner.y - outer.y));
    parent->RefreshRect(
        wxRect(outer.x, inner.GetBottom() + 1, outer.width, outer.GetBottom() - inner.GetBottom()));
    parent->RefreshRect(wxRect(outer.x, inner.y, inner.x - outer.x, inner.height));
    parent->RefreshRect(
        wxRect(inner.GetRight() + 1, inner.y, outer.GetRight() - inner.GetRight(), inner.height));
}

}  // namespace

void ShowFocusAround(wxWindow* window)
{
    wxWindow* parent = window->GetParent();
    if (!parent)
        return;
    auto repaint = [window](wxFocusEvent& event) {
        if (FocusShown(window))
            RepaintRing(window);
        event.Skip();
    };
    window->Bind(wxEVT_SET_FOCUS, repaint);
    window->Bind(wxEVT_KILL_FOCUS, repaint);
    parent->Bind(wxEVT_PAINT, [parent, window](wxPaintEvent&) {
        wxPaintDC dc(parent);
        if (wxWindow::FindFocus() != window || !FocusShown(window))
            return;
        // The selection colour where it stands out enough from the panel
        // (3 : 1, WCAG's rule for such marks), else the text colour.
        const wxColour background = parent->GetBackgroundColour();
        wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const auto rgb = [](const wxColour& c) { return MakeRgb(c.Red(), c.Green(), c.Blue()); };
        if (ContrastRatio(rgb(colour), rgb(background)) < 3.0)
            colour = parent->GetForegroundColour();
        const int width = window->FromDIP(2);
        dc.SetPen(wxPen(colour, width));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        wxRect rect = RingAround(window);
        rect.Deflate(width / 2);
        dc.DrawRectangle(rect);
    });
#ifdef __WXGTK__
    // GTK shows the focus once the keyboard is used in the window.
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top || !top->GetHandle())
        return;
    const gulong handler = g_signal_connect(top->GetHandle(), "notify::focus-visible",
                                            G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                                                auto* shown = static_cast<wxWindow*>(data);
                                                if (wxWindow::FindFocus() == shown)
                                                    RepaintRing(shown);
                                            }),
                                            window);
    window->Bind(wxEVT_DESTROY, [top, window, handler](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window && top->GetHandle())
            g_signal_handler_disconnect(top->GetHandle(), handler);
        event.Skip();
    });
#endif
}
