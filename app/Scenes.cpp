// The start values and the prepared scenes.
#include "app/kvlMyFrame.h"

void kvlMyFrame::OnReset(wxCommandEvent& WXUNUSED(event)) {}

void kvlMyFrame::OnSceneSelected(wxCommandEvent& WXUNUSED(event)) {}
