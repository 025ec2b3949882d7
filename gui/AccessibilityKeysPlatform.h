// What the keyboard rules' platform files (gui/AccessibilityKeysGtk.cpp,
// gui/AccessibilityKeysMsw.cpp) share with gui/AccessibilityKeys.cpp.
#pragma once

class wxRadioBox;
class wxWindow;

// Selects the next (step 1) or previous (-1) enabled item, around the group,
// and raises the box's selection event; false when nothing changes.
bool StepRadioBox(wxRadioBox* box, int step);

// Repaints the margin around the window, never the window itself.
void RepaintRing(wxWindow* window);

// Repaints the ring when the platform starts showing the focus (GTK shows
// it once the keyboard is used in the window).
void RepaintRingWhenFocusShows(wxWindow* window);
