// What the desktop tells about the main window's place, and the one step of
// showing it that the platform needs: on GTK from GDK (the window manager,
// the pointer, Wayland; gui/WindowPlacementGtk.cpp), on Windows the answers
// that hold there (gui/WindowPlacementMsw.cpp).
#pragma once

class wxTopLevelWindow;
class wxWindow;

// Whether the desktop has a pointer to ask about: a Wayland compositor
// without an input seat (a kiosk, a remote session) has none, and the
// toolkit's pointer position would then crash.
bool HasPointer();

// Whether the program sees where its window is and may move it: not on
// Wayland, where the compositor keeps the window's place, and the panels
// around the work area, to itself.
bool WindowPlaceKnown();

// Whether a window manager places the window (on X11, one that tells its
// name); without one the program places it itself.
bool WindowManagerPlaces(wxWindow* window);

// Makes the window's first showing map it at once at its own size, instead
// of waiting for the window manager to tell the size of its frame.
void ShowWithoutWaitingForFrame(wxTopLevelWindow* window);

// The window never stays smaller than its minimum size (wxWindow::
// SetMinSize), also where the window manager was not told it: Wine tells an
// X11 window manager the least size only of windows of a fixed size, so that
// a frame dragged smaller than the layout cut it off while the window itself
// kept its least size inside. Such a window is set back to its least size
// once the drag ends. Elsewhere the toolkit tells the window manager itself.
void KeepMinimumSize(wxTopLevelWindow* window);

// The least height the control needs to show a line of text whole, as the
// toolkit measures it; 0 where the control's own size is always enough.
int LeastLineHeight(wxWindow* control);
