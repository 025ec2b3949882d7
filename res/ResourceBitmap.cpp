#include "res/ResourceBitmap.h"

#ifdef __WXMSW__

wxBitmap LoadResourceBitmap(const wxString& name)
{
    return wxBitmap(name, wxBITMAP_TYPE_BMP_RESOURCE);
}

namespace {

wxIconBundle DecodeProgramIcons()
{
    return wxIconBundle(wxT("KVL_ICON"), nullptr);
}

}  // namespace

bool ProgramIconsAtHand()
{
    return true;
}

#else

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>

#include <string>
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

namespace {

wxIconBundle DecodeProgramIcons()
{
    wxIconBundle icons;
    // The PNG decoder is used directly: the program registers no image
    // handlers of the toolkit's.
    wxPNGHandler png;
    wxLogNull noLog;
    for (int size : kIconSizes) {
        const std::optional<EmbeddedResource> resource =
            FindEmbeddedResource("ICON_" + std::to_string(size));
        if (!resource)
            continue;
        wxMemoryInputStream stream(resource->data, resource->size);
        wxImage image;
        if (!png.LoadFile(&image, stream, false) || image.GetWidth() != size)
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace

bool ProgramIconsAtHand()
{
    return false;
}

#endif

const wxIconBundle& ProgramIcons()
{
    static const wxIconBundle* icons = new wxIconBundle(DecodeProgramIcons());  // program's life
    return *icons;
}

const wxBitmap& FormulaPicture()
{
    static const wxBitmap* picture = new wxBitmap(LoadResourceBitmap(wxT("obr")));
    return *picture;
}
