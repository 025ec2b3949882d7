#include "plot/Demonstration.h"

#include <utility>

#include "model/ScreenReaderTexts.h"

float DemonstrationGain(bool binarySignal)
{
    return binarySignal ? 1.0f : 0.5f;
}

ParameterSet WithDemonstrationGain(ParameterSet params, bool binarySignal)
{
    params.plotGain = DemonstrationGain(binarySignal);
    return params;
}

PlotScene DemonstrationScene(const ParameterSet& params, bool binarySignal, int width, int height,
                             double smallest, SinusoidTracer* tracer,
                             const ReferenceTrace* reference)
{
    const ParameterSet p = WithDemonstrationGain(params, binarySignal);
    PlotScene scene = binarySignal ? BinarySignalScene(p) : SinusoidScene(p, tracer);
    if (reference)
        AddReferenceStroke(scene, *reference, p, binarySignal);
    return ScaledScene(std::move(scene), PictureScale(width, height, smallest));
}

bool BinaryControlsEnabled(bool binarySignal)
{
    return binarySignal;
}

ValueTexts ValueTextsOf(const ParameterSet& params, bool binarySignal)
{
    ValueTexts texts;
    texts.fibreLength = FibreLengthText(params.fibreLength, binarySignal);
    texts.wavelengthFrom = WavelengthText(params.wavelengthFrom);
    texts.wavelengthTo = WavelengthText(params.wavelengthTo);
    texts.cauchyB = MaterialDisplayText(params);
    texts.graphScale = binarySignal ? GraphScaleText(params.xScale) : kNotAdjustableText;
    texts.pulseLength = binarySignal ? PulseLengthText(params.pulseLength) : kNotAdjustableText;
    texts.sinusoidCount = SinusoidCountText(params.sinusoidCount);
    return texts;
}

Demonstration Demonstrate(const ParameterSet& params, bool binarySignal,
                          const TranslateText& translate, int width, int height,
                          SinusoidTracer* tracer, const ReferenceTrace* reference,
                          const TranslatePlural& translateCount)
{
    Demonstration d;
    d.scene = DemonstrationScene(params, binarySignal, width, height, 1.0, tracer, reference);
    d.displays = ValueTextsOf(params, binarySignal);
    d.measurements = Measure(params, binarySignal);
    d.measurementLine = MeasurementLine(d.measurements, params, translate, translateCount);
    d.description = DrawingDescription(params, binarySignal, translate);
    return d;
}
