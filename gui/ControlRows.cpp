// The rows of the window's controls: the core's table of the rows
// (plot/ControlTable.h: the label's text, what the display shows, the
// control's range and place in the settings) with the window's label,
// control and display and how its position becomes a quantity.
#include "MyFrame.h"
#include "Texts.h"
#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "plot/ControlTable.h"
#include "plot/Demonstration.h"

namespace {

void ReadFibreLength(int position, bool binaryMode)
{
    g_fibreLength = FibreLengthFromPosition(position, binaryMode);
}

void ReadWavelengthFrom(int position, bool)
{
    g_wavelengthFrom = WavelengthFromPosition(position);
}

void ReadWavelengthTo(int position, bool)
{
    g_wavelengthTo = WavelengthFromPosition(position);
}

// A glass of the table; no item picked (or one beyond the table) leaves the
// glass as it was.
void ReadMaterial(int material, bool)
{
    if (material >= 0 && material < kMaterialCount) {
        g_cauchyA = kMaterials[material].cauchyA;
        g_cauchyB = kMaterials[material].cauchyB;
        g_material = material;
    }
}

void ReadGraphScale(int position, bool)
{
    g_xScale = position;
}

void ReadPulseLength(int position, bool)
{
    g_pulseLength = PulseLengthFromPosition(position);
}

void ReadSinusoidCount(int position, bool)
{
    g_sinusoidCount = position;
}

}  // namespace

wxControl* ControlRow::Control() const
{
    return slider ? static_cast<wxControl*>(slider) : static_cast<wxControl*>(choice);
}

int ControlRow::Position() const
{
    return slider ? slider->GetValue() : choice->GetCurrentSelection();
}

namespace {

// The core's row (ControlRowTable) with the window's controls and how it
// puts the position into the parameter set.
ControlRow WindowRow(std::size_t index, wxStaticText* label, wxSlider* slider, wxChoice* choice,
                     wxTextCtrl* display, void (*read)(int position, bool binaryMode))
{
    const ControlRowSpec& row = ControlRowTable()[index];
    return {label,      row.text,    slider,      choice,      display, row.shown,
            row.shapes, row.minimum, row.maximum, row.setting, read,    row.binaryOnly};
}

}  // namespace

std::array<ControlRow, MyFrame::kRowCount> MyFrame::DescribeRows()
{
    static_assert(kRowCount == kControlRowCount, "a window row for each of the core's rows");
    return {{
        WindowRow(0, m_fibreLengthLabel, m_fibreLengthSlider, nullptr, m_fibreLengthValue,
                  ReadFibreLength),
        WindowRow(1, m_wavelengthFromLabel, m_wavelengthFromSlider, nullptr, m_wavelengthFromValue,
                  ReadWavelengthFrom),
        WindowRow(2, m_wavelengthToLabel, m_wavelengthToSlider, nullptr, m_wavelengthToValue,
                  ReadWavelengthTo),
        WindowRow(3, m_materialLabel, nullptr, m_materialChoice, m_cauchyBValue, ReadMaterial),
        WindowRow(4, m_graphScaleLabel, m_graphScaleSlider, nullptr, m_graphScaleValue,
                  ReadGraphScale),
        WindowRow(5, m_pulseLengthLabel, m_pulseLengthSlider, nullptr, m_pulseLengthValue,
                  ReadPulseLength),
        WindowRow(6, m_sinusoidCountLabel, m_sinusoidCountSlider, nullptr, m_sinusoidCountValue,
                  ReadSinusoidCount),
    }};
}
