/*
 * Packs a picture into tight RGB rows and has stb_image_write compress them into a PNG held in
 * memory. The library's implementation is compiled here with static linkage, so its functions stay
 * private to this source.
 */
#include "plot/PngEncoder.h"

#include <limits>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

std::vector<unsigned char> EncodePng(const PixelCanvas& picture)
{
    std::vector<unsigned char> png;
    const int width = picture.Width(), height = picture.Height();
    // The row stride, width * 3, is passed as an int and must not overflow.
    if (picture.Empty() || width > std::numeric_limits<int>::max() / 3)
        return png;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3 *
                                   static_cast<std::size_t>(height));
    unsigned char* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(RedOf(row[x]));
            *out++ = static_cast<unsigned char>(GreenOf(row[x]));
            *out++ = static_cast<unsigned char>(BlueOf(row[x]));
        }
    }
    // Captures nothing, so that it converts to the plain function pointer the library takes; the
    // vector arrives through context instead.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    // A zero result means failure, and clearing drops bytes already appended, so callers see an
    // empty vector.
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3))
        png.clear();
    return png;
}
