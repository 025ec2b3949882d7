// The settings of the window's controls as plain data: the start values and
// the prepared scenes of the "Ukázky" menu.
#pragma once

#include <array>
#include <string_view>

#include "model/SimulationParameters.h"

// Every control of the window, as positions of its slider or items of its
// choice.
struct ControlSettings {
    int mode;                    // 0 "Sinusovky", 1 "Binární signál"
    int sinusoidCount;           // sinusoid-count slider, 1..20
    const char* signal;          // the signal field, at most 8 characters
    int fibrePosition;           // fibre slider, 0..951
    int wavelengthFromPosition;  // lower wavelength slider, nm, 1..2000
    int wavelengthToPosition;    // upper wavelength slider, nm, 1..2000
    bool lockDifference;         // "Zablokovat rozdíl"
    int material;                // row of the glass table, 0..5
    int pulsePosition;           // pulse-length slider, 1..1200
    int graphScalePosition;      // graph-scale slider, 1..16
    int glassModel = -1;         // GlassModel as int; -1 keeps the model in use
};

// What the window shows after start-up, and after "Výchozí nastavení".
extern const ControlSettings kStartSettings;

// What "Výchozí nastavení" leaves, in the window and on the page alike: the
// controls as at start-up, the glass model in use kept (glassModel -1), and
// whether a kept reference stays (it does not).
struct AfterReset {
    ControlSettings settings;
    bool referenceKept;
};
AfterReset ResetState();

// A prepared scene: its menu item (Czech, translated where shown), the
// one-line help shown for it, and the settings it puts the controls in.
struct Scene {
    const char* name;
    const char* help;
    ControlSettings settings;
};

constexpr int kSceneCount = 7;
extern const std::array<Scene, kSceneCount> kScenes;

// The parameter set of controls in these settings, as the window's update
// and the page read them: each position converted by the core's rules
// (model/DisplayTexts.h), the gain and the fibre's scale of the selected
// demonstration (model/Demonstrations.h), the signal's characters parsed as
// ParseSignalBits does. What the settings leave is kept from `before`: the
// glass where no item of the table is picked (or one beyond it), the glass
// model where the settings keep the model in use, the first signal sample and
// everything no control sets.
ParameterSet ParametersOf(const ControlSettings& settings, std::wstring_view signal,
                          const ParameterSet& before);
// The same with the signal of the settings (ASCII) and the parameter set as
// loaded before them (the simplified model).
ParameterSet ParametersOf(const ControlSettings& settings);
