// Files built into the program, looked up by resource name.
//
// The formula picture is a Windows bitmap resource named "OBR". On Windows the
// resource compiler embeds it; on other platforms the build turns the same
// file into a byte array, and this table makes it findable by the same name.
// The program's icon is there too, as PNG files named "ICON_<size>" (16, 24,
// 32, 48, 64, 128 and 256 pixels); Windows has it as the icon resource
// "KVL_ICON".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct EmbeddedResource {
    const unsigned char* data;
    std::size_t size;
};

// The resource with the given name, or nothing. Names are compared without
// regard to ASCII letter case, as Windows does for resource names.
std::optional<EmbeddedResource> FindEmbeddedResource(std::string_view name);

// The sizes of the embedded icon, smallest first.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
