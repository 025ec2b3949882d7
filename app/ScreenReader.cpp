// The window's names and description for screen readers, in the current
// language: the names when the language changes, the description with every
// parameter update.
#include <utility>

#include "app/kvlMyFrame.h"
#include "gui/Accessibility.h"
#include "gui/Language.h"
#include "gui/Texts.h"
#include "model/ScreenReaderTexts.h"

void kvlMyFrame::DescribeForScreenReaders()
{
    const bool binaryMode = BinarySignalShown();
    const std::string description = DrawingDescription(CaptureParameters(), binaryMode, TrUtf8);
    DescribePicture(m_drawPanel, wxString::FromUTF8(description));
    // Each slider's value as its display shows it.
    const std::pair<wxSlider*, wxTextCtrl*> sliders[] = {
        {m_sinusoidCountSlider, m_sinusoidCountValue},
        {m_fibreLengthSlider, m_fibreLengthValue},
        {m_wavelengthFromSlider, m_wavelengthFromValue},
        {m_wavelengthToSlider, m_wavelengthToValue},
        {m_pulseLengthSlider, m_pulseLengthValue},
        {m_graphScaleSlider, m_graphScaleValue},
    };
    for (const auto& [slider, display] : sliders)
        SetSliderValueText(slider, display->GetValue());

    if (m_accessibleNamesLanguage == CurrentLanguage())
        return;
    m_accessibleNamesLanguage = CurrentLanguage();
    const struct {
        wxWindow* control;
        const char* label;  // the label beside it
    } controls[] = {
        {m_sinusoidCountSlider, texts::kSinusoidCount},
        {m_sinusoidCountValue, texts::kSinusoidCount},
        {m_signalText, texts::kSignal},
        {m_fibreLengthSlider, texts::kFibreLength},
        {m_fibreLengthValue, texts::kFibreLength},
        {m_wavelengthFromSlider, texts::kWavelengthFrom},
        {m_wavelengthFromValue, texts::kWavelengthFrom},
        {m_wavelengthToSlider, texts::kWavelengthTo},
        {m_wavelengthToValue, texts::kWavelengthTo},
        {m_materialChoice, texts::kMaterial},
        {m_cauchyBValue, texts::kMaterial},
        {m_pulseLengthSlider, texts::kPulseLength},
        {m_pulseLengthValue, texts::kPulseLength},
        {m_graphScaleSlider, texts::kGraphScale},
        {m_graphScaleValue, texts::kGraphScale},
    };
    for (const auto& control : controls)
        SetAccessibleName(control.control,
                          wxString::FromUTF8(AccessibleName(TrUtf8(control.label))));
}
