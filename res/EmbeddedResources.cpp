/*
 * Looks up bytes compiled into the program by name, in one constant table searched from the front.
 * A match hands back a pointer and size referring to the static arrays, so the caller copies and
 * frees nothing.
 */
#include "res/EmbeddedResources.h"

// Defines kFormulaBmp, generated from res/formula.bmp at build time, and
// kIcon<size>Png from packaging/icons/<size>x<size>/cz.kvl.disperze.png.
#include "formula_bmp.inc"
#include "icon_128_png.inc"
#include "icon_16_png.inc"
#include "icon_24_png.inc"
#include "icon_256_png.inc"
#include "icon_32_png.inc"
#include "icon_48_png.inc"
#include "icon_64_png.inc"

namespace {

struct NamedResource {
    std::string_view name;
    EmbeddedResource resource;
};

// ProgramIcons builds "ICON_" plus each of kIconSizes and skips a name not found here, so keep
// both lists in step.
const NamedResource kResources[] = {
    {"OBR", {kFormulaBmp, sizeof kFormulaBmp}},
    {"ICON_16", {kIcon16Png, sizeof kIcon16Png}},
    {"ICON_24", {kIcon24Png, sizeof kIcon24Png}},
    {"ICON_32", {kIcon32Png, sizeof kIcon32Png}},
    {"ICON_48", {kIcon48Png, sizeof kIcon48Png}},
    {"ICON_64", {kIcon64Png, sizeof kIcon64Png}},
    {"ICON_128", {kIcon128Png, sizeof kIcon128Png}},
    {"ICON_256", {kIcon256Png, sizeof kIcon256Png}},
};

char AsciiUpper(char c)
{
    // Independent of the locale: 'b' (98) gives 98 - 97 + 65 = 66, 'B'; digits and '_' pass
    // unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Keeps b[i] within range below, and "ICON_1" from matching "ICON_16".
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<EmbeddedResource> FindEmbeddedResource(std::string_view name)
{
    for (const NamedResource& entry : kResources) {
        if (EqualIgnoringAsciiCase(entry.name, name))
            return entry.resource;
    }
    return std::nullopt;
}
