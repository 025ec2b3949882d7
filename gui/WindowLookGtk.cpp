// The main window's look on GTK.
#include "gui/WindowLook.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include <gtk/gtk.h>

void ShowScrollBarsAlways(wxScrolledWindow* panel)
{
    if (GTK_IS_SCROLLED_WINDOW(panel->GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(panel->GetHandle()), FALSE);
}

// GTK paints the frame in the theme's window colour, the panel's own.
void PaintFrameAsPanel(wxFrame*, wxWindow*) {}
