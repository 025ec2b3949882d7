// The data behind the drawing as CSV text: the settings as comment lines,
// then a header and one row per sample with the time, the input trace and
// the output trace, and the reference trace where one is kept. UTF-8, comma-separated, '.' as the
// decimal point, each value in the shortest form that reads back to the same double.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

// The shortest text that reads back to the same double, as std::to_chars
// writes it (NumberStyle::Shortest).
std::string ShortestText(double value);

struct ReferenceTrace;

struct TraceData {
    double timeStep = 0.0;      // seconds per sample
    std::vector<double> input;  // may be shorter than the output
    std::vector<double> output;
    // The kept reference trace (plot/ReferenceTrace.h) on the output's time
    // axis, as the drawing shows it behind the output; may be shorter than
    // the output (it ends where the reference ends). Without a reference
    // (none kept, or one of the other demonstration) hasReference is false
    // and there is no such column.
    bool hasReference = false;
    std::vector<double> reference;
    std::string referenceLegend;  // what it is and its settings, translated
};

// The traces of the demonstration as the drawing computes them.
TraceData TracesOf(const ParameterSet& params, bool binarySignal);

// The same with the reference, when one is given and is of this
// demonstration.
TraceData TracesOf(const ParameterSet& params, bool binarySignal, const ReferenceTrace* reference,
                   const TranslateText& translate);

// The whole file. The comment lines name the demonstration, the model and
// every setting of the drawing, in the language of the translator, and the
// reference's legend when there is one.
std::string DataCsv(const ParameterSet& params, bool binarySignal, const TranslateText& translate,
                    const ReferenceTrace* reference = nullptr);

// The rows of the table alone: the header, then time i * timeStep, input[i]
// (empty past its end), output[i] and, with a reference, reference[i]
// (empty past its end) for every sample.
std::string CsvRows(const TraceData& data, const TranslateText& translate);
