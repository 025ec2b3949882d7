// The names in the save dialogs as the platform's file dialog has them: on
// GTK the file chooser (gui/SaveDialogGtk.cpp), on Windows the system's
// dialog, which adds the chosen type's extension itself
// (gui/SaveDialogMsw.cpp).
#pragma once

#include <wx/string.h>

#include "model/PictureFile.h"

class wxFileDialog;

// The name the dialog opens with for a file of the name (without its
// extension) and the type listed first (its extension with the dot).
wxString DialogStartName(const wxString& name, const wxString& extension);

// The path chosen in the dialog, as the file system names it.
wxString ChosenPath(wxFileDialog& dialog);

// The path as the user typed it, without the extension the dialog added to
// a name that had the other type's ("obr2.svg.png" is "obr2.svg").
wxString PathAsTyped(const wxString& path, PictureFormat chosen);
wxString PathAsTyped(const wxString& path, DataFormat chosen);
