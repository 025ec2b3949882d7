#include "Accessibility.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// What the widget of a slider carries for its accessible object.
const char kValueTextKey[] = "kvl-value-text";
const char kSliderKey[] = "kvl-slider";
const char kPositionKey[] = "kvl-value-position";

AtkObjectClass* g_sliderParentClass = nullptr;
AtkValueIface* g_sliderParentValue = nullptr;

const char* ValueTextOf(AtkObject* object)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    return widget ? static_cast<const char*>(g_object_get_data(G_OBJECT(widget), kValueTextKey))
                  : nullptr;
}

// The value text as the object attribute "valuetext", which screen readers
// (Orca) speak instead of the number, as they do for web sliders.
AtkAttributeSet* SliderAttributes(AtkObject* object)
{
    AtkAttributeSet* attributes =
        g_sliderParentClass->get_attributes ? g_sliderParentClass->get_attributes(object) : nullptr;
    if (const char* text = ValueTextOf(object)) {
        auto* attribute = g_new(AtkAttribute, 1);
        attribute->name = g_strdup("valuetext");
        attribute->value = g_strdup(text);
        attributes = g_slist_append(attributes, attribute);
    }
    return attributes;
}

// ... and as the value's own text (AT-SPI's Value.Text).
void SliderValueAndText(AtkValue* value, gdouble* current, gchar** text)
{
    g_sliderParentValue->get_value_and_text(value, current, text);
    if (const char* own = ValueTextOf(ATK_OBJECT(value))) {
        if (text) {
            g_free(*text);
            *text = g_strdup(own);
        }
    }
}

// A value set through the accessibility interface (switch access, voice
// control) moves the slider as a drag of its thumb does: the toolkit does
// not report a change that came neither from a key nor from the pointer, so
// the slider is moved here and its scroll events raised.
bool SetSliderFromAccessible(AtkObject* object, double wanted)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    auto* slider =
        widget ? static_cast<wxSlider*>(g_object_get_data(G_OBJECT(widget), kSliderKey)) : nullptr;
    if (!slider)
        return false;
    if (!slider->IsEnabled() || !std::isfinite(wanted))
        return true;
    const int position = static_cast<int>(
        std::lround(std::fmin(std::fmax(wanted, slider->GetMin()), slider->GetMax())));
    if (position == slider->GetValue())
        return true;
    slider->SetValue(position);
    for (const wxEventType type :
         {wxEventType(wxEVT_SCROLL_THUMBTRACK), wxEventType(wxEVT_SCROLL_CHANGED)}) {
        wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }
    return true;
}

gboolean SliderSetCurrentValue(AtkValue* value, const GValue* wanted)
{
    if (!G_VALUE_HOLDS_DOUBLE(wanted) ||
        !SetSliderFromAccessible(ATK_OBJECT(value), g_value_get_double(wanted)))
        return g_sliderParentValue->set_current_value(value, wanted);
    return TRUE;
}

void SliderSetValue(AtkValue* value, gdouble wanted)
{
    if (!SetSliderFromAccessible(ATK_OBJECT(value), wanted))
        g_sliderParentValue->set_value(value, wanted);
}

void SliderClassInit(gpointer klass, gpointer)
{
    g_sliderParentClass = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    ATK_OBJECT_CLASS(klass)->get_attributes = SliderAttributes;
}

void SliderValueInit(gpointer iface, gpointer)
{
    auto* value = static_cast<AtkValueIface*>(iface);
    g_sliderParentValue = static_cast<AtkValueIface*>(g_type_interface_peek_parent(iface));
    value->get_current_value = g_sliderParentValue->get_current_value;
    value->get_maximum_value = g_sliderParentValue->get_maximum_value;
    value->get_minimum_value = g_sliderParentValue->get_minimum_value;
    value->get_minimum_increment = g_sliderParentValue->get_minimum_increment;
    value->get_range = g_sliderParentValue->get_range;
    value->get_increment = g_sliderParentValue->get_increment;
    value->get_sub_ranges = g_sliderParentValue->get_sub_ranges;
    value->get_value_and_text = SliderValueAndText;
    value->set_current_value = SliderSetCurrentValue;
    value->set_value = SliderSetValue;
}

// GTK makes the accessible object of a widget when it is first asked for.
// Before that, GTK's sliders get the program's own kind of accessible
// object, GTK's own with the value text added: it answers as GTK's does
// for a slider that carries no value text.
void UseOwnSliderAccessibles()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const GType parent = GTK_TYPE_SCALE_ACCESSIBLE;
    GTypeQuery query;
    g_type_query(parent, &query);
    const GType type =
        g_type_register_static_simple(parent, "KvlSliderAccessible", query.class_size,
                                      SliderClassInit, query.instance_size, nullptr, GTypeFlags(0));
    const GInterfaceInfo value = {SliderValueInit, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_VALUE, &value);
    auto* scaleClass = static_cast<GtkWidgetClass*>(g_type_class_ref(GTK_TYPE_SCALE));
    gtk_widget_class_set_accessible_type(scaleClass, type);
    g_type_class_unref(scaleClass);
}

AtkObject* AccessibleOf(GtkWidget* widget)
{
    UseOwnSliderAccessibles();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

AtkObject* AccessibleOf(wxWindow* window)
{
    return AccessibleOf(window->GetHandle());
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

const char kProviderKey[] = "kvl-readable-provider";
const char kColourKey[] = "kvl-readable-colour";

// Takes the theme's text colour of an enabled field for the disabled one,
// now and whenever the theme changes.
void FollowThemeText(GtkWidget* entry, gpointer)
{
    GtkStyleContext* context = gtk_widget_get_style_context(entry);
    gtk_style_context_save(context);
    gtk_style_context_set_state(context, GTK_STATE_FLAG_NORMAL);
    GdkRGBA colour;
    gtk_style_context_get_color(context, GTK_STATE_FLAG_NORMAL, &colour);
    gtk_style_context_restore(context);
    gchar* text = gdk_rgba_to_string(&colour);
    // Loaded only when the colour changes: loading a style makes the
    // widget's style update again.
    const char* loaded = static_cast<const char*>(g_object_get_data(G_OBJECT(entry), kColourKey));
    if (loaded && std::strcmp(loaded, text) == 0) {
        g_free(text);
        return;
    }
    g_object_set_data_full(G_OBJECT(entry), kColourKey, text, g_free);
    const std::string css = std::string("entry:disabled { color: ") + text + "; }";
    auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(entry), kProviderKey));
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    // A multi-line text is a text view inside a scrolled window: the view
    // is the object that holds the text.
    GtkWidget* widget = window->GetHandle();
    if (GTK_IS_SCROLLED_WINDOW(widget) && GTK_IS_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(widget))))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (AtkObject* object = AccessibleOf(widget))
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

void SetSliderValueText(wxSlider* slider, const wxString& text)
{
    GtkWidget* widget = slider->GetHandle();
    if (!widget)
        return;
    AtkObject* object = AccessibleOf(widget);
    g_object_set_data(G_OBJECT(widget), kSliderKey, slider);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* old = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), kValueTextKey));
    if (old && std::strcmp(old, utf8) == 0)
        return;
    g_object_set_data_full(G_OBJECT(widget), kValueTextKey, g_strdup(utf8), g_free);
    // A text that changes while the position stays (another demonstration,
    // another language) is announced as a change of the value; a moved
    // slider announces its change itself.
    const gpointer position = GINT_TO_POINTER(slider->GetValue() - slider->GetMin() + 1);
    const bool moved = g_object_get_data(G_OBJECT(widget), kPositionKey) != position;
    g_object_set_data(G_OBJECT(widget), kPositionKey, position);
    if (object && old && !moved)
        g_object_notify(G_OBJECT(object), "accessible-value");
}

void ShowDisabledTextReadably(wxTextCtrl* display)
{
    GtkWidget* entry = display->GetHandle();
    if (!GTK_IS_ENTRY(entry))
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    g_object_set_data_full(G_OBJECT(entry), kProviderKey, provider, g_object_unref);
    gtk_style_context_add_provider(gtk_widget_get_style_context(entry),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    FollowThemeText(entry, nullptr);
    g_signal_connect(entry, "style-updated", G_CALLBACK(FollowThemeText), nullptr);
}
