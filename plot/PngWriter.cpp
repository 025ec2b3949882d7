/*
 * Encodes a picture as a PNG without an external library. EncodePng writes the signature and
 * header, then passes the picture through FilteredPngRows, which makes each row easier to
 * compress, and ZlibCompress, which wraps the output of Deflate in a zlib header and checksum.
 * Deflate finds repeats through hash chains and sends literals and matches to a BitWriter, which
 * packs them into bytes. PutChunk frames each piece with its length and CRC.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// ---------------------------------------------------------------------------
// Checksums

const std::array<std::uint32_t, 256>& CrcTable()
{
    // Built on the first call and shared afterwards; initialising a local static is thread-safe.
    // Entry n is the effect of shifting the byte n through the CRC register bit by bit, which lets
    // Crc32 take a whole byte per step.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Deflate

// Writes bits from the least significant end, as deflate packs them.
class BitWriter
{
public:
    explicit BitWriter(std::vector<unsigned char>& out) : m_out(out) {}

    // The value must fit in count bits, because higher bits are not masked off and would spoil
    // what follows. Fewer than 8 bits are left over between calls, so even 32 new ones fit in the
    // 64-bit buffer.
    void Bits(std::uint32_t value, int count)
    {
        m_buffer |= static_cast<std::uint64_t>(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<unsigned char>(m_buffer & 0xff));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    // A Huffman code, which deflate stores from its most significant bit.
    void Code(std::uint32_t code, int length)
    {
        // Bits sends the lowest bit first, so the code is mirrored beforehand: 0x30 in 8 bits,
        // 00110000, becomes 00001100.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }
    // Fills the last partial byte with zero bits. It belongs after the final symbol, since in
    // mid-stream the padding would be read as codes.
    void Flush()
    {
        if (m_count > 0)
            m_out.push_back(static_cast<unsigned char>(m_buffer & 0xff));
        m_buffer = 0;
        m_count = 0;
    }

private:
    // Held by reference, so the vector must outlive the writer.
    std::vector<unsigned char>& m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

// The fixed Huffman code of a literal/length symbol (0 .. 287).
void LiteralLengthSymbol(BitWriter& bits, int symbol)
{
    // The four ranges have code lengths 8, 9, 7 and 8. The byte 65 is sent as 0x30 + 65 = 0x71 in
    // 8 bits, and symbol 256 as seven zero bits.
    if (symbol < 144)
        bits.Code(0x30u + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        bits.Code(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        bits.Code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        bits.Code(0xc0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

// Entry l belongs to symbol 257 + l: the shortest length it stands for, and below it the number of
// extra bits that select a longer one. The distance tables work alike.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes lengths of 3 to 258 and distances of 1 to 32768; anything smaller would run the searches
// off the front of the tables. Length 20 is symbol 269 (base 19) with 1 in 2 extra bits, and
// distance 100 is code 13 (base 97) with 3 in 5 extra bits.
void Match(BitWriter& bits, int length, int distance)
{
    // Searching from the top gives 258 its own symbol, which needs no extra bits, before the range
    // starting at 227 is tried.
    int l = 28;
    while (kLengthBase[l] > length)
        --l;
    LiteralLengthSymbol(bits, 257 + l);
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance)
        --d;
    // Distance codes all have 5 bits here and go out mirrored like other codes, whereas the extra
    // bits are a plain number and go through Bits.
    bits.Code(static_cast<std::uint32_t>(d), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// How many earlier positions are tried for one match. More can find longer matches but takes
// longer on repetitive data; the output is valid either way.
constexpr int kMaxChain = 48;

// Reads three bytes, so callers check that they exist. The product wraps at 32 bits and its top 15
// bits index the head table. Different bytes may share a hash, which is harmless because Deflate
// compares the bytes themselves.
std::uint32_t Hash3(const unsigned char* p)
{
    const std::uint32_t v =
        (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Greedy: at each position the longest match found is taken at once, without looking whether the
// next position offers a better one. Empty input still gives a complete block, the three header
// bits and the end symbol, which come to the bytes 03 00.
void Deflate(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out)
{
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // fixed Huffman codes

    // head: the last position + 1 with each hash; prev: the position + 1
    // before it with the same hash, by position within the window.
    std::vector<std::uint32_t> head(std::size_t{1} << kHashBits, 0);
    std::vector<std::uint32_t> prev(kWindow, 0);
    // The old head must be saved in prev before it is replaced, or the chain would be cut.
    // Positions are stored plus one so that 0 can mean none.
    auto insert = [&](std::size_t pos) {
        const std::uint32_t h = Hash3(data + pos);
        prev[pos % kWindow] = head[h];
        head[h] = static_cast<std::uint32_t>(pos + 1);
    };

    std::size_t pos = 0;
    while (pos < size) {
        int bestLength = 0;
        std::size_t bestDistance = 0;
        if (pos + kMinMatch <= size) {
            // Keeps the comparison inside the data. A match may run into the bytes it is
            // producing: in ten equal bytes the first is a literal and the other nine are one
            // match at distance 1.
            const std::size_t limit = std::min<std::size_t>(kMaxMatch, size - pos);
            std::uint32_t candidate = head[Hash3(data + pos)];
            for (int chain = 0; candidate != 0 && chain < kMaxChain; ++chain) {
                const std::size_t from = candidate - 1;
                const std::size_t distance = pos - from;
                // Candidates get older along the chain, so once one is too far away the rest are
                // too.
                if (distance > kWindow)
                    break;
                std::size_t length = 0;
                while (length < limit && data[from + length] == data[pos + length])
                    ++length;
                // Only a strictly longer match replaces the best, so among equals the nearest
                // wins, and nearer distances need no more extra bits.
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = distance;
                    if (length == limit)
                        break;
                }
                const std::uint32_t next = prev[from % kWindow];
                if (next == 0 || next - 1 >= from)
                    break;  // older than the window: that slot has been reused
                candidate = next;
            }
        }
        // A match of one or two bytes cannot be expressed in deflate, so the byte goes out as a
        // literal.
        if (bestLength >= kMinMatch) {
            Match(bits, bestLength, static_cast<int>(bestDistance));
            const std::size_t end = pos + static_cast<std::size_t>(bestLength);
            // Positions inside the match are entered too, so that later matches can start there.
            // The last two bytes of the data have no full triple to hash and are left out.
            for (; pos < end; ++pos)
                if (pos + kMinMatch <= size)
                    insert(pos);
        } else {
            LiteralLengthSymbol(bits, data[pos]);
            if (pos + kMinMatch <= size)
                insert(pos);
            ++pos;
        }
    }
    LiteralLengthSymbol(bits, 256);  // the end of the block
    bits.Flush();
}

// ---------------------------------------------------------------------------
// PNG

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xff));
}

// The length field counts the data alone, while the CRC covers the type and the data but not the
// length. With size 0 the data pointer may be null.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              std::size_t size)
{
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0)
        out.insert(out.end(), data, data + size);
    PutBigEndian(out, Crc32(out.data() + typeAt, size + 4));
}

// Picks the neighbour closest to left + up - upper left. Ties must go to left, then up, as in the
// decoder, or the rows would not be restored. For 100, 120 and 110 the estimate is 110, so the
// upper left one is returned.
unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

}  // namespace

// Passing an earlier result as crc continues that checksum over more data, because the inversion
// on entry undoes the one on return.
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc)
{
    const auto& table = CrcTable();
    crc ^= 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// The low half sums the bytes and the high half sums the running low values, which makes the
// result depend on byte order. From a start of 1, the single byte 97 makes both halves 98. No data
// returns adler as given.
std::uint32_t Adler32(const unsigned char* data, std::size_t size, std::uint32_t adler)
{
    constexpr std::uint32_t kBase = 65521;
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    while (size > 0) {
        // 5552 bytes at most before b could overflow.
        const std::size_t n = std::min<std::size_t>(size, 5552);
        for (std::size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= kBase;
        b %= kBase;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

std::vector<unsigned char> ZlibCompress(const unsigned char* data, std::size_t size)
{
    std::vector<unsigned char> out;
    out.reserve(size / 8 + 64);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x01);  // no dictionary, fastest level; 0x7801 is a multiple of 31
    Deflate(data, size, out);
    // The checksum is taken over the uncompressed data, so that a reader can check what it has
    // unpacked.
    PutBigEndian(out, Adler32(data, size));
    return out;
}

// Each output row is one filter byte followed by the filtered samples, so it takes stride + 1
// bytes. All five filters are tried on every row, and the one with the smallest sum of differences
// is kept.
std::vector<unsigned char> FilteredPngRows(const PixelCanvas& picture)
{
    const std::size_t stride = static_cast<std::size_t>(picture.Width()) * 3;
    std::vector<unsigned char> out;
    if (picture.Empty())
        return out;
    out.reserve((stride + 1) * static_cast<std::size_t>(picture.Height()));
    // The row above the first counts as zeros, as PNG defines it.
    std::vector<unsigned char> previous(stride, 0), current(stride);
    std::array<std::vector<unsigned char>, 5> candidates;
    for (auto& c : candidates)
        c.resize(stride);
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            current[3 * static_cast<std::size_t>(x)] = static_cast<unsigned char>(RedOf(row[x]));
            current[3 * static_cast<std::size_t>(x) + 1] =
                static_cast<unsigned char>(GreenOf(row[x]));
            current[3 * static_cast<std::size_t>(x) + 2] =
                static_cast<unsigned char>(BlueOf(row[x]));
        }
        std::size_t best = 0;
        long bestSum = -1;
        for (std::size_t f = 0; f < candidates.size(); ++f) {
            std::vector<unsigned char>& c = candidates[f];
            long sum = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // Three bytes back is the same colour channel of the pixel to the left; the first
                // pixel has none and uses 0.
                const int left = i >= 3 ? current[i - 3] : 0;
                const int up = previous[i];
                const int upLeft = i >= 3 ? previous[i - 3] : 0;
                int predictor = 0;
                switch (static_cast<PngFilter>(f)) {
                case PngFilter::None:
                    predictor = 0;
                    break;
                case PngFilter::Sub:
                    predictor = left;
                    break;
                case PngFilter::Up:
                    predictor = up;
                    break;
                case PngFilter::Average:
                    predictor = (left + up) / 2;
                    break;
                case PngFilter::Paeth:
                    predictor = Paeth(left, up, upLeft);
                    break;
                }
                // The difference wraps modulo 256, and the decoder's addition wraps back: 5 - 250
                // is stored as 11. For the sum a byte counts as a signed distance from zero, so
                // 250 costs 6.
                c[i] = static_cast<unsigned char>(current[i] - predictor);
                sum += c[i] < 128 ? c[i] : 256 - c[i];
            }
            // The first filter is accepted through the -1, and on equal sums the lower number
            // stays.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        out.push_back(static_cast<unsigned char>(best));
        out.insert(out.end(), candidates[best].begin(), candidates[best].end());
        // Prediction uses the unfiltered row above, so the raw samples are kept. The swap avoids a
        // copy, and the old contents of current are fully overwritten in the next round.
        previous.swap(current);
    }
    return out;
}

std::vector<unsigned char> EncodePng(const PixelCanvas& picture)
{
    std::vector<unsigned char> png;
    if (picture.Empty())
        return png;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(kSignature, kSignature + 8);

    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
    header.push_back(8);  // bits per sample
    header.push_back(2);  // RGB
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filtering
    header.push_back(0);  // not interlaced
    PutChunk(png, "IHDR", header.data(), header.size());

    const std::vector<unsigned char> rows = FilteredPngRows(picture);
    const std::vector<unsigned char> stream = ZlibCompress(rows.data(), rows.size());
    // The stream is cut at 1 MiB, and readers join the pieces again: 2.5 MiB becomes chunks of 1,
    // 1 and 0.5 MiB. They must follow each other with no other chunk between them.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    for (std::size_t at = 0; at < stream.size(); at += kChunk)
        PutChunk(png, "IDAT", stream.data() + at, std::min(kChunk, stream.size() - at));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}
