// Names for Windows screen readers (MSAA, which UI Automation also reads):
// the toolkit's accessible object of each named window answers with the name
// and, for the drawing, the chart role and its description, for a slider the
// text of its display as its value; everything else (the help page's text
// among it) comes from the system's own object for the control.
#include "Accessibility.h"

#include <wx/access.h>
#include <wx/msw/wrapwin.h>

namespace {

class NamedAccessible : public wxAccessible
{
public:
    explicit NamedAccessible(wxWindow* window) : wxAccessible(window) {}

    // Sets the name, and with `chart` the description and the chart role;
    // true when something changed.
    bool Set(const wxString& name, bool chart)
    {
        const bool changed = name != m_name || chart != m_chart || (chart && name != m_description);
        m_name = name;
        m_chart = chart;
        if (chart)
            m_description = name;
        return changed;
    }

    // The value a screen reader speaks (a slider's display text); true when
    // it changed.
    bool SetValue(const wxString& value)
    {
        const bool changed = value != m_value || !m_hasValue;
        m_value = value;
        m_hasValue = true;
        return changed;
    }

    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF || m_name.empty())
            return wxACC_NOT_IMPLEMENTED;
        *name = m_name;
        return wxACC_OK;
    }

    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        if (childId != wxACC_SELF || m_description.empty())
            return wxACC_NOT_IMPLEMENTED;
        *description = m_description;
        return wxACC_OK;
    }

    wxAccStatus GetValue(int childId, wxString* value) override
    {
        if (childId != wxACC_SELF || !m_hasValue)
            return wxACC_NOT_IMPLEMENTED;
        *value = m_value;
        return wxACC_OK;
    }

    wxAccStatus GetRole(int childId, wxAccRole* role) override
    {
        if (childId != wxACC_SELF || !m_chart)
            return wxACC_NOT_IMPLEMENTED;
        *role = wxROLE_SYSTEM_CHART;
        return wxACC_OK;
    }

private:
    wxString m_name;
    wxString m_description;
    wxString m_value;
    bool m_hasValue = false;
    bool m_chart = false;
};

NamedAccessible* AccessibleOf(wxWindow* window)
{
    auto* accessible = dynamic_cast<NamedAccessible*>(window->GetAccessible());
    if (!accessible) {
        accessible = new NamedAccessible(window);
        window->SetAccessible(accessible);  // the window owns it
    }
    return accessible;
}

void Name(wxWindow* window, const wxString& name, bool chart)
{
    // Every change is announced to the listening screen reader.
    if (AccessibleOf(window)->Set(name, chart))
        wxAccessible::NotifyEvent(chart ? wxACC_EVENT_OBJECT_DESCRIPTIONCHANGE
                                        : wxACC_EVENT_OBJECT_NAMECHANGE,
                                  window, wxOBJID_CLIENT, wxACC_SELF);
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    Name(window, name, false);
}

void DescribePicture(wxWindow* window, const wxString& description)
{
    Name(window, description, true);
}

void SetSliderValueText(wxSlider* slider, const wxString& text)
{
    if (AccessibleOf(slider)->SetValue(text))
        wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_VALUECHANGE, slider, wxOBJID_CLIENT,
                                  wxACC_SELF);
}

void ShowDisabledTextReadably(wxTextCtrl* display)
{
    // Windows paints a disabled field's text in COLOR_GRAYTEXT (under Wine's
    // colours RGB 166 on 245, 2.23 : 1); a read-only field keeps the normal
    // text colour. What the disabled field did stays: nothing is typed into
    // it, Tab passes it by (the toolkit's traversal and the system's), and a
    // click neither gives it the focus nor opens its menu.
    display->SetEditable(false);
    display->Enable(true);
    display->DisableFocusFromKeyboard();
    const HWND field = static_cast<HWND>(display->GetHandle());
    ::SetWindowLongW(field, GWL_STYLE, ::GetWindowLongW(field, GWL_STYLE) & ~WS_TABSTOP);
    const wxEventTypeTag<wxMouseEvent> clicks[] = {
        wxEVT_LEFT_DOWN,  wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK,
        wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,    wxEVT_RIGHT_DCLICK};
    for (const auto& click : clicks)
        display->Bind(click, [](wxMouseEvent&) {});
    display->SetCursor(*wxSTANDARD_CURSOR);
}
