// The main window with its behaviour: start values, the parameter update,
// the coupling of the controls and the painting of the drawing panel.
#pragma once

#include "gui/MyFrame.h"

class kvlMyFrame : public MyFrame
{
public:
    explicit kvlMyFrame(wxWindow* parent);

    // Reads every control into the simulation parameter set, rewrites the
    // value displays, enables the controls of the selected demonstration and
    // asks the drawing panel to repaint.
    void UpdateParameters();

    // How often the parameters were updated and the drawing panel painted
    // since this window was created.
    int UpdateRunCount() const { return m_updateRuns; }
    int PaintCount() const { return m_paints; }

protected:
    void OnCloseFrame(wxCloseEvent& event) override;
    void OnPaintDrawPanel(wxPaintEvent& event) override;
    void OnModeSelected(wxCommandEvent& event) override;
    void OnSinusoidCountScroll(wxScrollEvent& event) override;
    void OnSignalTextChanged(wxCommandEvent& event) override;
    void OnFibreLengthScroll(wxScrollEvent& event) override;
    void OnWavelengthFromScroll(wxScrollEvent& event) override;
    void OnLockDifferenceToggled(wxCommandEvent& event) override;
    void OnWavelengthToScroll(wxScrollEvent& event) override;
    void OnMaterialSelected(wxCommandEvent& event) override;
    void OnPulseLengthScroll(wxScrollEvent& event) override;
    void OnGraphScaleScroll(wxScrollEvent& event) override;

private:
    int m_updateRuns = 0;
    int m_paints = 0;
};
