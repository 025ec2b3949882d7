/*
 * Gathers the traces, settings and measurements of a demonstration into a table, and writes that
 * table as CSV. The column builder serves both the bare rows and the full export, so they share
 * headers and values. The picture's caption is put together separately from the same caption
 * items, in groups instead of one list.
 */
#include "plot/DataExport.h"

#include <algorithm>

#include "model/Caption.h"
#include "model/NumberText.h"
#include "model/TextMarks.h"
#include "plot/ReferenceTrace.h"

namespace {

// The macro leaves these as the Czech texts themselves; they are translated where they are passed
// to translate, at each export.
const char kTitle[] = TRANSLATABLE("Disperze v optickém vlákně: data z obrázku");
const char kMeasurements[] = TRANSLATABLE("Měření");
const char kHeaderTime[] = TRANSLATABLE("čas [s]");
const char kHeaderInput[] = TRANSLATABLE("vstup");
const char kHeaderOutput[] = TRANSLATABLE("výstup");
const char kHeaderReference[] = TRANSLATABLE("reference");

// A header cell; one holding a comma or a quote is quoted.
std::string Cell(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    // Quotes inside are doubled, so a "b", c becomes "a ""b"", c". A line break also brings a cell
    // here, as it would otherwise end the row.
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

std::vector<DataColumn> ExportColumns(const TraceData& data, const TranslateText& translate)
{
    const std::size_t rows = std::max(data.input.size(), data.output.size());
    std::vector<DataColumn> columns{{translate(kHeaderTime), std::vector<double>(rows)},
                                    {translate(kHeaderInput), data.input},
                                    {translate(kHeaderOutput), data.output}};
    // Each time is the index times the step, not a running sum, so rounding errors do not pile up
    // along the column.
    for (std::size_t i = 0; i < rows; ++i)
        columns[0].values[i] = static_cast<double>(i) * data.timeStep;
    if (data.hasReference)
        columns.push_back({translate(kHeaderReference), data.reference});
    return columns;
}

namespace {

std::string CsvTable(const std::vector<DataColumn>& columns)
{
    std::string text;
    std::size_t rows = 0;
    for (const DataColumn& column : columns) {
        text += (text.empty() ? "" : ",") + Cell(column.header);
        rows = std::max(rows, column.values.size());
    }
    text += '\n';
    // Only an estimate that spares reallocations; a longer text still grows as needed.
    text.reserve(text.size() + rows * 22 * columns.size());
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                text += ',';
            // A column that has run out leaves its cell empty, but the comma is already written,
            // so the later columns stay in place.
            if (i < columns[c].values.size())
                text += ShortestText(columns[c].values[i]);
        }
        text += '\n';
    }
    return text;
}

}  // namespace

std::string CsvRows(const TraceData& data, const TranslateText& translate)
{
    return CsvTable(ExportColumns(data, translate));
}

ExportTable ExportTableOf(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                          const ReferenceTrace* reference, const TranslatePlural& translateCount)
{
    ExportTable table;
    table.title = translate(kTitle);
    table.settings = CaptionItems(params, demo, translate);
    // The model goes second, after the first caption item: a, b becomes a, model, b. With no items
    // it goes to the front, since position 1 would lie past the end.
    table.settings.insert(table.settings.begin() + (table.settings.empty() ? 0 : 1),
                          ModelItem(params, translate));
    const TraceData data = TracesOf(params, demo, reference, translate);
    // The flag that adds the reference column also adds its legend, so the settings name a
    // reference exactly when the columns hold one.
    if (data.hasReference)
        table.settings.push_back(data.referenceLegend);
    table.measurementsTitle = translate(kMeasurements);
    table.measurements = MeasurementCaptionItems(params, demo, translate, translateCount);
    table.columns = ExportColumns(data, translate);
    return table;
}

// Keeps the same order of settings as the exported table, but the reference forms a third group of
// its own. With no reference, or one from another demonstration, there are two groups.
std::vector<std::vector<std::string>> PictureCaption(const ParameterSet& params, DemoKind demo,
                                                     const TranslateText& translate,
                                                     const ReferenceTrace* reference,
                                                     const TranslatePlural& translateCount)
{
    std::vector<std::string> settings = CaptionItems(params, demo, translate);
    settings.insert(settings.begin() + (settings.empty() ? 0 : 1), ModelItem(params, translate));
    std::vector<std::vector<std::string>> groups = {
        std::move(settings), MeasurementCaptionItems(params, demo, translate, translateCount)};
    // The reference drawn in the picture, with its settings.
    if (reference && reference->demo == demo)
        groups.push_back({ReferenceLegend(*reference, translate, &params)});
    return groups;
}

std::string DataCsv(const ParameterSet& params, DemoKind demo, const TranslateText& translate,
                    const ReferenceTrace* reference, const TranslatePlural& translateCount)
{
    const ExportTable table = ExportTableOf(params, demo, translate, reference, translateCount);
    // The byte order mark has to be the very first thing in the text to count as one. The title,
    // settings and measurements follow as '#' lines, before the header row.
    std::string text = std::string(kUtf8ByteOrderMark) + "# " + table.title + "\n";
    for (const std::string& item : table.settings)
        text += "# " + item + "\n";
    text += "# " + table.measurementsTitle + ":\n";
    for (const std::string& item : table.measurements)
        text += "# " + item + "\n";
    return text + CsvTable(table.columns);
}
