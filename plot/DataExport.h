// The data behind the drawing, for a spreadsheet or another program: the
// settings, then a table with the time, the input trace and the output trace.
// As CSV text here (UTF-8 with a byte order mark, comma-separated, '.' as the
// decimal point, each value in the shortest form that reads back to the same
// double); as a workbook in plot/DataWorkbook.h.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

// The shortest text that reads back to the same double (std::to_chars).
std::string ShortestText(double value);

struct TraceData {
    double timeStep = 0.0;      // seconds per sample
    std::vector<double> input;  // may be shorter than the output
    std::vector<double> output;
};

// The traces of the demonstration as the drawing computes them.
TraceData TracesOf(const ParameterSet& params, bool binarySignal);

// One column of the table: its header and its values from the first row
// down. A column shorter than the table leaves its last cells empty.
struct DataColumn {
    std::string header;
    std::vector<double> values;
};

// The columns of the table, translated: the time i * timeStep for every
// row of the longest trace, the input and the output. Both the CSV and the
// workbook are written from these, so a further trace added here reaches
// both.
std::vector<DataColumn> ExportColumns(const TraceData& data, const TranslateText& translate);

// Everything the export holds.
struct ExportTable {
    std::string title;
    // The demonstration first, then the model and every setting of the
    // drawing.
    std::vector<std::string> settings;
    std::vector<DataColumn> columns;
};

// The export of the drawing for the settings, in the language of the
// translator.
ExportTable ExportTableOf(const ParameterSet& params, bool binarySignal,
                          const TranslateText& translate);

// The byte order mark that starts the CSV file: spreadsheets read the file
// as UTF-8 by it (without it, LibreOffice and Excel take it for the
// system's 8-bit code page and garble every accented letter).
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The whole file: the byte order mark, the title and the settings as comment
// lines ("# "), then the rows.
std::string DataCsv(const ParameterSet& params, bool binarySignal, const TranslateText& translate);

// The rows of the table alone: the header, then time i * timeStep, input[i]
// (empty past its end) and output[i] for every sample.
std::string CsvRows(const TraceData& data, const TranslateText& translate);
