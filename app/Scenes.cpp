// The start values and the prepared scenes.
#include "app/kvlMyFrame.h"
#include "model/Scenes.h"

namespace {

// Puts a slider on a position; SetValue raises no event (nor does a
// choice's SetSelection).
void Place(wxSlider* slider, int position)
{
    if (slider->GetValue() != position)
        slider->SetValue(position);
}

}  // namespace

void kvlMyFrame::ApplySettings(const ControlSettings& settings)
{
    // Only the update at the end reads the controls: none of the changes
    // below raises an event of its own.
    m_modeRadio->SetSelection(settings.mode);
    m_lockDifferenceCheck->SetValue(settings.lockDifference);
    EnableUpperWavelength();
    m_signalText->ChangeValue(wxString::FromUTF8(settings.signal));
    for (const ControlRow& row : m_rows) {
        if (row.slider)
            Place(row.slider, settings.*row.setting);
        else
            row.choice->SetSelection(settings.*row.setting);
    }
    // A scene of the realistic model shows it, and ticks it, without
    // changing the model the program starts with.
    if (settings.glassModel >= 0) {
        m_glassModel = GlassModelOf(settings.glassModel);
        m_menuBar->Check(m_glassModel == GlassModel::Cauchy ? kIdModelCauchy : kIdModelSellmeier,
                         true);
    }
    UpdateParameters();
}

ControlSettings kvlMyFrame::ControlsShown() const
{
    ControlSettings settings = kStartSettings;
    settings.mode = m_modeRadio->GetSelection();
    settings.signal = nullptr;
    settings.lockDifference = m_lockDifferenceCheck->GetValue();
    for (const ControlRow& row : m_rows)
        settings.*row.setting = row.Position();
    settings.glassModel = static_cast<int>(m_glassModel);
    return settings;
}

void kvlMyFrame::OnReset(wxCommandEvent& WXUNUSED(event))
{
    const AfterReset reset = ResetState();
    ApplySettings(reset.settings);
    if (!reset.referenceKept)
        KeepReference(false);
}

void kvlMyFrame::OnSceneSelected(wxCommandEvent& event)
{
    const int scene = event.GetId() - kIdSceneFirst;
    if (scene >= 0 && scene < kSceneCount)
        ApplySettings(kScenes[static_cast<std::size_t>(scene)].settings);
}
