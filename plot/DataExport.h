// The data behind the drawing as CSV text: the settings as comment lines,
// then a header and one row per sample with the time, the input trace and
// the output trace. UTF-8, comma-separated, '.' as the decimal point, each
// value in the shortest form that reads back to the same double.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

// The shortest text that reads back to the same double, as std::to_chars
// writes it (NumberStyle::Shortest).
std::string ShortestText(double value);

struct TraceData {
    double timeStep = 0.0;      // seconds per sample
    std::vector<double> input;  // may be shorter than the output
    std::vector<double> output;
};

// The traces of the demonstration as the drawing computes them.
TraceData TracesOf(const ParameterSet& params, bool binarySignal);

// The whole file. The comment lines name the demonstration, the model and
// every setting of the drawing, in the language of the translator.
std::string DataCsv(const ParameterSet& params, bool binarySignal, const TranslateText& translate);

// The rows of the table alone: the header, then time i * timeStep, input[i]
// (empty past its end) and output[i] for every sample.
std::string CsvRows(const TraceData& data, const TranslateText& translate);
