#include "plot/DataWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <locale.h>
#endif

#include "model/TextMarks.h"

namespace {

const char kSheetName[] = TRANSLATABLE("Data");
// The time in seconds is in the picoseconds to microseconds: with a power of
// ten.
const char kTimeFormat[] = "0.000E+00";
const char kTimeAxisFormat[] = "0.0E+00";
constexpr double kColumnWidth = 14.0;
// The chart: a little larger than libxlsxwriter's 480 x 288 pixels.
constexpr double kChartXScale = 1.6;
constexpr double kChartYScale = 1.5;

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

}  // namespace

WorkbookLayout WorkbookLayoutOf(const ExportTable& table)
{
    WorkbookLayout layout;
    layout.headerRow = layout.settingsRow + static_cast<int>(table.settings.size()) + 1;
    layout.firstDataRow = layout.headerRow + 1;
    layout.chartColumn = static_cast<int>(table.columns.size()) + 1;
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
    const std::string sheetName = translate(kSheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    if (!sheet)
        sheet = workbook_add_worksheet(workbook, nullptr);  // a translation no sheet can be named
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, kTimeFormat);

    std::string title = table.title;
    lxw_doc_properties properties{};
    properties.title = &title[0];
    workbook_set_properties(workbook, &properties);

    bool written = sheet != nullptr;
    auto check = [&written](lxw_error error) { written = written && error == LXW_NO_ERROR; };
    if (written) {
        check(worksheet_write_string(sheet, 0, 0, table.title.c_str(), bold));
        for (std::size_t i = 0; i < table.settings.size(); ++i)
            check(worksheet_write_string(sheet, static_cast<lxw_row_t>(layout.settingsRow + i), 0,
                                         table.settings[i].c_str(), nullptr));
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
        // The header stays in view while the table scrolls.
        worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(layout.firstDataRow), 0);
    }

    // Every trace against the time, drawn as lines; the series take their
    // names from the header.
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
            chart_series_set_categories(series, sheetName.c_str(), first, 0, last, 0);
            chart_series_set_values(series, sheetName.c_str(), first, static_cast<lxw_col_t>(c),
                                    last, static_cast<lxw_col_t>(c));
            chart_series_set_name_range(series, sheetName.c_str(),
                                        static_cast<lxw_row_t>(layout.headerRow),
                                        static_cast<lxw_col_t>(c));
        }
        if (chart) {
            chart_title_set_name(
                chart, (table.settings.empty() ? table.title : table.settings.front()).c_str());
            chart_axis_set_name(chart->x_axis, table.columns[0].header.c_str());
            chart_axis_set_num_format(chart->x_axis, kTimeAxisFormat);
            chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
            lxw_chart_options options{};
            options.x_scale = kChartXScale;
            options.y_scale = kChartYScale;
            check(worksheet_insert_chart_opt(sheet, static_cast<lxw_row_t>(layout.headerRow),
                                             static_cast<lxw_col_t>(layout.chartColumn), chart,
                                             &options));
        } else {
            written = false;
        }
    }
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
