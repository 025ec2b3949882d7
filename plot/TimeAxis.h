// The drawing's time axis: where a pixel column of each demonstration's
// picture lies in time, and the ticks, numbers and unit that say it, as the
// scene's strokes and labels (plot/PlotScene.h). No toolkit here.
//
// Both traces of a demonstration share the axis. "Sinusovky": sample k of
// either trace stands at x = 20 + k * (920 / n) (n samples, as the wave plot
// spreads them), at time k * dt (dt = SinusoidTimeStep); the output is the
// input with each sinusoid moved by its shift, so a feature's distance
// between the two traces on the axis is its delay. "Binární signál": sample
// p of the output (n * x scale samples) stands at x = 20 + p * 920 /
// (n * x scale), at time p * dt (dt = ten pulse lengths / n), the time the
// input's sample p starts; the input's slots, whole pixels wide, stand where
// the axis puts their start to within a pixel. Time 0 is the first sample
// in both.
#pragma once

#include "model/Demonstrations.h"
#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"
#include "plot/PixelCanvas.h"

struct PlotScene;

// Where time runs along the picture as drawn for the start size (scale 1):
// x = origin + seconds * pixelsPerSecond. valid is false where the
// parameters give no finite, positive scale (then there is no axis).
struct TimeMapping {
    bool valid = false;
    double origin = 0.0;
    double pixelsPerSecond = 0.0;
    double duration = 0.0;  // the time the drawing's 920 pixels span, s
};
TimeMapping TimeMappingOf(const ParameterSet& params, DemoKind demo);

struct TimeTick {
    double seconds = 0.0;  // the tick's time
    double x = 0.0;        // its column at scale 1 (not rounded)
    std::string label;     // its number in the axis's unit: "0", "2.5", "40"
};

struct TimeAxis {
    bool valid = false;
    double step = 0.0;            // seconds between ticks: 1, 2 or 5 times a power of ten
    std::string unit;             // "fs", "ps", "ns", "µs", "ms" or "s"
    double unitSize = 0.0;        // seconds of one unit
    std::vector<TimeTick> ticks;  // from time 0 on, every step, within the drawing
};

// The least distance of two ticks at scale 1, in pixels.
constexpr double kTickSpacing = 70.0;

// The ticks of the axis: the smallest 1-2-5 step at least kTickSpacing
// pixels wide, labelled in the unit of the largest tick (the numbers below
// 1000 of it), with as many decimals as the step needs.
TimeAxis TimeAxisOf(const ParameterSet& params, DemoKind demo);

// The axis as drawn at scale 1: the line below the output, its ticks and the
// labels under them, the unit at the line's right end.
constexpr int kTimeAxisY = 268;
constexpr int kTimeAxisTickLength = 6;
constexpr int kTimeAxisLabelBaseline = 289;
constexpr int kTimeAxisLabelSize = 12;  // pixels
constexpr int kTimeAxisRight = 940;     // the drawing's right end, 20 + 920
constexpr int kTimeAxisBottom = 293;    // below the labels' descenders
constexpr Rgb kTimeAxisColour = MakeRgb(0, 0, 0);

// The axis in words for screen readers, in the translator's language: "časová
// osa od 0 do 40 µs, dílek 5 µs"; empty where the axis is not valid.
std::string TimeAxisDescription(const ParameterSet& params, DemoKind demo,
                                const TranslateText& translate);

// Adds the axis of the parameters (with the demonstration's gain or
// without: the axis does not depend on it) to a scene drawn scene.scale
// times larger than at the start size: one stroke of its line and ticks and
// a label per tick and the unit's. Nothing where the axis is not valid.
void AddTimeAxis(PlotScene& scene, const ParameterSet& params, DemoKind demo);
