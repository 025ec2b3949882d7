#include "plot/DataWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <locale.h>
#endif

#include "model/Caption.h"
#include "model/TextMarks.h"

namespace {

const char kSheetName[] = TRANSLATABLE("Data");
const char kOverviewName[] = TRANSLATABLE("Přehled");
const char kTimeInMicroseconds[] = TRANSLATABLE("čas [µs]");
const char kTimeInNanoseconds[] = TRANSLATABLE("čas [ns]");
const char kTimeInPicoseconds[] = TRANSLATABLE("čas [ps]");
const char kTimeInFemtoseconds[] = TRANSLATABLE("čas [fs]");
// The time in seconds is in the picoseconds to microseconds: with a power of
// ten.
const char kTimeFormat[] = "0.000E+00";
constexpr double kColumnWidth = 14.0;
// The overview's page: A4 (paper 9) in landscape, the print area as wide as
// kPageColumns columns of the data's width (103 pixels each), the chart as
// wide as they are and high enough for the texts above it to fit the page.
constexpr std::uint8_t kPaperA4 = 9;
constexpr int kPageColumns = 10;
constexpr double kChartWidth = kPageColumns * 103.0;
constexpr double kChartHeight = 500.0;
// libxlsxwriter's chart before scaling.
constexpr double kDefaultChartWidth = 480.0;
constexpr double kDefaultChartHeight = 288.0;
constexpr int kRowPixels = 20;  // a row of the default height (15 points)
// The longest line of the overview, in characters: what 10 such columns
// hold in the default font (Calibri 11, about 7 pixels a character).
constexpr std::size_t kPageLineCharacters = 140;
// The traces in the picture's colours: the input grey (it is black in the
// picture, above the output; here they share the axis), the output black,
// the reference orange (kReferenceColour).
constexpr lxw_color_t kSeriesColours[] = {0x808080, LXW_COLOR_BLACK, 0xD55E00};
constexpr float kSeriesWidth = 1.25f;
// With a side chart the traces' chart takes the first six of the page's
// columns, the side chart the other four; its line thin, as the eye's
// traces are many.
constexpr int kSideChartColumn = 6;
constexpr float kSideSeriesWidth = 0.5f;

// libxlsxwriter writes its numbers with printf ("%.16G") where it is built
// without its own conversion (as Debian builds it): a decimal comma in the
// locale (Czech) would end up in the file and make every number unreadable.
// The "C" numeric locale while the workbook is written.
class CNumericLocale
{
public:
    CNumericLocale()
    {
#ifdef _WIN32
        // One thread: the process's locale, restored afterwards.
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
            m_previous = current;
        std::setlocale(LC_NUMERIC, "C");
#else
        // This thread's locale only.
        if (locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)))) {
            m_locale = newlocale(LC_NUMERIC_MASK, "C", base);
            if (m_locale)
                m_previous = uselocale(m_locale);
            else
                freelocale(base);
        }
#endif
    }
    ~CNumericLocale()
    {
#ifdef _WIN32
        if (!m_previous.empty())
            std::setlocale(LC_NUMERIC, m_previous.c_str());
#else
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
#endif
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
#ifdef _WIN32
    std::string m_previous;
#else
    locale_t m_locale = static_cast<locale_t>(nullptr);
    locale_t m_previous = static_cast<locale_t>(nullptr);
#endif
};

std::size_t RowCount(const ExportTable& table)
{
    std::size_t rows = 0;
    for (const DataColumn& column : table.columns)
        rows = std::max(rows, column.values.size());
    return rows;
}

// The side chart's columns on the data sheet (a point whose x or y is not
// a number leaves both cells empty: a gap in the line) and the chart beside
// the traces' chart on the first sheet.
bool WriteSideChart(lxw_workbook* workbook, lxw_worksheet* overview, lxw_worksheet* sheet,
                    const std::string& sheetName, const SideChart& side,
                    const WorkbookLayout& layout)
{
    bool written = true;
    auto check = [&written](lxw_error error) { written = written && error == LXW_NO_ERROR; };
    const auto xColumn = static_cast<lxw_col_t>(layout.sideDataColumn);
    const auto yColumn = static_cast<lxw_col_t>(layout.sideDataColumn + 1);
    const std::size_t count = std::min(side.x.size(), side.y.size());
    if (count == 0 || count + static_cast<std::size_t>(layout.firstDataRow) > LXW_ROW_MAX ||
        yColumn >= LXW_COL_MAX)
        return count == 0;
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    check(worksheet_set_column(sheet, xColumn, yColumn, kColumnWidth, nullptr));
    const auto header = static_cast<lxw_row_t>(layout.headerRow);
    check(worksheet_write_string(sheet, header, xColumn, side.xHeader.c_str(), bold));
    check(worksheet_write_string(sheet, header, yColumn, side.yHeader.c_str(), bold));
    const auto first = static_cast<lxw_row_t>(layout.firstDataRow);
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(side.x[i]) || !std::isfinite(side.y[i]))
            continue;
        const auto row = static_cast<lxw_row_t>(first + i);
        check(worksheet_write_number(sheet, row, xColumn, side.x[i], nullptr));
        check(worksheet_write_number(sheet, row, yColumn, side.y[i], nullptr));
    }

    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT);
    if (!chart)
        return false;
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (!series)
        return false;
    const auto last = static_cast<lxw_row_t>(first + count - 1);
    chart_series_set_categories(series, sheetName.c_str(), first, xColumn, last, xColumn);
    chart_series_set_values(series, sheetName.c_str(), first, yColumn, last, yColumn);
    chart_series_set_name_range(series, sheetName.c_str(), header, yColumn);
    lxw_chart_line line{};
    line.color = LXW_COLOR_BLACK;
    line.width = kSideSeriesWidth;
    chart_series_set_line(series, &line);
    // The empty cells between the traces break the line.
    chart_show_blanks_as(chart, LXW_CHART_BLANKS_AS_GAP);
    chart_title_set_name(chart, side.title.c_str());
    chart_axis_set_name(chart->x_axis, side.xHeader.c_str());
    chart_axis_set_num_format(chart->x_axis, "General");
    chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    if (std::isfinite(side.xMinimum) && std::isfinite(side.xMaximum) &&
        side.xMaximum > side.xMinimum) {
        chart_axis_set_min(chart->x_axis, side.xMinimum);
        chart_axis_set_max(chart->x_axis, side.xMaximum);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    lxw_chart_options options{};
    options.x_scale =
        kChartWidth * (kPageColumns - layout.sideChartColumn) / kPageColumns / kDefaultChartWidth;
    options.y_scale = kChartHeight / kDefaultChartHeight;
    check(worksheet_insert_chart_opt(overview, static_cast<lxw_row_t>(layout.chartRow),
                                     static_cast<lxw_col_t>(layout.sideChartColumn), chart,
                                     &options));
    return written;
}

}  // namespace

TimeUnit ChartTimeUnit(double longestTime)
{
    static const TimeUnit units[] = {{1e-6, kTimeInMicroseconds},
                                     {1e-9, kTimeInNanoseconds},
                                     {1e-12, kTimeInPicoseconds},
                                     {1e-15, kTimeInFemtoseconds}};
    for (const TimeUnit& unit : units)
        if (longestTime >= unit.seconds)
            return unit;
    return units[3];
}

std::vector<std::string> PageLines(const std::vector<std::string>& items)
{
    // Characters, not bytes.
    const auto characters = [](const std::string& text) {
        return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    std::vector<std::string> lines;
    for (const std::string& item : items)
        for (std::string& line : WrapCaptionGroups({{item}}, "", kPageLineCharacters, characters))
            lines.push_back(std::move(line));
    return lines;
}

WorkbookLayout WorkbookLayoutOf(const ExportTable& table)
{
    WorkbookLayout layout;
    const int settings = static_cast<int>(PageLines(table.settings).size());
    const int measurements = static_cast<int>(PageLines(table.measurements).size());
    layout.measurementsRow = layout.settingsRow + settings + 1;
    layout.chartRow = layout.measurementsRow + 1 + measurements + 1;
    layout.lastRow = layout.chartRow + static_cast<int>(std::ceil(kChartHeight / kRowPixels));
    layout.lastColumn = kPageColumns - 1;
    layout.chartTimeColumn = static_cast<int>(table.columns.size());
    if (table.sideChart) {
        layout.sideChartColumn = kSideChartColumn;
        layout.sideDataColumn = layout.chartTimeColumn + 2;
    }
    return layout;
}

bool WriteDataWorkbook(const std::string& path, const ExportTable& table,
                       const TranslateText& translate)
{
    const CNumericLocale numbers;
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    const std::size_t rows = RowCount(table);
    // Excel's limit is 1048576 rows; the traces stay far below it.
    if (rows + static_cast<std::size_t>(layout.firstDataRow) > LXW_ROW_MAX ||
        table.columns.size() + 2 > LXW_COL_MAX)
        return false;

    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook)
        return false;
    // A translation no sheet can be named by gets the default name.
    const auto addSheet = [workbook](const std::string& name) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
        return sheet ? sheet : workbook_add_worksheet(workbook, nullptr);
    };
    lxw_worksheet* overview = addSheet(translate(kOverviewName));
    std::string sheetName = translate(kSheetName);
    lxw_worksheet* sheet = addSheet(sheetName);
    if (sheet)
        sheetName = sheet->name;
    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, kTimeFormat);

    std::string titleText = table.title;
    lxw_doc_properties properties{};
    properties.title = &titleText[0];
    workbook_set_properties(workbook, &properties);

    bool written = overview != nullptr && sheet != nullptr;
    auto check = [&written](lxw_error error) { written = written && error == LXW_NO_ERROR; };
    const auto writeLines = [&](int row, const std::vector<std::string>& items) {
        for (const std::string& line : PageLines(items))
            check(worksheet_write_string(overview, static_cast<lxw_row_t>(row++), 0, line.c_str(),
                                         nullptr));
    };

    // The time in the chart's unit, in the column after the table's.
    double longest = 0.0;
    if (!table.columns.empty() && !table.columns[0].values.empty())
        longest = table.columns[0].values.back();
    const TimeUnit unit = ChartTimeUnit(longest);
    const auto timeColumn = static_cast<lxw_col_t>(layout.chartTimeColumn);
    const std::string timeHeader = translate(unit.header);

    if (written) {
        check(worksheet_write_string(overview, 0, 0, table.title.c_str(), title));
        writeLines(layout.settingsRow, table.settings);
        check(worksheet_write_string(overview, static_cast<lxw_row_t>(layout.measurementsRow), 0,
                                     table.measurementsTitle.c_str(), bold));
        writeLines(layout.measurementsRow + 1, table.measurements);
        // One page: A4 in landscape, the print area scaled to fit it.
        check(worksheet_set_column(overview, 0, static_cast<lxw_col_t>(layout.lastColumn),
                                   kColumnWidth, nullptr));
        worksheet_set_paper(overview, kPaperA4);
        worksheet_set_landscape(overview);
        worksheet_fit_to_pages(overview, 1, 1);
        worksheet_center_horizontally(overview);
        check(worksheet_print_area(overview, 0, 0, static_cast<lxw_row_t>(layout.lastRow),
                                   static_cast<lxw_col_t>(layout.lastColumn)));

        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const DataColumn& column = table.columns[c];
            const auto col = static_cast<lxw_col_t>(c);
            check(worksheet_set_column(sheet, col, col, kColumnWidth, c == 0 ? time : nullptr));
            check(worksheet_write_string(sheet, static_cast<lxw_row_t>(layout.headerRow), col,
                                         column.header.c_str(), bold));
            // A spreadsheet has no infinite or NaN number: such a value
            // leaves its cell empty.
            for (std::size_t i = 0; i < column.values.size(); ++i)
                if (std::isfinite(column.values[i]))
                    check(worksheet_write_number(sheet,
                                                 static_cast<lxw_row_t>(layout.firstDataRow + i),
                                                 col, column.values[i], c == 0 ? time : nullptr));
        }
        if (!table.columns.empty()) {
            check(worksheet_set_column(sheet, timeColumn, timeColumn, kColumnWidth, nullptr));
            check(worksheet_write_string(sheet, static_cast<lxw_row_t>(layout.headerRow),
                                         timeColumn, timeHeader.c_str(), bold));
            const std::vector<double>& times = table.columns[0].values;
            for (std::size_t i = 0; i < times.size(); ++i)
                if (std::isfinite(times[i] / unit.seconds))
                    check(worksheet_write_number(sheet,
                                                 static_cast<lxw_row_t>(layout.firstDataRow + i),
                                                 timeColumn, times[i] / unit.seconds, nullptr));
        }
        // The header stays in view while the table scrolls, and is printed
        // on every page; a page holds the table's width.
        worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(layout.firstDataRow), 0);
        worksheet_set_paper(sheet, kPaperA4);
        worksheet_fit_to_pages(sheet, 1, 0);
        check(worksheet_repeat_rows(sheet, static_cast<lxw_row_t>(layout.headerRow),
                                    static_cast<lxw_row_t>(layout.headerRow)));
    }

    // Every trace against the time, drawn as lines in the picture's colours;
    // the series take their names from the header.
    if (written && table.columns.size() > 1 && rows > 0) {
        lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT);
        const auto first = static_cast<lxw_row_t>(layout.firstDataRow);
        for (std::size_t c = 1; c < table.columns.size(); ++c) {
            const std::size_t length = table.columns[c].values.size();
            if (!chart || length == 0)
                continue;
            lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
            if (!series) {
                written = false;
                break;
            }
            const auto last = static_cast<lxw_row_t>(first + length - 1);
            chart_series_set_categories(series, sheetName.c_str(), first, timeColumn, last,
                                        timeColumn);
            chart_series_set_values(series, sheetName.c_str(), first, static_cast<lxw_col_t>(c),
                                    last, static_cast<lxw_col_t>(c));
            chart_series_set_name_range(series, sheetName.c_str(),
                                        static_cast<lxw_row_t>(layout.headerRow),
                                        static_cast<lxw_col_t>(c));
            lxw_chart_line line{};
            line.color = kSeriesColours[std::min(c - 1, std::size(kSeriesColours) - 1)];
            line.width = kSeriesWidth;
            chart_series_set_line(series, &line);
        }
        if (chart) {
            chart_title_set_name(
                chart, (table.settings.empty() ? table.title : table.settings.front()).c_str());
            chart_axis_set_name(chart->x_axis, timeHeader.c_str());
            chart_axis_set_num_format(chart->x_axis, "General");
            // The time's numbers below the plot, not on the zero line
            // through the sinusoids.
            chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
            chart_axis_set_min(chart->x_axis, 0.0);
            if (longest > 0.0 && std::isfinite(longest / unit.seconds))
                chart_axis_set_max(chart->x_axis, longest / unit.seconds);
            chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
            lxw_chart_options options{};
            const double columns =
                layout.sideChartColumn > 0 ? layout.sideChartColumn : kPageColumns;
            options.x_scale = kChartWidth * columns / kPageColumns / kDefaultChartWidth;
            options.y_scale = kChartHeight / kDefaultChartHeight;
            check(worksheet_insert_chart_opt(overview, static_cast<lxw_row_t>(layout.chartRow), 0,
                                             chart, &options));
        } else {
            written = false;
        }
    }
    if (written && table.sideChart)
        written = WriteSideChart(workbook, overview, sheet, sheetName, *table.sideChart, layout);
    // Closing writes the file and frees the workbook, also after a failure.
    const lxw_error closed = workbook_close(workbook);
    return written && closed == LXW_NO_ERROR;
}

std::string DataWorkbook(const ExportTable& table, const TranslateText& translate)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
        return std::string();
    std::random_device device;
    std::mt19937 random(device());
    fs::path folder;
    bool created = false;
    for (int attempt = 0; attempt < 100 && !created; ++attempt) {
        folder = temporary / ("kvl-workbook-" + std::to_string(random()));
        created = fs::create_directory(folder, error) && !error;
    }
    if (!created)
        return std::string();
    const fs::path file = folder / "data.xlsx";
    std::string bytes;
    // libxlsxwriter takes the name in UTF-8 on Windows, as bytes elsewhere.
#ifdef _WIN32
    const std::string name = file.u8string();
#else
    const std::string name = file.string();
#endif
    if (WriteDataWorkbook(name, table, translate)) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            bytes.clear();
    }
    fs::remove_all(folder, error);
    return bytes;
}
