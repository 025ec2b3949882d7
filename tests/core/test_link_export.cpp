// The optical link's exports read back: the CSV line by line and number by
// number, the workbook's sheets as a spreadsheet reads them, the picture's
// caption with the settings and the readouts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/Caption.h"
#include "model/LinkSettingsText.h"
#include "model/LinkTexts.h"
#include "plot/LinkExport.h"
#include "tests/common/Catalogue.h"
#include "tests/common/LinkFixture.h"
#ifndef __EMSCRIPTEN__
#include "plot/DataWorkbook.h"
#include "tests/common/XlsxReader.h"
#endif

namespace {

// Stands for "no number" on both sides of a comparison: Number gives it for an empty cell, and the
// tests expect it where a column has run out. NaN is unequal even to itself, so such values go
// through ExpectSame rather than EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Passed wherever a translation is asked for. It hands the source text back unchanged, so the
// expected strings below are the Czech ones written in the code.
std::string Czech(const char* text)
{
    return text;
}

// getline drops the line ends and gives no extra line after a final one: "a\n\nb\n" is "a", "",
// "b". An empty line in the middle is kept, which the check of the gap between the two tables
// relies on.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Starts with one cell, so an empty line is one empty cell and "1,,3" is three with the middle one
// empty. Quotes have no meaning here: use it for the headers and rows of numbers, not for the
// quoted comment lines.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// A cell read back as the number it holds ('.' as the point, the C locale
// the tests run in); NaN for an empty cell.
double Number(const std::string& cell)
{
    if (cell.empty())
        return kNaN;
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" would quietly read as 1.5
    // without this check that the whole cell was consumed.
    EXPECT_EQ(*end, '\0') << cell;
    return value;
}

// Exact equality, with no tolerance: the CSV has to write enough digits for each double to read
// back as the same value. The row goes into the message because the callers loop over whole
// columns.
void ExpectSame(double read, double wrote, const char* what, std::size_t row)
{
    if (std::isnan(wrote))
        EXPECT_TRUE(std::isnan(read)) << what << " row " << row;
    else
        EXPECT_EQ(read, wrote) << what << " row " << row;
}

// One index, at, walks all the lines in order: the comments, the signals' header and rows, an
// empty line, the eye's header and rows. Each block has to leave it on the first line of the next,
// or every later check reads the wrong line.
TEST(LinkExportTest, CsvHoldsTheSettingsReadoutsSignalsAndEye)
{
    LinkResult r = MadeUpLinkResult(10, 80);
    // A hole in the middle of a column: row 5 still needs its three cells, and the rows after it
    // keep their places.
    r.received[5] = kNaN;
    r.sent.resize(r.sent.size() - 3);  // a shorter column leaves cells empty
    const std::string csv = LinkCsv(r, Czech);
    // rfind with position 0 can match only at the very start, so this tests a prefix. The mark is
    // three bytes in UTF-8, which the next step cuts off so that the first comment begins with its
    // "# ".
    ASSERT_EQ(csv.rfind(kUtf8ByteOrderMark, 0), 0u);
    const std::vector<std::string> lines = Lines(csv.substr(3));

    std::size_t at = 0;
    std::vector<std::string> comments;
    // Each a comment line, or one quoted as a single cell where it holds a comma.
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.rfind("# ", 0) == 0) {
            // A comma or a quote in an unquoted comment would make a CSV reader split or misread
            // the line, so a text holding either has to take the quoted form below.
            EXPECT_EQ(line.find_first_of(",\""), std::string::npos) << line;
            comments.push_back(line.substr(2));
        } else if (line.rfind("\"# ", 0) == 0 && line.back() == '"') {
            std::string text;
            // Starts after the opening quote, "#" and space, and stops before the closing quote.
            // Of a doubled quote the first is kept and the second skipped: "# a ""b"", c" in its
            // outer quotes gives a "b", c.
            for (std::size_t i = 3; i + 1 < line.size(); ++i) {
                text += line[i];
                if (line[i] == '"')
                    ++i;  // a doubled quote
            }
            comments.push_back(text);
        } else {
            // The first line of neither form ends the comments; at stays on it, and it has to be
            // the signals' header.
            break;
        }
    }
    std::vector<std::string> expected{"Optická trasa: data z obrázku"};
    for (const std::string& item : LinkSettingsItems(r.settings, Czech))
        expected.push_back(item);
    expected.push_back("Výsledky");
    for (const std::string& item : LinkResultItems(r, Czech))
        expected.push_back(item);
    // Compares the whole list, so a missing, extra or reordered item fails as well as a changed
    // one.
    EXPECT_EQ(comments, expected);

    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at++], "čas [ps],vyslaný,přijatý");
    // The time column sets the number of rows. The sent column is three values shorter, so in the
    // last three rows its cell is expected to read as NaN.
    for (std::size_t i = 0; i < r.timePs.size(); ++i, ++at) {
        ASSERT_LT(at, lines.size());
        const std::vector<std::string> cells = Cells(lines[at]);
        ASSERT_EQ(cells.size(), 3u) << lines[at];
        ExpectSame(Number(cells[0]), r.timePs[i], "time", i);
        ExpectSame(Number(cells[1]), i < r.sent.size() ? r.sent[i] : kNaN, "sent", i);
        ExpectSame(Number(cells[2]), r.received[i], "received", i);
    }
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at++], "");
    const std::vector<std::string> header = Cells(lines[at++]);
    // One column of times and one for each trace. The headers number the traces from 1, while
    // eyeTraces counts from 0.
    ASSERT_EQ(header.size(), r.eyeTraces.size() + 1);
    EXPECT_EQ(header[0], "čas v oku [ps]");
    EXPECT_EQ(header[1], "oko 1");
    EXPECT_EQ(header.back(), "oko " + std::to_string(r.eyeTraces.size()));
    for (std::size_t i = 0; i < r.eyeTimePs.size(); ++i, ++at) {
        ASSERT_LT(at, lines.size());
        const std::vector<std::string> cells = Cells(lines[at]);
        ASSERT_EQ(cells.size(), r.eyeTraces.size() + 1);
        ExpectSame(Number(cells[0]), r.eyeTimePs[i], "eye time", i);
        // The table is turned against the result: a row holds one moment of all the traces, so
        // trace k is in cell k + 1.
        for (std::size_t k = 0; k < r.eyeTraces.size(); ++k)
            ExpectSame(Number(cells[k + 1]), r.eyeTraces[k][i], "eye", i);
    }
    // Nothing may follow the eye's last row.
    EXPECT_EQ(at, lines.size());
}

// Looks from the end, as the number of comment lines before the tables does not matter here. With
// no traces the eye's header is its time column alone. The byte order mark can stay on, since the
// first line is not compared.
TEST(LinkExportTest, CsvOfAnEmptyResultIsItsHeadersAlone)
{
    const std::string csv = LinkCsv(LinkResult{}, Czech);
    const std::vector<std::string> lines = Lines(csv);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "čas [ps],vyslaný,přijatý");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "čas v oku [ps]");
}

// A settings text, the items that must be there complete to their end, and pieces of text that may
// appear nowhere.
struct ItemsCase {
    const char* settings;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

TEST(LinkExportTest, TheSettingsItemsAreTheControlsThatApply)
{
    // Values are shown rounded: a length of 12.345 reads 12.3 km. The FWHM of 16.7 ps is 2·√(ln
    // 2), about 1.665, times the T₀ of 10 ps.
    const ItemsCase cases[] = {
        {"",
         {"Bitová rychlost: 10.0 Gb/s", "Linkový kód: NRZ", "Vlnová délka: 1550 nm",
          "Délka vlákna: 80.0 km", "Délka kompenzačního vlákna: 0.0 km", "Vysílaný výkon: 0.0 dBm",
          "Citlivost přijímače: -28.0 dBm", "Zdroj: úzkopásmový laser"},
         {"Šířka pulzu", "Vlastní bity", "Spektrální šířka", "Sklo:"}},
        {"pattern=pulse&t0=10&length=12.345",
         {"Šířka pulzu T₀: 10.0 ps (FWHM 16.7 ps)", "Délka vlákna: 12.3 km"},
         {"Bitová rychlost", "Linkový kód"}},
        {"pattern=bits&bits=1100110011", {"Vlastní bity: 1100110011"}, {"Šířka pulzu"}},
        {"source=led&width=20", {"Zdroj: LED", "Spektrální šířka zdroje σλ: 20.0 nm"}, {}},
        {"fibre=glass&glass=5",
         {"Vlákno: sklo (jen materiálová disperze)", "Sklo: Dense flint glass SF10"},
         {}},
    };
    for (const ItemsCase& c : cases) {
        const LinkSettings s = ReadLinkSettingsText(c.settings).settings;
        const std::vector<std::string> items = LinkSettingsItems(s, Czech);
        std::string all;
        for (const std::string& item : items)
            all += item + "\n";
        // The line end is part of the search, so an item with anything after the expected text
        // fails. The absent texts below are searched without it: a label alone is enough to fail,
        // whatever value follows.
        for (const char* text : c.present)
            EXPECT_NE(all.find(std::string(text) + "\n"), std::string::npos) << text << " in\n"
                                                                             << all;
        for (const char* text : c.absent)
            EXPECT_EQ(all.find(text), std::string::npos) << text << " in\n" << all;
    }
}

TEST(LinkExportTest, TheCaptionHoldsTheSettingsThenTheReadoutsAndTheVerdict)
{
    const LinkResult r = SimulateLink(LinkSettings{});
    const auto groups = LinkPictureCaption(r, Czech);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], LinkSettingsItems(r.settings, Czech));
    ASSERT_EQ(groups[1].size(), static_cast<std::size_t>(kLinkReadoutCount) + 1);
    // Fixes the place of Q among the readouts too: a readout added or moved before it shifts this
    // index.
    EXPECT_EQ(groups[1][9], "Činitel Q: " + LinkReadoutValue(LinkReadout::Q, r.readouts));
    EXPECT_EQ(groups[1].back(), LinkVerdictText(r, Czech));
    // Wrapped for a picture 640 pixels wide, every item whole on some line.
    const auto lines = WrapCaptionGroups(groups, " · ", 640, [](const std::string& text) {
        // A simple measure of 7 pixels a byte, so a Czech letter with an accent counts twice. A
        // line of 640 pixels holds 91 bytes, 637 pixels.
        return static_cast<int>(text.size()) * 7;
    });
    EXPECT_GT(lines.size(), 3u);
#ifdef KVL_EN_PO
    // Built only with a catalogue given: looks through every caption item in English for the mark
    // of a text without a translation.
    for (const auto& group : LinkPictureCaption(r, catalogue::English(KVL_EN_PO)))
        for (const std::string& item : group)
            EXPECT_EQ(item.find("<untranslated>"), std::string::npos) << item;
#endif
}

// The CSV is the same whatever the numeric locale.
TEST(LinkExportTest, CsvIsTheSameInACzechLocale)
{
    const LinkResult r = SimulateLink(ReadLinkSettingsText("rate=2.5&length=40").settings);
    const std::string before = LinkCsv(r, Czech);
    // A null name only asks for the current locale. The answer is copied at once, because a later
    // setlocale may overwrite the string it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool czech = false;
    // Stops at the first name the system accepts. A refused name leaves the locale as it was, so
    // the skip below has nothing to restore.
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        czech = czech || std::setlocale(LC_ALL, name) != nullptr;
    if (!czech)
        GTEST_SKIP() << "no Czech locale (tools/install-deps.sh --test makes cs_CZ.UTF-8)";
    const std::string during = LinkCsv(r, Czech);
    // The locale belongs to the whole process. It is put back before the checks, so that nothing
    // later, such as the strtod in Number, runs with a decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(before == during);
    // Two equal texts could both hold a decimal comma, so one number is checked for its point.
    EXPECT_NE(before.find("Bitová rychlost: 2.50 Gb/s"), std::string::npos);
}

#ifndef __EMSCRIPTEN__
// The workbook as the spreadsheet reads it: the title, settings and
// readouts on the first sheet; the signals as numbers on the second.
TEST(LinkExportTest, TheWorkbookHoldsTheReadoutsAndTheSignals)
{
    const LinkResult r = SimulateLink(LinkSettings{});
    const ExportTable table = LinkExportTable(r, Czech);
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.columns[0].header, "čas [s]");
    // The result keeps picoseconds, the table seconds.
    EXPECT_DOUBLE_EQ(table.columns[0].values[1], r.timePs[1] * 1e-12);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kvl-link-workbook-test";
    // The folder's name is fixed, so files left by an interrupted run are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "trasa.xlsx").string();
    ASSERT_TRUE(WriteDataWorkbook(file, table, Czech));

    const auto overview = xlsx::Cells(file, "xl/worksheets/sheet1.xml");
    std::string texts;
    for (const auto& [reference, cell] : overview)
        texts += cell.text + "\n";
    EXPECT_NE(texts.find("Optická trasa: data z obrázku\n"), std::string::npos);
    EXPECT_NE(texts.find("Výsledky\n"), std::string::npos);
    // Each item on the page's lines, a long one (the verdict) wrapped over several.
    for (const std::string& line : PageLines(table.measurements))
        EXPECT_NE(texts.find(line + "\n"), std::string::npos) << line;
    EXPECT_TRUE(xlsx::Part(file, "xl/charts/chart1.xml").has_value());

    const auto data = xlsx::Cells(file, "xl/worksheets/sheet2.xml");
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    std::size_t checked = 0;
    // A sample of the rows, every 97th, with all three columns of each. The count at the end keeps
    // the test from passing on hardly any data: more than 100 cells needs at least 34 sampled
    // rows.
    for (std::size_t i = 0; i < r.timePs.size(); i += 97) {
        for (int column = 0; column < 3; ++column) {
            const std::string reference =
                xlsx::Reference(layout.firstDataRow + static_cast<int>(i), column);
            ASSERT_TRUE(data.count(reference)) << reference;
            ASSERT_TRUE(data.at(reference).number) << reference;
            const double wrote = table.columns[column].values[i];
            // The tolerance is relative to the value, so a zero has to read back as exactly zero.
            EXPECT_NEAR(std::strtod(data.at(reference).text.c_str(), nullptr), wrote,
                        1e-15 * std::fabs(wrote))
                << reference;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100u);
    std::filesystem::remove_all(folder);
}

// The eye diagram in the workbook: its traces one after another on the data
// sheet, an empty row between them, drawn as one series of a scatter chart
// beside the signals' chart on the printed page. A single pulse has no eye.
TEST(LinkExportTest, TheWorkbookHoldsTheEyeBesideTheSignals)
{
    // A different folder from the other workbook test's, so neither deletes the other's file if
    // they run at once.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kvl-link-workbook-eye-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "trasa.xlsx").string();

    const LinkResult r = SimulateLink(LinkSettings{});
    const ExportTable table = LinkExportTable(r, Czech);
    ASSERT_TRUE(table.sideChart.has_value());
    ASSERT_TRUE(WriteDataWorkbook(file, table, Czech));
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    EXPECT_EQ(layout.sideDataColumn, layout.chartTimeColumn + 2);
    // Zero means there is no side chart, as the single pulse shows at the end.
    ASSERT_GT(layout.sideChartColumn, 0);

    const auto data = xlsx::Cells(file, "xl/worksheets/sheet2.xml");
    const int x = layout.sideDataColumn, y = x + 1;
    EXPECT_EQ(data.at(xlsx::Reference(layout.headerRow, x)).text, "čas v oku [ps]");
    EXPECT_EQ(data.at(xlsx::Reference(layout.headerRow, y)).text, "přijatý");
    const std::size_t points = r.eyeTimePs.size();
    int row = layout.firstDataRow;
    for (std::size_t k = 0; k < r.eyeTraces.size(); k += 13) {
        // Each trace takes its points and one empty row. With 4 points, trace 0 would fill rows 0
        // to 3 from the first data row, row 4 would be empty and trace 1 would start at row 5.
        row = layout.firstDataRow + static_cast<int>(k * (points + 1));
        for (std::size_t j = 0; j < points; j += 8) {
            const int at = row + static_cast<int>(j);
            ASSERT_TRUE(data.count(xlsx::Reference(at, y))) << k << " " << j;
            EXPECT_DOUBLE_EQ(std::strtod(data.at(xlsx::Reference(at, x)).text.c_str(), nullptr),
                             r.eyeTimePs[j]);
            EXPECT_DOUBLE_EQ(std::strtod(data.at(xlsx::Reference(at, y)).text.c_str(), nullptr),
                             r.eyeTraces[k][j]);
        }
        const int gap = row + static_cast<int>(points);
        // The cells must be absent from the sheet. A value here would join the end of one trace to
        // the start of the next, as all of them are one series.
        EXPECT_FALSE(data.count(xlsx::Reference(gap, x)) || data.count(xlsx::Reference(gap, y)))
            << "no gap after trace " << k;
    }

    // The chart: one series over both columns, the empty cells as gaps.
    const std::optional<std::string> chart = xlsx::Part(file, "xl/charts/chart2.xml");
    ASSERT_TRUE(chart.has_value());
    EXPECT_NE(chart->find("<c:scatterChart>"), std::string::npos);
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(*chart, "<c:ser>"), 1u);
    // The layout counts rows from 0 and the chart's references from 1, hence the + 1 for the first
    // row. The last row needs none: the range ends on the empty row after the last trace, one past
    // its last point.
    const std::string last =
        std::to_string(layout.firstDataRow + r.eyeTraces.size() * (points + 1));
    const std::string first = std::to_string(layout.firstDataRow + 1);
    EXPECT_NE(chart->find("Data!$F$" + first + ":$F$" + last), std::string::npos) << *chart;
    EXPECT_NE(chart->find("Data!$G$" + first + ":$G$" + last), std::string::npos) << *chart;
    // Blanks taken as zero would draw each gap as a drop to the axis.
    EXPECT_EQ(chart->find("dispBlanksAs val=\"zero\""), std::string::npos);
    EXPECT_NE(chart->find("Diagram oka"), std::string::npos);
    // Beside the signals' chart: the same rows, the columns after its own.
    const std::optional<std::string> drawing = xlsx::Part(file, "xl/drawings/drawing1.xml");
    ASSERT_TRUE(drawing.has_value());
    const std::string side = std::to_string(layout.sideChartColumn);
    const std::string top = std::to_string(layout.chartRow);
    // The signals' chart starts at column 0 and ends where the eye's begins, both at the same top
    // row. Zero offsets make the two meet at the column's edge without overlapping.
    EXPECT_NE(drawing->find("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
                            top + "</xdr:row>"),
              std::string::npos)
        << *drawing;
    EXPECT_NE(drawing->find("<xdr:to><xdr:col>" + side + "</xdr:col><xdr:colOff>0</xdr:colOff>"),
              std::string::npos)
        << *drawing;
    EXPECT_NE(drawing->find("<xdr:from><xdr:col>" + side +
                            "</xdr:col><xdr:colOff>0</xdr:colOff>"
                            "<xdr:row>" +
                            top + "</xdr:row>"),
              std::string::npos)
        << *drawing;

    // A single pulse: the signals' chart alone, as wide as the page.
    LinkSettings pulse;
    pulse.pattern = LinkPattern::SinglePulse;
    const ExportTable alone = LinkExportTable(SimulateLink(pulse), Czech);
    EXPECT_FALSE(alone.sideChart.has_value());
    // Written over the workbook that had two charts, so the missing second chart also shows that
    // the old file's parts do not linger.
    ASSERT_TRUE(WriteDataWorkbook(file, alone, Czech));
    EXPECT_FALSE(xlsx::Part(file, "xl/charts/chart2.xml").has_value());
    EXPECT_EQ(WorkbookLayoutOf(alone).sideChartColumn, 0);
    std::filesystem::remove_all(folder);
}
#endif

}  // namespace
