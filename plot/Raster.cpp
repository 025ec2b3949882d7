/*
 * Stores pictures as rows of pixels and paints line segments into them as runs of whole pixels.
 * The stroker's constructor builds the pen polygon once; Stroke then asks Footprint for the runs
 * of each segment's direction and length, and clips and paints them. A footprint not yet kept is
 * built by ComputeFootprint: StrokeBuilder turns the segment into trapezoids in 24.8 fixed point,
 * FillTrapezoid walks their edges in 16.16, and the resulting runs are sorted and merged. The map
 * of footprints is the state that strokes share, so Stroke changes the stroker as well as the
 * canvas.
 */
#include "plot/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------------------
// PixelCanvas

PixelCanvas::PixelCanvas(int width, int height, Rgb fill)
{
    Resize(width, height, fill);
}

PixelCanvas::PixelCanvas(const PixelCanvas& other)
{
    *this = other;
}

PixelCanvas& PixelCanvas::operator=(const PixelCanvas& other)
{
    if (this != &other) {
        // Allocate keeps the present memory if the size is the same and the canvas owns it. A
        // canvas attached to outside pixels gets memory of its own here, so a copy is not written
        // through to those pixels.
        Allocate(other.m_width, other.m_height);
        std::copy(other.m_data, other.m_data + other.Size(), m_data);
    }
    return *this;
}

PixelCanvas::PixelCanvas(PixelCanvas&& other) noexcept
{
    *this = std::move(other);
}

PixelCanvas& PixelCanvas::operator=(PixelCanvas&& other) noexcept
{
    if (this != &other) {
        m_width = other.m_width;
        m_height = other.m_height;
        m_owned = std::move(other.m_owned);
        // Moving the owner does not move the array, so the plain pointer stays right for owned
        // pixels. For attached pixels the owner is null and only the pointer is handed over.
        m_data = other.m_data;
        // The source becomes an empty canvas, so it no longer refers to pixels that now belong to
        // this one.
        other.m_width = other.m_height = 0;
        other.m_data = nullptr;
    }
    return *this;
}

bool PixelCanvas::operator==(const PixelCanvas& other) const
{
    // The sizes must be compared first: they guarantee that the other canvas has as many pixels as
    // std::equal will read. Canvases of 2 x 3 and 3 x 2 pixels differ even with equal data.
    return m_width == other.m_width && m_height == other.m_height &&
           std::equal(m_data, m_data + Size(), other.m_data);
}

void PixelCanvas::Allocate(int width, int height)
{
    // Negative sizes become zero before Size() casts them to an unsigned type, where they would
    // turn into huge counts.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // With an unchanged size the old pixels stay as they are. An attached canvas has no m_owned,
    // so it gets new memory even if the size matches.
    if (width != m_width || height != m_height || !m_owned) {
        m_width = width;
        m_height = height;
        // Size() reads the members set just above, so they must be assigned first. The new array
        // is not initialised.
        m_owned.reset(Size() > 0 ? new Rgb[Size()] : nullptr);
        m_data = m_owned.get();
    }
}

void PixelCanvas::Attach(Rgb* pixels, int width, int height)
{
    m_owned.reset();
    m_data = pixels;
    // Null pixels give a canvas of 0 x 0, so that filling and clipping find nothing to touch.
    m_width = pixels ? std::max(width, 0) : 0;
    m_height = pixels ? std::max(height, 0) : 0;
}

void PixelCanvas::Resize(int width, int height, Rgb fill)
{
    Allocate(width, height);
    Fill(fill);
}

void PixelCanvas::Fill(Rgb colour)
{
    std::fill(m_data, m_data + Size(), colour);
}

void PixelCanvas::FillRun(int y, int x0, int x1, Rgb colour)
{
    if (y < 0 || y >= m_height)
        return;
    // The run is cut to the row before a pointer is formed. With a width of 10, a run from -3 to 4
    // paints pixels 0 to 3, and one from 12 to 15 becomes 12 to 10 and is dropped.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width);
    if (x0 >= x1)
        return;
    Rgb* row = Row(y);
    std::fill(row + x0, row + x1, colour);
}

// ---------------------------------------------------------------------------
// The stroker

namespace {

// cairo's device coordinates: 24.8 fixed point.
constexpr int kFracBits = 8;
constexpr std::int32_t kFixedOne = 1 << kFracBits;
constexpr double kPi = 3.14159265358979323846;

struct Point {
    std::int32_t x, y;
};
Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

struct Slope {
    std::int32_t dx, dy;
};

struct Line {
    Point p1, p2;
};

struct Trapezoid {
    std::int32_t top, bottom;
    Line left, right;
};

// A double to 24.8 fixed point, rounded to nearest with ties to even, the
// way cairo converts: by adding 1.5 * 2^44 and taking the low 32 bits.
std::int32_t FixedFromDouble(double d)
{
    // At this size the last bit of a double is worth 1/256, so the addition itself rounds to the
    // grid, given the default rounding mode. The constant's own low 32 bits are zero, which leaves
    // the result there in two's complement: 0.5 gives 128 and -1.0 gives -256.
    const double magic = 26388279066624.0;  // 1.5 * 2^(52 - 8)
    const double shifted = d + magic;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xffffffffu));
}

double FixedToDouble(std::int32_t f)
{
    return static_cast<double>(f) / 256.0;
}

// --- 128-bit products for exact comparisons --------------------------------

struct Wide {
    // The value is hi * 2^64 + lo in two's complement; hi alone carries the sign.
    std::int64_t hi;
    std::uint64_t lo;
};

// Multiplies the magnitudes in 32-bit halves, as in long multiplication, and puts the sign back at
// the end.
Wide Multiply(std::int64_t a, std::int64_t b)
{
    const bool negative = (a < 0) != (b < 0);
    // The negation is done on the unsigned value, because the magnitude of the lowest 64-bit
    // integer does not fit the signed type.
    const std::uint64_t ua =
        a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
    const std::uint64_t ub =
        b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
    const std::uint64_t a0 = ua & 0xffffffffu, a1 = ua >> 32;
    const std::uint64_t b0 = ub & 0xffffffffu, b1 = ub >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The column at bit 32: three terms below 2^32 each, so the sum cannot overflow 64 bits. What
    // exceeds 32 bits is carried into hi below.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    std::uint64_t lo = (p00 & 0xffffffffu) | (middle << 32);
    std::uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    if (negative) {
        // Two's complement negation over both words: invert and add one. The one reaches hi only
        // when lo wraps to zero.
        lo = ~lo + 1;
        hi = ~hi + (lo == 0 ? 1 : 0);
    }
    return {static_cast<std::int64_t>(hi), lo};
}

Wide Subtract(Wide a, Wide b)
{
    const std::uint64_t lo = a.lo - b.lo;
    // Unsigned subtraction wraps when a.lo is the smaller; the borrow then takes one from the high
    // word.
    const std::uint64_t borrow = a.lo < b.lo ? 1 : 0;
    const std::uint64_t hi =
        static_cast<std::uint64_t>(a.hi) - static_cast<std::uint64_t>(b.hi) - borrow;
    return {static_cast<std::int64_t>(hi), lo};
}

int Compare(Wide a, Wide b)
{
    // The high words are compared as signed and the low words as unsigned, which orders negative
    // values correctly too.
    if (a.hi != b.hi)
        return a.hi < b.hi ? -1 : 1;
    if (a.lo != b.lo)
        return a.lo < b.lo ? -1 : 1;
    return 0;
}

int Compare(std::int64_t a, std::int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// --- cairo's geometric predicates ------------------------------------------

// The sign of the angle from b to a; vectors pi apart and zero vectors are
// ordered as cairo orders them.
int CompareSlopes(const Slope& a, const Slope& b)
{
    // Compares the two products of the cross product in 64 bits. With y growing downwards, a = (0,
    // 1) against b = (1, 0) compares 1 with 0 and gives 1: a is clockwise from b on the screen.
    const int cmp =
        Compare(static_cast<std::int64_t>(a.dy) * b.dx, static_cast<std::int64_t>(b.dy) * a.dx);
    if (cmp != 0)
        return cmp;
    // Equal products mean that the vectors are parallel, opposite or zero. A zero vector sorts
    // after one that is not zero.
    const bool aZero = a.dx == 0 && a.dy == 0;
    const bool bZero = b.dx == 0 && b.dy == 0;
    if (aZero && bZero)
        return 0;
    if (aZero)
        return 1;
    if (bZero)
        return -1;
    // A negative exclusive-or means differing sign bits, so these parallel vectors point opposite
    // ways. The one going right, or straight down, counts as the smaller.
    if ((a.dx ^ b.dx) < 0 || (a.dy ^ b.dy) < 0)
        return (a.dx > 0 || (a.dx == 0 && a.dy > 0)) ? -1 : 1;
    return 0;
}

// Gives the sign of the line's x at height y minus the given x. The cheap tests settle what the
// ends alone can decide; they and the final product rely on p1 being the upper end and on y not
// lying above it.
int LineAgainstX(const Line& a, std::int32_t y, std::int32_t x)
{
    if (x < a.p1.x && x < a.p2.x)
        return 1;
    if (x > a.p1.x && x > a.p2.x)
        return -1;
    const std::int32_t adx = a.p2.x - a.p1.x;
    const std::int32_t dx = x - a.p1.x;
    if (adx == 0)
        return -dx;
    if (dx == 0 || (adx ^ dx) < 0)
        return adx;
    const std::int32_t dy = y - a.p1.y;
    const std::int32_t ady = a.p2.y - a.p1.y;
    // Multiplying by ady avoids a division. For a line from (0, 0) to (256, 512), y = 256 and x =
    // 64, this compares 65536 with 32768 and gives 1: the line is at 128, right of 64.
    return Compare(static_cast<std::int64_t>(dy) * adx, static_cast<std::int64_t>(dx) * ady);
}

// Gives the sign of a's x minus b's x at height y. The cases with a zero term or with agreeing
// signs are settled first with 64-bit products; only the rest needs 128 bits. Both lines must have
// their upper end first, since ady and bdy are used as positive factors.
int LinesAtYGeneral(const Line& a, const Line& b, std::int32_t y)
{
    const std::int32_t ady = a.p2.y - a.p1.y;
    const std::int32_t adx = a.p2.x - a.p1.x;
    const std::int32_t bdy = b.p2.y - b.p1.y;
    const std::int32_t bdx = b.p2.x - b.p1.x;
    const std::int32_t dx = a.p1.x - b.p1.x;
    const bool haveDx = dx != 0, haveAdx = adx != 0, haveBdx = bdx != 0;

    if (!haveDx && !haveAdx && !haveBdx)
        return 0;
    if (haveDx && !haveAdx && !haveBdx)
        return dx;
    if (!haveDx && haveAdx && !haveBdx)
        return adx;
    if (!haveDx && !haveAdx && haveBdx)
        return -bdx;
    if (!haveDx && haveAdx && haveBdx) {
        if ((adx ^ bdx) < 0)
            return adx;
        // From a common starting height the factor for the distance down is the same on both sides
        // and drops out, leaving a comparison of slopes.
        if (a.p1.y == b.p1.y)
            return Compare(static_cast<std::int64_t>(adx) * bdy,
                           static_cast<std::int64_t>(bdx) * ady);
        const Wide A = Multiply(static_cast<std::int64_t>(adx) * bdy, y - a.p1.y);
        const Wide B = Multiply(static_cast<std::int64_t>(bdx) * ady, y - b.p1.y);
        return Compare(A, B);
    }
    if (haveDx && haveAdx && !haveBdx) {
        if ((-adx ^ dx) < 0)
            return dx;
        return Compare(static_cast<std::int64_t>(ady) * dx,
                       static_cast<std::int64_t>(a.p1.y - y) * adx);
    }
    if (haveDx && !haveAdx && haveBdx) {
        if ((bdx ^ dx) < 0)
            return dx;
        return Compare(static_cast<std::int64_t>(bdy) * dx,
                       static_cast<std::int64_t>(y - b.p1.y) * bdx);
    }
    // The difference dx + adx * (y - a.p1.y) / ady - bdx * (y - b.p1.y) / bdy, multiplied by ady *
    // bdy, is L + A - B. Its sign is that of L compared with B - A. Each term is a product of
    // three differences, which can exceed 64 bits.
    const Wide L = Multiply(static_cast<std::int64_t>(ady) * bdy, dx);
    const Wide A = Multiply(static_cast<std::int64_t>(adx) * bdy, y - a.p1.y);
    const Wide B = Multiply(static_cast<std::int64_t>(bdx) * ady, y - b.p1.y);
    return Compare(L, Subtract(B, A));
}

// Takes x straight from an end point when y is the height of one, and leaves the slanted cases to
// the exact comparisons.
int LinesAtY(const Line& a, const Line& b, std::int32_t y)
{
    bool haveA = true, haveB = true;
    std::int32_t ax = 0, bx = 0;
    if (y == a.p1.y)
        ax = a.p1.x;
    else if (y == a.p2.y)
        ax = a.p2.x;
    else
        haveA = false;
    if (y == b.p1.y)
        bx = b.p1.x;
    else if (y == b.p2.y)
        bx = b.p2.x;
    else
        haveB = false;

    if (haveA && haveB)
        return ax - bx;
    // LineAgainstX answers for b against a's x, so the sign is turned round to mean a against b.
    if (haveA)
        return -LineAgainstX(b, y, ax);
    if (haveB)
        return LineAgainstX(a, y, bx);
    return LinesAtYGeneral(a, b, y);
}

// If the x ranges do not meet, the order is the same at every height. Ranges that touch or overlap
// give 0, meaning undecided.
int BoundingBoxOrder(const Line& a, const Line& b)
{
    const std::int32_t amin = std::min(a.p1.x, a.p2.x), amax = std::max(a.p1.x, a.p2.x);
    const std::int32_t bmin = std::min(b.p1.x, b.p2.x), bmax = std::max(b.p1.x, b.p2.x);
    if (amax < bmin)
        return -1;
    if (amin > bmax)
        return 1;
    return 0;
}

// Which of two lines lies left at height y (cairo's order of trapezoid edges).
int CompareLinesAtY(const Line& a, const Line& b, std::int32_t y)
{
    if (a.p1 == b.p1 && a.p2 == b.p2)
        return 0;
    int ret = BoundingBoxOrder(a, b);
    if (ret != 0)
        return ret;
    ret = LinesAtY(a, b, y);
    if (ret != 0)
        return ret;
    // The lines meet at y, so their order just below decides; the arguments are swapped for that.
    // If a runs along (1, 1) and b along (0, 1), the result is 1, since a lies to the right below
    // the meeting point.
    const Slope sa{a.p2.x - a.p1.x, a.p2.y - a.p1.y};
    const Slope sb{b.p2.x - b.p1.x, b.p2.y - b.p1.y};
    return CompareSlopes(sb, sa);
}

// --- Tessellation into trapezoids -------------------------------------------

using Traps = std::vector<Trapezoid>;

void AddTrap(Traps& traps, std::int32_t top, std::int32_t bottom, const Line& left,
             const Line& right)
{
    traps.push_back({top, bottom, left, right});
}

bool LowerPoint(const Point& a, const Point& b)  // a before b in y, then x
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Cuts the quad at the heights of its corners into three trapezoids. The corners must be given in
// order round the outline, so that q[a] and q[c] are opposite. Some slices may have no height;
// FillTrapezoid drops them later.
void AddConvexQuad(Traps& traps, const Point q[4])
{
    int a = 0;
    for (int i = 1; i < 4; ++i)
        if (LowerPoint(q[i], q[a]))
            a = i;
    int b = (a + 1) % 4;
    const int c = (a + 2) % 4;
    int d = (a + 3) % 4;
    // Makes b the upper of the two neighbours of the top corner a, so that the first slice always
    // ends at b.
    if (LowerPoint(q[d], q[b]))
        std::swap(b, d);

    Slope ab;
    // If b coincides with a there is no direction from a to b, so the direction to c, the next
    // corner on that side, stands in.
    if (q[a] == q[b])
        ab = {q[c].x - q[a].x, q[c].y - q[a].y};
    else
        ab = {q[b].x - q[a].x, q[b].y - q[a].y};
    const Slope ad{q[d].x - q[a].x, q[d].y - q[a].y};
    const bool bLeftOfD = CompareSlopes(ab, ad) > 0;

    Line left, right;
    // The heights run a, b, c, d here and a, b, d, c in the other branch; at each corner passed,
    // the edge on its side is replaced. For an upright square, a is top left, b top right, c
    // bottom right and d bottom left: the first and third slices are flat, and the middle one,
    // between the edges a-d and b-c, is the whole square.
    if (q[c].y <= q[d].y) {
        if (bLeftOfD) {
            left = {q[a], q[b]};
            right = {q[a], q[d]};
            AddTrap(traps, q[a].y, q[b].y, left, right);
            left = {q[b], q[c]};
            AddTrap(traps, q[b].y, q[c].y, left, right);
            left = {q[c], q[d]};
            AddTrap(traps, q[c].y, q[d].y, left, right);
        } else {
            left = {q[a], q[d]};
            right = {q[a], q[b]};
            AddTrap(traps, q[a].y, q[b].y, left, right);
            right = {q[b], q[c]};
            AddTrap(traps, q[b].y, q[c].y, left, right);
            right = {q[c], q[d]};
            AddTrap(traps, q[c].y, q[d].y, left, right);
        }
    } else {
        if (bLeftOfD) {
            left = {q[a], q[b]};
            right = {q[a], q[d]};
            AddTrap(traps, q[a].y, q[b].y, left, right);
            left = {q[b], q[c]};
            AddTrap(traps, q[b].y, q[d].y, left, right);
            right = {q[d], q[c]};
            AddTrap(traps, q[d].y, q[c].y, left, right);
        } else {
            left = {q[a], q[d]};
            right = {q[a], q[b]};
            AddTrap(traps, q[a].y, q[b].y, left, right);
            right = {q[b], q[c]};
            AddTrap(traps, q[b].y, q[d].y, left, right);
            left = {q[d], q[c]};
            AddTrap(traps, q[d].y, q[c].y, left, right);
        }
    }
}

void AddTriangleTrap(Traps& traps, std::int32_t y1, std::int32_t y2, const Line* left,
                     const Line* right)
{
    if (y2 < y1)
        std::swap(y1, y2);
    // The edges must not cross between the two heights, so their order at the upper one holds
    // throughout. If they meet there, CompareLinesAtY decides by slope. Only the pointers are
    // swapped, as AddTriangle uses the same lines again.
    if (CompareLinesAtY(*left, *right, y1) > 0)
        std::swap(left, right);
    AddTrap(traps, y1, y2, *left, *right);
}

// Puts the end with the smaller y first, the order on which the line comparisons depend.
Line Upward(const Point& a, const Point& b)
{
    return a.y <= b.y ? Line{a, b} : Line{b, a};
}

// The edges give the lines along the sides t[0]-t[1] and t[0]-t[2]; they may be longer than the
// sides, as with the face line that AddCap passes. The third side is taken from the corners.
void AddTriangle(Traps& traps, const Point t[3], const Point edges[4])
{
    Line lines[3];
    lines[0] = Upward(edges[0], edges[1]);
    lines[1] = Upward(edges[2], edges[3]);
    if (t[1].y == t[2].y) {
        AddTriangleTrap(traps, t[0].y, t[1].y, &lines[0], &lines[1]);
        return;
    }
    lines[2] = Upward(t[1], t[2]);
    // t[0] lies between the other two in height, so the triangle splits at t[0] and the third side
    // bounds both parts. In the branches below, the split is at whichever of t[1] and t[2] is
    // nearer to t[0] in height.
    if (((t[1].y - t[0].y) < 0) ^ ((t[2].y - t[0].y) < 0)) {
        AddTriangleTrap(traps, t[0].y, t[1].y, &lines[0], &lines[2]);
        AddTriangleTrap(traps, t[0].y, t[2].y, &lines[1], &lines[2]);
    } else if (std::abs(t[1].y - t[0].y) < std::abs(t[2].y - t[0].y)) {
        AddTriangleTrap(traps, t[0].y, t[1].y, &lines[0], &lines[1]);
        AddTriangleTrap(traps, t[1].y, t[2].y, &lines[2], &lines[1]);
    } else {
        AddTriangleTrap(traps, t[0].y, t[2].y, &lines[1], &lines[0]);
        AddTriangleTrap(traps, t[1].y, t[2].y, &lines[2], &lines[0]);
    }
}

// --- pixman's one-bit trapezoid fill ----------------------------------------
//
// 16.16 fixed point; a pixel is covered when its centre's row lies in
// [top, bottom) and its centre (nudged left by one unit) in [left, right).

constexpr std::int64_t kOne16 = 65536;
// Half a pixel: the centre of pixel n is at n * 65536 + 32768.
constexpr std::int64_t kHalf16 = 32768;

// Division in C++ rounds towards zero, which would put coordinates just below zero into pixel 0.
// This rounds down: -1 over 65536 gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The first pixel-centre row at or below y.
std::int64_t SampleCeilY(std::int64_t y)
{
    const std::int64_t f = y & 0xffff;
    std::int64_t i = y - f;
    // A y exactly on a centre stays there: a fraction of 32768 gives 32768. A fraction of 32769
    // gives 98304, which is past this pixel, so the centre of the next row is taken.
    std::int64_t g = FloorDiv(f - kHalf16 + (kOne16 - 1), kOne16) * kOne16 + kHalf16;
    if (g > kHalf16) {
        g = kHalf16;
        i += kOne16;
    }
    return i | g;
}

// The last pixel-centre row strictly above y.
std::int64_t SampleFloorY(std::int64_t y)
{
    const std::int64_t f = y & 0xffff;
    std::int64_t i = y - f;
    // The extra -1 makes the bound strict: a y of exactly 1.5 pixels gives the row at 0.5.
    // Together with SampleCeilY this gives a row on a shared boundary to the lower trapezoid only.
    std::int64_t g = FloorDiv(f - 1 - kHalf16, kOne16) * kOne16 + kHalf16;
    if (g < kHalf16) {
        g = kHalf16;
        i -= kOne16;
    }
    return i | g;
}

// An edge walker stepping one pixel row at a time, with pixman's error
// terms (including that a step without carry leaves the error term alone).
struct EdgeWalker {
    // The position is x in 16.16, with the part not yet carried into x kept in e as a fraction
    // over dy. stepx and dx are the whole part and the remainder of the movement per unit of y;
    // stepxBig and dxBig are the same for a whole pixel row.
    std::int64_t x = 0, e = 0, dx = 0, dy = 0, stepx = 0;
    int signdx = 1;
    std::int64_t stepxBig = 0, dxBig = 0;

    void Step(std::int64_t n)
    {
        x += n * stepx;
        const std::int64_t ne = e + n * dx;
        if (n >= 0) {
            if (ne > 0) {
                // Rounds the carry up, so that e ends above -dy and at most zero, the range that
                // StepRow expects.
                const std::int64_t nx = (ne + dy - 1) / dy;
                e = ne - nx * dy;
                x += nx * signdx;
            }
        } else if (ne <= -dy) {
            const std::int64_t nx = (-ne) / dy;
            e = ne + nx * dy;
            x -= nx * signdx;
        }
    }

    void Init(std::int64_t yStart, const Line& line)
    {
        const Point& top = line.p1.y <= line.p2.y ? line.p1 : line.p2;
        const Point& bot = line.p1.y <= line.p2.y ? line.p2 : line.p1;
        // 24.8 to 16.16.
        const std::int64_t xTop = static_cast<std::int64_t>(top.x) * 256;
        const std::int64_t yTop = static_cast<std::int64_t>(top.y) * 256;
        const std::int64_t xBot = static_cast<std::int64_t>(bot.x) * 256;
        const std::int64_t yBot = static_cast<std::int64_t>(bot.y) * 256;
        x = xTop;
        e = 0;
        const std::int64_t ddx = xBot - xTop;
        dy = yBot - yTop;
        dx = 0;
        if (dy != 0) {
            // The remainder is taken from the magnitude and the direction kept in signdx. For ddx
            // = -5 and dy = 2, stepx is -2 and dx is 1; Step(2) moves x by -4, then carries one
            // more unit to reach -5.
            if (ddx >= 0) {
                signdx = 1;
                stepx = ddx / dy;
                dx = ddx % dy;
                e = -dy;
            } else {
                signdx = -1;
                stepx = -((-ddx) / dy);
                dx = (-ddx) % dy;
                e = 0;
            }
            // Folds the remainder of 65536 small steps into the whole step. For a line going 1
            // pixel right in 3 rows, dy is 196608 and dx 65536, so stepxBig becomes 21845 and
            // dxBig 65536: 21845 and a third units per row.
            std::int64_t ne = kOne16 * dx;
            std::int64_t big = kOne16 * stepx;
            if (ne > 0) {
                const std::int64_t nx = ne / dy;
                ne -= nx * dy;
                big += nx * signdx;
            }
            dxBig = ne;
            stepxBig = big;
        }
        // Jumps from the line's upper end to the first sampled row, since a line may begin above
        // its trapezoid.
        Step(yStart - yTop);
    }

    void StepRow()
    {
        x += stepxBig;
        e += dxBig;
        // One carry is enough: e is at most zero before the addition and dxBig is below dy.
        if (e > 0) {
            e -= dy;
            x += signdx;
        }
    }
};

// The covered pixels of a footprint, as runs (row, first, end) in any order.
struct RunRows {
    std::vector<PixelRun> runs;

    void Set(int y, int xa, int xb)
    {
        if (xa < xb)
            runs.push_back({y, xa, xb});
    }
};

void FillTrapezoid(RunRows& mask, const Trapezoid& trap, std::int64_t shift16)
{
    if (trap.left.p1.y == trap.left.p2.y || trap.right.p1.y == trap.right.p2.y ||
        trap.bottom <= trap.top)
        return;  // pixman leaves such trapezoids out

    // Coordinates are shifted by a whole number of pixels so that they are
    // positive, as pixman sees them; the shift is taken off again per pixel.
    Line left = trap.left, right = trap.right;
    // The shift in 24.8 units. Both coordinates of the edges are moved, so top and bottom below
    // must be moved by the same amount.
    const std::int32_t s = static_cast<std::int32_t>(shift16 / 256);
    for (Line* l : {&left, &right}) {
        l->p1.x += s;
        l->p1.y += s;
        l->p2.x += s;
        l->p2.y += s;
    }
    const std::int64_t t = SampleCeilY((static_cast<std::int64_t>(trap.top) + s) * 256);
    const std::int64_t b = SampleFloorY((static_cast<std::int64_t>(trap.bottom) + s) * 256);
    // No pixel centre lies between top and bottom. Without this test the loop below would start
    // past its end row and never meet it.
    if (b < t)
        return;

    EdgeWalker l, r;
    l.Init(t, left);
    r.Init(t, right);
    const int shiftPixels = static_cast<int>(shift16 / kOne16);
    // t and b both lie on pixel centres, whole rows apart, so y meets b exactly. The test comes
    // before the step, so the walkers stop at the last row.
    for (std::int64_t y = t;; y += kOne16) {
        // Gives the first pixel whose centre is at or right of the edge: x = 32768 gives pixel 0
        // and x = 32769 gives pixel 1. The same rule for the right edge gives the end of the run,
        // so a centre exactly on it is left out.
        const std::int64_t lx = l.x + kHalf16 - 1;
        const std::int64_t rx = r.x + kHalf16 - 1;
        if (rx > lx) {
            const int lxi = static_cast<int>(FloorDiv(lx, kOne16)) - shiftPixels;
            const int rxi = static_cast<int>(FloorDiv(rx, kOne16)) - shiftPixels;
            mask.Set(static_cast<int>(FloorDiv(y, kOne16)) - shiftPixels, lxi, rxi);
        }
        if (y == b)
            break;
        l.StepRow();
        r.StepRow();
    }
}

// --- The stroke of one segment ----------------------------------------------

// Normalises a direction as cairo does (hypot for slanted directions);
// returns the length.
double NormaliseSlope(double& dx, double& dy)
{
    const double dx0 = dx, dy0 = dy;
    if (dx0 == 0.0 && dy0 == 0.0)
        return 0.0;
    // Upright and level directions become exactly 1 or -1, without the rounding of a square root
    // and a division.
    if (dx0 == 0.0) {
        dx = 0.0;
        dy = dy0 > 0.0 ? 1.0 : -1.0;
        return std::fabs(dy0);
    }
    if (dy0 == 0.0) {
        dy = 0.0;
        dx = dx0 > 0.0 ? 1.0 : -1.0;
        return std::fabs(dx0);
    }
    const double mag = std::hypot(dx0, dy0);
    dx = dx0 / mag;
    dy = dy0 / mag;
    return mag;
}

struct Face {
    // The two corners of the pen's edge across one end of the segment, with the end itself between
    // them. devVector is the direction in which AddCap bulges out.
    Point ccw, point, cw;
    Slope devVector;
};

}  // namespace

struct StrokeBuilder {
    double halfWidth;
    // These are references to the caller's vectors, which must outlive the builder.
    const std::vector<Point>& penPoints;
    const std::vector<Slope>& penCw;
    const std::vector<Slope>& penCcw;
    Traps traps;

    Face ComputeFace(const Point& point, const Slope& devSlope) const
    {
        double sx = FixedToDouble(devSlope.dx);
        double sy = FixedToDouble(devSlope.dy);
        NormaliseSlope(sx, sy);
        // The window's transformation is a translation, which cairo's
        // stroker treats as not the identity: the direction goes through
        // the (unit) inverse and is normalised once more.
        const double ux = sx * 1.0 + sy * 0.0;
        const double uy = sx * 0.0 + sy * 1.0;
        sx = ux;
        sy = uy;
        NormaliseSlope(sx, sy);
        // The direction turned by a quarter and scaled to half the width: going right, ccw lies
        // below the point on the screen. The offset is rounded once and used for both corners, so
        // the point lies exactly midway on the line between them.
        const double faceDx = -sy * halfWidth;
        const double faceDy = sx * halfWidth;
        const Point offset{FixedFromDouble(faceDx), FixedFromDouble(faceDy)};
        Face face;
        face.ccw = point + offset;
        face.point = point;
        face.cw = point - offset;
        face.devVector = devSlope;
        return face;
    }

    // Finds the pen vertices that a turn from one direction to the other passes, from start up to
    // but not including stop, going round the pen with wrap-around. Both are found by halving,
    // which relies on the pen's edges being in order of angle.
    void FindActiveCwVertices(const Slope& in, const Slope& out, int& start, int& stop) const
    {
        const int n = static_cast<int>(penPoints.size());
        int lo = 0, hi = n;
        int i = (lo + hi) >> 1;
        do {
            if (CompareSlopes(penCw[static_cast<std::size_t>(i)], in) < 0)
                lo = i;
            else
                hi = i;
            i = (lo + hi) >> 1;
        } while (hi - lo > 1);
        // The search can end on the vertex just before the wanted one; stepping past the last
        // vertex returns to the first.
        if (CompareSlopes(penCw[static_cast<std::size_t>(i)], in) < 0)
            if (++i == n)
                i = 0;
        start = i;

        // If the outgoing direction comes before the edge that leaves the start vertex, no search
        // is made and stop equals start: an empty range.
        if (CompareSlopes(out, penCcw[static_cast<std::size_t>(i)]) >= 0) {
            // Searches one full turn on from the start vertex with indices up to 2n, folded back
            // for each look-up, so that the range can pass the end of the array.
            lo = i;
            hi = i + n;
            i = (lo + hi) >> 1;
            do {
                int j = i;
                if (j >= n)
                    j -= n;
                if (CompareSlopes(penCw[static_cast<std::size_t>(j)], out) > 0)
                    hi = i;
                else
                    lo = i;
                i = (lo + hi) >> 1;
            } while (hi - lo > 1);
            if (i >= n)
                i -= n;
        }
        stop = i;
    }

    // Covers the half turn at an end with a fan of triangles round f.point: from cw through the
    // active pen vertices to ccw. With no active vertices only the closing triangle is added.
    void AddCap(const Face& f)
    {
        const Slope in = f.devVector;
        const Slope out{-in.dx, -in.dy};
        int start = 0, stop = 0;
        FindActiveCwVertices(in, out, start, stop);
        const int n = static_cast<int>(penPoints.size());
        Point edges[4] = {f.cw, f.ccw, {}, {}};
        Point tri[3] = {f.point, f.cw, {}};
        while (start != stop) {
            tri[2] = f.point + penPoints[static_cast<std::size_t>(start)];
            edges[2] = f.point;
            edges[3] = tri[2];
            AddTriangle(traps, tri, edges);
            // The side just drawn becomes the first side of the next triangle. Neighbours thus
            // share the very same line, and the fill rule leaves neither gap nor overlap between
            // them.
            tri[1] = tri[2];
            edges[0] = edges[2];
            edges[1] = edges[3];
            if (++start == n)
                start = 0;
        }
        tri[2] = f.ccw;
        edges[2] = f.cw;
        edges[3] = f.ccw;
        AddTriangle(traps, tri, edges);
    }

    void AddLeadingCap(const Face& face)
    {
        // Seen from the start the cap bulges backwards, so the direction is reversed, and with it
        // the sides called cw and ccw.
        Face reversed = face;
        reversed.devVector = {-face.devVector.dx, -face.devVector.dy};
        std::swap(reversed.cw, reversed.ccw);
        AddCap(reversed);
    }

    // move_to p0, line_to p1, then the caps of that sub-path.
    void Segment(const Point& p0, const Point& p1)
    {
        if (p0 == p1) {
            // A zero length has no direction, so one to the right is assumed; the two opposite
            // caps together make the dot.
            const Face face = ComputeFace(p0, Slope{kFixedOne, 0});
            AddLeadingCap(face);
            AddCap(face);
            return;
        }
        const Slope slope{p1.x - p0.x, p1.y - p0.y};
        const Face start = ComputeFace(p0, slope);
        // The end face is the start face moved along, not computed anew, so both ends have the
        // same rounding and the quad is an exact parallelogram.
        Face end = start;
        end.point = p1;
        const Point delta = p1 - p0;
        end.ccw = end.ccw + delta;
        end.cw = end.cw + delta;
        // The corners go round the outline, as AddConvexQuad requires.
        const Point rectangle[4] = {start.cw, start.ccw, end.ccw, end.cw};
        AddConvexQuad(traps, rectangle);
        AddLeadingCap(start);
        AddCap(end);
    }
};

// The half width and the offset are computed from the clamped m_penWidth, which is initialised
// first because it is declared first. An odd width gets an offset of 128, half a pixel.
LineStroker::LineStroker(int penWidth)
    : m_penWidth(std::clamp(penWidth, 1, 64)), m_halfWidth(m_penWidth / 2.0),
      m_offset(m_penWidth % 2 == 1 ? kFixedOne / 2 : 0)
{
    // cairo's round pen: enough corners that the polygon stays within a
    // tolerance of 0.1 pixel of the circle, an even number, at least four.
    const double tolerance = 0.1;
    int corners = 4;
    if (tolerance >= 4 * m_halfWidth)
        corners = 1;
    else if (tolerance < m_halfWidth) {
        // For width 1 the angle is acos(0.8), about 0.6435, and a full turn holds 9.76 of these:
        // 10 corners. Width 5 gives 22.14, rounded up to 23 and then made even: 24.
        corners = static_cast<int>(std::ceil(2 * kPi / std::acos(1 - tolerance / m_halfWidth)));
        if (corners % 2)
            ++corners;
        corners = std::max(corners, 4);
    }
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        const double theta = 2 * kPi * i / static_cast<double>(corners);
        points.push_back({FixedFromDouble(m_halfWidth * std::cos(theta)),
                          FixedFromDouble(m_halfWidth * std::sin(theta))});
    }
    for (int i = 0; i < corners; ++i) {
        // Adding corners before taking one off keeps the index of the first vertex's predecessor
        // from going negative.
        const Point& prev = points[static_cast<std::size_t>((i + corners - 1) % corners)];
        const Point& v = points[static_cast<std::size_t>(i)];
        const Point& next = points[static_cast<std::size_t>((i + 1) % corners)];
        m_pen.push_back({v.x, v.y, v.x - prev.x, v.y - prev.y, next.x - v.x, next.y - v.y});
    }
}

bool LineStroker::Strokable(const Segment& s)
{
    // The limits are inclusive, so two ends differ by up to 16000 pixels. With the pen's half
    // width of at most 32 that stays below the shift of 16384 in ComputeFootprint.
    auto inside = [](int v) { return v >= -kReach && v <= kReach; };
    return inside(s.x1) && inside(s.y1) && inside(s.x2) && inside(s.y2);
}

std::vector<PixelRun> LineStroker::ComputeFootprint(int dx, int dy) const
{
    std::vector<Point> penPoints;
    std::vector<Slope> penCw, penCcw;
    penPoints.reserve(m_pen.size());
    penCw.reserve(m_pen.size());
    penCcw.reserve(m_pen.size());
    for (const PenVertex& v : m_pen) {
        penPoints.push_back({v.x, v.y});
        penCw.push_back({v.cwDx, v.cwDy});
        penCcw.push_back({v.ccwDx, v.ccwDy});
    }
    StrokeBuilder builder{m_halfWidth, penPoints, penCw, penCcw, {}};
    builder.traps.reserve(4 * m_pen.size() + 8);
    const Point p0{m_offset, m_offset};
    const Point p1{m_offset + dx * kFixedOne, m_offset + dy * kFixedOne};
    builder.Segment(p0, p1);

    RunRows mask;
    mask.runs.reserve(static_cast<std::size_t>(std::abs(dy) + m_penWidth + 4) * 4);
    // A shift of 16384 pixels makes every coordinate positive.
    const std::int64_t shift16 = static_cast<std::int64_t>(16384) * kOne16;
    for (const Trapezoid& trap : builder.traps)
        FillTrapezoid(mask, trap, shift16);

    // The trapezoids come in no useful order and may overlap. Sorted by row and start, a run can
    // join only the last one kept.
    std::sort(mask.runs.begin(), mask.runs.end(), [](const PixelRun& a, const PixelRun& b) {
        return a.dy != b.dy ? a.dy < b.dy : a.x0 < b.x0;
    });
    std::vector<PixelRun> runs;
    runs.reserve(mask.runs.size());
    for (const PixelRun& span : mask.runs) {
        // Runs that merely touch are joined too: 2 to 5 and 5 to 8 become 2 to 8. The maximum
        // keeps the end of a longer run when the next lies within it, such as 3 to 5 in 2 to 9.
        if (!runs.empty() && runs.back().dy == span.dy && span.x0 <= runs.back().x1)
            runs.back().x1 = std::max(runs.back().x1, span.x1);
        else
            runs.push_back(span);
    }
    runs.shrink_to_fit();
    return runs;
}

// The returned reference holds while other footprints are added, but not once the map is cleared,
// which a later call may do. Use it up before calling again, as Stroke does.
const std::vector<PixelRun>& LineStroker::Footprint(int dx, int dy)
{
    const auto key = std::make_pair(dx, dy);
    auto it = m_footprints.find(key);
    if (it == m_footprints.end()) {
        // Bounds the memory: when a new footprint is needed and more than 20000 are kept, all are
        // dropped and later rebuilt on demand.
        if (m_footprints.size() > 20000)
            m_footprints.clear();
        it = m_footprints.emplace(key, ComputeFootprint(dx, dy)).first;
    }
    return it->second;
}

void LineStroker::Stroke(PixelCanvas& canvas, const std::vector<Segment>& segments, Rgb colour,
                         std::vector<CanvasRun>* inked)
{
    for (const Segment& s : segments) {
        if (!Strokable(s))
            continue;
        for (const PixelRun& run : Footprint(s.x2 - s.x1, s.y2 - s.y1)) {
            const int y = s.y1 + run.dy;
            // Footprints are relative to the segment's first end, so they are moved there and
            // clipped. Segments reaching outside the canvas are painted as far as they lie inside.
            const int x0 = std::max(s.x1 + run.x0, 0);
            const int x1 = std::min(s.x1 + run.x1, canvas.Width());
            if (y < 0 || y >= canvas.Height() || x0 >= x1)
                continue;
            std::fill(canvas.Row(y) + x0, canvas.Row(y) + x1, colour);
            if (inked)
                inked->push_back({y, x0, x1});
        }
    }
}
