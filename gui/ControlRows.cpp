// The rows of the window's controls, each described once: its label and its
// text, its control and display, what the display shows, the control's range
// and place in the settings (where the core, ParametersOf in model/Scenes.h,
// turns its position into a quantity).
#include "MyFrame.h"
#include "Texts.h"
#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"
#include "plot/Demonstration.h"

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
         &ControlSettings::fibrePosition, false},
        {m_wavelengthFromLabel, texts::kWavelengthFrom, m_wavelengthFromSlider, nullptr,
         m_wavelengthFromValue, &ValueTexts::wavelengthFrom, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthFromPosition,
         false},
        {m_wavelengthToLabel, texts::kWavelengthTo, m_wavelengthToSlider, nullptr,
         m_wavelengthToValue, &ValueTexts::wavelengthTo, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthToPosition,
         false},
        {m_materialLabel, texts::kMaterial, nullptr, m_materialChoice, m_cauchyBValue,
         &ValueTexts::cauchyB, ValueDisplay::CauchyB, 0, kMaterialCount - 1,
         &ControlSettings::material, false},
        {m_graphScaleLabel, texts::kGraphScale, m_graphScaleSlider, nullptr, m_graphScaleValue,
         &ValueTexts::graphScale, ValueDisplay::GraphScale, kGraphScaleMinPosition,
         kGraphScaleMaxPosition, &ControlSettings::graphScalePosition, true},
        {m_pulseLengthLabel, texts::kPulseLength, m_pulseLengthSlider, nullptr, m_pulseLengthValue,
         &ValueTexts::pulseLength, ValueDisplay::PulseLength, kPulseMinPosition, kPulseMaxPosition,
         &ControlSettings::pulsePosition, true},
        {m_sinusoidCountLabel, texts::kSinusoidCount, m_sinusoidCountSlider, nullptr,
         m_sinusoidCountValue, &ValueTexts::sinusoidCount, ValueDisplay::SinusoidCount,
         kSinusoidCountMinPosition, kSinusoidCountMaxPosition, &ControlSettings::sinusoidCount,
         false},
    }};
}
