// The numeric work of one paint of each demonstration, without drawing.
#include <benchmark/benchmark.h>

#include "plot/PlotGeometry.h"
#include "plot/PlotScene.h"
#include "plot/Traces.h"

namespace {

// Times the trace computations and the conversion of a trace to drawable segments, using fixed
// fibre and wavelength settings. Two helpers build the parameter sets; each benchmark prepares its
// input before its timed loop, so only the computation and the allocation and release of its
// result are measured. The registered argument reaches a helper through state.range(0), as the
// sinusoid count or the x scale.
ParameterSet SinusoidParams(int count)
{
    ParameterSet p;
    p.sinusoidCount = count;
    p.wavelengthFrom = 400e-9;
    p.wavelengthTo = 500e-9;
    p.fibreLength = 951e-6;
    p.cauchyA = kMaterials[0].cauchyA;
    p.cauchyB = kMaterials[0].cauchyB;
    return p;
}

// 400 .. 500 nm over 10 m of fused silica with 1 ns pulses: every edge is
// spread over 28 output positions.
ParameterSet BinaryParams(int xScale)
{
    ParameterSet p;
    p.wavelengthFrom = 400e-9;
    p.wavelengthTo = 500e-9;
    p.fibreLength = 10.0;
    p.pulseLength = 1e-9;
    p.xScale = xScale;
    p.cauchyA = kMaterials[0].cauchyA;
    p.cauchyB = kMaterials[0].cauchyB;
    return p;
}

void BM_SinusoidTraces(benchmark::State& state)
{
    const ParameterSet p = SinusoidParams(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SinusoidTraces t = ComputeSinusoidTraces(p);
        // Passing the result's pointer out keeps the compiler from treating the otherwise unused
        // computation as dead code.
        benchmark::DoNotOptimize(t.output.data());
    }
}
BENCHMARK(BM_SinusoidTraces)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_BinaryTraces(benchmark::State& state)
{
    const ParameterSet p = BinaryParams(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BinaryTraces t = ComputeBinaryTraces(p);
        benchmark::DoNotOptimize(t.output.data());
    }
}
BENCHMARK(BM_BinaryTraces)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Takes the same parameters and arguments (4 and 16) as BM_BinaryTraces, so the two timings can be
// compared row by row.
void BM_BinaryOutputReference(benchmark::State& state)
{
    const ParameterSet p = BinaryParams(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<double> output = BinaryOutputReference(p);
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_BinaryOutputReference)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The geometry of the longest output trace (16 input windows).
void BM_WavePlotSegments(benchmark::State& state)
{
    // Computed once outside the loop, so the cost of the traces stays out of the geometry timing.
    const BinaryTraces t = ComputeBinaryTraces(BinaryParams(16));
    const int count = static_cast<int>(t.output.size());
    for (auto _ : state) {
        WavePlotShape shape = WavePlotSegments(t.output.data(), count, 150, 0, 90, 1.0f);
        benchmark::DoNotOptimize(shape.trace.data());
    }
}
BENCHMARK(BM_WavePlotSegments)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be in the global
// namespace.
BENCHMARK_MAIN();
