// One full parameter update and paint of each demonstration at its heaviest
// settings, painted into an off-screen bitmap of the drawing panel's size.
// Needs a display: xvfb-run -a build/bench/kvl_bench_paint
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>

#include "app/kvlMyFrame.h"
#include "plot/PlotPrimitives.h"

namespace {

class BenchFrame : public kvlMyFrame
{
public:
    BenchFrame() : kvlMyFrame(nullptr) {}

    // Puts the controls on the heaviest settings of one demonstration.
    void Configure(bool binary)
    {
        m_modeRadio->SetSelection(binary ? 1 : 0);
        m_fibreLengthSlider->SetValue(951);
        m_wavelengthFromSlider->SetValue(400);
        m_wavelengthToSlider->SetValue(1600);
        m_graphScaleSlider->SetValue(16);
        m_pulseLengthSlider->SetValue(1);
        m_sinusoidCountSlider->SetValue(20);
        m_materialChoice->SetSelection(5);
        UpdateParameters();
    }

    wxSize PanelSize() const { return m_drawPanel->GetClientSize(); }
};

BenchFrame* g_frame = nullptr;

void UpdateAndPaint(benchmark::State& state, bool binary)
{
    g_frame->Configure(binary);
    wxBitmap bitmap(g_frame->PanelSize().x > 0 ? g_frame->PanelSize() : wxSize(989, 300));
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        g_frame->UpdateParameters();
        if (binary)
            DrawBinarySignalDemo(dc);
        else
            DrawSinusoidDemo(dc);
    }
}

void BM_SinusoidUpdateAndPaint(benchmark::State& state)
{
    UpdateAndPaint(state, false);
}
BENCHMARK(BM_SinusoidUpdateAndPaint)->Unit(benchmark::kMicrosecond);

void BM_BinaryUpdateAndPaint(benchmark::State& state)
{
    UpdateAndPaint(state, true);
}
BENCHMARK(BM_BinaryUpdateAndPaint)->Unit(benchmark::kMicrosecond);

// The two halves of the work, to see where the time goes.
void BM_UpdateParametersOnly(benchmark::State& state)
{
    g_frame->Configure(false);
    for (auto _ : state)
        g_frame->UpdateParameters();
}
BENCHMARK(BM_UpdateParametersOnly)->Unit(benchmark::kMicrosecond);

void BM_SinusoidPaintOnly(benchmark::State& state)
{
    g_frame->Configure(false);
    wxBitmap bitmap(g_frame->PanelSize());
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        DrawSinusoidDemo(dc);
}
BENCHMARK(BM_SinusoidPaintOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The paint benchmark needs a display: run it under xvfb-run.\n");
        return 1;
    }
    g_frame = new BenchFrame;
    g_frame->Show(true);
    wxTheApp->Yield(true);
    benchmark::RunSpecifiedBenchmarks();
    g_frame->Destroy();
    wxTheApp->Yield(true);
    wxEntryCleanup();
    return 0;
}
