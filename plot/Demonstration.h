// What a parameter set and the demonstration give: the picture's scene, the
// value displays' texts, the gain and the controls that apply, the
// measurements and the description for screen readers, each part when asked
// for (Demonstrate, the one entry the window and the web page both call).
// The exports are in plot/DataExport.h and plot/SvgWriter.h. No toolkit here.
#pragma once

#include <string>

#include "model/Demonstrations.h"
#include "model/DisplayTexts.h"
#include "model/Measurements.h"
#include "model/SimulationParameters.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"
#include "plot/Traces.h"

// The scene each demonstration draws (before its gain and scale) and where
// its output trace stands (the offset of its base line, as the scene and a
// reference drawn behind it place it), whether it has the formula picture, beside its descriptor
// (model/Demonstrations.h).
struct DemonstrationDrawing {
    DemoKind kind;
    PlotScene (*scene)(const ParameterSet& params, SinusoidTracer* tracer);
    int outputOffset;
    bool formula;  // the scene shows the formula picture in its corner
};
const DemonstrationDrawing& DrawingOf(DemoKind demo);

// The gain each demonstration draws with (its descriptor's).
float DemonstrationGain(DemoKind demo);

// The parameters with the demonstration's gain.
ParameterSet WithDemonstrationGain(ParameterSet params, DemoKind demo);

// The scene of a demonstration for a drawing panel of width x height pixels
// (drawn PictureScale(width, height, smallest) times larger than at the
// start size), with the demonstration's gain. A tracer, when given, keeps the
// sinusoids' samples for the next scene; a reference, when given, is drawn
// behind the output trace (see AddReferenceStroke).
PlotScene DemonstrationScene(const ParameterSet& params, DemoKind demo, int width, int height,
                             double smallest = 1.0, SinusoidTracer* tracer = nullptr,
                             const ReferenceTrace* reference = nullptr);

// The texts of the value displays, in Czech (TranslateDisplayText gives
// another language's): in "Sinusovky" the graph scale and the pulse length
// say that they do not apply.
struct ValueTexts {
    std::string fibreLength;
    std::string wavelengthFrom;
    std::string wavelengthTo;
    std::string cauchyB;
    std::string graphScale;
    std::string pulseLength;
    std::string sinusoidCount;
};
ValueTexts ValueTextsOf(const ParameterSet& params, DemoKind demo);

// Which controls a demonstration lets the user change: the graph scale and
// the pulse length only in a demonstration of pulses ("Binární signál").
bool PulseControlsEnabled(DemoKind demo);

// Everything the window and the page show for a parameter set: the
// picture's scene, the value displays' texts, which controls apply, the
// measurements and the description for screen readers.
struct Demonstration {
    PlotScene scene;
    ValueTexts displays;         // Czech; see ValueTextsOf
    bool pulseControls = false;  // see PulseControlsEnabled
    Measurements measurements;
    std::string measurementLine;  // translated
    std::string description;      // translated, for screen readers
};

// What a caller of Demonstrate asks for, and how: the parts it needs (the
// others stay empty, and cost nothing), the translators, and the drawing
// the scene is made for (as DemonstrationScene takes it).
struct DemonstrationRequest {
    enum Part : unsigned {
        kScene = 1u,
        kDisplays = 2u,  // the value displays and which controls apply
        kMeasurements = 4u,
        kDescription = 8u,
        kEverything = 15u,
    };
    unsigned parts = kEverything;
    TranslateText translate = [](const char* text) { return std::string(text); };
    TranslatePlural translateCount = CzechPluralText;
    int width = kStartPanelWidth;
    int height = kStartPanelHeight;
    double smallest = 1.0;
    SinusoidTracer* tracer = nullptr;
    const ReferenceTrace* reference = nullptr;
};

// The one entry both the window and the page call.
Demonstration Demonstrate(const ParameterSet& params, DemoKind demo,
                          const DemonstrationRequest& request);

// Everything at once. A reference, when given, is drawn in the scene as
// DemonstrationScene draws it; translateCount gives the measurements' counts
// their plural forms.
Demonstration Demonstrate(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                          int width = kStartPanelWidth, int height = kStartPanelHeight,
                          SinusoidTracer* tracer = nullptr,
                          const ReferenceTrace* reference = nullptr,
                          const TranslatePlural& translateCount = CzechPluralText);
