#include "res/ResourceBitmap.h"

#ifdef __WXMSW__

wxBitmap LoadResourceBitmap(const wxString& name)
{
    return wxBitmap(name, wxBITMAP_TYPE_BMP_RESOURCE);
}

#else

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "res/EmbeddedResources.h"

wxBitmap LoadResourceBitmap(const wxString& name)
{
    // Resource names are plain ASCII; anything else cannot match.
    if (!name.IsAscii())
        return wxNullBitmap;
    const std::optional<EmbeddedResource> resource = FindEmbeddedResource(name.ToStdString());
    if (!resource)
        return wxNullBitmap;

    wxMemoryInputStream stream(resource->data, resource->size);
    wxImage image;
    {
        // A damaged picture should leave an empty corner, not a message box.
        wxLogNull noLog;
        if (!image.LoadFile(stream, wxBITMAP_TYPE_BMP))
            return wxNullBitmap;
    }
    return wxBitmap(image);
}

#endif

const wxBitmap& FormulaPicture()
{
    static const wxBitmap* picture = new wxBitmap(LoadResourceBitmap(wxT("obr")));
    return *picture;
}
