#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "model/GlassModel.h"
#include "model/Measurements.h"
#include "model/Scenes.h"
#include "plot/DataExport.h"
#include "plot/Traces.h"

namespace {

std::string Same(const char* text)
{
    return text;
}

TEST(MeasurementTextTest, ThreeSignificantDigitsInASuitableUnit)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {1.23456e-9, "1.23 ns"},
        {-7.74e-15, "-7.74 fs"},
        {2.66e-14, "26.6 fs"},
        {1e-6, "1.00 µs"},
        {999.4e-12, "999 ps"},
        {999.6e-12, "1.00 ns"},
        {0.0123, "12.3 ms"},
        {123.4e-6, "123 µs"},
        {2.5, "2.50 s"},
        {1234.0, "1230 s"},
        {0.0, "0 s"},
        {1e-18, "0.00100 fs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(SignificantText(-1106.2), "-1110");
    EXPECT_EQ(SignificantText(21.91), "21.9");
    EXPECT_EQ(SignificantText(0.0266), "0.0266");
    EXPECT_EQ(SignificantText(2.66e-8), "2.66e-08");
    EXPECT_EQ(SignificantText(std::nan("")), "—");
}

TEST(MeasurementsTest, BinarySignalSpreadBitLengthAndVerdict)
{
    // The long-fibre scene: its bits merge, the short-fibre one's do not.
    const Measurements merged = Measure(ParametersOf(kScenes[1].settings), true);
    EXPECT_FALSE(merged.bitsDistinct);
    EXPECT_GT(merged.ratio, 0.5);
    const Measurements clear = Measure(ParametersOf(kScenes[0].settings), true);
    EXPECT_TRUE(clear.bitsDistinct);
    EXPECT_LT(clear.ratio, 0.01);

    // The spread is the delay of the upper wavelength against the lower in
    // the program's own formula: 2B (1/lf^2 - 1/lt^2) L/c.
    ParameterSet p = ParametersOf(kStartSettings);
    p.fibreLength = 10.0;
    const Measurements m = Measure(p, true);
    const double expected =
        2 * 3.54e-15 * (1 / (400e-9 * 400e-9) - 1 / (500e-9 * 500e-9)) * 10 / 3e8;
    EXPECT_NEAR(m.spread, expected, expected * 1e-12);
    EXPECT_EQ(m.bitLength, p.pulseLength);
    // Cauchy's D = -6B/(c l^3) at the lower wavelength, in ps/(nm km).
    EXPECT_NEAR(m.dispersion * kPsPerNmKm, -6 * 3.54e-15 / (3e8 * 64e-21) * 1e6, 1e-9);
}

TEST(MeasurementsTest, SinusoidDelayAndShiftAreThoseOfTheLastSinusoid)
{
    for (int count : {2, 7, 20}) {
        for (int fibre : {0, 500, 951}) {
            ControlSettings s = kStartSettings;
            s.sinusoidCount = count;
            s.fibrePosition = fibre;
            s.wavelengthToPosition = 900;
            for (int model : {0, 1}) {
                ParameterSet p = ParametersOf(s);
                p.glassModel = model;
                const SinusoidTraces traces = ComputeSinusoidTraces(p);
                const Measurements m = Measure(p, false);
                EXPECT_EQ(m.sinusoidShift, traces.shifts.back()) << count << " " << fibre;
                EXPECT_EQ(m.sinusoidDelay,
                          static_cast<double>(SinusoidDelay(p, traces.wavelengths.front(),
                                                            traces.wavelengths.back())));
            }
        }
    }
}

TEST(MeasurementsTest, ItemsInBothLanguagesAndOutOfRange)
{
    ParameterSet p = ParametersOf(kStartSettings);
    p.glassModel = static_cast<int>(GlassModel::Sellmeier);
    p.material = 5;
    p.wavelengthFrom = 300e-9;
    const std::string czech = MeasurementLine(Measure(p, true), p, Same);
    EXPECT_NE(czech.find("Binární signál: Δt = "), std::string::npos) << czech;
    EXPECT_NE(czech.find(" ps/(nm·km)"), std::string::npos) << czech;
    EXPECT_NE(czech.find("mimo rozsah platnosti koeficientů skla (0.38–2.325 µm)"),
              std::string::npos)
        << czech;
    const std::string marked = MeasurementLine(
        Measure(p, false), p, [](const char* t) { return "[" + std::string(t) + "]"; });
    EXPECT_NE(marked.find("[Sinusovky]: [zpoždění poslední sinusovky proti první]"),
              std::string::npos)
        << marked;
    p.wavelengthFrom = 400e-9;
    EXPECT_EQ(MeasurementLine(Measure(p, true), p, Same).find("mimo"), std::string::npos);
}

// Splits a CSV line at its commas.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    if (!line.empty() && line.back() == ',')
        cells.push_back("");
    return cells;
}

double Read(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(DataCsvTest, ColumnsReadBackToTheTracesBitForBit)
{
    for (const Scene& scene : kScenes) {
        for (bool binary : {false, true}) {
            for (int model : {0, 1}) {
                ParameterSet p = ParametersOf(scene.settings);
                p.glassModel = model;
                const TraceData data = TracesOf(p, binary);
                const std::string text = DataCsv(p, binary, Same);
                ASSERT_EQ(text.rfind(kUtf8ByteOrderMark, 0), 0u);
                std::istringstream csv(text.substr(sizeof kUtf8ByteOrderMark - 1));
                std::string line;
                int comments = 0;
                while (std::getline(csv, line) && line[0] == '#')
                    ++comments;
                EXPECT_GE(comments, 7);
                EXPECT_EQ(line, "čas [s],vstup,výstup");
                std::size_t i = 0;
                while (std::getline(csv, line)) {
                    const std::vector<std::string> cells = Cells(line);
                    ASSERT_EQ(cells.size(), 3u) << line;
                    EXPECT_EQ(Read(cells[0]), static_cast<double>(i) * data.timeStep);
                    if (i < data.input.size())
                        EXPECT_EQ(Read(cells[1]), data.input[i]);
                    else
                        EXPECT_EQ(cells[1], "");
                    EXPECT_EQ(Read(cells[2]), data.output[i]);
                    ++i;
                }
                EXPECT_EQ(i, data.output.size());
            }
        }
    }
}

TEST(DataCsvTest, ShortestFormReadsBackAndSettingsAreNamed)
{
    for (double v : {0.1, 1.0 / 3.0, 511.0 / 512.0, -2.5e-17, 5e-324, 1.7976931348623157e308})
        EXPECT_EQ(Read(ShortestText(v)), v);
    EXPECT_EQ(ShortestText(0.5), "0.5");
    ParameterSet p = ParametersOf(kScenes[4].settings);
    p.glassModel = 1;
    const std::string csv = DataCsv(p, true, Same);
    for (const char* setting :
         {"# Binární signál\n", "# Model: Realistický model (Sellmeier)\n",
          "# Sklo: Dense flint glass SF10\n", "# Délka pulzu:", "# Měřítko grafu (osa x): 2x\n",
          "# Binární signál (8 bitů): 01011001\n", "# Vlnová délka: 1300 nm – 1310 nm\n"})
        EXPECT_NE(csv.find(setting), std::string::npos) << setting;
}

}  // namespace

namespace {

// The two scenes of the realistic model: fused silica keeps the bits apart
// near its zero of dispersion and merges them at 1550 nm.
TEST(MeasurementsTest, RealisticScenesShowSilicaAt1310And1550Nanometres)
{
    const Measurements at1310 = Measure(ParametersOf(kScenes[5].settings), true);
    const Measurements at1550 = Measure(ParametersOf(kScenes[6].settings), true);
    EXPECT_TRUE(at1310.bitsDistinct);
    EXPECT_NEAR(at1310.dispersion * kPsPerNmKm, 3.3, 0.5);
    EXPECT_FALSE(at1550.bitsDistinct);
    EXPECT_GT(at1550.ratio, 2.0);
    EXPECT_NEAR(at1550.dispersion * kPsPerNmKm, 21.9, 0.2);
    EXPECT_TRUE(at1310.inRange && at1550.inRange);
}

}  // namespace
