// Which kind of picture file a name asks for.
#pragma once

#include <string>

enum class PictureFormat { Png, Svg };

// ".png" or ".svg"
const char* PictureExtension(PictureFormat format);

struct PictureTarget {
    std::string path;
    PictureFormat format;
    bool extensionAdded;  // the name had no known extension: it got one
};

// The file a picture is saved to for a chosen name (UTF-8): a name ending in
// .png or .svg (in any letter case) is that format; any other name gets the
// extension of the format chosen in the dialog's filter.
PictureTarget PictureTargetFor(const std::string& path, PictureFormat chosen);
