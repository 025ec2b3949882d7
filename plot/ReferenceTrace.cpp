#include "plot/ReferenceTrace.h"

#include <cmath>

#include "model/Caption.h"
#include "model/GlassModel.h"
#include "model/TextMarks.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotScene.h"
#include "plot/Demonstration.h"
#include "plot/Traces.h"

namespace {

const char kReferenceLegend[] = TRANSLATABLE("Referenční průběh (oranžový):");
const char kSellmeierModel[] = TRANSLATABLE("Realistický model (Sellmeier)");
const char kNotComparable[] =
    TRANSLATABLE("nenakreslen: časové okno sinusovek trvá 50 period dolní vlnové délky a okna "
                 "reference a živého průběhu se liší víc než dvakrát; srovnejte při podobné "
                 "dolní vlnové délce");

}  // namespace

ReferenceTrace KeepReference(const ParameterSet& params, DemoKind demo)
{
    TraceData data = TracesOf(params, demo);
    ReferenceTrace reference;
    reference.demo = demo;
    reference.params = params;
    reference.timeStep = data.timeStep;
    reference.output = std::move(data.output);
    return reference;
}

std::vector<double> ReferenceOnTimeAxis(const ReferenceTrace& reference, double timeStep,
                                        std::size_t count)
{
    std::vector<double> samples;
    const std::size_t size = reference.output.size();
    if (size == 0 || !(reference.timeStep > 0.0) || !std::isfinite(reference.timeStep) ||
        !(timeStep >= 0.0) || !std::isfinite(timeStep))
        return samples;
    samples.reserve(count < size ? count : size);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = std::round(static_cast<double>(i) * timeStep / reference.timeStep);
        if (!(at < static_cast<double>(size)))
            break;
        samples.push_back(reference.output[static_cast<std::size_t>(at)]);
    }
    return samples;
}

bool ReferenceComparable(const ReferenceTrace& reference, const ParameterSet& live, DemoKind demo)
{
    if (Describe(demo).pulses)
        return true;
    const double kept = reference.params.wavelengthFrom, now = live.wavelengthFrom;
    return kept <= now * kComparableWindows && now <= kept * kComparableWindows;
}

void AddReferenceStroke(PlotScene& scene, const ReferenceTrace& reference,
                        const ParameterSet& params, DemoKind demo)
{
    // The output's base line and trace are the scene's last two strokes.
    if (reference.demo != demo || scene.strokes.size() < 2 ||
        !ReferenceComparable(reference, params, demo))
        return;
    const TraceData live = TracesOf(params, demo);
    const std::size_t count = live.output.size();
    std::vector<double> samples = ReferenceOnTimeAxis(reference, live.timeStep, count);
    if (samples.empty())
        return;
    // Drawn as if it had the live trace's length, so that each sample stands
    // where the live trace's sample of its time stands; where the reference
    // ends, its line ends.
    const std::size_t kept = samples.size();
    samples.resize(count, 0.0);
    WavePlotShape shape =
        WavePlotSegments(samples.data(), static_cast<int>(count), DrawingOf(demo).outputOffset, 0,
                         params.plotAmplitude, params.plotGain);
    // Segment j ends at sample (j + 1) * stride: those past the reference's
    // last sample are left out.
    const auto stride = static_cast<std::size_t>(WavePlotStride(static_cast<int>(count)).stride);
    std::size_t drawn = 0;
    while (drawn < shape.trace.size() && (drawn + 1) * stride < kept)
        ++drawn;
    shape.trace.resize(drawn);
    const int width = scene.strokes.back().width + kReferenceExtraWidth;
    scene.strokes.insert(scene.strokes.end() - 2,
                         PlotStroke{kReferenceColour, width, std::move(shape.trace)});
}

std::string ReferenceLegend(const ReferenceTrace& reference, const TranslateText& translate,
                            const ParameterSet* live)
{
    std::vector<std::string> items = CaptionItems(reference.params, reference.demo, translate);
    std::string legend = translate(kReferenceLegend);
    // The demonstration is the one shown; its settings follow.
    for (std::size_t i = 1; i < items.size(); ++i)
        legend += (i == 1 ? " " : ", ") + items[i];
    if (GlassModelOf(reference.params) == GlassModel::Sellmeier)
        legend += ", " + translate(kSellmeierModel);
    if (live && !ReferenceComparable(reference, *live, reference.demo))
        legend += " (" + translate(kNotComparable) + ")";
    return legend;
}

TraceData TracesOf(const ParameterSet& params, DemoKind demo, const ReferenceTrace* reference,
                   const TranslateText& translate)
{
    TraceData data = TracesOf(params, demo);
    // The reference as the picture has it: a reference that does not compare
    // with the live settings is not drawn, so it has no column either.
    if (reference && reference->demo == demo && ReferenceComparable(*reference, params, demo)) {
        data.hasReference = true;
        data.reference = ReferenceOnTimeAxis(*reference, data.timeStep, data.output.size());
        data.referenceLegend = ReferenceLegend(*reference, translate, &params);
    }
    return data;
}
