// libFuzzer target for the data export: any traces give a table whose every
// row has the time, the input and the output, each reading back to the very
// same double, and a workbook whose cells, read back through minizip and
// expat, hold the same numbers (to libxlsxwriter's 16 digits; a value that is
// not finite leaves its cell empty); and the whole file for any settings the
// window can reach (and some it cannot), with 1 to 512 samples, is comment
// lines, one header and one row per sample.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "FuzzCheck.h"
#include "plot/DataExport.h"
#include "plot/DataWorkbook.h"
#include "tests/common/XlsxReader.h"

namespace {

std::string Identity(const char* text)
{
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The cell reads back to the same double, NaN to a NaN.
void CheckCell(std::string_view cell, double expected)
{
    double value = 0.0;
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    FUZZ_CHECK(result.ec == std::errc() && result.ptr == cell.data() + cell.size());
    if (std::isnan(expected)) {
        FUZZ_CHECK(std::isnan(value));
    } else {
        FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0);
    }
}

double AnyDouble(FuzzedDataProvider& fdp)
{
    if (fdp.ConsumeBool()) {
        double value;
        const std::uint64_t bits = fdp.ConsumeIntegral<std::uint64_t>();
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return fdp.ConsumeFloatingPoint<double>();
}

// The workbook of the traces, read back.
void CheckWorkbook(const TraceData& data)
{
    static const std::string file =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kvl-fuzz-" +
        std::to_string(getpid()) + ".xlsx";
    ExportTable table;
    table.title = "title";
    table.settings = {"setting"};
    table.measurementsTitle = "measurements";
    table.measurements = {"measurement"};
    table.columns = ExportColumns(data, Identity);
    FUZZ_CHECK(WriteDataWorkbook(file, table, Identity));
    // The table is on the second sheet, the texts on the first.
    const std::map<std::string, xlsx::Cell> cells = xlsx::Cells(file, "xl/worksheets/sheet2.xml");
    FUZZ_CHECK(xlsx::Cells(file).size() == 4);
    std::remove(file.c_str());
    const WorkbookLayout layout = WorkbookLayoutOf(table);
    // The headers, and the time in the chart's unit after the columns.
    std::size_t expected = table.columns.size() + 1;
    const std::vector<double>& times = table.columns[0].values;
    const double unit = ChartTimeUnit(times.empty() ? 0.0 : times.back()).seconds;
    for (const double time : times)
        expected += std::isfinite(time / unit);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const std::vector<double>& values = table.columns[c].values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto cell = cells.find(
                xlsx::Reference(layout.firstDataRow + static_cast<int>(i), static_cast<int>(c)));
            if (!std::isfinite(values[i])) {
                FUZZ_CHECK(cell == cells.end());
                continue;
            }
            ++expected;
            FUZZ_CHECK(cell != cells.end() && cell->second.number);
            errno = 0;
            const double read = std::strtod(cell->second.text.c_str(), nullptr);
            // 16 significant digits; the largest doubles round past the
            // largest and read back as too large.
            FUZZ_CHECK(std::fabs(read - values[i]) <= 1e-15 * std::fabs(values[i]) ||
                       (errno == ERANGE && std::fabs(values[i]) > 1.79e308) ||
                       (errno == ERANGE && std::fabs(values[i]) < 2.3e-308));
        }
    }
    FUZZ_CHECK(cells.size() == expected);
}

void CheckRows(FuzzedDataProvider& fdp)
{
    TraceData data;
    data.timeStep = AnyDouble(fdp);
    const std::size_t inputs = fdp.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::size_t outputs = fdp.ConsumeIntegralInRange<std::size_t>(0, 64);
    for (std::size_t i = 0; i < inputs; ++i)
        data.input.push_back(AnyDouble(fdp));
    for (std::size_t i = 0; i < outputs; ++i)
        data.output.push_back(AnyDouble(fdp));

    if (fdp.ConsumeBool())
        CheckWorkbook(data);

    const std::string text = CsvRows(data, Identity);
    FUZZ_CHECK(!text.empty() && text.back() == '\n');
    const std::vector<std::string_view> lines =
        Split(std::string_view(text).substr(0, text.size() - 1), '\n');
    const std::size_t rows = std::max(inputs, outputs);
    FUZZ_CHECK(lines.size() == rows + 1);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<std::string_view> cells = Split(lines[i + 1], ',');
        FUZZ_CHECK(cells.size() == 3);
        CheckCell(cells[0], static_cast<double>(i) * data.timeStep);
        if (i < inputs)
            CheckCell(cells[1], data.input[i]);
        else
            FUZZ_CHECK(cells[1].empty());
        if (i < outputs)
            CheckCell(cells[2], data.output[i]);
        else
            FUZZ_CHECK(cells[2].empty());
    }
}

void CheckFile(FuzzedDataProvider& fdp)
{
    ParameterSet p;
    // Fewer samples than the window's 512 too: the file's structure is the
    // same, and a small table leaves time to explore the settings.
    p.sampleExponent = fdp.ConsumeIntegralInRange(0, 9);
    p.xScale = fdp.ConsumeIntegralInRange(1, 16);
    for (double& sample : p.signalSamples)
        sample = fdp.ConsumeBool() ? 1.0 : 0.0;
    p.cauchyB = fdp.ConsumeFloatingPointInRange(0.0, 2e-14);
    p.cauchyA = fdp.ConsumeFloatingPointInRange(1.0, 2.0);
    p.wavelengthFrom = fdp.ConsumeIntegralInRange(1, 2000) * 1e-9;
    p.wavelengthTo = fdp.ConsumeIntegralInRange(1, 2000) * 1e-9;
    p.pulseLength = fdp.ConsumeFloatingPointInRange(1e-12, 1.2e-9);
    p.fibreLength = fdp.ConsumeFloatingPointInRange(0.0, 4.1e7);
    p.sinusoidCount = fdp.ConsumeIntegralInRange(0, 20);
    p.glassModel = fdp.ConsumeIntegralInRange(0, 1);
    p.material = fdp.ConsumeIntegralInRange(0, kMaterialCount - 1);
    const DemoKind demo = fdp.ConsumeBool() ? DemoKind::BinarySignal : DemoKind::Sinusoids;

    const std::string text = DataCsv(p, demo, Identity);
    FUZZ_CHECK(!text.empty() && text.back() == '\n');
    FUZZ_CHECK(text.rfind(kUtf8ByteOrderMark, 0) == 0);
    const std::size_t start = sizeof kUtf8ByteOrderMark - 1;
    const std::vector<std::string_view> lines =
        Split(std::string_view(text).substr(start, text.size() - 1 - start), '\n');
    std::size_t at = 0;
    while (at < lines.size() && !lines[at].empty() && lines[at][0] == '#')
        ++at;
    FUZZ_CHECK(at >= 2);            // the title and the settings
    FUZZ_CHECK(at < lines.size());  // the header
    const TraceData data = TracesOf(p, demo);
    FUZZ_CHECK(lines.size() - at - 1 == std::max(data.input.size(), data.output.size()));
    for (std::size_t i = at + 1; i < lines.size(); ++i)
        FUZZ_CHECK(Split(lines[i], ',').size() == 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);
    if (fdp.ConsumeBool())
        CheckRows(fdp);
    else
        CheckFile(fdp);
    return 0;
}
