// The rows of the controls, for the window and the web page alike: each
// row's name (the page's control and the Situation's field), its label's
// text, the display's text among the texts of an update and every text it
// can show, the control's range and place in the settings, and whether only
// "Binární signál" lets it be changed. The window adds its controls and the
// parameter update (gui/ControlRows.cpp), the page its elements. No toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "plot/Demonstration.h"

struct ControlRowEntry {
    const char* name;  // "fibre"
    const char* text;  // the label's Czech text (texts::)
    std::string ValueTexts::*shown;
    ValueDisplay shapes;
    int minimum, maximum;
    int ControlSettings::*setting;
    bool pulsesOnly;  // adjustable in a demonstration of pulses only (PulseControlsEnabled)
    bool slider;      // a slider; else the glass choice, its items the glass table
};

constexpr std::size_t kControlRowCount = 7;

// The rows in the window's order: fibre, the two wavelengths, the glass, the
// graph scale, the pulse length, the sinusoid count.
const std::array<ControlRowEntry, kControlRowCount>& ControlRowTable();
