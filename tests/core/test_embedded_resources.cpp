#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "res/EmbeddedResources.h"

#include <iterator>

namespace {

constexpr int kWidth = 153;
constexpr int kHeight = 51;
constexpr std::size_t kRowBytes = 460;  // 153 * 3 = 459, padded to a multiple of 4
constexpr std::size_t kPixelOffset = 54;
constexpr std::size_t kFileSize = kPixelOffset + kRowBytes * kHeight;

struct Rgb {
    int r, g, b;
};

std::uint32_t U32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t I32(const unsigned char* p)
{
    return static_cast<std::int32_t>(U32(p));
}
std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

class FormulaPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto resource = FindEmbeddedResource("obr");
        ASSERT_TRUE(resource);
        data_ = resource->data;
        size_ = resource->size;
        ASSERT_EQ(size_, kFileSize);
    }

    // x from the left, y from the top of the picture as shown; the file
    // stores the bottom row first and each pixel as blue, green, red.
    Rgb Pixel(int x, int y) const
    {
        const unsigned char* p =
            data_ + kPixelOffset + (kHeight - 1 - y) * kRowBytes + 3 * static_cast<std::size_t>(x);
        return {p[2], p[1], p[0]};
    }

    static bool IsBackground(Rgb c) { return c.r == 212 && c.g == 208 && c.b == 200; }

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace

TEST(EmbeddedResources, FindsTheFormulaPictureByNameInAnyLetterCase)
{
    const auto reference = FindEmbeddedResource("OBR");
    ASSERT_TRUE(reference);
    for (std::string_view name : {"obr", "Obr", "oBr", "obR"}) {
        SCOPED_TRACE(name);
        const auto found = FindEmbeddedResource(name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->data, reference->data);
        EXPECT_EQ(found->size, reference->size);
    }
}

TEST(EmbeddedResources, RejectsOtherNames)
{
    // Prefixes, extensions and near-misses must not match; the embedded NUL
    // catches a comparison that stops at the end of a C string.
    using namespace std::string_view_literals;
    for (std::string_view name :
         {""sv, "ob"sv, "obrx"sv, "obr "sv, " obr"sv, "OBR.bmp"sv, "o"sv, "0BR"sv, "obr\0"sv}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(name)));
        EXPECT_FALSE(FindEmbeddedResource(name));
    }
}

TEST_F(FormulaPicture, HasAnUncompressedBottomUp24BitHeader)
{
    EXPECT_EQ(data_[0], 'B');
    EXPECT_EQ(data_[1], 'M');
    EXPECT_EQ(U32(data_ + 2), kFileSize);
    EXPECT_EQ(U32(data_ + 10), kPixelOffset);
    EXPECT_EQ(U32(data_ + 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(I32(data_ + 18), kWidth);
    EXPECT_EQ(I32(data_ + 22), kHeight);  // positive: rows stored bottom-up
    EXPECT_EQ(U16(data_ + 26), 1);        // planes
    EXPECT_EQ(U16(data_ + 28), 24);       // bits per pixel
    EXPECT_EQ(U32(data_ + 30), 0u);       // BI_RGB, no compression
    const std::uint32_t imageSize = U32(data_ + 34);
    EXPECT_TRUE(imageSize == 0 || imageSize == kRowBytes * kHeight) << imageSize;
    EXPECT_EQ(U32(data_ + 46), 0u);  // no palette
}

TEST_F(FormulaPicture, RowPaddingIsZero)
{
    for (int row = 0; row < kHeight; ++row) {
        EXPECT_EQ(data_[kPixelOffset + row * kRowBytes + kRowBytes - 1], 0) << "row " << row;
    }
}

TEST_F(FormulaPicture, BorderIsBackground)
{
    const struct {
        const char* edge;
        int x0, y0, dx, dy, count;
    } edges[] = {
        {"top", 0, 0, 1, 0, kWidth},
        {"bottom", 0, kHeight - 1, 1, 0, kWidth},
        {"left", 0, 0, 0, 1, kHeight},
        {"right", kWidth - 1, 0, 0, 1, kHeight},
    };
    for (const auto& e : edges) {
        for (int i = 0; i < e.count; ++i) {
            const int x = e.x0 + i * e.dx;
            const int y = e.y0 + i * e.dy;
            const Rgb c = Pixel(x, y);
            EXPECT_TRUE(IsBackground(c)) << e.edge << " edge at (" << x << ", " << y << "): " << c.r
                                         << ", " << c.g << ", " << c.b;
        }
    }
}

TEST_F(FormulaPicture, ShowsAntiAliasedDarkInk)
{
    int dark = 0;
    int intermediate = 0;
    int top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = Pixel(x, y);
            if (IsBackground(c))
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (c.r < 60 && c.g < 60 && c.b < 60)
                ++dark;
            else if (c.r < 200 && c.g < 200 && c.b < 190)
                ++intermediate;
        }
    }
    // The glyphs and the two fraction bars make up hundreds of dark pixels,
    // and their edges are smoothed with grey levels between ink and paper.
    EXPECT_GT(dark, 200);
    EXPECT_GT(intermediate, 100);
    // Fractions stacked in two levels fill most of the height, roughly centred.
    EXPECT_GE(bottom - top, 30);
    EXPECT_LE(std::abs((top + bottom) - (kHeight - 1)), 4);
}

TEST(EmbeddedResources, HoldTheProgramIconAsAPngOfEachSize)
{
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const auto icon = FindEmbeddedResource("ICON_" + std::to_string(size));
        ASSERT_TRUE(icon);
        ASSERT_GT(icon->size, 33u);
        // The PNG signature, then the IHDR chunk with width and height.
        const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), icon->data));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(icon->data) + 12, 4), "IHDR");
        auto bigEndian = [&](std::size_t at) {
            return (std::uint32_t(icon->data[at]) << 24) |
                   (std::uint32_t(icon->data[at + 1]) << 16) |
                   (std::uint32_t(icon->data[at + 2]) << 8) | std::uint32_t(icon->data[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), std::uint32_t(size));
        EXPECT_EQ(bigEndian(20), std::uint32_t(size));
    }
    EXPECT_FALSE(FindEmbeddedResource("ICON_20"));
    EXPECT_FALSE(FindEmbeddedResource("ICON_"));
}
