// The SVG writer's pieces. Whole documents saved from the window are read
// with an XML parser in the GUI tests (tests/svg_check.py).
#include <gtest/gtest.h>

#include "plot/PngEncoder.h"
#include "plot/SvgWriter.h"

namespace {

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(SvgWriter, EscapesXmlAndEncodesBase64)
{
    EXPECT_EQ(XmlEscaped("a<b>&\"c'd – ě"), "a&lt;b&gt;&amp;&quot;c&apos;d – ě");
    // What XML cannot hold: controls left out, broken UTF-8 replaced.
    const struct {
        std::string in, out;
    } unfit[] = {
        {std::string("a\0b\x01\x1f\tc\n", 8), "ab\tc\n"},
        {"\xff\xfe", "\uFFFD\uFFFD"},
        {"\xc3", "\uFFFD"},                                // cut short
        {"\xc0\xaf", "\uFFFD\uFFFD"},                      // overlong '/'
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xef\xbf\xbe", "\uFFFD"},                        // U+FFFE
        {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},          // U+1F600 is fine
    };
    for (const auto& c : unfit)
        EXPECT_EQ(XmlEscaped(c.in), c.out) << c.in;
    const struct {
        std::string in, out;
    } base64[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& c : base64)
        EXPECT_EQ(Base64(reinterpret_cast<const unsigned char*>(c.in.data()), c.in.size()), c.out);
    EXPECT_EQ(SvgColour(MakeRgb(128, 0, 255)), "#8000ff");
}

TEST(SvgWriter, OneLinePerSegmentWithItsPen)
{
    PlotScene scene;
    scene.strokes.push_back({MakeRgb(128, 128, 128), 1, {{20, 90, 900, 90}, {20, 190, 900, 190}}});
    scene.strokes.push_back({MakeRgb(0, 0, 0), 2, {{0, 0, 5, 7}, {5, 7, 9, -3}, {9, -3, 9, -3}}});
    scene.strokes.push_back({MakeRgb(0, 0, 0), 3, {}});
    CaptionLayout caption;
    caption.lines = {"Sinusovky    Sklo: <&>", "druhý řádek"};
    caption.lineHeight = 20;
    caption.ascent = 15;
    caption.fontSize = 14;
    caption.margin = 6;
    const std::string svg =
        SvgPicture(scene, 1000, 300, MakeRgb(239, 239, 239), PixelCanvas(), caption, 0);

    EXPECT_EQ(Count(svg, "<line "), 5);
    // Odd widths half a pixel over, as the window strokes them.
    EXPECT_NE(svg.find("<line x1=\"20.5\" y1=\"90.5\" x2=\"900.5\" y2=\"90.5\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<line x1=\"5\" y1=\"7\" x2=\"9\" y2=\"-3\"/>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#808080\" stroke-width=\"1\" stroke-linecap=\"round\""),
              std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#000000\" stroke-width=\"2\" stroke-linecap=\"round\""),
              std::string::npos);
    // No group for a stroke without segments.
    EXPECT_EQ(svg.find("stroke-width=\"3\""), std::string::npos);
    // The picture and the caption band below it: 300 + 2 * 20 + 2 * 6.
    EXPECT_NE(svg.find("width=\"1000\" height=\"352\" viewBox=\"0 0 1000 352\""),
              std::string::npos);
    EXPECT_NE(svg.find("fill=\"#efefef\""), std::string::npos);
    EXPECT_NE(svg.find(">Sinusovky    Sklo: &lt;&amp;&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"6\" y=\"341\" xml:space=\"preserve\">druhý řádek</text>"),
              std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
}

TEST(SvgWriter, FormulaPictureAsPngAtTheScenesScale)
{
    PlotScene scene;
    scene.formula = true;
    scene.scale = 1.5;
    PixelCanvas formula(153, 51, MakeRgb(212, 208, 200));
    formula.Row(10)[10] = 0;
    const std::string svg = SvgPicture(scene, 1000, 300, 0, formula, CaptionLayout(), 0);
    const std::string data = Base64(EncodePng(formula).data(), EncodePng(formula).size());
    EXPECT_NE(svg.find("<image x=\"0\" y=\"0\" width=\"229.50\" height=\"76.50\""),
              std::string::npos);
    EXPECT_NE(svg.find("xlink:href=\"data:image/png;base64," + data + "\""), std::string::npos);
    // Without a caption the document is the panel's height.
    EXPECT_NE(svg.find("height=\"300\" viewBox=\"0 0 1000 300\""), std::string::npos);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
}
