// The parameter update and the handlers of the controls.
#include <string>

#include "app/kvlMyFrame.h"
#include "gui/Texts.h"
#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "model/Scenes.h"
#include "plot/Demonstration.h"
#include "gui/PlotPrimitives.h"

namespace {

void WriteDisplay(wxTextCtrl* display, const std::string& text)
{
    // SetValue, not ChangeValue: the displays raise their text event like any
    // program-side change; no handler listens to it. The text is shown
    // in the current language: the numbers as written, the words translated.
    // A display that already shows the text is left alone (writing it costs
    // the toolkit a new text layout and a redraw).
    const wxString shown = TrDisplay(text);
    if (display->GetValue() != shown)
        display->SetValue(shown);
}

// Puts a slider on a position and tells whether it stands there now.
bool PlaceSlider(wxSlider* slider, int position)
{
    if (slider->GetValue() != position)
        slider->SetValue(position);
    return slider->GetValue() == position;
}

}  // namespace

void kvlMyFrame::UpdateParameters()
{
    ++m_updateRuns;
    // The demonstration is read here once: everything below, and everything
    // until the next update, asks the drawing panel (DemonstrationShown).
    const DemoKind demo = DemoKindOfMode(m_modeRadio->GetSelection());
    m_drawPanel->ShowDemonstration(demo);
    ReadFromControls();
    WriteToDisplays(demo);
    ShowParameters();
}

void kvlMyFrame::ReadFromControls()
{
    // The positions become the parameter set by the core's one rule, as on
    // the page; what the controls leave (no glass picked) stays as it was.
    ApplyParameters(ParametersOf(ControlsShown(), m_signalText->GetValue().ToStdWstring(),
                                 CaptureParameters()));
}

void kvlMyFrame::WriteToDisplays(DemoKind demo)
{
    // Each display is written once per update: in Sinusovky the scale and
    // the pulse length say that they do not apply here (rewriting a display
    // costs the toolkit a new text layout and a redraw).
    const Demonstration shown =
        Demonstrate(CaptureParameters(), demo, WindowRequest(DemonstrationRequest::kDisplays));
    for (const ControlRow& row : m_rows)
        WriteDisplay(row.display, shown.displays.*row.shown);

    for (const ControlRow& row : m_rows)
        if (row.pulsesOnly)
            row.Control()->Enable(shown.pulseControls);
}

void kvlMyFrame::ShowParameters()
{
    WriteMeasurements();
    m_referenceLegend.Write();
    DescribeForScreenReaders();
    // The picture is drawn now; the panel shows again only what changed (the
    // output trace while the fibre moves).
    const wxRect changed = m_drawPanel->PreparePicture();
    if (!changed.IsEmpty())
        m_drawPanel->Refresh(true, &changed);
}

void kvlMyFrame::OnModeSelected(wxCommandEvent& WXUNUSED(event))
{
    m_drawPanel->Refresh(true, nullptr);
    UpdateParameters();
}

void kvlMyFrame::OnSinusoidCountScroll(wxScrollEvent& WXUNUSED(event))
{
    UpdateParameters();
}

void kvlMyFrame::OnSignalTextChanged(wxCommandEvent& WXUNUSED(event))
{
    UpdateParameters();
}

void kvlMyFrame::OnFibreLengthScroll(wxScrollEvent& WXUNUSED(event))
{
    UpdateParameters();
}

void kvlMyFrame::OnWavelengthFromScroll(wxScrollEvent& WXUNUSED(event))
{
    CoupleWavelengths(true);
}

void kvlMyFrame::OnLockDifferenceToggled(wxCommandEvent& WXUNUSED(event))
{
    EnableUpperWavelength();
}

void kvlMyFrame::EnableUpperWavelength()
{
    m_wavelengthToSlider->Enable(UpperWavelengthAdjustable(m_lockDifferenceCheck->GetValue()));
}

void kvlMyFrame::OnWavelengthToScroll(wxScrollEvent& WXUNUSED(event))
{
    CoupleWavelengths(false);
}

void kvlMyFrame::CoupleWavelengths(bool lowerMoved)
{
    const int from = m_wavelengthFromSlider->GetValue();
    const int to = m_wavelengthToSlider->GetValue();
    const WavelengthPositions positions =
        lowerMoved ? CoupleAfterLowerMoved(from, to, m_lockDifferenceCheck->GetValue(),
                                           g_wavelengthFrom, g_wavelengthTo)
                   : CoupleAfterUpperMoved(from, to);
    const bool fromPlaced = PlaceSlider(m_wavelengthFromSlider, positions.from);
    const bool toPlaced = PlaceSlider(m_wavelengthToSlider, positions.to);
    if (fromPlaced && toPlaced) {
        UpdateParameters();
        return;
    }
    // While GTK is still delivering the user's change of a slider, a position
    // set on that same slider is held back and delivered after this handler
    // returns, as a scroll event of its own. Updating now would record the
    // uncorrected position, and a locked difference computed from it would
    // be wrong. The held-back event brings the corrected position and its
    // update; should it not come, the sliders are put right once the toolkit
    // is done with the input.
    CallAfter([this, lowerMoved] {
        if (!WavelengthsUpToDate())
            CoupleWavelengths(lowerMoved);
    });
}

bool kvlMyFrame::WavelengthsUpToDate() const
{
    return m_wavelengthFromSlider->GetValue() <= m_wavelengthToSlider->GetValue() &&
           WavelengthFromPosition(m_wavelengthFromSlider->GetValue()) == g_wavelengthFrom &&
           WavelengthFromPosition(m_wavelengthToSlider->GetValue()) == g_wavelengthTo;
}

void kvlMyFrame::OnMaterialSelected(wxCommandEvent& WXUNUSED(event))
{
    UpdateParameters();
}

void kvlMyFrame::OnPulseLengthScroll(wxScrollEvent& WXUNUSED(event))
{
    UpdateParameters();
}

void kvlMyFrame::OnGraphScaleScroll(wxScrollEvent& WXUNUSED(event))
{
    UpdateParameters();
}
