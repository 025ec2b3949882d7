// The texts a screen reader speaks for the window: the controls' names, taken
// from the labels beside them, and the description of what the drawing panel
// shows. Composed here without the toolkit; the window hands them on to the
// desktop's accessibility interface.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/Demonstrations.h"
#include "DisplayTexts.h"
#include "SimulationParameters.h"

// A control's name from the text of its label: the label without a trailing
// colon, which a screen reader would otherwise speak or pause on
// ("Vlnová délka do:" gives "Vlnová délka do").
std::string AccessibleName(std::string_view label);

// What the drawing panel shows, in one sentence: the demonstration, the
// number of sinusoids or the signal's bits, the fibre length, the pulse
// length and the wavelengths, with the numbers as the value displays write
// them. For example "Vstupní a výstupní signál, 2 sinusovky, vlákno
// 0.000 mm, vlnové délky 400 nm až 500 nm".
std::string DrawingDescription(const ParameterSet& parameters, DemoKind demo,
                               const TranslateText& translate);
