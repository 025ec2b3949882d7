// The main window's look on Windows.
#include "gui/WindowLook.h"

#include <wx/frame.h>

// Windows' scroll bars always show.
void ShowScrollBarsAlways(wxScrolledWindow*) {}

// Every control tells the panel when it takes the focus, and the panel
// scrolls it into view.
void ScrollFocusIntoView(wxScrolledWindow*) {}

void PaintFrameAsPanel(wxFrame* frame, wxWindow* panel)
{
    // A Windows frame paints its own background dark grey; the 5-pixel border
    // around the main panel takes the panel's colour, as under GTK.
    frame->SetBackgroundColour(panel->GetBackgroundColour());
}
