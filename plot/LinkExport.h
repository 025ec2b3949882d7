// The optical link's exports: the numbers behind the view's picture as CSV
// (the signals, then the eye) and as the table the workbook writer takes
// (plot/DataWorkbook.h: the settings, the readouts and a chart of the
// signals on a printable first sheet, the numbers on the second), and the
// caption below a saved picture (PNG or SVG) with the settings and the
// readouts.
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/Link.h"
#include "plot/DataExport.h"

// The settings, "name: value" per control that applies (the own bits only
// for them, T0 only for a single pulse, the bit rate and the code only for
// bits, the source's width not for the narrow laser, the glass only for
// bulk glass), in the controls' order, translated.
std::vector<std::string> LinkSettingsItems(const LinkSettings& settings,
                                           const TranslateText& translate);

// The readouts, "name: value" each, and the verdict last.
std::vector<std::string> LinkResultItems(const LinkResult& result, const TranslateText& translate);

// The caption below a saved picture, in groups that each start a line
// (WrapCaptionGroups, model/Caption.h): the settings; the readouts and the
// verdict.
std::vector<std::vector<std::string>> LinkPictureCaption(const LinkResult& result,
                                                         const TranslateText& translate);

// What the workbook holds: the title, the settings, the readouts with the
// verdict, and the columns time (s), sent and received, the received signal
// as the picture draws it; and for bits the eye diagram as the side chart
// (its time in ps and the received intensity, trace after trace, a gap
// between them).
ExportTable LinkExportTable(const LinkResult& result, const TranslateText& translate);

// The CSV file: the byte order mark; the title, the settings, the readouts'
// heading, the readouts and the verdict as comment lines ("# "); the
// signals' table (time in ps, sent, received); an empty line; the eye's
// table (its time in ps, then one column per trace). Numbers in the
// shortest form that reads back to the same double, '.' as the point in
// every locale; a value that is not a number leaves its cell empty.
std::string LinkCsv(const LinkResult& result, const TranslateText& translate);
