// The demonstrations the program shows, each described once: its name, its
// gain, the controls it lets the user change, how the fibre slider reads and
// what its measurements and exports say. Everything that differs between the
// demonstrations asks its descriptor; the scene each draws is in
// plot/Demonstration.h.
#pragma once

#include <array>

enum class DemoKind { Sinusoids, BinarySignal };

constexpr int kDemoKindCount = 2;

struct DemoDescriptor {
    DemoKind kind;
    // The name (Czech, TRANSLATABLE): the mode's item, the caption's first
    // item and the measurements' first readout.
    const char* name;
    // The name's name among the program's texts (model/ProgramTexts.h), by
    // which the page shows it; the page's mode item is named after it
    // ("kModeBinary": "modeBinary").
    const char* textName;
    // The value of "demo=" in a situation link.
    const char* linkKey;
    // The exported files' name without its extension (Czech, TRANSLATABLE).
    const char* exportName;
    // The gain the demonstration draws with.
    float gain;
    // The fibre slider reads 10^(p/125) m shown in km; otherwise p µm shown
    // in mm.
    bool fibreInKilometres;
    // The signal is the bit pattern's pulses: the graph scale and the pulse
    // length are adjustable, the measurements and the caption give the
    // pulses' spread, the signal and the pulse length, and the time axis does
    // not follow the wavelengths (a kept reference always compares).
    // Otherwise the signal is the sum of sinusoids.
    bool pulses;
};

extern const std::array<DemoDescriptor, kDemoKindCount> kDemonstrations;

// The descriptor of a demonstration.
const DemoDescriptor& Describe(DemoKind kind);

// The demonstration of the mode's item (0 "Sinusovky", 1 "Binární signál",
// as the settings and the situation links keep it); an item beyond the list
// is its nearest end.
DemoKind DemoKindOfMode(int mode);
int ModeOf(DemoKind kind);
