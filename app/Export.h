// Saving and copying the picture of the drawing panel: the parts that tests
// use beside the window's commands (kvlMyFrame::SavePicture, CopyPicture).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>

#include "gui/FileWriting.h"
#include "plot/PixelCanvas.h"
