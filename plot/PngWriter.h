// Writing a picture as a PNG file (8-bit RGB), with its own zlib stream, so
// that no image library is needed on any platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/Raster.h"

// The checksums of PNG chunks and of zlib streams; each continues from the
// value of the data before (the start value for none).
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const unsigned char* data, std::size_t size, std::uint32_t adler = 1);

// A zlib stream (RFC 1950) of the data: deflate (RFC 1951) in one block of
// fixed Huffman codes, with back-references found through a hash of the next
// three bytes, as far as 32 KiB back.
std::vector<unsigned char> ZlibCompress(const unsigned char* data, std::size_t size);

// The PNG filter types (each row of the image data begins with one).
enum class PngFilter : unsigned char { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The image data before compression: each row its filter type and its
// filtered RGB bytes. The filter of each row is the one whose bytes, read as
// signed, add up to the least in absolute value.
std::vector<unsigned char> FilteredPngRows(const PixelCanvas& picture);

// The whole PNG file of the picture. An empty picture gives an empty vector
// (PNG has no images without pixels).
std::vector<unsigned char> EncodePng(const PixelCanvas& picture);
