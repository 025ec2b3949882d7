// The PNG encoder, checked by decoding its files with stb_image.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "plot/PlotScene.h"
#include "plot/PngEncoder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Asks stb_image for the pixels and packs them into a canvas. A failed decode is reported and
// gives an empty canvas, so the caller's comparison with a non-empty picture fails too.
PixelCanvas DecodePng(const std::vector<unsigned char>& png)
{
    int width = 0, height = 0, channels = 0;
    // The final 3 has stb_image deliver three bytes per pixel whatever the file holds, while
    // channels still receives the file's own count. That is why the check below can notice an
    // alpha channel.
    unsigned char* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                               &height, &channels, 3);
    EXPECT_NE(rgb, nullptr) << stbi_failure_reason();
    if (!rgb)
        return PixelCanvas();
    EXPECT_EQ(channels, 3);  // RGB, no alpha
    PixelCanvas picture(width, height, 0);
    const unsigned char* p = rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            picture.Row(y)[x] = MakeRgb(p[0], p[1], p[2]);
    stbi_image_free(rgb);
    return picture;
}

// With colours above 0 each pixel is picked from a palette of that many random colours, which
// gives the encoder repeats to find. With 0 each pixel gets a random colour of its own. The seed
// keeps the picture the same from run to run.
PixelCanvas RandomPicture(int width, int height, unsigned seed, int colours)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<Rgb> colour(0, 0xffffff);
    std::vector<Rgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(colour(random));
    std::uniform_int_distribution<int> pick(0, colours - 1);
    PixelCanvas picture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Row(y)[x] = colours > 0 ? palette[pick(random)] : colour(random);
    return picture;
}

// A picture like the window's: a flat background with the traces' segments
// marked on it.
PixelCanvas PanelLikePicture(bool binary)
{
    ParameterSet params;
    params.sinusoidCount = 20;
    params.plotGain = binary ? 1.0f : 0.5f;
    params.fibreLength = binary ? 3000.0 : 0.0005;
    const PlotScene scene = binary ? BinarySignalScene(params) : SinusoidScene(params);
    PixelCanvas picture(1001, 380, MakeRgb(239, 239, 239));
    // Each segment fills its whole bounding box, ends included and cut at the canvas, so a slanted
    // segment becomes a solid rectangle. The picture needs only the colours and rough layout of
    // the window, and this way it does not depend on the stroker.
    for (const PlotStroke& stroke : scene.strokes)
        for (const Segment& s : stroke.segments)
            for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x)
                for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y)
                    if (x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height())
                        picture.Row(y)[x] = stroke.colour;
    return picture;
}

}  // namespace

TEST(PngEncoder, DecodesToThePicture)
{
    const struct {
        const char* name;
        PixelCanvas picture;
    } cases[] = {
        {"one pixel", PixelCanvas(1, 1, MakeRgb(1, 2, 3))},
        {"one row", RandomPicture(300, 1, 1, 0)},
        {"one column", RandomPicture(1, 300, 2, 0)},
        {"noise", RandomPicture(257, 131, 3, 0)},
        {"few colours", RandomPicture(640, 200, 4, 3)},
        {"flat", PixelCanvas(1009, 400, MakeRgb(239, 239, 239))},
        {"sinusoids", PanelLikePicture(false)},
        {"binary signal", PanelLikePicture(true)},
    };
    // The decoder is independent of the encoder, so a mistake in the encoder cannot cancel itself
    // out here.
    for (const auto& c : cases)
        EXPECT_TRUE(DecodePng(EncodePng(c.picture)) == c.picture) << c.name;
    // A canvas without pixels encodes to no bytes at all, not to a file with a header.
    EXPECT_TRUE(EncodePng(PixelCanvas()).empty());
}

TEST(PngEncoder, CompressesThePanelsPictures)
{
    // 1001 x 380 RGB is 1.1 MB raw: a picture of traces on a flat background
    // should take a small part of that.
    for (bool binary : {false, true}) {
        const PixelCanvas picture = PanelLikePicture(binary);
        // The cast comes first so that the whole product is computed in size_t: 1001 * 380 * 3 =
        // 1141140 bytes, which puts the limit below at 57057.
        const std::size_t raw = static_cast<std::size_t>(picture.Width()) * picture.Height() * 3;
        const std::size_t size = EncodePng(picture).size();
        EXPECT_LT(size, raw / 20) << (binary ? "binary signal" : "sinusoids") << ": " << size;
    }
}
