// A trace kept to compare with, as an oscilloscope keeps one in its
// reference memory: the output trace of one moment, drawn behind the live
// output trace of the same demonstration, on the live trace's time axis.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Demonstrations.h"
#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"
#include "plot/PixelCanvas.h"
#include "plot/Traces.h"

struct PlotScene;

// An orange (Okabe and Ito's vermilion) that reads on the light drawing
// background and stands apart from the black traces by its lightness, so
// also for viewers who do not tell red from green.
constexpr Rgb kReferenceColour = MakeRgb(0xd5, 0x5e, 0x00);
// The reference pen is this much wider than the live trace's, so that a
// trace that has not moved shows it on both sides.
constexpr int kReferenceExtraWidth = 2;

struct ReferenceTrace {
    DemoKind demo = DemoKind::Sinusoids;  // the demonstration it was kept in
    ParameterSet params;                  // the settings it was kept with
    double timeStep = 0.0;                // seconds per sample
    std::vector<double> output;           // the output trace as it was
};

// The output trace of the demonstration for the parameter set, kept.
ReferenceTrace KeepReference(const ParameterSet& params, DemoKind demo);

// The reference on another time axis: sample i (at i * timeStep) takes the
// reference's sample nearest that time. The result stops where the
// reference does: it holds at most count samples, fewer when the reference
// ends sooner.
std::vector<double> ReferenceOnTimeAxis(const ReferenceTrace& reference, double timeStep,
                                        std::size_t count);

// Whether the reference compares with the live trace of the demonstration
// on one time axis. In "Binární signál" it always does. In "Sinusovky" the
// time window is kWindowPeriods periods of the lower wavelength: where the
// reference's lower wavelength and the live one differ by more than a
// factor of kComparableWindows, the one would be drawn over a small part of
// the other's window, its periods squeezed into a few samples, and it is
// not.
constexpr double kComparableWindows = 2.0;
bool ReferenceComparable(const ReferenceTrace& reference, const ParameterSet& live, DemoKind demo);

// A demonstration's scene with the reference drawn behind its output trace
// (before the output's base line), on the output's time axis, in
// kReferenceColour. params are the live settings the scene was made from
// (params.plotGain the gain it was drawn with). A reference of the other
// demonstration, or one that does not compare (ReferenceComparable), leaves
// the scene as it is. Call it before the scene is scaled.
void AddReferenceStroke(PlotScene& scene, const ReferenceTrace& reference,
                        const ParameterSet& params, DemoKind demo);

// The legend: what the reference is and the settings it was kept with
// ("Reference (orange): Optical fibre length: 10.000 km, Wavelength: ...").
// Given the live settings of the demonstration shown, a reference that does
// not compare with them says why it is not drawn.
std::string ReferenceLegend(const ReferenceTrace& reference, const TranslateText& translate,
                            const ParameterSet* live = nullptr);

// The traces of the demonstration (TracesOf in plot/Traces.h) with the
// reference on the output's time axis and its legend, when one is given and
// is of this demonstration.
TraceData TracesOf(const ParameterSet& params, DemoKind demo, const ReferenceTrace* reference,
                   const TranslateText& translate);
