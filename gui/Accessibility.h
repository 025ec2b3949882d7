// Names and descriptions of the window's parts for screen readers and other
// assistive technology. On GTK they go to the desktop's accessibility
// interface (ATK, seen through AT-SPI); elsewhere these do nothing: on
// Windows a control already takes the name of the label created before it.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#ifdef KVL_ATK

// The name a screen reader speaks for a control.
void SetAccessibleName(wxWindow* window, const wxString& name);

// A part drawn by the program itself: it is presented as a picture whose name
// and description both say what it shows.
void DescribePicture(wxWindow* window, const wxString& description);

#else

inline void SetAccessibleName(wxWindow*, const wxString&) {}
inline void DescribePicture(wxWindow*, const wxString&) {}

#endif
