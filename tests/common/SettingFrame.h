// A main window that can be put on one setting of the picture sweep.
#pragma once

#include <wx/string.h>

#include "tests/common/PictureSweep.h"

template <class Frame>
class SettingFrame : public Frame
{
public:
    using Frame::Frame;

    // Puts the controls on the setting's positions and updates once.
    void Apply(const PictureSetting& s)
    {
        Set(s);
        this->UpdateParameters();
    }

    // Puts the controls on the setting's positions without an update (as
    // a program-side change of a control, which raises no event).
    void Set(const PictureSetting& s)
    {
        this->m_modeRadio->SetSelection(s.mode);
        this->m_sinusoidCountSlider->SetValue(s.sinusoidCount);
        this->m_fibreLengthSlider->SetValue(s.fibre);
        this->m_wavelengthFromSlider->SetValue(s.wavelengthFrom);
        this->m_wavelengthToSlider->SetValue(s.wavelengthTo);
        this->m_materialChoice->SetSelection(s.material);
        this->m_pulseLengthSlider->SetValue(s.pulse);
        this->m_graphScaleSlider->SetValue(s.scale);
        this->m_signalText->ChangeValue(wxString::FromUTF8(s.signal));
    }
};
