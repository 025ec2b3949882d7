// A situation of the demonstration as the text of a link: every control's
// setting as "key=value" pairs joined by '&' ("demo=binary&count=2&..."), as
// the web page keeps it after the '#' of its address. No toolkit here.
#pragma once

#include <string>
#include <string_view>

#include "model/Scenes.h"

// The controls' settings with the signal field's text held here.
struct Situation {
    int mode = 0;  // 0 "Sinusovky", 1 "Binární signál"
    int sinusoidCount = 0;
    std::string signal;
    int fibrePosition = 0;
    int wavelengthFromPosition = 0;
    int wavelengthToPosition = 0;
    bool lockDifference = false;
    int material = 0;
    int pulsePosition = 0;
    int graphScalePosition = 0;
    int glassModel = 0;  // GlassModel as int

    // The settings, their signal pointing into this situation.
    ControlSettings Settings() const;
};

// A situation from settings (a glass model of -1, "the one in use", as
// glassModel).
Situation SituationOf(const ControlSettings& settings, int glassModel);

// The link's text.
std::string SituationLink(const Situation& situation);

// The situation a link's text gives, starting from `base`: each known key
// with a valid value sets its control, a number outside the control's range
// is clamped to it, anything else (unknown keys, values that are not
// numbers, signals of other characters, longer texts) is ignored. The upper
// wavelength never stands below the lower one.
Situation SituationFromLink(std::string_view link, const Situation& base);
