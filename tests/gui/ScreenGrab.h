#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The pixels of a screen rectangle as the X server holds them. (The toolkit's
// screen device context may hand back an older picture.)
wxImage GrabScreen(const wxRect& rect);
