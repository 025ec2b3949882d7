// Names and descriptions of the window's parts for screen readers and other
// assistive technology. On GTK they go to the desktop's accessibility
// interface (ATK, seen through AT-SPI: gui/Accessibility.cpp), on Windows to
// MSAA through the toolkit's accessible objects (gui/AccessibilityMsw.cpp).
// Elsewhere these do nothing.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#if defined(KVL_ATK) || defined(KVL_MSAA)

// The name a screen reader speaks for a control.
void SetAccessibleName(wxWindow* window, const wxString& name);

// A part drawn by the program itself: it is presented as a chart whose name
// and description both say what it shows (a screen reader speaks the
// description only where it differs from the name).
void DescribePicture(wxWindow* window, const wxString& description);

#else

inline void SetAccessibleName(wxWindow*, const wxString&) {}
inline void DescribePicture(wxWindow*, const wxString&) {}

#endif
