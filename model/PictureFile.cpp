#include "PictureFile.h"

#include <cstring>

namespace {

bool EndsWithIgnoringCase(const std::string& text, const char* ending)
{
    const std::size_t length = std::strlen(ending);
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

}  // namespace

const char* PictureExtension(PictureFormat format)
{
    return format == PictureFormat::Svg ? ".svg" : ".png";
}

PictureTarget PictureTargetFor(const std::string& path, PictureFormat chosen)
{
    for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
        const char* extension = PictureExtension(format);
        // ".png" alone is a hidden file's name, not an extension.
        if (EndsWithIgnoringCase(path, extension) && path.size() > std::strlen(extension)) {
            const char before = path[path.size() - std::strlen(extension) - 1];
            if (before != '/' && before != '\\')
                return {path, format, false};
        }
    }
    return {path + PictureExtension(chosen), chosen, true};
}
