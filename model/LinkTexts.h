// The optical link view's texts: the readouts with their units, the verdict
// in words, the drawing's description for screen readers and the table of
// the view's controls (names, units, ranges, value texts) that both front
// ends build their controls from. Words go through a TranslateText; numbers
// are written by model/NumberText.h, '.' as the decimal point in every
// language; unit symbols (ps, km, dBm) stay as written.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/Link.h"

enum class LinkReadout {
    Dispersion,        // D at the wavelength
    Beta2,             // beta2
    DispersionLength,  // L_D
    WidthIn,           // the sent pulse's rms width
    WidthOut,          // the received pulse's rms width
    Broadening,        // their ratio
    NetDispersion,     // D1 L1 + D2 L2
    ReceivedPower,
    EyeOpening,
    Q,
    Ber,
    DispersionLimit,  // the longest link the dispersion allows at this bit rate
    LossLimit,        // the longest link the loss allows
};
constexpr int kLinkReadoutCount = 13;

struct LinkReadoutText {
    LinkReadout readout;
    std::string name;   // translated, no colon: "Disperze D"
    std::string value;  // the number and its unit: "17.0 ps/(nm·km)"; "—" where not a number
};

// The readout's value as text: three significant digits (SignificantText)
// and the unit; widths as times in a unit that suits them (TimeText); the
// received power in dBm with one decimal, the eye's opening in per cent, the
// ratio with "×"; an infinite length (beta2 = 0) as "∞ km"; a BER that is
// 0 in double precision as "< 10⁻³⁰⁸"; anything not a number as "—".
std::string LinkReadoutValue(LinkReadout readout, const LinkReadouts& readouts);

// All readouts in the order of LinkReadout, each its name and value.
std::vector<LinkReadoutText> LinkReadoutTexts(const LinkResult& result,
                                              const TranslateText& translate);
// One readout as a line "name: value".
std::string LinkReadoutLine(const LinkReadoutText& text);

enum class LinkVerdict {
    ErrorFree,                  // Q of 6 or more (BER 10^-9 or less), below both limits
    ErrorFreeBeyondDispersion,  // Q of 6 or more, yet beyond the textbook's dispersion limit
    ErrorFreeBeyondLoss,        // Q of 6 or more, yet the received power below the sensitivity
    ErrorFreeBeyondBoth,        // Q of 6 or more, yet beyond both limits
    Dispersion,                 // beyond the dispersion limit: the bits run into each other
    Loss,                       // beyond the loss limit: too little light at the receiver
    DispersionAndLoss,          // beyond both
    DispersionWithinLimit,      // below both limits, yet the eye closes (RZ, a chirp): the
                                // textbook's limit assumes unchirped pulses of a fitting width
    SmallMargin,                // below both limits, the eye open, but the power barely enough
    PulseWider,                 // a single pulse: wider at the end
    PulseNarrower,              // a single pulse: narrower at the end (a chirp)
    PulseKept,                  // a single pulse: about as wide (within 5 %)
    NoResult,                   // readouts that are not numbers
};

// What the result shows, in agreement with where the link lies in the bit
// rate x length plane. Bits: whether Q is 6 or more, and whether the length
// is beyond the dispersion limit and beyond the loss limit (the received
// power below the sensitivity); below both with Q under 6, the dispersion
// where the eye is less than 80 % open, else the small margin of power. A
// single pulse: by its width's ratio.
LinkVerdict LinkVerdictOf(const LinkResult& result);
// The verdict as a sentence, translated ("Spoj přenáší bity bez chyb …").
std::string LinkVerdictText(const LinkResult& result, const TranslateText& translate);

// What the drawing shows, for screen readers, in a few sentences: the
// signals' time axis and the received width, the eye's opening, Q and BER,
// where the link lies in the plane against the two limits, and the verdict.
std::string LinkDrawingDescription(const LinkResult& result, const TranslateText& translate);

// The view's controls.
enum class LinkControlKind {
    Slider,  // positions 0 .. positions - 1, linear or logarithmic in the value
    Choice,  // items, position = item index
    Bits,    // a text field of '0' and '1' (ownBits)
};

struct LinkControl {
    const char* key;   // the settings' key (model/LinkSettingsText.h)
    std::string name;  // translated, no colon: "Bitová rychlost"
    std::string unit;  // a symbol ("Gb/s") or empty
    LinkControlKind kind;
    double minimum;  // the value at position 0 (Slider)
    double maximum;  // the value at the last position (Slider)
    // Slider: the value's step between positions, or for a logarithmic one
    // the factor between them.
    double step;
    bool logarithmic;
    int positions;                   // Slider: the number of positions; Choice: of items
    int pageStep;                    // positions a Page key moves (a tenth of the range)
    std::vector<std::string> items;  // Choice: the items, translated where they are words
};

// The controls in the order the view shows them: pattern, own bits, bit
// rate, line code, pulse width, source, source width, chirp, wavelength,
// fibre, glass, length, compensation, launch power, sensitivity.
std::vector<LinkControl> LinkControls(const TranslateText& translate);

// A slider's value at a position (clamped to the range), and the position
// nearest a value. A Choice's value is its item index.
double LinkControlValue(const LinkControl& control, int position);
int LinkControlPosition(const LinkControl& control, double value);

// The value display's text at a position: the number and unit ("10.0 Gb/s",
// "1550 nm", "10.0 ps (FWHM 16.7 ps)"); a Choice's item. Empty for Bits.
std::string LinkControlValueText(const LinkControl& control, int position);
// The display's text of the control's value in the settings, as it is (not
// moved to a position): "12.3 km" for a length of 12.345 km.
std::string LinkControlValueTextIn(const LinkControl& control, const LinkSettings& settings);

// The control's value in the settings, as a position; and the settings with
// the control at a position (the Bits control: neither, position 0).
int LinkControlPositionIn(const LinkControl& control, const LinkSettings& settings);
LinkSettings WithLinkControl(LinkSettings settings, const LinkControl& control, int position);

// "Compensate to x %": the compensating span (km, within its range 0 ..
// 100) whose dispersion cancels that share of the first span's D L at the
// settings' wavelength (100 % makes the net dispersion zero). 0 where the
// spans' D have the same sign or either is not a number.
double CompensationForPercent(const LinkSettings& settings, double percent);
// The other way: the share (%) of the first span's D L that the settings'
// compensating span cancels; 0 without a first span's dispersion.
double CompensationPercent(const LinkSettings& settings);

// The pulse's full width at half maximum of the intensity for T0 (the
// field's 1/e half width): 2 sqrt(ln 2) T0.
double FwhmOfT0(double t0Ps);
