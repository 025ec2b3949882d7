// The data export as a workbook, read back the way a spreadsheet reads it:
// numbers are number cells holding the traces, the texts are as written,
// and the chart draws every trace against the time.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/XlsxReader.h"
#include "model/Caption.h"
#include "model/PictureFile.h"
#include "model/Scenes.h"
#include "plot/DataExport.h"
#include "plot/DataWorkbook.h"
#include "tests/common/DemoOf.h"

namespace {

// Leaves every text as its key, so the sheet is called "Data" and the expected texts are the
// table's own.
std::string Same(const char* text)
{
    return text;
}

// A scratch folder of the test's own, removed afterwards.
class WorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name goes into the folder's name, so different tests of this fixture
        // do not touch each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   (std::string("kvl-workbook-test-") + info->name());
        // Clears what an interrupted run may have left. A folder that does not exist is no error
        // for remove_all.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Path(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

// Equal to the 16 significant digits libxlsxwriter writes.
bool Same16(double read, double wrote)
{
    // Rounding to 16 significant digits shifts a value by at most 5e-16 of its size, so 1e-15
    // leaves a small reserve. For a written 0 the tolerance is 0 and the cell must read exactly 0;
    // a NaN never matches.
    return std::fabs(read - wrote) <= 1e-15 * std::fabs(wrote);
}

const char kOverview[] = "xl/worksheets/sheet1.xml";
const char kData[] = "xl/worksheets/sheet2.xml";

// The texts of the first sheet and the cells of the table on the second
// against the export.
void ExpectSheetsHold(const std::string& file, const ExportTable& table)
{
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    const std::map<std::string, xlsx::Cell> texts = xlsx::Cells(file, kOverview);
    ASSERT_TRUE(texts.count("A1"));
    EXPECT_EQ(texts.at("A1").text, table.title);
    EXPECT_FALSE(texts.at("A1").number);
    // The lines of column A from a row on, as one text each item's lines
    // joined again.
    const auto linesFrom = [&texts](int row, std::size_t count) {
        std::vector<std::string> lines;
        for (int r = row; lines.size() < count && texts.count(xlsx::Reference(r, 0)); ++r)
            lines.push_back(texts.at(xlsx::Reference(r, 0)).text);
        return lines;
    };
    EXPECT_EQ(linesFrom(layout.settingsRow, 100), PageLines(table.settings));
    ASSERT_TRUE(texts.count(xlsx::Reference(layout.measurementsRow, 0)));
    EXPECT_EQ(texts.at(xlsx::Reference(layout.measurementsRow, 0)).text, table.measurementsTitle);
    EXPECT_EQ(linesFrom(layout.measurementsRow + 1, 100), PageLines(table.measurements));
    // Every cell of the overview is one of these texts.
    EXPECT_EQ(texts.size(),
              2 + PageLines(table.settings).size() + PageLines(table.measurements).size());

    const std::map<std::string, xlsx::Cell> cells = xlsx::Cells(file, kData);
    std::size_t numbers = 0, mismatches = 0;
    std::vector<DataColumn> columns = table.columns;
    // The chart's time, in its unit, after the table's columns.
    const TimeUnit unit = ChartTimeUnit(columns[0].values.back());
    columns.push_back({unit.header, columns[0].values});
    for (double& time : columns.back().values)
        time /= unit.seconds;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const DataColumn& column = columns[c];
        const std::string head = xlsx::Reference(layout.headerRow, static_cast<int>(c));
        ASSERT_TRUE(cells.count(head)) << head;
        EXPECT_EQ(cells.at(head).text, column.header);
        for (std::size_t i = 0; i < column.values.size(); ++i) {
            const std::string at =
                xlsx::Reference(layout.firstDataRow + static_cast<int>(i), static_cast<int>(c));
            const auto cell = cells.find(at);
            if (cell == cells.end() || !cell->second.number ||
                !Same16(std::strtod(cell->second.text.c_str(), nullptr), column.values[i])) {
                if (++mismatches < 5)
                    ADD_FAILURE() << at << " holds "
                                  << (cell == cells.end() ? "nothing" : cell->second.text)
                                  << ", the export " << ShortestText(column.values[i]);
            }
            ++numbers;
        }
        // Past its end, a shorter column has no cells.
        EXPECT_FALSE(cells.count(xlsx::Reference(
            layout.firstDataRow + static_cast<int>(column.values.size()), static_cast<int>(c))));
    }
    EXPECT_EQ(mismatches, 0u) << "of " << numbers;
}

// A column's letter.
std::string Letter(int column)
{
    return std::string(1, static_cast<char>('A' + column));
}

TEST_F(WorkbookTest, NumbersTextsAndChartForEveryDemonstrationAndModel)
{
    const struct {
        int scene;  // 0 the start settings, n scene n
        bool binary;
        int model;
    } cases[] = {{0, false, 0}, {0, true, 0}, {2, true, 0}, {7, true, 1}, {5, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scene " << c.scene << " binary " << c.binary << " model " << c.model);
        ParameterSet p =
            ParametersOf(c.scene == 0 ? kStartSettings
                                      : kScenes[static_cast<std::size_t>(c.scene - 1)].settings);
        p.glassModel = c.model;
        const ExportTable table = ExportTableOf(p, DemoOf(c.binary), Same);
        ASSERT_EQ(table.columns.size(), 3u);
        // The measurements as the measurements row writes them.
        EXPECT_EQ(table.measurements,
                  MeasurementCaptionItems(p, DemoOf(c.binary), Same, CzechPluralText));
        EXPECT_FALSE(table.measurements.empty());
        const std::string file = Path("export.xlsx");
        ASSERT_TRUE(WriteDataWorkbook(file, table, Same));
        ExpectSheetsHold(file, table);

        // One chart, on the first sheet: the input and the output against
        // the time in the chart's unit, named by the header, titled by the
        // demonstration, in the picture's colours.
        const std::optional<std::string> chart = xlsx::Part(file, "xl/charts/chart1.xml");
        ASSERT_TRUE(chart);
        EXPECT_NE(chart->find("<c:scatterChart>"), std::string::npos);
        const WorkbookLayout layout = WorkbookLayoutOf(table);
        const int rows = static_cast<int>(table.columns[1].values.size());
        const auto range = [&](int column, int length) {
            return "Data!$" + Letter(column) + "$" + std::to_string(layout.firstDataRow + 1) +
                   ":$" + Letter(column) + "$" + std::to_string(layout.firstDataRow + length);
        };
        EXPECT_NE(chart->find("<c:xVal><c:numRef><c:f>" + range(layout.chartTimeColumn, rows)),
                  std::string::npos);
        for (int column : {1, 2}) {
            const int length =
                static_cast<int>(table.columns[static_cast<std::size_t>(column)].values.size());
            EXPECT_NE(chart->find("<c:f>" + range(column, length) + "</c:f>"), std::string::npos)
                << range(column, length);
        }
        EXPECT_NE(chart->find(table.settings.front()), std::string::npos);
        std::size_t from = 0;
        for (const char* colour : {"808080", "000000"}) {
            from = chart->find("<a:srgbClr val=\"" + std::string(colour) + "\"/>", from);
            EXPECT_NE(from, std::string::npos) << colour;
        }
        EXPECT_TRUE(xlsx::Part(file, "xl/drawings/drawing1.xml"));
        EXPECT_FALSE(xlsx::Part(file, "xl/charts/chart2.xml"));
        EXPECT_NE(xlsx::Part(file, "xl/worksheets/_rels/sheet1.xml.rels")
                      .value_or("")
                      .find("drawing1.xml"),
                  std::string::npos);

        // The overview prints on one A4 page in landscape, the print area
        // from A1 over the chart; the data on A4 pages one wide, the header
        // on each.
        const std::string overview = xlsx::Part(file, kOverview).value_or("");
        EXPECT_NE(overview.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos);
        EXPECT_NE(overview.find("<pageSetup paperSize=\"9\" orientation=\"landscape\""),
                  std::string::npos)
            << overview.substr(overview.find("<pageSetup"), 120);
        const std::string workbook = xlsx::Part(file, "xl/workbook.xml").value_or("");
        EXPECT_NE(workbook.find("'Přehled'!$A$1:$" + Letter(layout.lastColumn) + "$" +
                                std::to_string(layout.lastRow + 1)),
                  std::string::npos)
            << workbook;
        EXPECT_NE(workbook.find("Data!$1:$1"), std::string::npos) << workbook;
        const std::string data = xlsx::Part(file, kData).value_or("");
        EXPECT_NE(data.find("<pageSetup paperSize=\"9\" fitToHeight=\"0\""), std::string::npos)
            << data.substr(data.find("<pageSetup"), 120);
    }
}

// libxlsxwriter writes numbers with printf where Debian builds it: in a
// Czech numeric locale they must still be written with a '.'.
TEST_F(WorkbookTest, NumbersAreWrittenWithAPointInACzechLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool czech = false;
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        czech = czech || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!czech)
        GTEST_SKIP() << "no Czech locale (tools/install-deps.sh --test makes cs_CZ.UTF-8)";
    const ExportTable table =
        ExportTableOf(ParametersOf(kStartSettings), DemoKind::BinarySignal, Same);
    const std::string file = Path("czech.xlsx");
    const bool written = WriteDataWorkbook(file, table, Same);
    const std::string during = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(written);
    EXPECT_EQ(during.rfind("cs_CZ", 0), 0u) << "the locale is given back as it was";
    ExpectSheetsHold(file, table);
    const std::optional<std::string> sheet = xlsx::Part(file, kData);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->find("<v>0,"), std::string::npos);
}

// A further column of the export (a kept reference trace, say) reaches the
// sheet and the chart without more code.
TEST_F(WorkbookTest, AFurtherColumnIsAFurtherSeries)
{
    ExportTable table = ExportTableOf(ParametersOf(kStartSettings), DemoKind::Sinusoids, Same);
    table.columns.push_back({"reference", {0.25, -0.5, 1.0}});
    const std::string file = Path("four.xlsx");
    ASSERT_TRUE(WriteDataWorkbook(file, table, Same));
    ExpectSheetsHold(file, table);
    const std::string chart = xlsx::Part(file, "xl/charts/chart1.xml").value_or("");
    std::size_t series = 0;
    for (std::size_t at = 0; (at = chart.find("<c:ser>", at)) != std::string::npos; ++at)
        ++series;
    EXPECT_EQ(series, 3u);
    // The reference orange, as the picture draws it.
    EXPECT_NE(chart.find("<a:srgbClr val=\"D55E00\"/>"), std::string::npos);
    const int first = WorkbookLayoutOf(table).firstDataRow + 1;
    EXPECT_NE(chart.find("<c:f>Data!$D$" + std::to_string(first) + ":$D$" +
                         std::to_string(first + 2) + "</c:f>"),
              std::string::npos);
}

// The bytes of the workbook come from a temporary folder that is gone
// afterwards; the translation names the sheet.
TEST_F(WorkbookTest, BytesComeFromAFolderThatIsRemovedAgain)
{
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", m_folder.c_str(), 1);
    const auto english = [](const char* text) {
        return std::string(text) == "Data" ? std::string("Traces") : std::string(text);
    };
    const std::string bytes = DataWorkbook(
        ExportTableOf(ParametersOf(kStartSettings), DemoKind::Sinusoids, english), english);
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    std::ofstream(Path("bytes.xlsx"), std::ios::binary) << bytes;
    const std::string workbook = xlsx::Part(Path("bytes.xlsx"), "xl/workbook.xml").value_or("");
    EXPECT_NE(workbook.find("name=\"Traces\""), std::string::npos) << workbook;
    EXPECT_NE(
        xlsx::Part(Path("bytes.xlsx"), "xl/charts/chart1.xml").value_or("").find("Traces!$B$"),
        std::string::npos);
}

// The same rules as for pictures: a known extension wins in any case, and another one is kept and
// added to. ".xls" is not a known one, so "data.xls" becomes "data.xls.xlsx". A path without a
// file name stays as it is.
TEST(DataTargetTest, TheNamesExtensionPicksTheKindAnyOtherGetsTheChosenOnes)
{
    const struct {
        const char* name;
        DataFormat chosen;
        const char* path;
        DataFormat format;
    } cases[] = {
        {"/d/graf.png", DataFormat::Csv, "/d/graf.png.csv", DataFormat::Csv},
        {"/d/graf.png", DataFormat::Workbook, "/d/graf.png.xlsx", DataFormat::Workbook},
        {"/d/data", DataFormat::Csv, "/d/data.csv", DataFormat::Csv},
        {"/d/data.CSV", DataFormat::Workbook, "/d/data.CSV", DataFormat::Csv},
        {"/d/sešit.xlsx", DataFormat::Csv, "/d/sešit.xlsx", DataFormat::Workbook},
        {"/d/data.xls", DataFormat::Workbook, "/d/data.xls.xlsx", DataFormat::Workbook},
        {"/d/.csv", DataFormat::Workbook, "/d/.csv.xlsx", DataFormat::Workbook},
        {"/d/", DataFormat::Csv, "/d/", DataFormat::Csv},
    };
    for (const auto& c : cases) {
        const DataTarget target = DataTargetFor(c.name, c.chosen);
        EXPECT_EQ(target.path, c.path) << c.name;
        EXPECT_EQ(target.format, c.format) << c.name;
        // The flag must be true exactly when the path differs from the given name, so no column of
        // the table is needed for it.
        EXPECT_EQ(target.extensionAdded, target.path != c.name) << c.name;
    }
}

}  // namespace
