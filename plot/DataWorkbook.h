// The data export as an XLSX workbook (libxlsxwriter), made to be printed
// as well as read: a first sheet that prints on one A4 page in landscape,
// the title, the settings, the measurements and a line chart of every
// trace against the time (in a unit that suits it, ns or ps), the traces in
// the picture's colours; and a second sheet with the table as numbers. A
// spreadsheet opens it with numbers in the cells and the texts as written,
// whatever its locale's decimal mark.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "plot/DataExport.h"

// The unit the chart's time axis counts in: the largest of µs, ns, ps and
// fs in which the longest time is at least 1 (fs below).
struct TimeUnit {
    double seconds;      // one unit in seconds
    const char* header;  // the chart's time column's header, untranslated
};
TimeUnit ChartTimeUnit(double longestTime);

// Where the parts of the workbook are (rows and columns from 0).
struct WorkbookLayout {
    // The first sheet: the title in A1, the settings from settingsRow on
    // (PageLines), an empty row, the measurements' heading in
    // measurementsRow and the measurements below it (PageLines), an empty
    // row and the chart from chartRow on, as wide as the print area. The
    // print area ends at lastRow, lastColumn.
    int settingsRow = 1;
    int measurementsRow = 0;
    int chartRow = 0;
    int lastRow = 0;
    int lastColumn = 0;
    // The second sheet: the header in headerRow, the table from
    // firstDataRow on, and after the table's columns, in chartTimeColumn,
    // the time in the chart's unit that the chart draws against.
    int headerRow = 0;
    int firstDataRow = 1;
    int chartTimeColumn = 0;
    // With a side chart: on the first sheet the traces' chart spans the
    // columns before sideChartColumn and the side chart the rest, both
    // from chartRow; on the second its x and y in sideDataColumn and the
    // column after it, one empty column after the chart's time. 0 without.
    int sideChartColumn = 0;
    int sideDataColumn = 0;
};
WorkbookLayout WorkbookLayoutOf(const ExportTable& table);

// The first sheet's lines of a list of texts: each text, one too long for
// the page's width broken after its commas (or between words) into several.
std::vector<std::string> PageLines(const std::vector<std::string>& items);

// Writes the workbook into the file (its name in UTF-8). A value that is
// not finite leaves its cell empty. False when
// libxlsxwriter could not (the reason goes to stderr).
bool WriteDataWorkbook(const std::string& path, const ExportTable& table,
                       const TranslateText& translate);

// The workbook's bytes, made in a temporary folder of its own that is
// removed again; empty when it could not be made.
std::string DataWorkbook(const ExportTable& table, const TranslateText& translate);
