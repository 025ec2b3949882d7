// The keyboard rules on GTK: the radio box's items take the arrow keys, and
// the focus ring follows GTK's focus-visible.
#include <wx/radiobox.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include "Accessibility.h"
#include "AccessibilityKeysPlatform.h"

namespace {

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

}  // namespace

void SelectRadioItemsWithArrows(wxRadioBox* box)
{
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
}

bool FocusShown(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return true;
    return GTK_IS_WINDOW(top->GetHandle()) &&
           gtk_window_get_focus_visible(GTK_WINDOW(top->GetHandle()));
}

void RepaintRingWhenFocusShows(wxWindow* window)
{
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
}
