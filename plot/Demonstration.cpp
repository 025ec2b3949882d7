/*
 * Turns a parameter set and a demonstration into what the user interface shows. Demonstrate is the
 * hub: it tests the request's part bits and calls the helpers for the scene, the display texts,
 * the measurements and the description. The scene path looks up the drawing function in a constant
 * table, applies the demonstration's gain, adds the reference and scales last. The only state kept
 * between calls is in the caller's tracer, when one is passed.
 */
#include "plot/Demonstration.h"

#include <array>
#include <utility>

#include "model/ScreenReaderTexts.h"

namespace {

// The scene each demonstration draws, in the order of kDemonstrations.
const std::array<DemonstrationDrawing, kDemoKindCount> kDrawings = {{
    {DemoKind::Sinusoids, SinusoidScene, 100, false},
    {DemoKind::BinarySignal,
     [](const ParameterSet& p, SinusoidTracer*) { return BinarySignalScene(p); }, 150, true},
}};

}  // namespace

const DemonstrationDrawing& DrawingOf(DemoKind demo)
{
    // The enumerator's value is the row index, with no range check and no comparison with the
    // row's kind, so the table's rows must keep the order of the values.
    return kDrawings[static_cast<int>(demo)];
}

float DemonstrationGain(DemoKind demo)
{
    return Describe(demo).gain;
}

ParameterSet WithDemonstrationGain(ParameterSet params, DemoKind demo)
{
    params.plotGain = DemonstrationGain(demo);
    return params;
}

PlotScene DemonstrationScene(const ParameterSet& params, DemoKind demo, int width, int height,
                             double smallest, SinusoidTracer* tracer,
                             const ReferenceTrace* reference)
{
    // Replaces the caller's plotGain in a copy, so the scene and the reference stroke are drawn
    // with the same gain.
    const ParameterSet p = WithDemonstrationGain(params, demo);
    PlotScene scene = DrawingOf(demo).scene(p, tracer);
    if (reference)
        AddReferenceStroke(scene, *reference, p, demo);
    // Scaling comes after the reference is added, so that both traces grow by the same factor.
    return ScaledScene(std::move(scene), PictureScale(width, height, smallest));
}

bool PulseControlsEnabled(DemoKind demo)
{
    return Describe(demo).pulses;
}

ValueTexts ValueTextsOf(const ParameterSet& params, DemoKind demo)
{
    ValueTexts texts;
    texts.fibreLength = FibreLengthText(params.fibreLength, demo);
    texts.wavelengthFrom = WavelengthText(params.wavelengthFrom);
    texts.wavelengthTo = WavelengthText(params.wavelengthTo);
    texts.cauchyB = MaterialDisplayText(params);
    // The same test sets pulseControls in Demonstrate, so the "not adjustable" texts and the
    // disabled controls agree.
    const bool pulses = PulseControlsEnabled(demo);
    texts.graphScale = pulses ? GraphScaleText(params.xScale) : kNotAdjustableText;
    texts.pulseLength = pulses ? PulseLengthText(params.pulseLength) : kNotAdjustableText;
    texts.sinusoidCount = SinusoidCountText(params.sinusoidCount);
    return texts;
}

Demonstration Demonstrate(const ParameterSet& params, DemoKind demo,
                          const DemonstrationRequest& request)
{
    using Part = DemonstrationRequest::Part;
    Demonstration d;
    // The parts are independent bits: parts = 5 (1 + 4) fills the scene and the measurements,
    // while the displays stay empty and pulseControls stays false.
    if (request.parts & Part::kScene)
        d.scene = DemonstrationScene(params, demo, request.width, request.height, request.smallest,
                                     request.tracer, request.reference);
    if (request.parts & Part::kDisplays) {
        d.displays = ValueTextsOf(params, demo);
        d.pulseControls = PulseControlsEnabled(demo);
    }
    if (request.parts & Part::kMeasurements) {
        d.measurements = Measure(params, demo);
        // Reads the measurements stored just above, so the order matters.
        d.measurementLine =
            MeasurementLine(d.measurements, params, request.translate, request.translateCount);
    }
    if (request.parts & Part::kDescription)
        d.description = DrawingDescription(params, demo, request.translate);
    return d;
}

Demonstration Demonstrate(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                          int width, int height, SinusoidTracer* tracer,
                          const ReferenceTrace* reference, const TranslatePlural& translateCount)
{
    // The parts and smallest keep their defaults here: everything, and 1.0.
    DemonstrationRequest request;
    request.translate = translate;
    request.translateCount = translateCount;
    request.width = width;
    request.height = height;
    request.tracer = tracer;
    request.reference = reference;
    return Demonstrate(params, demo, request);
}
