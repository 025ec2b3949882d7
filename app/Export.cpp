// Saving and copying the picture of the drawing panel.
#include "app/kvlMyFrame.h"

void kvlMyFrame::OnSaveImage(wxCommandEvent& WXUNUSED(event)) {}

void kvlMyFrame::OnCopyImage(wxCommandEvent& WXUNUSED(event)) {}
