// The dialogs over the main window on GTK: the toolkit gives them the
// window's icon, the window manager places them over it, and GTK repaints
// moved controls itself.
#include "gui/NativeDialogs.h"

void FollowDialogsOver(wxTopLevelWindow*) {}

void RepaintMovedControls(wxWindow*) {}

void RepaintMovedControlsOnResize(wxWindow*) {}
