// The data export as an XLSX workbook (libxlsxwriter): one sheet with the
// title and the settings, the table as numbers and a ready line chart of
// every trace against the time. A spreadsheet opens it with numbers in the
// cells and the texts as written, whatever its locale's decimal mark.
#pragma once

#include <string>

#include "model/DisplayTexts.h"
#include "plot/DataExport.h"

// Where the parts of the sheet are (rows and columns from 0): the title in
// A1, the settings below it, an empty row, the header and then the table,
// the chart beside the table.
struct WorkbookLayout {
    int settingsRow = 1;
    int headerRow = 0;
    int firstDataRow = 0;
    int chartColumn = 0;
};
WorkbookLayout WorkbookLayoutOf(const ExportTable& table);

// Writes the workbook into the file (its name in UTF-8). A value that is
// not finite leaves its cell empty. False when
// libxlsxwriter could not (the reason goes to stderr).
bool WriteDataWorkbook(const std::string& path, const ExportTable& table,
                       const TranslateText& translate);

// The workbook's bytes, made in a temporary folder of its own that is
// removed again; empty when it could not be made.
std::string DataWorkbook(const ExportTable& table, const TranslateText& translate);
