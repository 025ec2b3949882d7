#include "Accessibility.h"

#include <gtk/gtk.h>

namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

// Sets a text of an accessible object only when it changes: every change
// is announced to the listening assistive technology.
void SetName(AtkObject* object, const char* utf8)
{
    const char* old = atk_object_get_name(object);
    if (!old || g_strcmp0(old, utf8) != 0)
        atk_object_set_name(object, utf8);
}

void SetDescription(AtkObject* object, const char* utf8)
{
    const char* old = atk_object_get_description(object);
    if (!old || g_strcmp0(old, utf8) != 0)
        atk_object_set_description(object, utf8);
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    if (AtkObject* object = AccessibleOf(window))
        SetName(object, name.utf8_str());
}

void DescribePicture(wxWindow* window, const wxString& description)
{
    AtkObject* object = AccessibleOf(window);
    if (!object)
        return;
    if (atk_object_get_role(object) != ATK_ROLE_CHART)
        atk_object_set_role(object, ATK_ROLE_CHART);
    const wxScopedCharBuffer utf8 = description.utf8_str();
    SetName(object, utf8);
    SetDescription(object, utf8);
}
