// The main window's look on GTK.
#include "gui/WindowLook.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include "gui/PlotPrimitives.h"
#include "plot/Contrast.h"

void ShowScrollBarsAlways(wxScrolledWindow* panel)
{
    if (GTK_IS_SCROLLED_WINDOW(panel->GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(panel->GetHandle()), FALSE);
}

namespace {

// GTK names the panel's child that holds the focus now; the panel scrolls
// it into view as it does a control that reports its focus (a control
// already in view stays where it is).
void OnFocusChild(GtkContainer*, GtkWidget* widget, gpointer data)
{
    auto* panel = static_cast<wxScrolledWindow*>(data);
    if (!widget)
        return;
    for (wxWindow* child : panel->GetChildren()) {
        if (child->GetHandle() == widget) {
            wxChildFocusEvent event(child);
            panel->GetEventHandler()->ProcessEvent(event);
            return;
        }
    }
}

}  // namespace

void ScrollFocusIntoView(wxScrolledWindow* panel)
{
    // The panel's children sit in the container inside the scrolled
    // window; the signal goes when the container's focus child changes,
    // and ends with the container, as the panel does.
    if (!GTK_IS_BIN(panel->GetHandle()))
        return;
    GtkWidget* inside = gtk_bin_get_child(GTK_BIN(panel->GetHandle()));
    if (GTK_IS_CONTAINER(inside))
        g_signal_connect_after(inside, "set-focus-child", G_CALLBACK(OnFocusChild), panel);
}

// GTK paints the frame in the theme's window colour, the panel's own.
void PaintFrameAsPanel(wxFrame*, wxWindow*) {}

void LeaveRoomForFocusRing(wxRadioBox*) {}

double DesktopTextScale(const wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkScreen* screen = widget ? gtk_widget_get_screen(widget) : gdk_screen_get_default();
    const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
    return resolution > 0 ? resolution / 96.0 : 1.0;
}

bool DesktopHighContrast()
{
    return IsHighContrastTheme(RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
                               RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
                               RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
}
