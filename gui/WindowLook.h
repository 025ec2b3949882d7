// Where the windows' look needs a word to the platform: on GTK its
// scroll bars and the focus that they follow (gui/WindowLookGtk.cpp), on
// Windows the frame's border (gui/WindowLookMsw.cpp); the desktop's text
// size and its high-contrast theme.
#pragma once

class wxFrame;
class wxRadioBox;
class wxScrolledWindow;
class wxWindow;

// Scroll bars that show, not overlay indicators that appear only when the
// pointer moves over the panel.
void ShowScrollBarsAlways(wxScrolledWindow* panel);

// The panel scrolls each control that takes the keyboard focus wholly into
// view, also those whose focus the toolkit keeps to itself (GTK gives a
// choice's focus to the button inside it and tells the panel nothing).
void ScrollFocusIntoView(wxScrolledWindow* panel);

// The frame's own background, seen in the border around the panel, in the
// panel's colour.
void PaintFrameAsPanel(wxFrame* frame, wxWindow* panel);

// Room in the radio box's last item for the focus ring around its text:
// Windows sizes the items to their texts so closely that the ring (Wine's
// dotted rectangle) covered the last letter. Elsewhere the toolkit leaves
// room itself.
void LeaveRoomForFocusRing(wxRadioBox* box);

// How much larger than at 96 DPI the desktop draws its texts: the font
// resolution GTK takes from the desktop's settings and GDK_DPI_SCALE (its
// pixels stay the same), on Windows the window's DPI. 1 where it cannot
// say.
double DesktopTextScale(const wxWindow* window);

// Whether the desktop shows a high-contrast theme, chosen in its settings
// or (GTK) in GTK_THEME: on GTK as the theme's colours tell it
// (plot/Contrast.h: IsHighContrastTheme), on Windows as the system says.
bool DesktopHighContrast();
