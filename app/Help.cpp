// The help dialogs: the model, the keys and the program.
#include "app/kvlMyFrame.h"

void kvlMyFrame::OnHelpModel(wxCommandEvent& WXUNUSED(event)) {}

void kvlMyFrame::OnHelpShortcuts(wxCommandEvent& WXUNUSED(event)) {}

void kvlMyFrame::OnAbout(wxCommandEvent& WXUNUSED(event)) {}
