// Where the main window's look needs a word to the platform: on GTK its
// scroll bars (gui/WindowLookGtk.cpp), on Windows the frame's border
// (gui/WindowLookMsw.cpp).
#pragma once

class wxFrame;
class wxScrolledWindow;
class wxWindow;

// Scroll bars that show, not overlay indicators that appear only when the
// pointer moves over the panel.
void ShowScrollBarsAlways(wxScrolledWindow* panel);

// The frame's own background, seen in the border around the panel, in the
// panel's colour.
void PaintFrameAsPanel(wxFrame* frame, wxWindow* panel);
