// Names for Windows screen readers (MSAA, which UI Automation also reads):
// the toolkit's accessible object of each named window answers with the name
// and, for the drawing, the chart role and its description; everything else
// comes from the system's own object for the control.
#include "Accessibility.h"

#include <wx/access.h>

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
        m_description = chart ? name : wxString();
        return changed;
    }

    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF)
            return wxACC_NOT_IMPLEMENTED;
        *name = m_name;
        return wxACC_OK;
    }

    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        if (childId != wxACC_SELF || !m_chart)
            return wxACC_NOT_IMPLEMENTED;
        *description = m_description;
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
    bool m_chart = false;
};

void Name(wxWindow* window, const wxString& name, bool chart)
{
    auto* accessible = dynamic_cast<NamedAccessible*>(window->GetAccessible());
    if (!accessible) {
        accessible = new NamedAccessible(window);
        window->SetAccessible(accessible);  // the window owns it
    }
    // Every change is announced to the listening screen reader.
    if (accessible->Set(name, chart))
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
