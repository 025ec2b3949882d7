// Making and drawing the picture, without the window: for every setting of
// the picture sweep, the scene made from the parameters (the traces computed
// anew) and the scene drawn whole with cairo into an image in memory; and
// along a drag of the fibre slider, the changed band drawn over the picture
// before. The median and the 99th percentile of each.
//   build/bench/kvl_bench_scene
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "model/Scenes.h"
#include "plot/CairoScene.h"
#include "plot/Contrast.h"
#include "plot/PlotScene.h"
#include "plot/StrokeBatches.h"
#include "plot/Traces.h"
#include "tests/common/PictureSweep.h"
#include "Timing.h"

namespace {

ParameterSet ParametersOfSetting(const PictureSetting& s)
{
    const ControlSettings c{s.mode,         s.sinusoidCount, s.signal,   s.fibre, s.wavelengthFrom,
                            s.wavelengthTo, false,           s.material, s.pulse, s.scale};
    return ParametersOf(c);
}

PlotScene SceneOf(const PictureSetting& s, SinusoidTracer* tracer)
{
    const ParameterSet p = ParametersOfSetting(s);
    return s.mode == 0 ? SinusoidScene(p, tracer) : BinarySignalScene(p);
}

void Report(benchmark::State& state, const std::vector<double>& ms)
{
    state.counters["count"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}

template <class F>
double Timed(F f)
{
    const auto start = Clock::now();
    f();
    return Milliseconds(Clock::now() - start);
}

// mode 0 "Sinusovky", 1 "Binární signál"; what 0: the scene made, 1: drawn.
void BM_SweepScene(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStartPanelWidth, kStartPanelHeight);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const PictureSetting& s : PictureSweep()) {
                if (s.mode != mode)
                    continue;
                SinusoidTracer tracer;
                PlotScene scene;
                const double made = Timed([&] { scene = SceneOf(s, &tracer); });
                ms.push_back(!draw ? made : Timed([&] {
                    cairo_t* cr = cairo_create(surface);
                    DrawCairoScene(cr, scene, kPaperColour, PixelCanvas());
                    cairo_destroy(cr);
                }));
            }
        }
    }
    cairo_surface_destroy(surface);
    Report(state, ms);
}
BENCHMARK(BM_SweepScene)
    ->ArgNames({"mode", "draw"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The fibre slider over its length, a position at a time: the scene made
// (the sinusoids' samples kept) and the band that changed drawn.
void BM_FibreDragBand(benchmark::State& state)
{
    PictureSetting s = state.range(0) == 0
                           ? PictureSetting{0, 20, 0, 400, 500, 0, 600, 4, "01010000"}
                           : PictureSetting{1, 2, 0, 400, 500, 0, 600, 4, "01010000"};
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStartPanelWidth, kStartPanelHeight);
    SinusoidTracer tracer;
    PlotScene before = SceneOf(s, &tracer);
    cairo_t* cr = cairo_create(surface);
    DrawCairoScene(cr, before, kPaperColour, PixelCanvas());
    cairo_destroy(cr);
    std::vector<double> ms;
    int drawn = 0;
    for (auto _ : state) {
        for (s.fibre = 1; s.fibre <= 951; ++s.fibre) {
            ms.push_back(Timed([&] {
                PlotScene after = SceneOf(s, &tracer);
                const PixelRect band =
                    ChangedArea(before, after, kStartPanelWidth, kStartPanelHeight);
                if (!band.Empty()) {
                    ++drawn;
                    cairo_t* c = cairo_create(surface);
                    DrawCairoSceneArea(c, after, kPaperColour, PixelCanvas(), band);
                    cairo_destroy(c);
                }
                before = std::move(after);
            }));
        }
    }
    cairo_surface_destroy(surface);
    Report(state, ms);
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_FibreDragBand)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
