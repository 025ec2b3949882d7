// The texts a screen reader speaks for the window: the controls' names, taken
// from the labels beside them, and the description of what the drawing panel
// shows. Composed here without the toolkit; the window hands them on to the
// desktop's accessibility interface.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "SimulationParameters.h"

// Translates a UTF-8 text of the program into the current language (the
// identity leaves it Czech).
using TranslateText = std::function<std::string(const char* utf8)>;

// A control's name from the text of its label: the label without a trailing
// colon, which a screen reader would otherwise speak or pause on
// ("Vlnová délka do:" gives "Vlnová délka do").
std::string AccessibleName(std::string_view label);

// A value display's text in the current language: the words of the display
// texts (kDisplayWords, a whole text or its last word after a space) are
// translated, numbers and unit symbols stay as written.
std::string TranslateDisplayText(const std::string& utf8, const TranslateText& translate);

// What the drawing panel shows, in one sentence: the demonstration, the
// number of sinusoids or the signal's bits, the fibre length, the pulse
// length and the wavelengths, with the numbers as the value displays write
// them. For example "Vstupní a výstupní signál, 2 sinusovky, vlákno
// 0.000 mm, vlnové délky 400 nm až 500 nm".
std::string DrawingDescription(const ParameterSet& parameters, bool binaryMode,
                               const TranslateText& translate);
