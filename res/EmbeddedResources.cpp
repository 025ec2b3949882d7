#include "res/EmbeddedResources.h"

// Defines kFormulaBmp, generated from res/formula.bmp at build time.
#include "formula_bmp.inc"

namespace {

struct NamedResource {
    std::string_view name;
    EmbeddedResource resource;
};

const NamedResource kResources[] = {
    {"OBR", {kFormulaBmp, sizeof kFormulaBmp}},
};

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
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
