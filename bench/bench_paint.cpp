// Painting the drawing panel. Needs a display:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/kvl_bench_paint
//
// - Off-screen: one full parameter update and paint of each demonstration at
//   its heaviest settings, into a bitmap of the panel's size, the fibre
//   moved by one step each time.
// - In the window: the visible panel painted (Refresh + Update) for every
//   setting of the picture sweep, timed by the clock around the paint
//   handler; the median and the 99th percentile of all paints.
// - A change in the window: from the parameter update of a new setting of the
//   sweep (reading the controls, writing the displays, drawing the picture)
//   until the paint handler has shown the changed part on the panel.
// - Dragging: the fibre slider dragged by real pointer motion (XTEST) over
//   its whole length and back; the process's CPU time (user + system) per
//   motion event, each motion waited for until the panel was painted.
// - Start-up: the program and a minimal wxWidgets frame, started in turn;
//   the time from starting each until its first paint.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kvlMyFrame.h"
#include "gui/MyFrame.h"
#include "model/SimulationParameters.h"
#include "gui/PlotPrimitives.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/PlotRoute.h"
#include "tests/common/SettingFrame.h"

#include "EventWaits.h"
#include "Timing.h"

#if KVL_BENCH_X11
#include <X11/Xlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PointerDrag.h"
#include "StartupStamp.h"
#include "Timing.h"

extern char** environ;
#endif

namespace {

class BenchFrame : public SettingFrame<kvlMyFrame>
{
public:
    BenchFrame() : SettingFrame<kvlMyFrame>(nullptr) {}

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
    DrawingPanel& Panel() const { return *m_drawPanel; }
    wxSlider* FibreSlider() const { return m_fibreLengthSlider; }

    // Runs the event loop, without spinning, until the panel has been
    // painted once more or timeoutMs have passed.
    bool WaitForPaint(int before, int timeoutMs)
    {
        WaitFor([this] { return Paints(); }, before, timeoutMs);
        return Paints() != before;
    }

    // Updates the parameters from the controls as they stand (as a control's
    // handler does) and shows what changed at once. The redraws that the
    // controls' own change asked for are done first: they are the
    // toolkit's, not the picture's. Returns, in milliseconds (wall clock),
    // the update (reading the controls, writing the displays, drawing the
    // picture), the paint handler, and the toolkit's whole showing of the
    // change (the panel and the rewritten displays); and whether the panel
    // was painted.
    struct Change {
        double updateMs, paintMs, shownMs;
        bool painted;
    };
    Change UpdateAndShow()
    {
        Update();
        const int before = Paints();
        const auto start = Clock::now();
        UpdateParameters();
        const auto updated = Clock::now();
        m_drawPanel->Update();
        const bool painted = Paints() != before;
        return {Milliseconds(updated - start), painted ? m_lastPaintMs : 0.0,
                Milliseconds(Clock::now() - start), painted};
    }

    // Paints the visible panel now and returns how long the paint handler
    // took, in milliseconds.
    double ForcePaint()
    {
        const int before = Paints();
        m_drawPanel->Refresh();
        m_drawPanel->Update();
        WaitForPaint(before, 2000);
        return m_lastPaintMs;
    }

    // How the panel is painted: as the program does, or with every segment
    // drawn as a line, as it did before the picture was drawn in memory.
    PlotRoute route = PlotRoute::Automatic;

    // Paints of the panel by either route.
    int Paints() const { return PaintCount() + m_linePaints; }

    // CPU time of this thread spent in the paint handler and in the fibre
    // slider's scroll handler (the parameter update), in milliseconds.
    double paintCpu = 0.0;
    double updateCpu = 0.0;

protected:
    void OnPaintDrawPanel(wxPaintEvent& event) override
    {
        const auto start = Clock::now();
        const double cpu = ThreadCpuMilliseconds();
        if (route == PlotRoute::Automatic) {
            kvlMyFrame::OnPaintDrawPanel(event);
        } else {
            ++m_linePaints;
            wxPaintDC dc(m_drawPanel);
            DrawDemoBy(*m_drawPanel, dc, DemonstrationShown(), route);
        }
        paintCpu += ThreadCpuMilliseconds() - cpu;
        m_lastPaintMs = Milliseconds(Clock::now() - start);
    }

    void OnFibreLengthScroll(wxScrollEvent& event) override
    {
        const double cpu = ThreadCpuMilliseconds();
        kvlMyFrame::OnFibreLengthScroll(event);
        updateCpu += ThreadCpuMilliseconds() - cpu;
    }

private:
    static double ThreadCpuMilliseconds()
    {
#if KVL_BENCH_X11
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
#else
        return 0.0;  // only the X11 benchmarks report it
#endif
    }

    double m_lastPaintMs = 0.0;
    int m_linePaints = 0;
};

BenchFrame* g_frame = nullptr;

// The toolkit's floor for a drag: a frame with the same menus and controls,
// whose fibre slider handler writes one display and repaints its panel,
// which paints one line.
class ControlsFrame : public MyFrame
{
public:
    ControlsFrame()
        : MyFrame(nullptr, wxID_ANY, wxT("controls"), wxDefaultPosition, wxSize(1009, 669),
                  wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
    {
        m_drawPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_fibreLengthSlider->SetRange(0, 951);
        m_fibreLengthSlider->SetValue(0);
    }

    wxSlider* FibreSlider() const { return m_fibreLengthSlider; }
    int Paints() const { return m_paints; }

protected:
    void OnFibreLengthScroll(wxScrollEvent&) override
    {
        m_fibreLengthValue->SetValue(wxString::Format("%d", m_fibreLengthSlider->GetValue()));
        m_drawPanel->Refresh();
    }
    void OnPaintDrawPanel(wxPaintEvent&) override
    {
        wxPaintDC dc(m_drawPanel);
        dc.SetBackground(m_drawPanel->GetBackgroundColour());
        dc.Clear();
        dc.DrawLine(20, 90, 900, 190);
        ++m_paints;
    }

private:
    int m_paints = 0;
};

// --- Off-screen --------------------------------------------------------------

// The fibre moves by one slider step each time, so that every paint draws a
// new picture (an unchanged one would only be shown again). lines = 1 draws
// every segment as a line, as the program did before.
void UpdateAndPaint(benchmark::State& state, bool binary)
{
    const PlotRoute route = state.range(0) != 0 ? PlotRoute::Lines : PlotRoute::Automatic;
    g_frame->Configure(binary);
    wxBitmap bitmap(g_frame->PanelSize().x > 0 ? g_frame->PanelSize() : wxSize(989, 300));
    wxMemoryDC dc(bitmap);
    int step = 0;
    for (auto _ : state) {
        g_frame->FibreSlider()->SetValue(950 + step % 2);
        ++step;
        g_frame->UpdateParameters();
        DrawDemoBy(g_frame->Panel(), dc, DemoKindOfMode(binary ? 1 : 0), route);
    }
}

void BM_SinusoidUpdateAndPaint(benchmark::State& state)
{
    UpdateAndPaint(state, false);
}
BENCHMARK(BM_SinusoidUpdateAndPaint)
    ->ArgName("lines")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_BinaryUpdateAndPaint(benchmark::State& state)
{
    UpdateAndPaint(state, true);
}
BENCHMARK(BM_BinaryUpdateAndPaint)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two halves of the work, to see where the time goes.
void BM_UpdateParametersOnly(benchmark::State& state)
{
    g_frame->Configure(false);
    int step = 0;
    for (auto _ : state) {
        g_frame->FibreSlider()->SetValue(950 + step++ % 2);
        g_frame->UpdateParameters();
    }
}
BENCHMARK(BM_UpdateParametersOnly)->Unit(benchmark::kMicrosecond);

void BM_SinusoidPaintOnly(benchmark::State& state)
{
    const PlotRoute route = state.range(0) != 0 ? PlotRoute::Lines : PlotRoute::Automatic;
    g_frame->Configure(false);
    wxBitmap bitmap(g_frame->PanelSize());
    wxMemoryDC dc(bitmap);
    int step = 0;
    for (auto _ : state) {
        g_fibreLength = (950 + step++ % 2) * 1e-6;
        DrawDemoBy(g_frame->Panel(), dc, DemoKind::Sinusoids, route);
    }
    g_frame->UpdateParameters();
}
BENCHMARK(BM_SinusoidPaintOnly)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- In the window ---------------------------------------------------------

// Paints every setting of one demonstration in the sweep three times over,
// changing the setting before each paint (changed = 1) or painting it again
// unchanged as an expose does (changed = 0); lines = 1 paints every segment
// as a line, as the program did before; full = 1 paints the window in full
// screen, where the picture is drawn larger.
void WindowRepaint(benchmark::State& state, int mode)
{
    const bool changed = state.range(0) != 0;
    g_frame->route = state.range(1) != 0 ? PlotRoute::Lines : PlotRoute::Automatic;
    const bool fullScreen = state.range(2) != 0;
    if (fullScreen) {
        g_frame->ShowFullScreen(true, wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR);
        RunEventsUntil(Clock::now() + std::chrono::milliseconds(500));
    }
    std::vector<PictureSetting> settings;
    for (const PictureSetting& s : PictureSweep())
        if (s.mode == mode)
            settings.push_back(s);
    std::vector<double> times;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const PictureSetting& s : settings) {
                g_frame->Apply(s);
                const double first = g_frame->ForcePaint();
                times.push_back(changed ? first : g_frame->ForcePaint());
            }
        }
    }
    g_frame->route = PlotRoute::Automatic;
    state.counters["panel_w"] = g_frame->PanelSize().x;
    state.counters["panel_h"] = g_frame->PanelSize().y;
    if (fullScreen) {
        g_frame->ShowFullScreen(false);
        RunEventsUntil(Clock::now() + std::chrono::milliseconds(500));
    }
    state.counters["paints"] = static_cast<double>(times.size());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["max_ms"] = Percentile(times, 1.0);
}

void BM_WindowRepaintSinusoids(benchmark::State& state)
{
    WindowRepaint(state, 0);
}
BENCHMARK(BM_WindowRepaintSinusoids)
    ->ArgNames({"changed", "lines", "full"})
    ->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WindowRepaintBinary(benchmark::State& state)
{
    WindowRepaint(state, 1);
}
BENCHMARK(BM_WindowRepaintBinary)
    ->ArgNames({"changed", "lines", "full"})
    ->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every setting of one demonstration in the sweep, three passes over them,
// each put on the controls and then updated and shown as one change: the
// time from the parameter update to the painted panel.
void WindowChange(benchmark::State& state, int mode)
{
    std::vector<PictureSetting> settings;
    for (const PictureSetting& s : PictureSweep())
        if (s.mode == mode)
            settings.push_back(s);
    g_frame->Apply(settings.back());
    g_frame->ForcePaint();
    std::vector<double> picture, shown;
    int unpainted = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const PictureSetting& s : settings) {
                g_frame->Set(s);
                const BenchFrame::Change change = g_frame->UpdateAndShow();
                picture.push_back(change.updateMs + change.paintMs);
                shown.push_back(change.shownMs);
                unpainted += !change.painted;
            }
        }
    }
    state.counters["changes"] = static_cast<double>(picture.size());
    state.counters["unpainted"] = unpainted;
    // The update and the paint handler: the program's own work.
    state.counters["median_ms"] = Percentile(picture, 0.5);
    state.counters["p99_ms"] = Percentile(picture, 0.99);
    state.counters["max_ms"] = Percentile(picture, 1.0);
    // Until the toolkit has shown the panel and the displays.
    state.counters["shown_median_ms"] = Percentile(shown, 0.5);
    state.counters["shown_p99_ms"] = Percentile(shown, 0.99);
}

void BM_WindowChangeSinusoids(benchmark::State& state)
{
    WindowChange(state, 0);
}
BENCHMARK(BM_WindowChangeSinusoids)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowChangeBinary(benchmark::State& state)
{
    WindowChange(state, 1);
}
BENCHMARK(BM_WindowChangeBinary)->Iterations(1)->Unit(benchmark::kMillisecond);

#if KVL_BENCH_X11

// --- Dragging ----------------------------------------------------------------

const PictureSetting kDragSettings[] = {
    {0, 2, 0, 400, 500, 0, 600, 4, "01010000"},   // Sinusovky at the start
    {0, 20, 0, 400, 500, 0, 600, 4, "01010000"},  // 20 sinusoids
    {1, 2, 0, 400, 500, 0, 600, 4, "01010000"},   // Binární signál at the start
    {1, 2, 0, 300, 1600, 5, 1, 16, "10000001"},   // scale 16, short pulses
};

// The program's fibre slider dragged at a setting (lines = 1: the panel
// painted with every segment as a line, as before), then the same drag in
// the same-controls frame; the CPU per motion of both and their ratio.
void BM_DragFibreSlider(benchmark::State& state)
{
    const PictureSetting& setting = kDragSettings[state.range(0)];
    const int pace = static_cast<int>(state.range(1));
    g_frame->route = state.range(2) != 0 ? PlotRoute::Lines : PlotRoute::Automatic;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    DragResult program, floor;
    double paintCpu = 0.0, updateCpu = 0.0;
    for (auto _ : state) {
        g_frame->Apply(setting);
        g_frame->ForcePaint();
        g_frame->paintCpu = g_frame->updateCpu = 0.0;
        program = Drag(
            display, g_frame->FibreSlider(), [] { return g_frame->Paints(); }, pace);
        paintCpu = g_frame->paintCpu;
        updateCpu = g_frame->updateCpu;

        auto* controls = new ControlsFrame;
        controls->Move(g_frame->GetPosition());
        controls->Show(true);
        controls->Raise();
        WaitFor([controls] { return controls->Paints(); }, 0, 3000);
        RunEventsUntil(Clock::now() + std::chrono::milliseconds(300));
        floor = Drag(
            display, controls->FibreSlider(), [controls] { return controls->Paints(); }, pace);
        controls->Destroy();
        RunEventsUntil(Clock::now() + std::chrono::milliseconds(300));
        g_frame->Raise();
        RunEventsUntil(Clock::now() + std::chrono::milliseconds(300));
    }
    XCloseDisplay(display);
    g_frame->route = PlotRoute::Automatic;
    auto perMotion = [](double v, int motions) { return motions ? v / motions : 0.0; };
    state.counters["motions"] = program.motions;
    state.counters["paints_per_motion"] = perMotion(program.paints, program.motions);
    state.counters["cpu_ms_per_motion"] = perMotion(program.cpu, program.motions);
    state.counters["paint_ms_per_motion"] = perMotion(paintCpu, program.motions);
    state.counters["update_ms_per_motion"] = perMotion(updateCpu, program.motions);
    state.counters["floor_cpu_ms_per_motion"] = perMotion(floor.cpu, floor.motions);
    state.counters["floor_paints_per_motion"] = perMotion(floor.paints, floor.motions);
    const double floorCpu = perMotion(floor.cpu, floor.motions);
    state.counters["ratio_to_floor"] =
        floorCpu > 0 ? perMotion(program.cpu, program.motions) / floorCpu : 0.0;
}
BENCHMARK(BM_DragFibreSlider)
    ->ArgNames({"setting", "pace_ms", "lines"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 8}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// --- Start-up ----------------------------------------------------------------

// The program and the minimal frame started in turn (ABBA), eleven of each.
void BM_StartUpSideBySide(benchmark::State& state)
{
    const std::string program = Sibling("kvl_startup_program");
    const std::string minimal = Sibling("kvl_startup_minimal");
    std::vector<double> programMs, minimalMs, ratios;
    for (auto _ : state) {
        StartUntilFirstPaint(program, environ);  // warm the caches
        StartUntilFirstPaint(minimal, environ);
        for (int i = 0; i < 11; ++i) {
            double a = 0, b = 0;
            if (i % 2 == 0) {
                a = StartUntilFirstPaint(program, environ);
                b = StartUntilFirstPaint(minimal, environ);
            } else {
                b = StartUntilFirstPaint(minimal, environ);
                a = StartUntilFirstPaint(program, environ);
            }
            if (a <= 0 || b <= 0) {
                state.SkipWithError("a probe did not report its first paint");
                return;
            }
            programMs.push_back(a);
            minimalMs.push_back(b);
            ratios.push_back(a / b);
        }
    }
    state.counters["program_ms"] = Percentile(programMs, 0.5);
    state.counters["minimal_ms"] = Percentile(minimalMs, 0.5);
    state.counters["ratio"] = Percentile(ratios, 0.5);
}
BENCHMARK(BM_StartUpSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif  // KVL_BENCH_X11

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#if KVL_BENCH_X11
    // The window as it first opens, whatever the user's settings keep (the
    // measurements row, shown, rewrites itself with every update): settings
    // in a folder of the benchmark's own, for the probes it starts, too.
    char folder[] = "/tmp/kvl-bench-paint-XXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_CONFIG_HOME", folder, 1);
#endif
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The paint benchmark needs a display: run it under xvfb-run.\n");
        return 1;
    }
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        g_frame = new BenchFrame;
        g_frame->Move(0, 0);
        g_frame->Show(true);
        g_frame->WaitForPaint(0, 5000);
        benchmark::RunSpecifiedBenchmarks();
        g_frame->Destroy();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
#if KVL_BENCH_X11
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
#endif
    return 0;
}
