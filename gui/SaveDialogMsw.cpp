// The save dialogs' names on Windows: the system's dialog shows the type
// beside the name and adds its extension to a name without one.
#include "gui/SaveDialog.h"

#include <wx/filedlg.h>

#include <string>

#include "gui/FileWriting.h"

namespace {

std::string NameBytes(const wxString& path)
{
    return FileSystemName(path).value_or(std::string(path.utf8_str().data()));
}

}  // namespace

wxString DialogStartName(const wxString& name, const wxString&)
{
    return name;
}

wxString ChosenPath(wxFileDialog& dialog)
{
    return dialog.GetPath();
}

// It also adds it to a name with the other type's extension ("obr2.svg"
// becomes "obr2.svg.png"): the extension typed decides.
wxString PathAsTyped(const wxString& path, PictureFormat chosen)
{
    return FromFileSystemName(NameBeforeDialogExtension(NameBytes(path), chosen));
}

wxString PathAsTyped(const wxString& path, DataFormat chosen)
{
    return FromFileSystemName(NameBeforeDialogExtension(NameBytes(path), chosen));
}
