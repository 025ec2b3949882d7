/*
 * Builds a scene as one self-contained SVG text, appended piece by piece to a single string. Later
 * elements paint over earlier ones, so the order is background, formula picture, strokes, labels
 * and then the caption below the panel. The formula picture is encoded as PNG and embedded as
 * Base64, so the result refers to no other image file. Label and caption texts go through
 * XmlEscaped before they enter the markup.
 */
#include "SvgWriter.h"

#include <cstdio>

#include "model/NumberText.h"
#include "plot/PngEncoder.h"

namespace {

// A coordinate: whole numbers as such, halves with ".5".
std::string Coordinate(int value, bool half)
{
    // SVG coordinates name pixel edges, so a 1-wide line at x = 10 would cover 9.5 to 10.5; at
    // 10.5 it fills column 10 exactly. Even widths already end on edges.
    return half ? FormatFixed(value + 0.5, 1) : std::to_string(value);
}

}  // namespace

std::string Base64(const unsigned char* data, std::size_t size)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes gives four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const std::uint32_t a = data[i];
        const std::uint32_t b = i + 1 < size ? data[i + 1] : 0;
        const std::uint32_t c = i + 2 < size ? data[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += kDigits[(triple >> 18) & 63];
        out += kDigits[(triple >> 12) & 63];
        // Missing bytes were read as zero; '=' marks them, so a last group of one byte ends in
        // "==" and one of two bytes in "=".
        out += i + 1 < size ? kDigits[(triple >> 6) & 63] : '=';
        out += i + 2 < size ? kDigits[triple & 63] : '=';
    }
    return out;
}

std::string SvgColour(Rgb colour)
{
    // Exactly '#', six digits and the terminating zero; the colour accessors mask to 8 bits, so no
    // component needs a third digit.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

std::string SvgPicture(const PlotScene& scene, int width, int height, Rgb background,
                       const PixelCanvas& formula, const CaptionLayout& caption, Rgb textColour)
{
    // The caption band adds to the height only, and the background rectangle covers it too.
    const int totalHeight = height + CaptionBandHeight(caption);
    const std::string w = std::to_string(width), h = std::to_string(totalHeight);
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
           SvgColour(background) + "\"/>\n";

    if (scene.formula && !formula.Empty()) {
        const std::vector<unsigned char> png = EncodePng(formula);
        // The PNG keeps its original size and the viewer enlarges it by scene.scale. Strokes are
        // written unscaled, since their segments and widths already contain the factor.
        svg += "<image x=\"" + std::to_string(kFormulaLeft) + "\" y=\"" +
               std::to_string(kFormulaTop) + "\" width=\"" +
               FormatFixed(formula.Width() * scene.scale, 2) + "\" height=\"" +
               FormatFixed(formula.Height() * scene.scale, 2) +
               "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
               Base64(png.data(), png.size()) + "\"/>\n";
    }

    for (const PlotStroke& stroke : scene.strokes) {
        if (stroke.segments.empty())
            continue;
        const bool half = stroke.width % 2 != 0;
        svg += "<g fill=\"none\" stroke=\"" + SvgColour(stroke.colour) + "\" stroke-width=\"" +
               std::to_string(stroke.width) + "\" stroke-linecap=\"round\">\n";
        for (const Segment& s : stroke.segments) {
            svg += "<line x1=\"" + Coordinate(s.x1, half) + "\" y1=\"" + Coordinate(s.y1, half) +
                   "\" x2=\"" + Coordinate(s.x2, half) + "\" y2=\"" + Coordinate(s.y2, half) +
                   "\"/>\n";
        }
        svg += "</g>\n";
    }

    for (const PlotLabel& label : scene.labels) {
        svg += "<text x=\"" + std::to_string(label.x) + "\" y=\"" + std::to_string(label.y) +
               "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(label.size) +
               "px\" fill=\"" + SvgColour(label.colour) + "\"" +
               (label.anchor == PlotLabel::Centre ? " text-anchor=\"middle\"" : "") + ">" +
               XmlEscaped(label.text) + "</text>\n";
    }

    if (!caption.lines.empty()) {
        svg += "<g font-family=\"sans-serif\" font-size=\"" + std::to_string(caption.fontSize) +
               "px\" fill=\"" + SvgColour(textColour) + "\">\n";
        int top = height + caption.margin;
        for (const std::string& line : caption.lines) {
            // SVG places text by its baseline, hence the ascent added to the line's top; xml:space
            // keeps repeated spaces.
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
