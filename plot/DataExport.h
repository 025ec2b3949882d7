// The data behind the drawing, for a spreadsheet or another program: the
// settings, then a table with the time, the input trace, the output trace
// and the reference trace where one is kept. As CSV text here (UTF-8 with a
// byte order mark, comma-separated, '.' as the decimal point, each value in
// the shortest form that reads back to the same double); as a workbook in
// plot/DataWorkbook.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Demonstrations.h"
#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"
#include "plot/Traces.h"

// The shortest text that reads back to the same double, as std::to_chars
// writes it (NumberStyle::Shortest).
std::string ShortestText(double value);

struct ReferenceTrace;

// One column of the table: its header and its values from the first row
// down. A column shorter than the table leaves its last cells empty.
struct DataColumn {
    std::string header;
    std::vector<double> values;
};

// The columns of the table, translated: the time i * timeStep for every
// row of the longest trace, the input, the output and the reference when
// there is one. Both the CSV and the
// workbook are written from these, so a further trace added here reaches
// both.
std::vector<DataColumn> ExportColumns(const TraceData& data, const TranslateText& translate);

// A second chart, printed beside the traces' chart (the optical link's eye
// diagram): the points (x, y) joined by lines as one series, broken where x
// or y is not a number; on the data sheet its two columns, headed xHeader
// and yHeader, follow the traces' table.
struct SideChart {
    std::string title;
    std::string xHeader;
    std::string yHeader;
    std::vector<double> x;
    std::vector<double> y;
    double xMinimum = 0;  // the x axis's range
    double xMaximum = 0;
};

// Everything the export holds.
struct ExportTable {
    std::string title;
    // The demonstration first, then the model and every setting of the
    // drawing; the reference's legend last when there is one.
    std::vector<std::string> settings;
    // The heading of the measurements and the measurements themselves, as
    // the measurements row writes them (whether or not the window shows the
    // row: they are the numbers of the picture).
    std::string measurementsTitle;
    std::vector<std::string> measurements;
    std::vector<DataColumn> columns;
    // None for the main window's export.
    std::optional<SideChart> sideChart;
};

// The export of the drawing for the settings, in the language of the
// translators (counts in translateCount's form), with the reference's
// legend among the settings and its column when one of this demonstration
// is given.
ExportTable ExportTableOf(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                          const ReferenceTrace* reference = nullptr,
                          const TranslatePlural& translateCount = CzechPluralText);

// The caption below a saved picture, in groups that each start a line (see
// WrapCaptionGroups): the demonstration, the model and the settings; the
// measurements; the legend of the reference when one of this
// demonstration is drawn.
std::vector<std::vector<std::string>>
PictureCaption(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
               const ReferenceTrace* reference = nullptr,
               const TranslatePlural& translateCount = CzechPluralText);

// The byte order mark that starts the CSV file: spreadsheets read the file
// as UTF-8 by it (without it, LibreOffice and Excel take it for the
// system's 8-bit code page and garble every accented letter).
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The whole file: the byte order mark, the title, the settings, the
// measurements' heading and the measurements as comment lines ("# "), then
// the rows.
std::string DataCsv(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                    const ReferenceTrace* reference = nullptr,
                    const TranslatePlural& translateCount = CzechPluralText);

// The rows of the table alone: the header, then time i * timeStep, input[i]
// (empty past its end), output[i] and, with a reference, reference[i]
// (empty past its end) for every sample.
std::string CsvRows(const TraceData& data, const TranslateText& translate);
