// The optical link's picture as plain data: three panels -- the sent and the
// received signal on one time axis, the eye diagram, the bit rate x length
// plane -- made of polylines, filled shapes and text labels at positions in
// pixels (doubles, origin top-left, y downward). The desktop draws it on a
// device context, the page on a canvas, the SVG writer into a file: each the
// same thing, in the order given (background, areas, strokes, marks, labels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Caption.h"
#include "model/DisplayTexts.h"
#include "model/Link.h"
#include "plot/PixelCanvas.h"

struct LinkPoint {
    double x;
    double y;
};

// What a part of the picture shows: lets a test or a front end find it.
enum class LinkPart {
    Frame,            // a panel's plot area, its border
    Grid,             // grid lines at the ticks
    Tick,             // a tick mark on an axis
    Sent,             // the sent signal
    Received,         // the received signal
    EyeTrace,         // one trace of the eye
    Decision,         // the decision instant (a dashed vertical line)
    Opening,          // the eye's opening at the decision instant
    DispersionLimit,  // the dispersion limit's curve in the plane
    LossLimit,        // the loss limit's curve in the plane
    Region,           // the part of the plane below both limits
    Present,          // the present link in the plane
    Legend,           // a legend's line sample
    Title,            // a panel's title
    AxisText,         // an axis' name and unit
    TickText,         // a tick's number
    Note,             // any other text (a legend's text, the opening's value)
};

// A polyline of round joins and caps.
struct LinkStroke {
    Rgb colour;
    double width;  // pixels
    std::vector<LinkPoint> points;
    LinkPart part;
    int panel;  // 0 signals, 1 eye, 2 plane
};

// A filled polygon (closed from the last point to the first), no outline.
struct LinkMark {
    Rgb colour;
    std::vector<LinkPoint> points;
    LinkPart part;
    int panel;
};

// Where a label's (x, y) is on its text's box: the horizontal and vertical
// position together, e.g. TopLeft puts the box's top-left corner there.
enum class LinkAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// The vertical position is on the text's line box (its ascent and descent):
// what canvas 2D's textBaseline "top", "middle" and "bottom" and a device
// context's text extent measure.
enum class LinkTextSize {
    Small,   // tick numbers, legends
    Normal,  // axis texts
    Title,   // panel titles
};

struct LinkLabel {
    std::string text;  // UTF-8, translated
    double x;
    double y;
    LinkAnchor anchor;
    LinkTextSize size;
    double pixels;  // the font's size (its em) in pixels for this size class
    Rgb colour;
    LinkPart part;
    int panel;
};

struct LinkBox {
    double left;
    double top;
    double width;
    double height;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

struct LinkPanel {
    LinkBox box;   // the whole panel: its title, axes, texts and plot
    LinkBox plot;  // the plot area inside the axes
};

// The colours of the picture. Strokes keep a contrast of at least 3 : 1
// against the background, texts at least 4.5 : 1 (WCAG AA).
struct LinkColours {
    Rgb background;
    Rgb text;
    Rgb axis;  // frames, ticks
    Rgb grid;  // decorative only: light
    Rgb sent;
    Rgb received;
    Rgb eye;
    Rgb decision;
    Rgb opening;
    Rgb dispersionLimit;
    Rgb lossLimit;
    Rgb region;  // decorative only: a light tint
    Rgb present;
    bool highContrast;  // sent and received told apart by width and dashes, not hue
};

// The colours for a theme's panel colour, as the main window's drawing does
// it: the panel colour itself as the background where black reads well on it,
// else the light paper (plot/Contrast.h). highContrast gives black lines and
// texts on it, told apart by width and dashes.
LinkColours LinkColoursFor(Rgb themePanel, bool highContrast = false);

struct LinkScene {
    int width = 0;
    int height = 0;
    Rgb background = 0;
    std::array<LinkPanel, 3> panels{};  // signals, eye, plane
    std::vector<LinkMark> areas;        // drawn first, over the background
    std::vector<LinkStroke> strokes;    // then these, in order
    std::vector<LinkMark> marks;        // then these (over the strokes)
    std::vector<LinkLabel> labels;      // and the texts last
    // The time axes' unit: "ps" or "ns", by the span shown.
    std::string signalTimeUnit;
    std::string eyeTimeUnit;
};

// The picture of a result for a drawing of width x height pixels (at least
// 1 x 1; smaller sizes count as 1). Titles and axis texts are translated,
// and textScale times as large as for a screen of 96 DPI: as much larger as
// the desktop draws its texts, where the drawing has the room for them
// (LinkTextPixels).
// Any result gives a sane picture: samples that are not numbers are left
// out, empty traces leave their panel with its axes only, every point stays
// inside its panel's plot area.
LinkScene MakeLinkScene(const LinkResult& result, int width, int height, const LinkColours& colours,
                        const TranslateText& translate, double textScale = 1.0);

// The panels' places for a drawing of width x height: the signals above
// the eye and the plane side by side, or on a narrow (portrait) drawing all
// three one above the other.
std::array<LinkPanel, 3> LinkPanelsFor(int width, int height, double textScale = 1.0);
// The font size in pixels of a size class for a drawing of width x height,
// textScale times (1 to 8) that for a screen of 96 DPI, where the drawing
// has the room (a normal text up to 1/28 of its shorter side, the height
// counted 1.6 times).
double LinkTextPixels(int width, int height, LinkTextSize size, double textScale = 1.0);

// Axis ticks: the step 1, 2 or 5 times a power of ten that gives at most
// `most` intervals over the span (at least 1), and the multiples of it from
// low to high. A span that is not positive or not finite gives no ticks.
double NiceStep(double span, int most);
std::vector<double> NiceTicks(double low, double high, int most);
// A tick's number with as many decimals as the step needs, '.' as the point.
std::string TickText(double value, double step);

// The time unit for an axis spanning spanPs: "ns" from 1000 ps on, else "ps";
// and its size in ps (1 or 1000).
const char* LinkTimeUnit(double spanPs);
double LinkTimeUnitPs(double spanPs);

// The bit rate x length plane's log axes: 0.1 .. 100 Gb/s, 0.1 .. 1000 km.
constexpr double kPlaneMinGbps = 0.1;
constexpr double kPlaneMaxGbps = 100.0;
constexpr double kPlaneMinKm = 0.1;
constexpr double kPlaneMaxKm = 1000.0;
// A point of the plane in the plot area (clamped to it).
LinkPoint PlanePixel(const LinkBox& plot, double bitRateGbps, double lengthKm);

// The SVG document of the scene (scene.width x scene.height), with the
// caption band below (CaptionBandHeight(caption) pixels more) in the
// caption's colour. Strokes are polylines with round joins and caps, marks
// filled polygons, labels texts in sans-serif at their pixel sizes.
std::string LinkSvgPicture(const LinkScene& scene, const CaptionLayout& caption, Rgb captionColour);
