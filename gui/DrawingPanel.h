// The drawing panel: the canvas that shows one demonstration's picture. It
// owns what the picture is drawn from but the parameters (the process-wide
// parameter set): the demonstration it shows, the reference trace drawn
// behind the output trace, whether the time axis is drawn below the traces,
// and the finished picture of each demonstration
// (gui/PlotPrimitives.h: KeptPicture) with the sinusoids' samples. Every
// picture of it, on the screen, saved or copied, comes from Draw.
#pragma once

#include <wx/panel.h>

#include <array>
#include <optional>

#include "model/Demonstrations.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"

class DrawingPanel : public wxPanel
{
public:
    DrawingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);

    // The demonstration shown from now on.
    void ShowDemonstration(DemoKind demo) { m_demo = demo; }
    DemoKind ShownDemonstration() const { return m_demo; }

    // Draws the picture of the shown demonstration over the whole device
    // context (the panel's paint, a bitmap to save or copy): the kept
    // picture where the context draws through cairo, else lines.
    void Draw(wxDC& dc) { DrawDemonstration(dc, m_demo); }
    // The pictures of the two demonstrations, whichever is shown.
    void DrawSinusoidDemo(wxDC& dc) { DrawDemonstration(dc, DemoKind::Sinusoids); }
    void DrawBinarySignalDemo(wxDC& dc) { DrawDemonstration(dc, DemoKind::BinarySignal); }
    // The same for either demonstration.
    void DrawDemonstration(wxDC& dc, DemoKind demo);

    // Ahead of the paint, draws the picture that the panel is about to show
    // at its size and background, and returns the part of the panel whose
    // pixels change from what it shows (empty when nothing changes; the
    // whole panel where no picture is kept or the panel last showed the
    // other demonstration).
    wxRect PreparePicture();

    // The scene that the panel shows (demo: of which demonstration)
    // at a size, from the simulation parameter set.
    PlotScene Scene(int width, int height) const { return SceneOf(m_demo, width, height); }
    PlotScene SceneOf(DemoKind demo, int width, int height) const;

    // The reference trace drawn behind the output trace of its
    // demonstration from now on; null for none. The panel keeps its own copy.
    void SetReference(const ReferenceTrace* reference);
    // The reference kept, or null.
    const ReferenceTrace* Reference() const { return m_reference ? &*m_reference : nullptr; }

    // Whether every picture of the panel shows the time axis
    // (plot/TimeAxis.h) below its traces from now on: "Zobrazení → Časová
    // osa", off at the start.
    void ShowTimeAxis(bool show) { m_timeAxis = show; }
    bool TimeAxisShown() const { return m_timeAxis; }

private:
    KeptPicture& PictureOf(DemoKind demo) { return m_pictures[static_cast<int>(demo)]; }

    std::array<KeptPicture, kDemoKindCount> m_pictures;
    DemoKind m_demo = DemoKind::Sinusoids;
    // The demonstration whose picture the panel's window was last painted
    // with, if any.
    std::optional<DemoKind> m_shownOnScreen;
    std::optional<ReferenceTrace> m_reference;
    // Changes with the reference, so that a kept picture knows whether it
    // has the reference it shows.
    unsigned m_referenceGeneration = 0;
    bool m_timeAxis = false;
};
