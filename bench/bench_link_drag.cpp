// The optical link window's slider dragged by real pointer motion (XTEST):
// the process's CPU time per motion event, each motion waited for until the
// picture was painted, beside the same drag in a frame with the same
// controls (the same table, model/LinkTexts.h) whose slider handler writes
// one value display and repaints a panel that paints one line: the
// toolkit's floor. Also, off-screen, the link computed and its scene made
// per position, the update's own work.
#include <X11/Xlib.h>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "PointerDrag.h"
#include "gui/LinkCanvas.h"
#include "gui/LinkWindow.h"
#include "gui/Texts.h"
#include "model/LinkTexts.h"
#include "plot/LinkScene.h"

namespace {

// The floor: the same controls in the same places, a slider handler that
// writes one display and repaints a panel painting one line.
class FloorFrame : public wxFrame
{
public:
    explicit FloorFrame(const wxSize& size)
        : wxFrame(nullptr, wxID_ANY, wxT("floor"), wxDefaultPosition, size)
    {
        auto* controls = new wxPanel(this);
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        for (const LinkControl& entry : LinkControls(TrUtf8)) {
            grid->Add(new wxStaticText(controls, wxID_ANY, wxString::FromUTF8(entry.name)));
            if (entry.kind == LinkControlKind::Slider) {
                auto* slider = new wxSlider(controls, wxID_ANY, 0, 0, entry.positions - 1,
                                            wxDefaultPosition, FromDIP(wxSize(150, -1)));
                auto* value = new wxStaticText(controls, wxID_ANY, wxT("0"));
                grid->Add(slider);
                grid->Add(value);
                if (std::string(entry.key) == "length") {
                    m_slider = slider;
                    slider->Bind(wxEVT_SLIDER, [this, slider, value](wxCommandEvent&) {
                        value->SetLabel(wxString::Format("%d", slider->GetValue()));
                        m_panel->Refresh(false);
                    });
                }
            } else if (entry.kind == LinkControlKind::Choice) {
                auto* choice = new wxChoice(controls, wxID_ANY);
                for (const std::string& item : entry.items)
                    choice->Append(wxString::FromUTF8(item));
                grid->Add(choice);
                grid->AddSpacer(0);
            } else {
                grid->Add(new wxTextCtrl(controls, wxID_ANY, wxT("10110010")));
                grid->AddSpacer(0);
            }
        }
        controls->SetSizer(grid);
        m_panel = new wxPanel(this);
        m_panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_panel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(m_panel);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.DrawLine(20, 90, 400, 190);
            ++m_paints;
        });
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(controls, 0, wxEXPAND);
        sizer->Add(m_panel, 1, wxEXPAND);
        SetSizer(sizer);
    }
    wxSlider* m_slider = nullptr;
    wxPanel* m_panel = nullptr;
    int m_paints = 0;
};

void BM_LinkDragLength(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    DragResult program, floor;
    for (auto _ : state) {
        LinkWindow* link = LinkWindow::Open(nullptr);
        link->Move(0, 0);
        WaitFor([link] { return link->PicturePanel()->PaintCount(); }, 0, 3000);
        RunEventsFor(300);
        auto* slider = dynamic_cast<wxSlider*>(
            wxWindow::FindWindowByName(LinkWindow::ControlName("length"), link));
        const int updates = link->UpdateCount();
        program = Drag(display, slider, [link] { return link->PicturePanel()->PaintCount(); });
        state.counters["updates_per_motion"] =
            program.motions ? double(link->UpdateCount() - updates) / program.motions : 0.0;
        const wxSize size = link->GetSize();
        link->Destroy();
        RunEventsFor(300);

        auto* frame = new FloorFrame(size);
        frame->Move(0, 0);
        frame->Show();
        WaitFor([frame] { return frame->m_paints; }, 0, 3000);
        RunEventsFor(300);
        floor = Drag(display, frame->m_slider, [frame] { return frame->m_paints; });
        frame->Destroy();
        RunEventsFor(300);
    }
    XCloseDisplay(display);
    auto perMotion = [](double v, int motions) { return motions ? v / motions : 0.0; };
    state.counters["motions"] = program.motions;
    state.counters["paints_per_motion"] = perMotion(program.paints, program.motions);
    state.counters["cpu_ms_per_motion"] = perMotion(program.cpu, program.motions);
    state.counters["floor_cpu_ms_per_motion"] = perMotion(floor.cpu, floor.motions);
    state.counters["floor_paints_per_motion"] = perMotion(floor.paints, floor.motions);
    const double floorCpu = perMotion(floor.cpu, floor.motions);
    state.counters["ratio_to_floor"] =
        floorCpu > 0 ? perMotion(program.cpu, program.motions) / floorCpu : 0.0;
    // With the X server's CPU: where a picture is drawn on the window's own
    // surface, the server rasterises a part of it.
    if (program.serverCpu >= 0 && floor.serverCpu >= 0) {
        const double withServer = perMotion(program.cpu + program.serverCpu, program.motions);
        const double floorWithServer = perMotion(floor.cpu + floor.serverCpu, floor.motions);
        state.counters["server_cpu_ms_per_motion"] = perMotion(program.serverCpu, program.motions);
        state.counters["floor_server_cpu_ms_per_motion"] =
            perMotion(floor.serverCpu, floor.motions);
        state.counters["ratio_to_floor_with_server"] =
            floorWithServer > 0 ? withServer / floorWithServer : 0.0;
    }
}
BENCHMARK(BM_LinkDragLength)->Iterations(1)->Unit(benchmark::kMillisecond);

// The length's row of the controls' table, whose positions the off-screen
// cases step through as the drag does.
LinkControl LengthControl()
{
    for (const LinkControl& c : LinkControls(TrUtf8))
        if (std::string(c.key) == "length")
            return c;
    std::abort();
}

// The update's own work per position: the link computed and its scene made
// at the picture's size.
void BM_LinkUpdateOffScreen(benchmark::State& state)
{
    const LinkControl length = LengthControl();
    LinkSettings settings = ClampedLinkSettings(LinkSettings{});
    int step = 0;
    const LinkColours colours = LinkColoursFor(0xffffff);
    for (auto _ : state) {
        settings = WithLinkControl(settings, length, 800 + step++ % 200);
        const LinkResult result = SimulateLink(settings);
        benchmark::DoNotOptimize(MakeLinkScene(result, 440, 470, colours, TrUtf8));
    }
}
BENCHMARK(BM_LinkUpdateOffScreen)->Unit(benchmark::kMicrosecond);

// The scene drawn on a bitmap's device context, as a paint draws it.
void BM_LinkDrawOffScreen(benchmark::State& state)
{
    const LinkResult result = SimulateLink(ClampedLinkSettings(LinkSettings{}));
    const LinkScene scene = MakeLinkScene(result, 440, 470, LinkColoursFor(0xffffff), TrUtf8);
    wxBitmap bitmap(440, 470, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        DrawLinkScene(dc, scene);
}
BENCHMARK(BM_LinkDrawOffScreen)->Unit(benchmark::kMicrosecond);

// The kept picture (gui/LinkCanvas.h) along the length's positions, as a
// drag changes it: the parts that changed drawn again, the picture shown on
// a bitmap's device context.
void BM_LinkKeptDrawOffScreen(benchmark::State& state)
{
    const LinkControl length = LengthControl();
    LinkSettings settings = ClampedLinkSettings(LinkSettings{});
    std::vector<LinkScene> scenes;
    for (int step = 0; step < 16; ++step) {
        settings = WithLinkControl(settings, length, 800 + step);
        scenes.push_back(
            MakeLinkScene(SimulateLink(settings), 440, 470, LinkColoursFor(0xffffff), TrUtf8));
    }
    wxBitmap bitmap(440, 470, 24);
    wxMemoryDC dc(bitmap);
    LinkCanvas canvas;
    std::size_t step = 0;
    for (auto _ : state)
        canvas.Draw(dc, scenes[step++ % scenes.size()]);
}
BENCHMARK(BM_LinkKeptDrawOffScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The link drag benchmark needs a display: run it under xvfb-run.\n");
        return 1;
    }
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        benchmark::RunSpecifiedBenchmarks();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
    return 0;
}
