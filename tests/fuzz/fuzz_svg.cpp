// libFuzzer target for the SVG writer: whatever the scene, the sizes, the
// colours, the formula picture and the caption's lines (any bytes: invalid
// UTF-8, control characters, markup), the document is well-formed XML as a
// real parser (expat) reads it, with one <svg> root and one <text> per
// caption line.
//
// Input (FuzzedDataProvider): sizes, scale, formula flag, colours, a few
// strokes of a few segments, the caption layout and its lines as strings.
#include <expat.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "plot/PlotScene.h"
#include "plot/SvgWriter.h"
#include "FuzzCheck.h"

namespace {

struct Count {
    int depth = 0, roots = 0, texts = 0;
};

void XMLCALL Start(void* user, const XML_Char* name, const XML_Char**)
{
    auto* count = static_cast<Count*>(user);
    if (count->depth == 0)
        count->roots += std::strcmp(name, "svg") == 0 ? 1 : 100;
    count->texts += std::strcmp(name, "text") == 0;
    ++count->depth;
}

void XMLCALL End(void* user, const XML_Char*)
{
    --static_cast<Count*>(user)->depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(-2, 3000);
    const int height = in.ConsumeIntegralInRange(-2, 3000);
    PlotScene scene;
    scene.formula = in.ConsumeBool();
    scene.scale = in.ConsumeFloatingPointInRange(1.0, 8.0);  // as PictureScale gives it
    const Rgb background = in.ConsumeIntegral<Rgb>();
    const Rgb textColour = in.ConsumeIntegral<Rgb>();
    const int strokes = in.ConsumeIntegralInRange(0, 4);
    for (int s = 0; s < strokes; ++s) {
        PlotStroke stroke{in.ConsumeIntegral<Rgb>(), in.ConsumeIntegral<int>(), {}};
        const int segments = in.ConsumeIntegralInRange(0, 8);
        for (int k = 0; k < segments; ++k)
            stroke.segments.push_back({in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(),
                                       in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()});
        scene.strokes.push_back(stroke);
    }
    const int fw = in.ConsumeIntegralInRange(0, 4), fh = in.ConsumeIntegralInRange(0, 4);
    PixelCanvas formula(fw, fh, in.ConsumeIntegral<Rgb>());
    CaptionLayout caption;
    caption.lineHeight = in.ConsumeIntegralInRange(-100, 100);
    caption.ascent = in.ConsumeIntegralInRange(-100, 100);
    caption.fontSize = in.ConsumeIntegralInRange(-100, 100);
    caption.margin = in.ConsumeIntegralInRange(-100, 100);
    const int lines = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < lines; ++i)
        caption.lines.push_back(i + 1 == lines ? in.ConsumeRemainingBytesAsString()
                                               : in.ConsumeRandomLengthString(200));

    const std::string svg =
        SvgPicture(scene, width, height, background, formula, caption, textColour);

    XML_Parser parser = XML_ParserCreate("UTF-8");
    Count count;
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(parser, Start, End);
    const bool parsed =
        XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) == XML_STATUS_OK;
    if (!parsed)
        std::fprintf(stderr, "expat: %s at line %lu column %lu\n",
                     XML_ErrorString(XML_GetErrorCode(parser)),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                     static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)));
    XML_ParserFree(parser);
    FUZZ_CHECK(parsed);
    FUZZ_CHECK(count.roots == 1);
    FUZZ_CHECK(count.texts == static_cast<int>(caption.lines.size()));
    return 0;
}
