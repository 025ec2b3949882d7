// The rows of the window's controls, each described once: its label and its
// text, its control and display, what the display shows, the control's range
// and place in the settings, and how its position becomes a quantity.
#include "MyFrame.h"
#include "Texts.h"
#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "plot/Demonstration.h"

namespace {

void ReadFibreLength(int position, DemoKind demo)
{
    g_fibreLength = FibreLengthFromPosition(position, demo);
}

void ReadWavelengthFrom(int position, DemoKind)
{
    g_wavelengthFrom = WavelengthFromPosition(position);
}

void ReadWavelengthTo(int position, DemoKind)
{
    g_wavelengthTo = WavelengthFromPosition(position);
}

// A glass of the table; no item picked (or one beyond the table) leaves the
// glass as it was.
void ReadMaterial(int material, DemoKind)
{
    if (material >= 0 && material < kMaterialCount) {
        g_cauchyA = kMaterials[material].cauchyA;
        g_cauchyB = kMaterials[material].cauchyB;
        g_material = material;
    }
}

void ReadGraphScale(int position, DemoKind)
{
    g_xScale = position;
}

void ReadPulseLength(int position, DemoKind)
{
    g_pulseLength = PulseLengthFromPosition(position);
}

void ReadSinusoidCount(int position, DemoKind)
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

std::array<ControlRow, MyFrame::kRowCount> MyFrame::DescribeRows()
{
    return {{
        {m_fibreLengthLabel, texts::kFibreLength, m_fibreLengthSlider, nullptr, m_fibreLengthValue,
         &ValueTexts::fibreLength, ValueDisplay::FibreLength, 0, kFibreMaxPosition,
         &ControlSettings::fibrePosition, ReadFibreLength, false},
        {m_wavelengthFromLabel, texts::kWavelengthFrom, m_wavelengthFromSlider, nullptr,
         m_wavelengthFromValue, &ValueTexts::wavelengthFrom, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthFromPosition,
         ReadWavelengthFrom, false},
        {m_wavelengthToLabel, texts::kWavelengthTo, m_wavelengthToSlider, nullptr,
         m_wavelengthToValue, &ValueTexts::wavelengthTo, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthToPosition,
         ReadWavelengthTo, false},
        {m_materialLabel, texts::kMaterial, nullptr, m_materialChoice, m_cauchyBValue,
         &ValueTexts::cauchyB, ValueDisplay::CauchyB, 0, kMaterialCount - 1,
         &ControlSettings::material, ReadMaterial, false},
        {m_graphScaleLabel, texts::kGraphScale, m_graphScaleSlider, nullptr, m_graphScaleValue,
         &ValueTexts::graphScale, ValueDisplay::GraphScale, kGraphScaleMinPosition,
         kGraphScaleMaxPosition, &ControlSettings::graphScalePosition, ReadGraphScale, true},
        {m_pulseLengthLabel, texts::kPulseLength, m_pulseLengthSlider, nullptr, m_pulseLengthValue,
         &ValueTexts::pulseLength, ValueDisplay::PulseLength, kPulseMinPosition, kPulseMaxPosition,
         &ControlSettings::pulsePosition, ReadPulseLength, true},
        {m_sinusoidCountLabel, texts::kSinusoidCount, m_sinusoidCountSlider, nullptr,
         m_sinusoidCountValue, &ValueTexts::sinusoidCount, ValueDisplay::SinusoidCount,
         kSinusoidCountMinPosition, kSinusoidCountMaxPosition, &ControlSettings::sinusoidCount,
         ReadSinusoidCount, false},
    }};
}
