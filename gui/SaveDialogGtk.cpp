// The save dialogs' names on GTK: the file chooser.
#include "gui/SaveDialog.h"

#include <wx/filedlg.h>

#include <gtk/gtk.h>

#include "gui/FileWriting.h"

wxString DialogStartName(const wxString& name, const wxString& extension)
{
    return name + extension;
}

wxString ChosenPath(wxFileDialog& dialog)
{
    wxString chosen = dialog.GetPath();
    // The toolkit reads the dialog's file name as UTF-8 and gives nothing
    // for a name that is not (a folder named in cp1250 on an old USB stick):
    // the name as the file system has it, byte for byte.
    GtkWidget* const chooser = static_cast<GtkWidget*>(dialog.GetHandle());
    if (chooser && GTK_IS_FILE_CHOOSER(chooser)) {
        if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            chosen = FromFileSystemName(name);
            g_free(name);
        }
    }
    return chosen;
}

// The file chooser keeps the name as typed.
wxString PathAsTyped(const wxString& path, PictureFormat)
{
    return path;
}

wxString PathAsTyped(const wxString& path, DataFormat)
{
    return path;
}
