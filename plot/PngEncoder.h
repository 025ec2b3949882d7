// A picture as a PNG file (8-bit RGB), encoded by stb_image_write on every
// platform.
#pragma once

#include <vector>

#include "plot/PixelCanvas.h"

// The whole PNG file of the picture. An empty picture gives an empty vector
// (PNG has no images without pixels).
std::vector<unsigned char> EncodePng(const PixelCanvas& picture);
