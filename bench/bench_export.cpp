// Encoding the drawing panel's picture for saving: PNG and SVG, at the
// window's start size.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "plot/PlotScene.h"
#include "plot/PngEncoder.h"
#include "plot/SvgWriter.h"

namespace {

constexpr Rgb kBackground = MakeRgb(241, 240, 238);

PlotScene Scene(bool binary)
{
    ParameterSet p;
    p.sinusoidCount = 20;
    p.plotGain = binary ? 1.0f : 0.5f;
    // In metres for the sinusoids: 951e-6 is the 0.951 mm in the SVG caption below.
    p.fibreLength = binary ? 3000.0 : 951e-6;
    return binary ? BinarySignalScene(p) : SinusoidScene(p);
}

// The panel at the start size with a two-line caption band below: the
// traces' segments marked on the background.
PixelCanvas Picture(bool binary)
{
    // 353 rows are the SVG's 307 for the plot plus 46 for the caption: two lines of 20 and the
    // margin of 6.
    PixelCanvas picture(989, 353, kBackground);
    // The loop keeps the temporary scene alive only because strokes is a data member; a getter
    // returning a reference would leave it dangling before C++23.
    for (const PlotStroke& stroke : Scene(binary).strokes)
        for (const Segment& s : stroke.segments)
            for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y)
                if (y >= 0 && y < picture.Height() && s.x1 >= 0 && s.x1 < picture.Width())
                    picture.Row(y)[s.x1] = stroke.colour;
    return picture;
}

void BM_EncodePng(benchmark::State& state)
{
    // Built before the loop, so that only the encoding is timed.
    const PixelCanvas picture = Picture(state.range(0) != 0);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> png = EncodePng(picture);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    // Throughput counts the raw RGB input, 989 * 353 * 3 = 1047351 bytes an iteration, not the
    // PNG's size.
    state.SetBytesProcessed(state.iterations() * picture.Width() * picture.Height() * 3);
}
BENCHMARK(BM_EncodePng)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SvgPicture(benchmark::State& state)
{
    const PlotScene scene = Scene(state.range(0) != 0);
    const PixelCanvas formula(153, 51, MakeRgb(212, 208, 200));
    CaptionLayout caption;
    // Both scenes get this same caption, so the two cases differ only in their traces.
    caption.lines = {"Sinusovky    Délka optického vlákna: 0.951 mm", "Počet sinusovek: 20"};
    caption.lineHeight = 20;
    caption.ascent = 15;
    caption.fontSize = 15;
    caption.margin = 6;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string svg = SvgPicture(scene, 989, 307, kBackground, formula, caption, 0);
        size = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SvgPicture)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
