// Full screen.
#include "app/kvlMyFrame.h"

void kvlMyFrame::OnFullScreen(wxCommandEvent& WXUNUSED(event)) {}

void kvlMyFrame::OnCharHook(wxKeyEvent& event)
{
    event.Skip();
}
