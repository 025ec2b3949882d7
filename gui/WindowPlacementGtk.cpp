// The window's place on GTK: GDK's display, seat and screen.
#include "gui/WindowPlacement.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>

bool HasPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    return seat && gdk_seat_get_pointer(seat);
}

bool WindowPlaceKnown()
{
    return GDK_IS_X11_DISPLAY(gdk_display_get_default());
}

bool WindowManagerPlaces(wxWindow* window)
{
    GdkScreen* screen = gtk_widget_get_screen(static_cast<GtkWidget*>(window->GetHandle()));
    return GDK_IS_X11_SCREEN(screen) &&
           std::strcmp(gdk_x11_screen_get_window_manager_name(screen), "unknown") != 0;
}

namespace {

// wxGTK has no public way to switch off its deferred first showing: its
// protected member is reached through a pointer to member formed here.
struct DeferredShow : wxTopLevelWindow {
    static constexpr auto kMember = &DeferredShow::m_deferShow;
};

}  // namespace

void ShowWithoutWaitingForFrame(wxTopLevelWindow* window)
{
    // The toolkit would otherwise hold back the first showing until the
    // window manager tells the size of its frame, and then map the window at
    // a size of a few pixels: the window manager placed that speck (the
    // grown window then hung off towards the bottom right) and GTK warned of
    // a negative allocation. Shown at once, the window maps at its own size,
    // and when the frame's size arrives the toolkit keeps the inside as it
    // is and makes the whole window larger by the frame.
    window->*DeferredShow::kMember = false;
}

// GTK gives the minimum size to the window manager as a geometry hint.
void KeepMinimumSize(wxTopLevelWindow*) {}

int LeastLineHeight(wxWindow* control)
{
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(control->GetHandle(), &minimum, &natural);
    return minimum;
}
