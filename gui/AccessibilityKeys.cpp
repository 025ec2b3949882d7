// The keyboard as users of assistive technology and keyboard users expect
// it on every platform: sliders that go up with Up, radio groups that select
// with the arrows, and a visible focus ring around the drawing.
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "Accessibility.h"
#include "AccessibilityKeysPlatform.h"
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

void UseIncreasingSliderKeys(wxSlider* slider)
{
    slider->Bind(wxEVT_KEY_DOWN, OnSliderKey);
}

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

namespace {

// The ring's rectangle in the parent: 2 pixels wide, 1 pixel off the
// window's edge, in the margin around it.
wxRect RingAround(wxWindow* window)
{
    return window->GetRect().Inflate(window->FromDIP(3));
}

}  // namespace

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
    RepaintRingWhenFocusShows(window);
}
