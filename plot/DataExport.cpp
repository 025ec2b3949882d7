#include "plot/DataExport.h"

#include <algorithm>

#include "model/Caption.h"
#include "model/GlassModel.h"
#include "model/NumberText.h"
#include "model/TextMarks.h"
#include "plot/ReferenceTrace.h"
#include "plot/Traces.h"

namespace {

const char kTitle[] = TRANSLATABLE("Disperze v optickém vlákně: data z obrázku");
const char kModel[] = TRANSLATABLE("Model:");
const char kCauchyModel[] = TRANSLATABLE("Zjednodušený model (Cauchy)");
const char kSellmeierModel[] = TRANSLATABLE("Realistický model (Sellmeier)");
const char kHeaderTime[] = TRANSLATABLE("čas [s]");
const char kHeaderInput[] = TRANSLATABLE("vstup");
const char kHeaderOutput[] = TRANSLATABLE("výstup");
const char kHeaderReference[] = TRANSLATABLE("reference");

// A header cell; one holding a comma or a quote is quoted.
std::string Cell(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string ShortestText(double value)
{
    return NumberText(value, NumberStyle::Shortest);
}

TraceData TracesOf(const ParameterSet& params, bool binarySignal)
{
    TraceData data;
    if (binarySignal) {
        BinaryTraces traces = ComputeBinaryTraces(params);
        data.timeStep = traces.timeStep;
        data.input = std::move(traces.input);
        data.output = std::move(traces.output);
    } else {
        SinusoidTraces traces = ComputeSinusoidTraces(params);
        data.timeStep = traces.timeStep;
        data.input = std::move(traces.input);
        data.output = std::move(traces.output);
    }
    return data;
}

TraceData TracesOf(const ParameterSet& params, bool binarySignal, const ReferenceTrace* reference,
                   const TranslateText& translate)
{
    TraceData data = TracesOf(params, binarySignal);
    if (reference && reference->binarySignal == binarySignal) {
        data.hasReference = true;
        data.reference = ReferenceOnTimeAxis(*reference, data.timeStep, data.output.size());
        data.referenceLegend = ReferenceLegend(*reference, translate);
    }
    return data;
}

std::string CsvRows(const TraceData& data, const TranslateText& translate)
{
    std::string text = Cell(translate(kHeaderTime)) + "," + Cell(translate(kHeaderInput)) + "," +
                       Cell(translate(kHeaderOutput));
    if (data.hasReference)
        text += "," + Cell(translate(kHeaderReference));
    text += "\n";
    const std::size_t rows = std::max(data.input.size(), data.output.size());
    text.reserve(text.size() + rows * 64);
    for (std::size_t i = 0; i < rows; ++i) {
        text += ShortestText(static_cast<double>(i) * data.timeStep);
        text += ',';
        if (i < data.input.size())
            text += ShortestText(data.input[i]);
        text += ',';
        if (i < data.output.size())
            text += ShortestText(data.output[i]);
        if (data.hasReference) {
            text += ',';
            if (i < data.reference.size())
                text += ShortestText(data.reference[i]);
        }
        text += '\n';
    }
    return text;
}

std::string DataCsv(const ParameterSet& params, bool binarySignal, const TranslateText& translate,
                    const ReferenceTrace* reference)
{
    std::string text = "# " + translate(kTitle) + "\n";
    std::vector<std::string> items = CaptionItems(params, binarySignal, translate);
    const bool sellmeier = GlassModelOf(params) == GlassModel::Sellmeier;
    items.insert(items.begin() + (items.empty() ? 0 : 1),
                 translate(kModel) + " " + translate(sellmeier ? kSellmeierModel : kCauchyModel));
    const TraceData data = TracesOf(params, binarySignal, reference, translate);
    if (data.hasReference)
        items.push_back(data.referenceLegend);
    for (const std::string& item : items)
        text += "# " + item + "\n";
    return text + CsvRows(data, translate);
}
