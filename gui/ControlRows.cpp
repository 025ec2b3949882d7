// The rows of the window's controls: the core's table of the rows
// (plot/ControlTable.h: the label's text, what the display shows, the
// control's range and place in the settings, where the core, ParametersOf in
// model/Scenes.h, turns its position into a quantity) with the window's
// label, control and display.
#include "MyFrame.h"
#include "Texts.h"
#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "plot/ControlTable.h"
#include "plot/Demonstration.h"

wxControl* ControlRow::Control() const
{
    return slider ? static_cast<wxControl*>(slider) : static_cast<wxControl*>(choice);
}

int ControlRow::Position() const
{
    return slider ? slider->GetValue() : choice->GetCurrentSelection();
}

namespace {

// The core's row (ControlRowTable) with the window's controls.
ControlRow WindowRow(std::size_t index, wxStaticText* label, wxSlider* slider, wxChoice* choice,
                     wxTextCtrl* display)
{
    const ControlRowEntry& row = ControlRowTable()[index];
    return {label,      row.text,    slider,      choice,      display,       row.shown,
            row.shapes, row.minimum, row.maximum, row.setting, row.pulsesOnly};
}

}  // namespace

std::array<ControlRow, MyFrame::kRowCount> MyFrame::DescribeRows()
{
    static_assert(kRowCount == kControlRowCount, "a window row for each of the core's rows");
    return {{
        WindowRow(0, m_fibreLengthLabel, m_fibreLengthSlider, nullptr, m_fibreLengthValue),
        WindowRow(1, m_wavelengthFromLabel, m_wavelengthFromSlider, nullptr, m_wavelengthFromValue),
        WindowRow(2, m_wavelengthToLabel, m_wavelengthToSlider, nullptr, m_wavelengthToValue),
        WindowRow(3, m_materialLabel, nullptr, m_materialChoice, m_cauchyBValue),
        WindowRow(4, m_graphScaleLabel, m_graphScaleSlider, nullptr, m_graphScaleValue),
        WindowRow(5, m_pulseLengthLabel, m_pulseLengthSlider, nullptr, m_pulseLengthValue),
        WindowRow(6, m_sinusoidCountLabel, m_sinusoidCountSlider, nullptr, m_sinusoidCountValue),
    }};
}
