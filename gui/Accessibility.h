// Names and descriptions of the window's parts for screen readers and other
// assistive technology. On GTK they go to the desktop's accessibility
// interface (ATK, seen through AT-SPI: gui/Accessibility.cpp), on Windows to
// MSAA through the toolkit's accessible objects (gui/AccessibilityMsw.cpp).
// Elsewhere these do nothing. The keyboard rules of the sliders and the mode
// box hold on every platform (gui/AccessibilityKeys.cpp, with the platform's
// parts in gui/AccessibilityKeysGtk.cpp and gui/AccessibilityKeysMsw.cpp).
#pragma once

#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#if defined(KVL_ATK) || defined(KVL_MSAA)

// The name a screen reader speaks for a control (for a multi-line text,
// its text object's).
void SetAccessibleName(wxWindow* window, const wxString& name);

// A part drawn by the program itself: it is presented as a chart whose name
// and description both say what it shows (a screen reader speaks the
// description only where it differs from the name).
void DescribePicture(wxWindow* window, const wxString& description);

// What a screen reader speaks as a slider's value: the text of its display
// ("1.00 mikrosekund") instead of the slider's raw position.
void SetSliderValueText(wxSlider* slider, const wxString& text);

#else

inline void SetAccessibleName(wxWindow*, const wxString&) {}
inline void DescribePicture(wxWindow*, const wxString&) {}
inline void SetSliderValueText(wxSlider*, const wxString&) {}

#endif

// A value display, a disabled text field, with its text as readable as the
// theme's enabled text (WCAG's 4.5 : 1), where the platform greys it out. On
// Windows, which draws a disabled field's text in the system's grey whatever
// the program asks, it becomes a read-only field in the normal text colour
// that neither Tab nor a click reaches.
#if defined(KVL_ATK) || defined(KVL_MSAA)
void ShowDisabledTextReadably(wxTextCtrl* display);
#else
inline void ShowDisabledTextReadably(wxTextCtrl*) {}
#endif

// The keys of a slider: Up, Right and Page Up move it up its range, Down,
// Left and Page Down down, Home and End to its ends, on every platform. Each
// key raises the scroll events that the toolkit raises for it.
void UseIncreasingSliderKeys(wxSlider* slider);

// The arrow keys in a radio box select the next or previous item, as in
// every radio group, raising the box's selection event.
void SelectRadioItemsWithArrows(wxRadioBox* box);

// Whether the window shows where the keyboard focus is: after the keyboard
// has been used, as the platform's own controls draw their focus rings.
bool FocusShown(wxWindow* window);

// A ring around a window that the program draws itself, shown while it has
// the keyboard focus and the window shows the focus (see FocusShown).
void ShowFocusAround(wxWindow* window);
