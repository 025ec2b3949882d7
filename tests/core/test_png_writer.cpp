// The PNG encoder, checked by decoding its output with zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <string>

#include "plot/PngWriter.h"
#include "plot/PlotScene.h"

namespace {

// Unpacks a zlib stream with zlib itself. The buffer has one byte more than expected, so a stream
// that is one byte too long shows up as a wrong size, and a longer one as an error from
// uncompress. It also keeps the buffer non-empty when nothing is expected. A failure returns an
// empty vector.
std::vector<unsigned char> Inflate(const std::vector<unsigned char>& stream, std::size_t expected)
{
    std::vector<unsigned char> out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    const int status =
        uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(status, Z_OK);
    // uncompress has replaced size by the number of bytes it really wrote.
    out.resize(status == Z_OK ? size : 0);
    return out;
}

// PNG stores its numbers with the high byte first: 00 00 01 2c is 1 * 256 + 44 = 300. Each byte is
// widened to 32 unsigned bits before the shift, since a byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t BigEndian(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

struct Chunk {
    std::string type;
    std::vector<unsigned char> data;
};

// The chunks of a PNG file, each with its CRC checked.
std::vector<Chunk> Chunks(const std::vector<unsigned char>& png)
{
    std::vector<Chunk> chunks;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_GE(png.size(), 8u);
    EXPECT_TRUE(std::equal(kSignature, kSignature + 8, png.begin()));
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: four each for length, type and CRC. One without
    // data, such as IEND, is just these 12, hence the <=.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(&png[at]);
        EXPECT_LE(at + 12 + length, png.size());
        // EXPECT_LE only records the failure and goes on, so the loop has to stop by itself before
        // the slices below run past the end.
        if (at + 12 + length > png.size())
            break;
        Chunk chunk{
            std::string(png.begin() + at + 4, png.begin() + at + 8),
            std::vector<unsigned char>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field. For an IHDR with 13 bytes
        // of data it is taken over 17 bytes and stored 21 bytes after the chunk's start.
        EXPECT_EQ(BigEndian(&png[at + 8 + length]), Crc32(&png[at + 4], length + 4)) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // Leftover bytes too few for a chunk end the loop early and are caught here.
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Picks whichever of a (left), b (above) and c (above left) is nearest to a + b - c. Ties go to a,
// then b, and decoder and encoder must agree on that order. With a = 6, b = 12, c = 10 the
// estimate is 8, the distances are 2, 4 and 2, and a wins over c.
unsigned char PaethPredictor(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Decodes an 8-bit RGB PNG the way the format describes it.
PixelCanvas DecodePng(const std::vector<unsigned char>& png)
{
    const std::vector<Chunk> chunks = Chunks(png);
    // The smallest file has a header, one data chunk and an end chunk.
    EXPECT_GE(chunks.size(), 3u);
    if (chunks.size() < 3)
        return PixelCanvas();
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    const std::vector<unsigned char>& header = chunks.front().data;
    EXPECT_EQ(header.size(), 13u);
    const int width = static_cast<int>(BigEndian(&header[0]));
    const int height = static_cast<int>(BigEndian(&header[4]));
    EXPECT_EQ(header[8], 8);   // bit depth
    EXPECT_EQ(header[9], 2);   // RGB
    EXPECT_EQ(header[12], 0);  // not interlaced
    // The IDAT chunks are pieces of a single zlib stream and may be split anywhere, so they are
    // joined before inflating.
    std::vector<unsigned char> stream;
    for (const Chunk& chunk : chunks)
        if (chunk.type == "IDAT")
            stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // Every row is its filter number in one byte followed by stride bytes of pixels.
    const std::vector<unsigned char> rows = Inflate(stream, (stride + 1) * height);
    EXPECT_EQ(rows.size(), (stride + 1) * height);
    if (rows.size() != (stride + 1) * height)
        return PixelCanvas();

    PixelCanvas picture(width, height, 0);
    // The format treats the row above the first one as all zeros, so previous starts that way.
    std::vector<unsigned char> previous(stride, 0), current(stride);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &rows[(stride + 1) * y];
        EXPECT_LE(row[0], 4);
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours are bytes already decoded, not the filtered ones. Three bytes back is
            // the same colour channel of the pixel to the left, and anything left of the picture
            // counts as 0.
            const int a = i >= 3 ? current[i - 3] : 0, b = previous[i],
                      c = i >= 3 ? previous[i - 3] : 0;
            int predictor = 0;
            switch (row[0]) {
            case 1:
                predictor = a;
                break;
            case 2:
                predictor = b;
                break;
            case 3:
                // The sum is an int and so keeps its ninth bit: 255 and 255 average to 255.
                predictor = (a + b) / 2;
                break;
            case 4:
                predictor = PaethPredictor(a, b, c);
                break;
            default:
                break;
            }
            // Filtering works modulo 256, and the cast wraps the same way: 250 + 10 becomes 4.
            current[i] = static_cast<unsigned char>(row[1 + i] + predictor);
        }
        for (int x = 0; x < width; ++x)
            picture.Row(y)[x] = MakeRgb(current[3 * x], current[3 * x + 1], current[3 * x + 2]);
        // The row just decoded becomes the one above. The old buffer needs no clearing because the
        // next row writes each byte before reading it as a left neighbour.
        previous.swap(current);
    }
    return picture;
}

// Colours of 0 gives every pixel its own random colour, the hard case for compression; a positive
// count picks from a palette of that size.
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

// A picture like the window's: a flat background with the traces stroked.
PixelCanvas PanelLikePicture(bool binary)
{
    ParameterSet params;
    params.sinusoidCount = 20;
    params.plotGain = binary ? 1.0f : 0.5f;
    params.fibreLength = binary ? 3000.0 : 0.0005;
    const PlotScene scene = binary ? BinarySignalScene(params) : SinusoidScene(params);
    PixelCanvas picture(1001, 380, MakeRgb(239, 239, 239));
    // The last canvas stands for the formula's picture. It is painted only for a scene that asks
    // for the formula, here the binary one.
    RenderScene(picture, scene, MakeRgb(239, 239, 239),
                PixelCanvas(153, 51, MakeRgb(212, 208, 200)));
    return picture;
}

}  // namespace

TEST(Checksums, KnownValues)
{
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    EXPECT_EQ(Crc32(bytes, text.size()), 0xcbf43926u);
    // The low half is 1 plus the sum of the characters' codes, 1 + 477 = 478 = 0x01de; the high
    // half adds up the low half's value after each byte, 2334 = 0x091e.
    EXPECT_EQ(Adler32(bytes, text.size()), 0x091e01deu);
    // Continued over two parts, the same as over the whole.
    EXPECT_EQ(Crc32(bytes + 4, 5, Crc32(bytes, 4)), 0xcbf43926u);
    EXPECT_EQ(Adler32(bytes + 4, 5, Adler32(bytes, 4)), 0x091e01deu);
    // Long enough for Adler-32's sums to wrap many times: zlib's value.
    std::vector<unsigned char> ones(100000, 0xff);
    // The plain sum of these bytes is 25500000, about 389 times the modulus 65521. zlib's start
    // values are 1 for Adler-32 and 0 for CRC-32, matching the defaults of the functions under
    // test.
    EXPECT_EQ(Adler32(ones.data(), ones.size()),
              adler32(1, ones.data(), static_cast<uInt>(ones.size())));
    EXPECT_EQ(Crc32(ones.data(), ones.size()),
              crc32(0, ones.data(), static_cast<uInt>(ones.size())));
}

TEST(ZlibStream, DecodesToTheDataForEveryKindOfInput)
{
    // The generator's raw output is fixed by the C++ standard, so these inputs are the same with
    // every library.
    std::mt19937 random(7);
    std::vector<std::vector<unsigned char>> inputs = {{},
                                                      {42},
                                                      {1, 2},
                                                      {1, 2, 3},
                                                      std::vector<unsigned char>(70000, 0),
                                                      std::vector<unsigned char>(259, 9),
                                                      std::vector<unsigned char>(40000, 0)};
    // Random bytes: nothing to find, every literal code.
    std::vector<unsigned char> noise(100000);
    for (auto& b : noise)
        b = static_cast<unsigned char>(random());
    inputs.push_back(noise);
    // Repeats at every distance up to past the window, and of every length.
    std::vector<unsigned char> repeats;
    // Deflate can refer back 32768 bytes at most. Blocks of 32768 may still be matched with their
    // previous copy, those of 32769 and 40000 may not, and an encoder that is off by one at the
    // limit fails to decode.
    for (int distance : {1, 2, 3, 4, 5, 100, 1000, 5000, 20000, 32768, 32769, 40000}) {
        std::vector<unsigned char> block(static_cast<std::size_t>(distance));
        for (auto& b : block)
            b = static_cast<unsigned char>(random() % 4);
        for (int copy = 0; copy < 3; ++copy)
            repeats.insert(repeats.end(), block.begin(), block.end());
    }
    inputs.push_back(repeats);
    for (const auto& input : inputs) {
        const std::vector<unsigned char> stream = ZlibCompress(input.data(), input.size());
        // uncompress also compares the Adler-32 at the stream's end, so the checksum is tested
        // along with the data.
        EXPECT_EQ(Inflate(stream, input.size()), input) << input.size() << " bytes";
    }
    // Random bytes stay about their size; a run of zeros becomes runs of 258
    // bytes at 13 bits each.
    EXPECT_LT(ZlibCompress(noise.data(), noise.size()).size(), noise.size() * 9 / 8 + 16);
    // inputs[4] is the run of 70000 zeros, so the order of the list above matters. The limit works
    // out to 271 runs * 13 bits / 8 = 440, plus 16 bytes for everything else: 456.
    EXPECT_LT(ZlibCompress(inputs[4].data(), inputs[4].size()).size(), 70000u / 258 * 13 / 8 + 16);
}

TEST(PngEncoder, DecodesToThePicture)
{
    // The single row has no row above to predict from and the single column no pixel to the left,
    // so the filters meet their edges there.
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
    for (const auto& c : cases) {
        const std::vector<unsigned char> png = EncodePng(c.picture);
        EXPECT_TRUE(DecodePng(png) == c.picture) << c.name;
    }
    EXPECT_TRUE(EncodePng(PixelCanvas()).empty());
}

TEST(PngEncoder, CompressesThePanelsPictures)
{
    // 1001 x 380 RGB is 1.1 MB raw: a picture of traces on a flat background
    // should take a small part of that.
    for (bool binary : {false, true}) {
        const PixelCanvas picture = PanelLikePicture(binary);
        const std::size_t raw = static_cast<std::size_t>(picture.Width()) * picture.Height() * 3;
        const std::size_t size = EncodePng(picture).size();
        // Puts the size into the test report, so that changes below the limit can be followed too.
        RecordProperty(binary ? "binary_signal_bytes" : "sinusoids_bytes", static_cast<int>(size));
        EXPECT_LT(size, raw / 20) << (binary ? "binary signal" : "sinusoids") << ": " << size;
    }
}

TEST(PngEncoder, FiltersEachRowWithItsBestFilter)
{
    // A horizontal ramp is all 1s after Sub; a row equal to the one above is
    // all 0s after Up; the first row of a flat picture needs no filter.
    PixelCanvas picture(64, 3, 0);
    // Rows 0 and 1 get the same ramp, while row 2 keeps the black it was created with.
    for (int x = 0; x < 64; ++x)
        picture.Row(0)[x] = picture.Row(1)[x] = MakeRgb(x, x, x);
    const std::vector<unsigned char> rows = FilteredPngRows(picture);
    const std::size_t stride = 64 * 3 + 1;
    // An assertion that ends the test, because the indexes below rely on this size.
    ASSERT_EQ(rows.size(), 3 * stride);
    EXPECT_EQ(rows[0], static_cast<unsigned char>(PngFilter::Sub));
    EXPECT_EQ(rows[stride], static_cast<unsigned char>(PngFilter::Up));
    // Starts at 1 to skip the filter byte, which is not 0 in this row.
    for (std::size_t i = 1; i < stride; ++i)
        EXPECT_EQ(rows[stride + i], 0) << i;
    // The third row is black: no filter gives zeros.
    EXPECT_EQ(rows[2 * stride], static_cast<unsigned char>(PngFilter::None));
}
