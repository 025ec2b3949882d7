// The dialogs over the main window as Windows shows them.
#pragma once

class wxTopLevelWindow;
class wxWindow;

// On Windows, for as long as `owner` lives: every dialog over it (the
// system's message boxes and file dialogs, the toolkit's own dialogs) carries
// the program's icon, and the system's dialogs open centred over it, within
// its screen's work area. Elsewhere there is nothing to do.
void FollowDialogsOver(wxTopLevelWindow* owner);

// Repaints the window and every control inside it whole, borders included:
// Windows leaves the border of a control moved by the layout unpainted.
// Elsewhere the toolkit repaints moved controls itself.
void RepaintMovedControls(wxWindow* window);

// The same after each size change of the window (a drag of its frame moves
// the controls many times, full screen moves them all): on Windows it and
// everything inside it are painted whole once the layout is done. Elsewhere
// nothing to do.
void RepaintMovedControlsOnResize(wxWindow* window);
