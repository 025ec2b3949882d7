// The optical link's whole computation for one slider step (SimulateLink:
// the propagation, the filter, the eye, the readouts and the plane), for the
// patterns, the sources and the sample counts a drag meets.
#include <benchmark/benchmark.h>

#include "model/Link.h"
#include "plot/LinkScene.h"

namespace {

// range(0): the pattern; range(1): the source; range(2): the single pulse's
// T0 in ps (smaller: more samples).
void BM_SimulateLink(benchmark::State& state)
{
    LinkSettings s;
    s.pattern = static_cast<LinkPattern>(state.range(0));
    s.source = static_cast<LinkSource>(state.range(1));
    s.sourceWidthNm = s.source == LinkSource::Led ? 20.0 : s.source == LinkSource::Dfb ? 0.1 : 1.0;
    s.pulseWidthPs = static_cast<double>(state.range(2));
    s.lengthKm = 80.0;
    s.compensationKm = 5.0;
    std::size_t samples = 0;
    for (auto _ : state) {
        // A drag: each step a slightly different length.
        s.lengthKm = s.lengthKm < 81.0 ? s.lengthKm + 0.01 : 80.0;
        LinkResult r = SimulateLink(s);
        samples = r.timePs.size();
        benchmark::DoNotOptimize(r.received.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SimulateLink)
    ->Args({0, 0, 10})  // PRBS, narrow laser
    ->Args({0, 2, 10})  // PRBS, Fabry-Perot
    ->Args({0, 3, 10})  // PRBS, LED
    ->Args({1, 3, 10})  // own bits, LED
    ->Args({2, 0, 10})  // single pulse, narrow laser
    ->Args({2, 1, 10})  // single pulse, DFB laser (the window grows with the length)
    ->Args({2, 3, 10})  // single pulse, LED
    ->Args({2, 0, 1})   // single pulse of 1 ps: many samples
    ->Args({2, 2, 1})
    ->Unit(benchmark::kMillisecond);

// A step that keeps nothing (as after a change of the rate, the chirp or
// the pattern): a fresh simulator each step; range(0): the source.
void BM_SimulateLinkAfresh(benchmark::State& state)
{
    LinkSettings s;
    s.source = static_cast<LinkSource>(state.range(0));
    s.sourceWidthNm = 1.0;
    s.lengthKm = 80.0;
    s.compensationKm = 5.0;
    for (auto _ : state) {
        s.lengthKm = s.lengthKm < 81.0 ? s.lengthKm + 0.01 : 80.0;
        LinkResult r = LinkSimulator().Simulate(s);
        benchmark::DoNotOptimize(r.received.data());
    }
}
BENCHMARK(BM_SimulateLinkAfresh)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The scene of one result at the window's start size (untranslated texts);
// range(0): the source.
void BM_MakeLinkScene(benchmark::State& state)
{
    LinkSettings s;
    s.source = static_cast<LinkSource>(state.range(0));
    s.sourceWidthNm = 1.0;
    s.lengthKm = 80.0;
    const LinkResult result = SimulateLink(s);
    const LinkColours colours = LinkColoursFor(0xffffff);
    const TranslateText same = [](const char* text) { return std::string(text); };
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeLinkScene(result, 440, 470, colours, same));
}
BENCHMARK(BM_MakeLinkScene)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
