/*
 * Lays out a link result as a picture of three panels (signals, eye diagram, bit rate against
 * length) and writes such a picture as SVG. MakeLinkScene sets the size, the panels and a common
 * intensity scale, then lets one function per panel add strokes, marks and labels through a shared
 * Builder. Data pass through a Mapping to pixels and are thinned, clipped or dashed on the way.
 * LinkSvgPicture paints areas, strokes, marks and labels in that order, which the patches behind
 * texts depend on. The sizes, ticks and plane positions come from small functions that are also
 * usable from outside.
 */
#include "plot/LinkScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/NumberText.h"
#include "model/TextMarks.h"
#include "model/Markup.h"
#include "plot/Contrast.h"
#include "plot/SvgWriter.h"

namespace {

const char kSignalsTitle[] = TRANSLATABLE("Vyslaný a přijatý signál");
const char kEyeTitle[] = TRANSLATABLE("Diagram oka");
const char kPlaneTitle[] = TRANSLATABLE("Bitová rychlost × délka trasy");
const char kTime[] = TRANSLATABLE("čas");
const char kIntensity[] = TRANSLATABLE("intenzita");
const char kSent[] = TRANSLATABLE("vyslaný");
const char kReceived[] = TRANSLATABLE("přijatý");
const char kDecision[] = TRANSLATABLE("rozhodnutí");
// TRANSLATORS: {1} is the eye's opening in per cent, e.g. "83 %".
const char kOpening[] = TRANSLATABLE("otevření {1}");
const char kClosed[] = TRANSLATABLE("oko je zavřené");
const char kNoEye[] = TRANSLATABLE("jediný pulz nemá diagram oka");
const char kBitRate[] = TRANSLATABLE("bitová rychlost");
const char kLength[] = TRANSLATABLE("délka trasy");
const char kDispersionLimit[] = TRANSLATABLE("mez disperze");
const char kLossLimit[] = TRANSLATABLE("mez útlumu");
const char kPresent[] = TRANSLATABLE("tato trasa");

constexpr double kPi = 3.14159265358979323846;

bool Finite(double v)
{
    return std::isfinite(v);
}

// The colour darkened until it reads at the ratio on the background (which
// black reads on).
Rgb Readable(Rgb colour, Rgb background, double ratio)
{
    // Each round takes a channel to nine tenths in integers, 213 to 191 to 171, so the hue roughly
    // stays while the lightness falls. The rounds are bounded, and where they do not reach the
    // ratio the result is black.
    for (int i = 0; i < 64 && ContrastRatio(colour, background) < ratio; ++i)
        colour = MakeRgb(RedOf(colour) * 9 / 10, GreenOf(colour) * 9 / 10, BlueOf(colour) * 9 / 10);
    return ContrastRatio(colour, background) < ratio ? MakeRgb(0, 0, 0) : colour;
}

// How wide a text of that font size is, about: sans-serif digits and letters
// are about 0.6 em wide on average.
double TextWidth(const std::string& text, double pixels)
{
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "čas" has
    // four bytes but three characters, so at 10 pixels it is taken as 18 wide.
    std::size_t characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xc0) != 0x80;
    return 0.6 * pixels * static_cast<double>(characters);
}

std::string Fill(const std::string& pattern, const std::string& value)
{
    // A pattern without the placeholder comes back unchanged, and the value is then not shown.
    const std::size_t at = pattern.find("{1}");
    return at == std::string::npos ? pattern
                                   : pattern.substr(0, at) + value + pattern.substr(at + 3);
}

// An axis' log10, a call of its own: with log10 inline, the WebAssembly
// build computed the logs of a linear axis' ends for every sample and then
// chose the linear value (a select), a sixth of a link step's time.
[[gnu::noinline]] double AxisLog10(double v)
{
    return std::log10(v);
}

// Turns data values into pixels of a plot. The ends of a range must differ, and on a logarithmic
// axis both must be positive. There, with a range of 1 to 1000 over 300 pixels, the value 10 lies
// 100 pixels from the left. Zero or a negative value gives an infinity or NaN, at which Clipped
// breaks the line.
struct Mapping {
    LinkBox plot;
    double x0, x1;  // the data range along x
    double y0, y1;
    bool logarithmic = false;
    double X(double x) const
    {
        if (!logarithmic)
            return plot.left + (x - x0) / (x1 - x0) * plot.width;
        const double a = AxisLog10(x0), b = AxisLog10(x1);
        return plot.left + (AxisLog10(x) - a) / (b - a) * plot.width;
    }
    double Y(double y) const
    {
        // Pixels count downwards while data grow upwards, hence the subtraction from the bottom.
        if (!logarithmic)
            return plot.Bottom() - (y - y0) / (y1 - y0) * plot.height;
        const double a = AxisLog10(y0), b = AxisLog10(y1);
        return plot.Bottom() - (AxisLog10(y) - a) / (b - a) * plot.height;
    }
};

// Liang-Barsky: the part of the segment inside the box, if any.
bool ClipSegment(const LinkBox& box, LinkPoint& a, LinkPoint& b)
{
    // t0 and t1 are the visible stretch as fractions of the segment; each box edge may narrow it.
    // For a box from 0 to 100 both ways and a segment from (-50, 10) to (50, 10), the left edge
    // gives t = -50 / -100 = 0.5, so the rest runs from (0, 10) to (50, 10).
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.Right() - a.x, a.y - box.top, box.Bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge. It is either wholly outside, or the edge does
        // not limit it; dividing by zero is avoided either way.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this edge, which moves the start; a
        // positive one means it leaves, which moves the end.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the original a before either argument is overwritten.
    const LinkPoint start{a.x + t0 * dx, a.y + t0 * dy};
    const LinkPoint end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

// A polyline (with breaks where a point is not finite) cut to the box.
std::vector<std::vector<LinkPoint>> Clipped(const std::vector<LinkPoint>& points,
                                            const LinkBox& box)
{
    std::vector<std::vector<LinkPoint>> pieces;
    std::vector<LinkPoint> piece;
    // Closes the current piece. A single point makes no line and is dropped; the clear also brings
    // the vector back to a known state after the move.
    auto finish = [&] {
        if (piece.size() >= 2)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    const auto inside = [&](const LinkPoint& p) {
        return p.x >= box.left && p.x <= box.Right() && p.y >= box.top && p.y <= box.Bottom();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const LinkPoint& p = points[i];
        if (!Finite(p.x) || !Finite(p.y)) {
            finish();
            continue;
        }
        // The first point, or the first after a gap, has no segment leading to it. It starts a
        // piece if it is inside; if it is outside, the next segment's clipped start does so.
        if (i == 0 || !Finite(points[i - 1].x) || !Finite(points[i - 1].y)) {
            if (inside(p))
                piece.push_back(p);
            continue;
        }
        LinkPoint a = points[i - 1], b = p;
        if (!ClipSegment(box, a, b)) {
            finish();
            continue;
        }
        // The segment carries on the piece if it begins exactly where the piece ends. Otherwise
        // the line has just come into the box, and a new piece starts at the point of entry.
        if (piece.empty() || piece.back().x != a.x || piece.back().y != a.y) {
            finish();
            piece.push_back(a);
        }
        piece.push_back(b);
        // The line left the box with this segment, so the piece ends at the edge and does not get
        // joined to a later re-entry.
        if (!inside(p))
            finish();
    }
    finish();
    return pieces;
}

// A polyline cut into dashes of the lengths.
std::vector<std::vector<LinkPoint>> Dashed(const std::vector<LinkPoint>& points, double dash,
                                           double gap)
{
    std::vector<std::vector<LinkPoint>> dashes;
    // Written as negated comparisons so that NaN is refused too. With both lengths zero the inner
    // loop would never use up the segment.
    if (points.size() < 2 || !(dash > 0) || !(gap > 0))
        return dashes;
    bool on = true;
    double left = dash;
    std::vector<LinkPoint> current{points[0]};
    for (std::size_t i = 1; i < points.size(); ++i) {
        LinkPoint a = points[i - 1];
        const LinkPoint b = points[i];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        while (length > left) {
            // Since a moves along and length shrinks with it, t is a fraction of what remains of
            // the segment, not of the whole of it.
            const double t = left / length;
            a = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            length -= left;
            if (on) {
                current.push_back(a);
                dashes.push_back(std::move(current));
            }
            current = {a};
            on = !on;
            left = on ? dash : gap;
        }
        // The unused rest carries over into the next segment, so the pattern runs on round
        // corners. A dash that spans a corner keeps the corner as a point.
        left -= length;
        if (on)
            current.push_back(b);
    }
    if (on && current.size() >= 2)
        dashes.push_back(std::move(current));
    return dashes;
}

// The samples as points, at most a few per pixel column: where a column has
// more, its first, least, greatest and last (in time order) stand for them.
std::vector<LinkPoint> SeriesPoints(const std::vector<double>& times,
                                    const std::vector<double>& values, double timeScale,
                                    const Mapping& map)
{
    // Samples without a partner in the other list are ignored.
    const std::size_t count = std::min(times.size(), values.size());
    std::vector<LinkPoint> points;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t i = 0;
    while (i < count) {
        const double x = map.X(times[i] / timeScale);
        if (!Finite(x) || !Finite(values[i])) {
            // One NaN point marks a gap, however many samples in a row are unusable, and none is
            // put at the very start. Clipped breaks the line there.
            if (!points.empty() && Finite(points.back().x))
                points.push_back({nan, nan});
            ++i;
            continue;
        }
        // Samples from i on whose x falls into this same pixel column form one group, which ends
        // at the first sample of another column or at one that is not finite.
        const double column = std::floor(x);
        std::size_t first = i, low = i, high = i, last = i;
        std::size_t j = i + 1;
        for (; j < count; ++j) {
            const double xj = map.X(times[j] / timeScale);
            if (!Finite(xj) || !Finite(values[j]) || std::floor(xj) != column)
                break;
            // Strict comparisons keep the earliest of equal samples.
            if (values[j] < values[low])
                low = j;
            if (values[j] > values[high])
                high = j;
            last = j;
        }
        std::size_t picked[4] = {first, low, high, last};
        // Sorting the indices restores time order. In a column of samples 10 to 19 with the least
        // at 14 and the greatest at 12, the points are 10, 12, 14, 19. Equal indices are skipped
        // below, so a column with one sample yields one point.
        std::sort(picked, picked + 4);
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && picked[k] == picked[k - 1])
                continue;
            points.push_back({map.X(times[picked[k]] / timeScale), map.Y(values[picked[k]])});
        }
        i = j;
    }
    return points;
}

// Adds elements to a scene, panel by panel, with the text sizes worked out once in the
// constructor. The scene's panels must be in place before the first call, as the methods read the
// boxes from them, and the panel number is used as an index without a check. The order of calls is
// the order of painting within each of the scene's lists.
class Builder
{
public:
    Builder(LinkScene& scene, const LinkColours& colours, int width, int height,
            double textScale = 1.0)
        : m_scene(scene), m_colours(colours),
          m_small(LinkTextPixels(width, height, LinkTextSize::Small, textScale)),
          m_normal(LinkTextPixels(width, height, LinkTextSize::Normal, textScale)),
          m_title(LinkTextPixels(width, height, LinkTextSize::Title, textScale))
    {}

    double Small() const { return m_small; }
    double Normal() const { return m_normal; }

    void Line(int panel, LinkPart part, Rgb colour, double width, std::vector<LinkPoint> points,
              bool clip = true)
    {
        // Data lines are cut to the plot. Ticks and legend samples lie outside it and pass clip =
        // false, which cuts them to the panel's box instead. Clipping may split the points into
        // several strokes, or leave none.
        const LinkPanel& p = m_scene.panels[panel];
        for (std::vector<LinkPoint>& piece : Clipped(points, clip ? p.plot : p.box))
            m_scene.strokes.push_back({colour, width, std::move(piece), part, panel});
    }

    void DashedLine(int panel, LinkPart part, Rgb colour, double width,
                    const std::vector<LinkPoint>& points, double dash, double gap)
    {
        // Clipping comes before dashing, so each visible piece begins with a full dash at the
        // plot's edge.
        for (const std::vector<LinkPoint>& piece : Clipped(points, m_scene.panels[panel].plot))
            for (std::vector<LinkPoint>& d : Dashed(piece, dash, gap))
                m_scene.strokes.push_back({colour, width, std::move(d), part, panel});
    }

    void Text(int panel, LinkPart part, std::string text, double x, double y, LinkAnchor anchor,
              LinkTextSize size, Rgb colour)
    {
        if (text.empty())
            return;
        const double pixels = size == LinkTextSize::Small    ? m_small
                              : size == LinkTextSize::Normal ? m_normal
                                                             : m_title;
        // Kept inside the panel's box, as far as the text's estimated size allows.
        const LinkBox& box = m_scene.panels[panel].box;
        const double w = TextWidth(text, pixels), h = pixels * 1.2;
        // The anchors are numbered row by row, three to a row: the remainder is the column (left,
        // centre, right), the quotient the row (top, middle, bottom). LinkSvgPicture decodes them
        // the same way, so the order of the enumerators matters to both.
        const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
        double left = x - w * column / 2.0, top = y - h * row / 2.0;
        // The text's rectangle is moved, not the anchor. A text 40 wide anchored at its right end
        // at x = 100, in a box ending at 90, has its left moved from 60 to 50, and the anchor
        // becomes 90. The outer max wins for a text wider than the box, so its beginning stays
        // inside.
        left = std::max(box.left, std::min(left, box.Right() - w));
        top = std::max(box.top, std::min(top, box.Bottom() - h));
        x = std::max(box.left, std::min(box.Right(), left + w * column / 2.0));
        y = std::max(box.top, std::min(box.Bottom(), top + h * row / 2.0));
        m_scene.labels.push_back(
            {std::move(text), x, y, anchor, size, pixels, colour, part, panel});
    }

    // A text on a patch of the background, so that it reads over the traces.
    void BackedText(int panel, std::string text, double x, double y, LinkAnchor anchor, Rgb colour)
    {
        // Text adds nothing for an empty text. Without the comparison of counts below, the patch
        // would be laid under some earlier label.
        const std::size_t count = m_scene.labels.size();
        Text(panel, LinkPart::Note, std::move(text), x, y, anchor, LinkTextSize::Small, colour);
        if (m_scene.labels.size() == count)
            return;
        const LinkLabel& label = m_scene.labels.back();
        // The width is only an estimate, so the patch is a fifth wider and 4 pixels more. Its
        // place comes from the stored label, which Text may have shifted, and not from the
        // arguments.
        const double w = TextWidth(label.text, label.pixels) * 1.2 + 4, h = label.pixels * 1.2;
        const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
        const LinkBox& box = m_scene.panels[panel].box;
        const double left = std::max(box.left, label.x - w * column / 2.0);
        const double top = std::max(box.top, label.y - h * row / 2.0);
        const double right = std::min(box.Right(), left + w),
                     bottom = std::min(box.Bottom(), top + h);
        // Marks are painted after the strokes and before the labels: that puts the patch over the
        // traces and under its own text.
        m_scene.marks.push_back({m_colours.background,
                                 {{left, top}, {right, top}, {right, bottom}, {left, bottom}},
                                 LinkPart::Note,
                                 panel});
    }

    void Title(int panel, const std::string& text)
    {
        const LinkBox& box = m_scene.panels[panel].box;
        Text(panel, LinkPart::Title, text, box.left + 2, box.top + 2, LinkAnchor::TopLeft,
             LinkTextSize::Title, m_colours.text);
    }

    void Frame(int panel)
    {
        const LinkBox& p = m_scene.panels[panel].plot;
        // The first corner is repeated to close the outline.
        Line(panel, LinkPart::Frame, m_colours.axis, 1,
             {{p.left, p.top},
              {p.Right(), p.top},
              {p.Right(), p.Bottom()},
              {p.left, p.Bottom()},
              {p.left, p.top}},
             false);
    }

    // Ticks along x at the positions (pixels), with their texts below.
    void XTicks(int panel, const std::vector<std::pair<double, std::string>>& ticks, bool grid)
    {
        const LinkBox& p = m_scene.panels[panel].plot;
        for (const auto& [x, text] : ticks) {
            // Half a pixel of tolerance keeps a tick that rounding pushed just past the end. With
            // the plot's left at 40, a tick at 39.7 is drawn at 40, one at 39.4 is dropped.
            if (!Finite(x) || x < p.left - 0.5 || x > p.Right() + 0.5)
                continue;
            const double at = std::max(p.left, std::min(x, p.Right()));
            // Grid lines that would coincide with the frame are left out.
            if (grid && at > p.left + 0.5 && at < p.Right() - 0.5)
                Line(panel, LinkPart::Grid, m_colours.grid, 1, {{at, p.top}, {at, p.Bottom()}});
            Line(panel, LinkPart::Tick, m_colours.axis, 1, {{at, p.Bottom()}, {at, p.Bottom() + 4}},
                 false);
            Text(panel, LinkPart::TickText, text, at, p.Bottom() + 5, LinkAnchor::Top,
                 LinkTextSize::Small, m_colours.text);
        }
    }

    void YTicks(int panel, const std::vector<std::pair<double, std::string>>& ticks, bool grid)
    {
        const LinkBox& p = m_scene.panels[panel].plot;
        for (const auto& [y, text] : ticks) {
            // The same tolerance, snapping and grid rule as in XTicks, applied to the vertical
            // axis; the texts stand left of the ticks.
            if (!Finite(y) || y < p.top - 0.5 || y > p.Bottom() + 0.5)
                continue;
            const double at = std::max(p.top, std::min(y, p.Bottom()));
            if (grid && at > p.top + 0.5 && at < p.Bottom() - 0.5)
                Line(panel, LinkPart::Grid, m_colours.grid, 1, {{p.left, at}, {p.Right(), at}});
            Line(panel, LinkPart::Tick, m_colours.axis, 1, {{p.left - 4, at}, {p.left, at}}, false);
            Text(panel, LinkPart::TickText, text, p.left - 6, at, LinkAnchor::Right,
                 LinkTextSize::Small, m_colours.text);
        }
    }

    // A tick of 2 pixels, half the length of a labelled one. Just the coordinate along the chosen
    // axis is used, so callers pass 0 for the other.
    void MinorTick(int panel, double x, double y, bool alongX)
    {
        const LinkBox& p = m_scene.panels[panel].plot;
        if (alongX)
            Line(panel, LinkPart::Tick, m_colours.axis, 1, {{x, p.Bottom()}, {x, p.Bottom() + 2}},
                 false);
        else
            Line(panel, LinkPart::Tick, m_colours.axis, 1, {{p.left - 2, y}, {p.left, y}}, false);
    }

    // The axes' names: x below the tick texts at the right, y above the plot at the left.
    void AxisTexts(int panel, const std::string& x, const std::string& y)
    {
        const LinkBox& box = m_scene.panels[panel].box;
        const LinkBox& p = m_scene.panels[panel].plot;
        Text(panel, LinkPart::AxisText, x, p.Right(), box.Bottom() - 1, LinkAnchor::BottomRight,
             LinkTextSize::Normal, m_colours.text);
        Text(panel, LinkPart::AxisText, y, box.left + 2, p.top - 3, LinkAnchor::BottomLeft,
             LinkTextSize::Normal, m_colours.text);
    }

    void Circle(int panel, LinkPart part, Rgb colour, double x, double y, double radius)
    {
        // A polygon of 24 corners, 15 degrees apart. Corners beyond the panel's box are pulled to
        // its edge, so a circle there comes out flattened and does not spill into a neighbouring
        // panel.
        LinkMark mark{colour, {}, part, panel};
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * kPi * i / 24;
            const LinkBox& box = m_scene.panels[panel].box;
            mark.points.push_back(
                {std::max(box.left, std::min(box.Right(), x + radius * std::cos(a))),
                 std::max(box.top, std::min(box.Bottom(), y + radius * std::sin(a)))});
        }
        m_scene.marks.push_back(std::move(mark));
    }

private:
    // The scene and the colours are held by reference and must outlive the builder.
    LinkScene& m_scene;
    const LinkColours& m_colours;
    double m_small, m_normal, m_title;
};

// The finite values' greatest and least.
void Extent(const std::vector<double>& values, double& low, double& high)
{
    // Widens the range passed in and does not reset it, so calls can be chained over several
    // lists. Without a finite value the range stays as it was.
    for (double v : values) {
        if (Finite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
}

std::vector<std::pair<double, std::string>> LinearTicks(double low, double high, int most,
                                                        bool alongX, const Mapping& map)
{
    std::vector<std::pair<double, std::string>> ticks;
    // NiceTicks works out the same step from the same arguments; it is needed here as well,
    // because TickText derives the number of decimals from it.
    const double step = NiceStep(high - low, most);
    for (double v : NiceTicks(low, high, most))
        ticks.push_back({alongX ? map.X(v) : map.Y(v), TickText(v, step)});
    return ticks;
}

// The time axis' ticks for a span in ps drawn in the unit.
int TickCount(double pixels, double perTick)
{
    // As many ticks as fit at that spacing, from 1 to 10: 200 pixels at 55 each give 3, the
    // fraction being cut off.
    return std::max(1, std::min(10, static_cast<int>(pixels / perTick)));
}

// A plane's curve's length at a bit rate, interpolated in log-log; infinite
// beyond the curve's ends or without a curve. `logRates` holds the log10 of
// each point's bit rate (LogRates), made once for the many calls.
std::vector<double> LogRates(const std::vector<PlanePoint>& curve)
{
    std::vector<double> logs(curve.size());
    // A rate that has no logarithm gets 0 as a filler, which keeps the indices in step with the
    // curve. CurveAt tests the rates themselves and skips such points.
    for (std::size_t i = 0; i < curve.size(); ++i)
        logs[i] = curve[i].bitRateGbps > 0 ? std::log10(curve[i].bitRateGbps) : 0.0;
    return logs;
}

// The first segment that spans the rate decides. Between 1 Gb/s at 100 km and 100 Gb/s at 1 km, a
// rate of 10 gives t = 0.5 and 10^(2 + 0.5 * (0 - 2)) = 10 km. The rate asked for must be
// positive, and logRates must come from this same curve.
double CurveAt(const std::vector<PlanePoint>& curve, const std::vector<double>& logRates,
               double gbps)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double lb = std::log10(gbps);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const PlanePoint& a = curve[i - 1];
        const PlanePoint& b = curve[i];
        if (!(a.bitRateGbps > 0 && b.bitRateGbps > 0 && a.lengthKm > 0 && b.lengthKm > 0) ||
            !Finite(a.bitRateGbps) || !Finite(b.bitRateGbps))
            continue;
        const double la = logRates[i - 1], lbb = logRates[i];
        if (lb < std::min(la, lbb) || lb > std::max(la, lbb))
            continue;
        // A vertical piece of the curve has no single length at its rate; the shorter one is
        // taken, which also avoids dividing by zero.
        if (la == lbb)
            return std::min(a.lengthKm, b.lengthKm);
        const double t = (lb - la) / (lbb - la);
        const double value = std::pow(
            10.0, std::log10(a.lengthKm) + t * (std::log10(b.lengthKm) - std::log10(a.lengthKm)));
        // A length that is infinite at an end of the segment would lead to an infinity or NaN;
        // both are returned as infinite, which the caller reads as no limit.
        return Finite(value) ? value : inf;
    }
    return inf;
}

// The received signal the first panel shows: a single pulse as it arrives
// at the fibre's end (its width is the readout's, no receiver filter
// smears it), bits as the receiver has them after its filter (the eye's).
const std::vector<double>& ShownReceived(const LinkResult& r)
{
    return r.settings.pattern == LinkPattern::SinglePulse && !r.arrived.empty() ? r.arrived
                                                                                : r.received;
}

void SignalsPanel(Builder& b, LinkScene& scene, const LinkResult& r, const LinkColours& c,
                  const TranslateText& translate, double yTop)
{
    const int panel = 0;
    const LinkBox& plot = scene.panels[panel].plot;
    // The inverted start range makes the first finite time set both ends.
    double t0 = std::numeric_limits<double>::infinity(), t1 = -t0;
    Extent(r.timePs, t0, t1);
    // Without a positive time the axis still needs a length: eight bits where the bit period is
    // usable, otherwise 100 ps. The negated comparison also catches the untouched minus infinity.
    if (!(t1 > 0))
        t1 = r.bitPs > 0 && Finite(r.bitPs) ? r.bitPs * 8 : 100.0;
    // The axis runs from 0 and not from the first sample; t0 is not used further.
    const double span = t1;
    const double unit = LinkTimeUnitPs(span);
    scene.signalTimeUnit = LinkTimeUnit(span);
    // The axis is in the displayed unit, so a span of 2500 ps becomes 0 to 2.5 with the unit ns.
    // SeriesPoints has to be given the same unit to divide the times by.
    const Mapping map{plot, 0, span / unit, 0, yTop};

    b.Title(panel, translate(kSignalsTitle));
    b.XTicks(panel, LinearTicks(0, span / unit, TickCount(plot.width, b.Small() * 5), true, map),
             true);
    b.YTicks(panel, LinearTicks(0, yTop, TickCount(plot.height, b.Small() * 2.5), false, map),
             true);
    b.AxisTexts(panel, translate(kTime) + " (" + scene.signalTimeUnit + ")", translate(kIntensity));

    const double sentWidth = c.highContrast ? 1.5 : 1.5;
    const double receivedWidth = c.highContrast ? 2.5 : 2;
    const std::vector<LinkPoint> sent = SeriesPoints(r.timePs, r.sent, unit, map);
    // In high contrast both signals are black, so the dashes and the pen's width have to tell them
    // apart.
    if (c.highContrast)
        b.DashedLine(panel, LinkPart::Sent, c.sent, sentWidth, sent, 6, 4);
    else
        b.Line(panel, LinkPart::Sent, c.sent, sentWidth, sent);
    b.Line(panel, LinkPart::Received, c.received, receivedWidth,
           SeriesPoints(r.timePs, ShownReceived(r), unit, map));
    // Drawn after the signals, so that the frame lies over their ends and over the grid.
    b.Frame(panel);

    // The legend, right of the intensity axis' name above the plot.
    const double y = plot.top - 3 - b.Small() * 0.6;
    // The legend is laid out from right to left: the received text ends at the plot's right edge,
    // its line sample stands before it, then the sent text and its sample.
    double x = plot.Right();
    const std::string receivedText = translate(kReceived), sentText = translate(kSent);
    const double sample = b.Small() * 2;
    x -= TextWidth(receivedText, b.Small());
    b.Text(panel, LinkPart::Note, receivedText, x, y, LinkAnchor::Left, LinkTextSize::Small,
           c.text);
    b.Line(panel, LinkPart::Legend, c.received, receivedWidth, {{x - 4 - sample, y}, {x - 4, y}},
           false);
    // The received sample begins 4 + sample left of the old x, and 12 + sample is taken off here,
    // which leaves 8 pixels between it and the sent text.
    x -= sample + 12 + TextWidth(sentText, b.Small());
    b.Text(panel, LinkPart::Note, sentText, x, y, LinkAnchor::Left, LinkTextSize::Small, c.text);
    if (c.highContrast) {
        // The sample is dashed with the same lengths as the signal, so that the legend matches the
        // plot.
        for (std::vector<LinkPoint>& d : Dashed({{x - 4 - sample, y}, {x - 4, y}}, 6, 4))
            b.Line(panel, LinkPart::Legend, c.sent, sentWidth, std::move(d), false);
    } else {
        b.Line(panel, LinkPart::Legend, c.sent, sentWidth, {{x - 4 - sample, y}, {x - 4, y}},
               false);
    }
}

void EyePanel(Builder& b, LinkScene& scene, const LinkResult& r, const LinkColours& c,
              const TranslateText& translate, double yTop)
{
    const int panel = 1;
    const LinkBox& plot = scene.panels[panel].plot;
    // The eye spans two bits. Where the bit period is unusable, half of the greatest eye time
    // stands in for it, or 100 ps if there is no positive time either.
    double bit = r.bitPs;
    if (!(bit > 0) || !Finite(bit)) {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        Extent(r.eyeTimePs, low, high);
        bit = high > 0 ? high / 2 : 100.0;
    }
    const double span = 2 * bit;
    const double unit = LinkTimeUnitPs(span);
    scene.eyeTimeUnit = LinkTimeUnit(span);
    const Mapping map{plot, 0, span / unit, 0, yTop};

    b.Title(panel, translate(kEyeTitle));
    b.XTicks(panel, LinearTicks(0, span / unit, TickCount(plot.width, b.Small() * 5), true, map),
             true);
    b.YTicks(panel, LinearTicks(0, yTop, TickCount(plot.height, b.Small() * 2.5), false, map),
             true);
    b.AxisTexts(panel, translate(kTime) + " (" + scene.eyeTimeUnit + ")", translate(kIntensity));

    // Comes before the test for a single pulse, so that the empty panel still has its frame, axes
    // and title around the note.
    b.Frame(panel);
    if (r.settings.pattern == LinkPattern::SinglePulse) {
        b.Text(panel, LinkPart::Note, translate(kNoEye), plot.left + plot.width / 2,
               plot.top + plot.height / 2, LinkAnchor::Centre, LinkTextSize::Small, c.text);
        return;
    }
    for (const std::vector<double>& trace : r.eyeTraces)
        b.Line(panel, LinkPart::EyeTrace, c.eye, 1, SeriesPoints(r.eyeTimePs, trace, unit, map));

    // One bit into an axis of two bits, which is the middle of the plot.
    const double centre = map.X(bit / unit);
    b.DashedLine(panel, LinkPart::Decision, c.decision, 1,
                 {{centre, plot.top}, {centre, plot.Bottom()}}, 5, 4);
    b.BackedText(panel, translate(kDecision), centre, plot.top + 2, LinkAnchor::Top, c.text);

    // The opening at the decision instant: between the highest zero and the
    // lowest one of the traces there.
    std::size_t at = 0;
    // Looks for the sample closest to the decision instant, since none need lie exactly on it. Of
    // two equally close ones the earlier stays. If no time is finite, `nearest` remains infinite,
    // no levels are collected and the function ends below.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < r.eyeTimePs.size(); ++i) {
        const double d = std::fabs(r.eyeTimePs[i] - bit);
        if (Finite(d) && d < nearest) {
            nearest = d;
            at = i;
        }
    }
    std::vector<double> levels;
    if (Finite(nearest))
        for (const std::vector<double>& trace : r.eyeTraces)
            if (at < trace.size() && Finite(trace[at]))
                levels.push_back(trace[at]);
    if (levels.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(levels.begin(), levels.end());
    // Splits the traces into zeros and ones at the midpoint of their extremes. Levels 0.1, 0.2,
    // 0.8 and 1.0 have the threshold 0.55, the highest zero 0.2 and the lowest one 0.8.
    const double threshold = (*lowest + *highest) / 2;
    double zero = -std::numeric_limits<double>::infinity(), one = -zero;
    for (double v : levels) {
        if (v > threshold)
            one = std::min(one, v);
        else
            zero = std::max(zero, v);
    }
    const double mark = *highest;
    // The gap must exceed 2 % of the highest level to count as open. If the levels are all equal,
    // none lies above the threshold, `one` stays infinite and the eye counts as closed.
    const bool open =
        Finite(zero) && Finite(one) && one > zero && mark > 0 && (one - zero) > 0.02 * mark;
    if (!open) {
        b.BackedText(panel, translate(kClosed), centre + 6, plot.top + plot.height / 2,
                     LinkAnchor::Left, c.text);
        return;
    }
    const double y0 = map.Y(zero), y1 = map.Y(one);
    const double cap = std::max(3.0, b.Small() * 0.4);
    // An upright bar from the highest zero to the lowest one, with a short cap across each end.
    b.Line(panel, LinkPart::Opening, c.opening, c.highContrast ? 4 : 3,
           {{centre, y0}, {centre, y1}});
    b.Line(panel, LinkPart::Opening, c.opening, 2, {{centre - cap, y0}, {centre + cap, y0}});
    b.Line(panel, LinkPart::Opening, c.opening, 2, {{centre - cap, y1}, {centre + cap, y1}});
    // The result's own readout is preferred, so that the picture and the readouts give the same
    // figure. The fallback for the levels above is (0.8 - 0.2) / 1.0, shown as 60 %.
    const double fraction =
        Finite(r.readouts.eyeOpening) ? r.readouts.eyeOpening : (one - zero) / mark;
    b.BackedText(panel, Fill(translate(kOpening), FormatFixed(fraction * 100, 0) + " %"),
                 centre + cap + 4, (y0 + y1) / 2, LinkAnchor::Left, c.opening);
}

void PlanePanel(Builder& b, LinkScene& scene, const LinkResult& r, const LinkColours& c,
                const TranslateText& translate)
{
    const int panel = 2;
    const LinkBox& plot = scene.panels[panel].plot;
    Mapping map{plot, kPlaneMinGbps, kPlaneMaxGbps, kPlaneMinKm, kPlaneMaxKm};
    // Both axes are logarithmic, so the ends of both ranges must be positive.
    map.logarithmic = true;

    b.Title(panel, translate(kPlaneTitle));

    // The region below both limits, tinted.
    LinkMark region{c.region, {{plot.left, plot.Bottom()}}, LinkPart::Region, panel};
    bool any = false;
    const std::vector<double> dispersionLogs = LogRates(r.dispersionLimit);
    const std::vector<double> lossLogs = LogRates(r.lossLimit);
    for (int i = 0; i <= 120; ++i) {
        // The rates are evenly spaced in the logarithm over three decades: step 40 is ten times
        // the least rate, step 120 a thousand times.
        const double gbps = kPlaneMinGbps * std::pow(10.0, 3.0 * i / 120);
        const double km = std::min(CurveAt(r.dispersionLimit, dispersionLogs, gbps),
                                   CurveAt(r.lossLimit, lossLogs, gbps));
        any = any || Finite(km);
        // Where neither curve sets a limit, the region reaches to the top of the plot. If that
        // holds for the whole range, `any` stays false and nothing is tinted.
        const LinkPoint p = PlanePixel(plot, gbps, Finite(km) ? km : kPlaneMaxKm);
        region.points.push_back(p);
    }
    region.points.push_back({plot.Right(), plot.Bottom()});
    if (any)
        scene.areas.push_back(std::move(region));

    std::vector<std::pair<double, std::string>> xs, ys;
    // The factor 1.001 keeps the last decade's tick when repeated multiplication lands slightly
    // above the maximum. The inner loop marks 2 to 9 times each decade, short of the axis' end.
    for (double v = kPlaneMinGbps; v <= kPlaneMaxGbps * 1.001; v *= 10) {
        xs.push_back({map.X(v), FormatTrimmed(v, 1)});
        for (int m = 2; m <= 9 && v * m < kPlaneMaxGbps; ++m)
            b.MinorTick(panel, map.X(v * m), 0, true);
    }
    for (double v = kPlaneMinKm; v <= kPlaneMaxKm * 1.001; v *= 10) {
        ys.push_back({map.Y(v), FormatTrimmed(v, 1)});
        for (int m = 2; m <= 9 && v * m < kPlaneMaxKm; ++m)
            b.MinorTick(panel, 0, map.Y(v * m), false);
    }
    b.XTicks(panel, xs, true);
    b.YTicks(panel, ys, true);
    b.AxisTexts(panel, translate(kBitRate) + " (Gb/s)", translate(kLength) + " (km)");

    auto curve = [&](const std::vector<PlanePoint>& points) {
        std::vector<LinkPoint> pixels;
        for (const PlanePoint& p : points) {
            // Points that have no place on a logarithmic axis become NaN. The curve breaks there
            // instead of being joined across them.
            if (p.bitRateGbps > 0 && p.lengthKm > 0 && Finite(p.bitRateGbps) && Finite(p.lengthKm))
                pixels.push_back({map.X(p.bitRateGbps), map.Y(p.lengthKm)});
            else
                pixels.push_back({std::numeric_limits<double>::quiet_NaN(), 0});
        }
        return pixels;
    };
    // The counts before and after each curve mark which strokes belong to it. Adding other strokes
    // between these lines would make the names below attach to them.
    const std::size_t before = scene.strokes.size();
    b.Line(panel, LinkPart::DispersionLimit, c.dispersionLimit, 2.5, curve(r.dispersionLimit));
    const std::size_t afterDispersion = scene.strokes.size();
    if (c.highContrast)
        b.DashedLine(panel, LinkPart::LossLimit, c.lossLimit, 2.5, curve(r.lossLimit), 8, 4);
    else
        b.Line(panel, LinkPart::LossLimit, c.lossLimit, 2.5, curve(r.lossLimit));
    const std::size_t afterLoss = scene.strokes.size();
    b.Frame(panel);

    // Each curve's name beside its visible part: the dispersion limit's at
    // the point nearest 60 % across, the loss limit's at its left end.
    auto nearestTo = [&](std::size_t from, std::size_t to, double at, LinkPoint& found,
                         bool alongX) {
        // Searches the strokes as drawn, that is after clipping, so a name is put beside a visible
        // part of its curve. An empty range gives false, and the name is left out.
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = from; i < to; ++i)
            for (const LinkPoint& p : scene.strokes[i].points)
                if (std::fabs((alongX ? p.x : p.y) - at) < best) {
                    best = std::fabs((alongX ? p.x : p.y) - at);
                    found = p;
                }
        return Finite(best);
    };
    LinkPoint p{};
    // Picks the point whose height is closest to 12 % below the plot's top; the last argument
    // makes the comparison run along y.
    if (nearestTo(before, afterDispersion, plot.top + 0.12 * plot.height, p, false))
        b.BackedText(panel, translate(kDispersionLimit), p.x + 6, p.y, LinkAnchor::Left,
                     c.dispersionLimit);
    // Here the comparison runs along x, which gives the curve's leftmost visible point.
    if (nearestTo(afterDispersion, afterLoss, plot.left, p, true))
        b.BackedText(panel, translate(kLossLimit), p.x + 4, p.y - 3, LinkAnchor::BottomLeft,
                     c.lossLimit);

    const PlanePoint& present = r.present;
    if (Finite(present.bitRateGbps) && Finite(present.lengthKm)) {
        const LinkPoint at = PlanePixel(plot, present.bitRateGbps, present.lengthKm);
        const double radius = std::max(3.5, b.Small() * 0.45);
        // A slightly larger disc in the background's colour goes first and leaves a ring of 2
        // pixels, which sets the dot off from the curves under it.
        b.Circle(panel, LinkPart::Present, c.background, at.x, at.y, radius + 2);
        b.Circle(panel, LinkPart::Present, c.present, at.x, at.y, radius);
        // In the right 30 % of the plot the text goes to the dot's left, where there is room for
        // it.
        const bool right = at.x < plot.left + plot.width * 0.7;
        b.Text(panel, LinkPart::Present, translate(kPresent),
               at.x + (right ? 1 : -1) * (radius + 4), at.y,
               right ? LinkAnchor::Left : LinkAnchor::Right, LinkTextSize::Small, c.present);
    }
}

}  // namespace

LinkColours LinkColoursFor(Rgb themePanel, bool highContrast)
{
    const Rgb black = MakeRgb(0, 0, 0);
    // The contrast of the colours below is measured against this background, so it has to be
    // settled first.
    const Rgb background = DrawingBackground(themePanel, black);
    LinkColours c{};
    c.background = background;
    c.text = black;
    c.highContrast = highContrast;
    if (highContrast) {
        c.axis = black;
        c.grid = Readable(MakeRgb(0xa0, 0xa0, 0xa0), background, 1.5);
        // With the lines all black, the drawing functions tell them apart by dashes and pen width.
        // The region takes the background's colour and so does not show.
        c.sent = c.received = c.eye = c.decision = c.opening = black;
        c.dispersionLimit = c.lossLimit = c.present = black;
        c.region = background;
        return c;
    }
    c.axis = Readable(MakeRgb(0x40, 0x40, 0x40), background, kReadableContrast);
    c.grid = MakeRgb(0xd6, 0xd6, 0xd6);
    // Okabe and Ito's colours, darkened where the background needs it: apart
    // by lightness too, for viewers who do not tell red from green.
    c.sent = Readable(MakeRgb(0x00, 0x72, 0xb2), background, kReadableContrast);
    c.received = Readable(MakeRgb(0xd5, 0x5e, 0x00), background, kReadableContrast);
    // The eye, the decision line and the two limits reuse colours that are already darkened, so
    // these lines must follow the ones that set them.
    c.eye = c.received;
    c.decision = c.axis;
    c.opening = Readable(MakeRgb(0x00, 0x9e, 0x73), background, kReadableContrast);
    c.dispersionLimit = c.sent;
    c.lossLimit = c.opening;
    c.region = MakeRgb(0xe4, 0xf1, 0xe9);
    c.present = Readable(MakeRgb(0xcc, 0x00, 0x77), background, kReadableContrast);
    return c;
}

double LinkTextPixels(int width, int height, LinkTextSize size, double textScale)
{
    const double w = std::max(1, width), h = std::max(1, height);
    // The height counts 1.6 times, so a wide drawing is governed by its height. 1120 by 700 gives
    // min(1120, 1120) / 70 = 16; the result stays between 10 and 18.
    const double normal = std::max(10.0, std::min(18.0, std::round(std::min(w, h * 1.6) / 70)));
    // As much larger as the desktop's texts (a scale that is no number
    // counts as 1), but on a small drawing no larger than leaves its plots
    // room: a normal text at most 1/28 of the drawing's shorter side.
    const double wanted = textScale > 1.0 && textScale < 8.0 ? textScale : 1.0;
    // In that drawing the cap is 1120 / 28 / 16 = 2.5, so a wanted scale of 3 gives a normal text
    // of 40 pixels. The outer max keeps the scale from shrinking texts below their plain size.
    const double scale = std::max(1.0, std::min(wanted, std::min(w, h * 1.6) / 28 / normal));
    switch (size) {
    case LinkTextSize::Small:
        // The base size is rounded before scaling, so each size grows from the whole number it has
        // at scale 1.
        return std::round(std::max(9.0, std::round(normal * 0.85)) * scale);
    case LinkTextSize::Normal:
        return std::round(normal * scale);
    case LinkTextSize::Title:
        return std::round(std::round(normal * 1.15) * scale);
    }
    return normal;
}

std::array<LinkPanel, 3> LinkPanelsFor(int width, int height, double textScale)
{
    const double w = std::max(1, width), h = std::max(1, height);
    const double gap = std::min(8.0, std::min(w, h) / 40);
    std::array<LinkBox, 3> boxes;
    // A wide drawing has the signals across the top and the eye and the plane side by side below.
    // For 1000 by 600 the gap is 8, the split lies at 288 and 450, and the boxes are (8, 8, 984,
    // 276), (8, 292, 438, 300) and (454, 292, 538, 300), given as left, top, width and height.
    if (w >= h) {
        // Whole pixels where there are enough of them.
        const double top = h >= 100 ? std::floor(h * 0.48) : h * 0.48;
        const double eye = w >= 100 ? std::floor(w * 0.45) : w * 0.45;
        boxes[0] = {gap, gap, w - 2 * gap, top - 1.5 * gap};
        boxes[1] = {gap, top + gap / 2, eye - 1.5 * gap, h - top - 1.5 * gap};
        boxes[2] = {eye + gap / 2, top + gap / 2, w - eye - 1.5 * gap, h - top - 1.5 * gap};
    } else {
        // A tall drawing stacks the panels in thirds. The first one gives up another half gap at
        // its top, so that the outer margin is a full gap there.
        const double third = h / 3;
        for (int i = 0; i < 3; ++i)
            boxes[i] = {gap, third * i + gap / 2 + (i == 0 ? gap / 2 : 0), w - 2 * gap,
                        third - gap - (i == 0 ? gap / 2 : 0)};
    }
    const double small = LinkTextPixels(width, height, LinkTextSize::Small, textScale);
    const double normal = LinkTextPixels(width, height, LinkTextSize::Normal, textScale);
    const double title = LinkTextPixels(width, height, LinkTextSize::Title, textScale);
    std::array<LinkPanel, 3> panels{};
    for (int i = 0; i < 3; ++i) {
        LinkBox& box = boxes[i];
        // In a tiny drawing the gaps could use up the box; a minute positive size keeps the
        // geometry after this point valid.
        box.width = std::max(1e-6, box.width);
        box.height = std::max(1e-6, box.height);
        // The margins follow the text sizes. On the left there is room for three characters of
        // tick text, four in the plane, and 8 pixels for the tick; above, for the title and the
        // vertical axis' name; below, for the tick texts and the horizontal axis' name.
        const double left = 0.6 * small * (i == 2 ? 4 : 3) + 8;
        const double right = std::max(8.0, 1.3 * small);
        const double top = title * 1.3 + normal * 1.4 + 4;
        const double bottom = 5 + small * 1.25 + normal * 1.3;
        LinkBox plot{box.left + left, box.top + top, box.width - left - right,
                     box.height - top - bottom};
        // Where the margins leave no room, the plot takes the middle half of the box in that
        // direction and the texts overlap it.
        if (plot.width < 1) {
            plot.left = box.left + box.width / 4;
            plot.width = box.width / 2;
        }
        if (plot.height < 1) {
            plot.top = box.top + box.height / 4;
            plot.height = box.height / 2;
        }
        panels[i] = {box, plot};
    }
    return panels;
}

LinkScene MakeLinkScene(const LinkResult& result, int width, int height, const LinkColours& colours,
                        const TranslateText& translate, double textScale)
{
    LinkScene scene;
    scene.width = std::max(1, width);
    scene.height = std::max(1, height);
    scene.background = colours.background;
    // Must be done before the panels are drawn: the Builder's methods take the boxes from the
    // scene.
    scene.panels = LinkPanelsFor(scene.width, scene.height, textScale);
    Builder builder(scene, colours, scene.width, scene.height, textScale);

    // One intensity scale for the signals and the eye: from 0 to the
    // largest sample (at least the sent peak, 1), a little room above.
    double low = 0, high = 1;
    Extent(result.sent, low, high);
    // For a single pulse this is the pulse as it arrives, which can differ from the received
    // samples, so both widen the range.
    Extent(ShownReceived(result), low, high);
    Extent(result.received, low, high);
    for (const std::vector<double>& trace : result.eyeTraces)
        Extent(trace, low, high);
    // As `high` starts at 1, the scale is at least 1.08 and the mapping cannot divide by zero. The
    // cap holds a runaway sample; higher values are clipped at the plot's top. The lower end is
    // not used, since the axis starts at 0.
    const double yTop = std::min(high, 1e6) * 1.08;

    SignalsPanel(builder, scene, result, colours, translate, yTop);
    EyePanel(builder, scene, result, colours, translate, yTop);
    PlanePanel(builder, scene, result, colours, translate);
    return scene;
}

// The smallest of 1, 2 or 5 times a power of ten that divides the span into no more than `most`
// steps: a span of 7 with 5 steps needs at least 1.4 and gives 2. A span that is not positive and
// finite gives 0, which callers must treat as no step.
double NiceStep(double span, int most)
{
    if (!(span > 0) || !Finite(span))
        return 0;
    most = std::max(1, most);
    const double raw = span / most;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0}) {
            // The slack accepts a candidate that equals the raw step except for rounding; without
            // it such a step would jump to the next size.
            if (m * power >= raw * (1 - 1e-12))
                return m * power;
        }
        // Reached when even 5 times the power is too small: a raw step of 7 ends up at 10.
        power *= 10;
    }
}

std::vector<double> NiceTicks(double low, double high, int most)
{
    std::vector<double> ticks;
    const double step = NiceStep(high - low, most);
    if (!(step > 0) || !Finite(low) || !Finite(high))
        return ticks;
    // The first multiple of the step at or above the low end; the slack keeps a low end that is
    // itself a multiple.
    const double first = std::ceil(low / step - 1e-9);
    // Multiplying a counter avoids the error that repeated addition would build up. Both ends can
    // carry a tick, so a range of 0 to 1 in 5 steps has 6 ticks. The limit of 1000 bounds the
    // loop.
    for (double k = first; k * step <= high + step * 1e-9 && ticks.size() < 1000; k += 1) {
        const double v = k * step;
        // Turns a negative zero into a plain one.
        ticks.push_back(v == 0 ? 0.0 : v);
    }
    return ticks;
}

std::string TickText(double value, double step)
{
    int decimals = 0;
    // As many decimals as the step needs: 0.2 gives 1, 0.01 gives 2, and 20 gives 0. The small
    // addition keeps a logarithm that comes out just under a whole number from costing one decimal
    // more.
    if (step > 0 && Finite(step))
        decimals =
            std::max(0, std::min(12, static_cast<int>(-std::floor(std::log10(step) + 1e-9))));
    // A value that is tiny against the step is rounding residue of zero, and is written as zero
    // without a sign.
    if (std::fabs(value) < step * 1e-6)
        value = 0;
    return FormatFixed(value, decimals);
}

// The threshold must stay the same as in LinkTimeUnitPs, or the unit's name would not fit the
// numbers on the axis.
const char* LinkTimeUnit(double spanPs)
{
    return spanPs >= 1000 ? "ns" : "ps";
}

double LinkTimeUnitPs(double spanPs)
{
    return spanPs >= 1000 ? 1000.0 : 1.0;
}

// Unlike Mapping, this gives a place on the plot for every input: values beyond the range are held
// at its edge.
LinkPoint PlanePixel(const LinkBox& plot, double bitRateGbps, double lengthKm)
{
    const auto along = [](double v, double low, double high) {
        // Infinity goes to the high end; zero, negative numbers and NaN, for which v > 0 is false,
        // go to the low end.
        if (!(v > 0) || !Finite(v))
            v = v > 0 ? high : low;
        const double t = (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
        return std::max(0.0, std::min(1.0, t));
    };
    return {plot.left + along(bitRateGbps, kPlaneMinGbps, kPlaneMaxGbps) * plot.width,
            plot.Bottom() - along(lengthKm, kPlaneMinKm, kPlaneMaxKm) * plot.height};
}

namespace {

std::string SvgNumber(double v)
{
    // A number that is not finite would make the attribute invalid, so 0 is written in its place.
    return Finite(v) ? FormatTrimmed(v, 2) : "0";
}

std::string SvgPoints(const std::vector<LinkPoint>& points)
{
    std::string text;
    for (const LinkPoint& p : points) {
        if (!text.empty())
            text += ' ';
        text += SvgNumber(p.x) + "," + SvgNumber(p.y);
    }
    return text;
}

void SvgMarks(std::string& svg, const std::vector<LinkMark>& marks)
{
    // Fewer than three corners enclose no surface and are skipped.
    for (const LinkMark& mark : marks)
        if (mark.points.size() >= 3)
            svg += "<polygon fill=\"" + SvgColour(mark.colour) + "\" points=\"" +
                   SvgPoints(mark.points) + "\"/>\n";
}

}  // namespace

std::string LinkSvgPicture(const LinkScene& scene, const CaptionLayout& caption, Rgb captionColour)
{
    // The caption's band is added below the scene, so the scene keeps its coordinates and the
    // background rectangle covers both.
    const int height = scene.height + CaptionBandHeight(caption);
    const std::string w = std::to_string(scene.width), h = std::to_string(height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
           SvgColour(scene.background) + "\"/>\n";
    // SVG paints in document order, so the tinted region comes first, under the strokes, and the
    // patches of BackedText come between strokes and labels.
    SvgMarks(svg, scene.areas);
    for (const LinkStroke& stroke : scene.strokes) {
        // A line needs two points to be drawn.
        if (stroke.points.size() < 2)
            continue;
        svg += "<polyline fill=\"none\" stroke=\"" + SvgColour(stroke.colour) +
               "\" stroke-width=\"" + SvgNumber(stroke.width) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"" +
               SvgPoints(stroke.points) + "\"/>\n";
    }
    SvgMarks(svg, scene.marks);
    for (const LinkLabel& label : scene.labels) {
        // Splits the anchor as Builder::Text does. The column becomes SVG's text-anchor, while the
        // row has to be worked into the baseline.
        const int column = static_cast<int>(label.anchor) % 3,
                  row = static_cast<int>(label.anchor) / 3;
        static const char* const kAnchors[3] = {"start", "middle", "end"};
        // The baseline below the line box's top: the ascent, about 0.93 em
        // of a line box 1.17 em high.
        const double baseline = label.y + label.pixels * (0.93 - 1.17 * row / 2.0);
        // For a 10 pixel text the baseline lies 9.3 below the anchor in the top row, 3.45 below it
        // in the middle row and 2.4 above it in the bottom row. The text is escaped, since a
        // translation may hold characters that XML reserves.
        svg += "<text x=\"" + SvgNumber(label.x) + "\" y=\"" + SvgNumber(baseline) +
               "\" font-family=\"sans-serif\" font-size=\"" + SvgNumber(label.pixels) +
               "px\" text-anchor=\"" + kAnchors[column] + "\" fill=\"" + SvgColour(label.colour) +
               "\" xml:space=\"preserve\">" + XmlEscaped(label.text) + "</text>\n";
    }
    if (!caption.lines.empty()) {
        svg += "<g font-family=\"sans-serif\" font-size=\"" + std::to_string(caption.fontSize) +
               "px\" fill=\"" + SvgColour(captionColour) + "\">\n";
        // Lines are stacked from the caption's margin downwards. SVG places a text by its
        // baseline, hence the ascent added to each line's top.
        int top = scene.height + caption.margin;
        for (const std::string& line : caption.lines) {
            svg += "<text x=\"" + std::to_string(caption.margin) + "\" y=\"" +
                   std::to_string(top + caption.ascent) + "\" xml:space=\"preserve\">" +
                   XmlEscaped(line) + "</text>\n";
            top += caption.lineHeight;
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}
