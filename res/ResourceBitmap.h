// Loading the pictures that are built into the program.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

// The bitmap resource with the given name ("obr": the formula picture), found
// regardless of letter case. On Windows it comes from the executable's
// resources (res/kvl.rc), elsewhere from the bytes compiled into the program.
// An unknown name gives an invalid bitmap (wxNullBitmap).
wxBitmap LoadResourceBitmap(const wxString& name);

// The formula picture ("obr"), decoded at its first use and kept for the
// program's life.
const wxBitmap& FormulaPicture();

// The program's icon in every size it comes in (16 to 256 pixels), for the
// window's title bar and task bar and the about box: from the .exe's
// resources on Windows, from the PNG files compiled into the program
// elsewhere, so that it shows wherever the program runs from. Decoded at
// its first use and kept for the program's life.
const wxIconBundle& ProgramIcons();

// Whether the program's icons come at no cost worth putting off: on Windows
// the system loads them from the .exe's resources, and a window shows them
// from its first moment (a window manager that Wine tells of a later icon
// may keep Wine's own); elsewhere seven PNG pictures are decoded, which a
// window can leave until after its first picture.
bool ProgramIconsAtHand();
