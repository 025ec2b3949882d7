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
#include "model/PictureFile.h"
#include "model/Scenes.h"
#include "plot/DataExport.h"
#include "plot/DataWorkbook.h"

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

// The cells of the table and the texts above it against the export.
void ExpectSheetHolds(const std::map<std::string, xlsx::Cell>& cells, const ExportTable& table)
{
    // Rows and columns of the layout count from 0, as xlsx::Reference takes them; row 0, column 0
    // is "A1".
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    // A failed ASSERT leaves this helper, not the test that called it. It keeps at() from throwing
    // on a missing cell.
    ASSERT_TRUE(cells.count("A1"));
    EXPECT_EQ(cells.at("A1").text, table.title);
    EXPECT_FALSE(cells.at("A1").number);
    for (std::size_t i = 0; i < table.settings.size(); ++i) {
        const std::string at = xlsx::Reference(layout.settingsRow + static_cast<int>(i), 0);
        ASSERT_TRUE(cells.count(at)) << at;
        EXPECT_EQ(cells.at(at).text, table.settings[i]);
    }
    // Mismatches are counted instead of reported one by one, since a column can hold many values.
    // The first four are described, and the total is checked after the loops.
    std::size_t numbers = 0, mismatches = 0;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const DataColumn& column = table.columns[c];
        const std::string head = xlsx::Reference(layout.headerRow, static_cast<int>(c));
        ASSERT_TRUE(cells.count(head)) << head;
        EXPECT_EQ(cells.at(head).text, column.header);
        for (std::size_t i = 0; i < column.values.size(); ++i) {
            const std::string at =
                xlsx::Reference(layout.firstDataRow + static_cast<int>(i), static_cast<int>(c));
            const auto cell = cells.find(at);
            // The order of the conditions matters: the iterator may be dereferenced only once it
            // is known not to be end(). A number stored as text counts as a mismatch even if its
            // digits are right.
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

// Writes the export for a spread of scenes, modes and glass models, reads the file back and
// compares the cells first, then the chart's XML.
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
        // Scenes are numbered from 1 and kScenes from 0, so scene 7 is element 6; 0 is kept for
        // the start settings.
        ParameterSet p =
            ParametersOf(c.scene == 0 ? kStartSettings
                                      : kScenes[static_cast<std::size_t>(c.scene - 1)].settings);
        // Set after the scene's settings, so the row's model replaces the one the scene brings.
        p.glassModel = c.model;
        const ExportTable table = ExportTableOf(p, c.binary, Same);
        // Time, input and output. The chart checks below index columns 1 and 2 and rely on this.
        ASSERT_EQ(table.columns.size(), 3u);
        // The same name in each round, so every case overwrites the previous workbook.
        const std::string file = Path("export.xlsx");
        ASSERT_TRUE(WriteDataWorkbook(file, table, Same));
        ExpectSheetHolds(xlsx::Cells(file), table);

        // One chart on the sheet: the input and the output against the
        // time, named by the header, titled by the demonstration.
        const std::optional<std::string> chart = xlsx::Part(file, "xl/charts/chart1.xml");
        ASSERT_TRUE(chart);
        EXPECT_NE(chart->find("<c:scatterChart>"), std::string::npos);
        const WorkbookLayout layout = WorkbookLayoutOf(table);
        // Column 0 is the time, shared by both series, so the value ranges to look for are those
        // in B and C.
        for (int column : {1, 2}) {
            const int rows =
                static_cast<int>(table.columns[static_cast<std::size_t>(column)].values.size());
            // Chart formulas count rows from 1. With firstDataRow 9 and 512 values the range is
            // Data!$B$10:$B$521: the first row is 9 + 1, the last 9 + 512.
            const std::string values = "Data!$" + std::string(1, static_cast<char>('A' + column)) +
                                       "$" + std::to_string(layout.firstDataRow + 1) + ":$" +
                                       std::string(1, static_cast<char>('A' + column)) + "$" +
                                       std::to_string(layout.firstDataRow + rows);
            EXPECT_NE(chart->find("<c:f>" + values + "</c:f>"), std::string::npos) << values;
        }
        // The first settings line names the demonstration and serves as the chart's title.
        EXPECT_NE(chart->find(table.settings.front()), std::string::npos);
        EXPECT_TRUE(xlsx::Part(file, "xl/drawings/drawing1.xml"));
        EXPECT_FALSE(xlsx::Part(file, "xl/charts/chart2.xml"));
    }
}

// libxlsxwriter writes numbers with printf where Debian builds it: in a
// Czech numeric locale they must still be written with a '.'.
TEST_F(WorkbookTest, NumbersAreWrittenWithAPointInACzechLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool czech = false;
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        czech = czech || std::setlocale(LC_NUMERIC, name) != nullptr;
    // When neither name is accepted the locale has not changed, so nothing needs restoring before
    // the skip.
    if (!czech)
        GTEST_SKIP() << "no Czech locale (tools/install-deps.sh --test makes cs_CZ.UTF-8)";
    // The table is built under the Czech locale too, so its texts as well as the file are made
    // under it.
    const ExportTable table = ExportTableOf(ParametersOf(kStartSettings), true, Same);
    const std::string file = Path("czech.xlsx");
    const bool written = WriteDataWorkbook(file, table, Same);
    const std::string during = std::setlocale(LC_NUMERIC, nullptr);
    // Restored before the first ASSERT, which could otherwise leave the test with the Czech locale
    // still set for the tests after it. The reading below also needs it: strtod follows the locale
    // and would stop at the '.'.
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(written);
    // Tests for a prefix, so it accepts either spelling of the locale's name.
    EXPECT_EQ(during.rfind("cs_CZ", 0), 0u) << "the locale is given back as it was";
    ExpectSheetHolds(xlsx::Cells(file), table);
    const std::optional<std::string> sheet = xlsx::Part(file, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet);
    // Looks directly for a decimal comma in the values below one.
    EXPECT_EQ(sheet->find("<v>0,"), std::string::npos);
}

// A further column of the export (a kept reference trace, say) reaches the
// sheet and the chart without more code.
TEST_F(WorkbookTest, AFurtherColumnIsAFurtherSeries)
{
    ExportTable table = ExportTableOf(ParametersOf(kStartSettings), false, Same);
    // Three values, so its range must end two rows after its first, whatever length the other
    // columns have.
    table.columns.push_back({"reference", {0.25, -0.5, 1.0}});
    const std::string file = Path("four.xlsx");
    ASSERT_TRUE(WriteDataWorkbook(file, table, Same));
    ExpectSheetHolds(xlsx::Cells(file), table);
    const std::string chart = xlsx::Part(file, "xl/charts/chart1.xml").value_or("");
    std::size_t series = 0;
    // Moving on by one character after each hit keeps find from returning the same tag again.
    for (std::size_t at = 0; (at = chart.find("<c:ser>", at)) != std::string::npos; ++at)
        ++series;
    // Four columns less the time, which is the x axis and not a series.
    EXPECT_EQ(series, 3u);
    const int first = WorkbookLayoutOf(table).firstDataRow + 1;
    EXPECT_NE(chart.find("<c:f>Data!$D$" + std::to_string(first) + ":$D$" +
                         std::to_string(first + 2) + "</c:f>"),
              std::string::npos);
}

// The bytes of the workbook come from a temporary folder that is gone
// afterwards; the translation names the sheet.
TEST_F(WorkbookTest, BytesComeFromAFolderThatIsRemovedAgain)
{
    // The value is copied at once, since setenv may invalidate the pointer getenv returned. After
    // that `old` just tells whether the variable was set.
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    // Temporary folders are now created inside the test's own folder, where anything left behind
    // can be seen.
    setenv("TMPDIR", m_folder.c_str(), 1);
    const auto english = [](const char* text) {
        return std::string(text) == "Data" ? std::string("Traces") : std::string(text);
    };
    const std::string bytes =
        DataWorkbook(ExportTableOf(ParametersOf(kStartSettings), false, english), english);
    // A variable that was not set is removed again, because an empty TMPDIR is not the same as
    // none.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_GT(bytes.size(), 1000u);
    // The signature of a ZIP entry, which is how an xlsx file begins.
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // Has to come before bytes.xlsx is written below, or the folder would not be empty.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(Path("bytes.xlsx"), std::ios::binary) << bytes;
    const std::string workbook = xlsx::Part(Path("bytes.xlsx"), "xl/workbook.xml").value_or("");
    EXPECT_NE(workbook.find("name=\"Traces\""), std::string::npos) << workbook;
    // The chart refers to cells by the sheet's name, so the translated name must reach its
    // formulas as well.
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
