#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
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
#include "tests/common/DemoOf.h"

namespace {

std::string Same(const char* text)
{
    return text;
}

TEST(MeasurementsTest, BinarySignalSpreadBitLengthAndVerdict)
{
    // The long-fibre scene: its bits merge, the short-fibre one's do not.
    const Measurements merged = Measure(ParametersOf(kScenes[1].settings), DemoKind::BinarySignal);
    EXPECT_FALSE(merged.bitsDistinct);
    EXPECT_GT(merged.ratio, 0.5);
    const Measurements clear = Measure(ParametersOf(kScenes[0].settings), DemoKind::BinarySignal);
    EXPECT_TRUE(clear.bitsDistinct);
    EXPECT_LT(clear.ratio, 0.01);

    // The spread is the delay of the upper wavelength against the lower in
    // the program's own formula: 2B (1/lf^2 - 1/lt^2) L/c.
    ParameterSet p = ParametersOf(kStartSettings);
    p.fibreLength = 10.0;
    const Measurements m = Measure(p, DemoKind::BinarySignal);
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
                const Measurements m = Measure(p, DemoKind::Sinusoids);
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
    const std::string czech = MeasurementLine(Measure(p, DemoKind::BinarySignal), p, Same);
    EXPECT_NE(czech.find("Binární signál: Δt = "), std::string::npos) << czech;
    EXPECT_NE(czech.find(" ps/(nm·km)"), std::string::npos) << czech;
    EXPECT_NE(czech.find("mimo rozsah platnosti koeficientů skla (0.38–2.325 µm)"),
              std::string::npos)
        << czech;
    const std::string marked =
        MeasurementLine(Measure(p, DemoKind::Sinusoids), p,
                        [](const char* t) { return "[" + std::string(t) + "]"; });
    EXPECT_NE(marked.find("[Sinusovky]: [zpoždění poslední sinusovky proti první]"),
              std::string::npos)
        << marked;
    p.wavelengthFrom = 400e-9;
    EXPECT_EQ(MeasurementLine(Measure(p, DemoKind::BinarySignal), p, Same).find("mimo"),
              std::string::npos);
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
    // strtod in the C locale the tests run in ('.' as the point); emscripten's
    // library has no floating-point from_chars.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(end, text.c_str() + text.size()) << text;
    return value;
}

TEST(DataCsvTest, ColumnsReadBackToTheTracesBitForBit)
{
    for (const Scene& scene : kScenes) {
        for (bool binary : {false, true}) {
            for (int model : {0, 1}) {
                ParameterSet p = ParametersOf(scene.settings);
                p.glassModel = model;
                const TraceData data = TracesOf(p, DemoOf(binary));
                const std::string text = DataCsv(p, DemoOf(binary), Same);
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
    const std::string csv = DataCsv(p, DemoKind::BinarySignal, Same);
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
    const Measurements at1310 = Measure(ParametersOf(kScenes[5].settings), DemoKind::BinarySignal);
    const Measurements at1550 = Measure(ParametersOf(kScenes[6].settings), DemoKind::BinarySignal);
    EXPECT_TRUE(at1310.bitsDistinct);
    EXPECT_NEAR(at1310.dispersion * kPsPerNmKm, 3.3, 0.5);
    EXPECT_FALSE(at1550.bitsDistinct);
    EXPECT_GT(at1550.ratio, 2.0);
    EXPECT_NEAR(at1550.dispersion * kPsPerNmKm, 21.9, 0.2);
    EXPECT_TRUE(at1310.inRange && at1550.inRange);
}

}  // namespace

namespace {

// The setup of the report: the realistic model, fused silica from 1200 to
// 1350 nm (its zero of dispersion, 1272.7 nm, inside the band), 10 km, bits
// of 1 ns. The group delay has its minimum inside the band: the ends alone
// differ by some 35 ps, the components the drawing sums by nearly 3 ns.
ParameterSet AcrossTheZero()
{
    ParameterSet p = ParametersOf(kStartSettings);
    p.glassModel = static_cast<int>(GlassModel::Sellmeier);
    p.material = 0;
    p.wavelengthFrom = 1200e-9;
    p.wavelengthTo = 1350e-9;
    p.fibreLength = 10e3;
    p.pulseLength = 1e-9;
    return p;
}

TEST(MeasurementsTest, SpreadAcrossTheZeroOfDispersionIsTheDrawingsLargest)
{
    const ParameterSet p = AcrossTheZero();
    const Measurements m = Measure(p, DemoKind::BinarySignal);
    // The ends alone: the old reading.
    EXPECT_LT(std::fabs(static_cast<double>(PulseSpread(p))), 50e-12);
    // What the drawing does: each component delayed by its group delay less
    // the smallest; the latest is the spread, to within a sample.
    const BinaryTraces traces = ComputeBinaryTraces(p);
    int latest = 0;
    for (const int shift : traces.shifts)
        latest = std::max(latest, shift);
    EXPECT_NEAR(std::fabs(m.spread), latest * traces.timeStep, traces.timeStep);
    EXPECT_GT(std::fabs(m.spread), 2.5e-9);
    EXPECT_GT(m.ratio, 2.5);
    EXPECT_FALSE(m.bitsDistinct);
    // The zero's wavelength arrives first, 1350 nm last: the longer
    // wavelength later, positive.
    EXPECT_GT(m.spread, 0.0);
    // D changes its sign within the band, at fused silica's zero.
    EXPECT_LT(m.dispersion, 0.0);
    EXPECT_GT(m.dispersionTo, 0.0);
    EXPECT_NEAR(m.zeroDispersion, 1272.7e-9, 0.3e-9);
    const std::string line = MeasurementLine(m, p, Same);
    for (const char* text : {"bity nelze rozlišit", "D(1200 nm) = -",
                             "D(1350 nm) = ", "pásmo prochází nulovou disperzí (1273 nm)"})
        EXPECT_NE(line.find(text), std::string::npos) << text << "\n" << line;
    EXPECT_EQ(line.find("bity lze rozlišit"), std::string::npos) << line;
}

TEST(MeasurementsTest, OnOneSideOfTheZeroTheEndsGiveTheSpread)
{
    // Where the group delay only falls or only rises over the band, the
    // reading is the ends' difference, bit for bit, and names one D.
    const struct {
        double from, to;
        int material;
    } bands[] = {{1500e-9, 1600e-9, 0},
                 {1300e-9, 1310e-9, 0},
                 {400e-9, 700e-9, 1},
                 {1280e-9, 1290e-9, 0},
                 {1200e-9, 1260e-9, 0}};
    for (const auto& band : bands) {
        ParameterSet p = AcrossTheZero();
        p.wavelengthFrom = band.from;
        p.wavelengthTo = band.to;
        p.material = band.material;
        const Measurements m = Measure(p, DemoKind::BinarySignal);
        EXPECT_EQ(m.spread, static_cast<double>(PulseSpread(p))) << band.from;
        EXPECT_TRUE(std::isnan(m.zeroDispersion)) << band.from;
        EXPECT_EQ(MeasurementLine(m, p, Same).find("nulovou"), std::string::npos);
    }
    // The simplified model's delay is monotonic: its ends, as before.
    ParameterSet cauchy = AcrossTheZero();
    cauchy.glassModel = 0;
    EXPECT_EQ(Measure(cauchy, DemoKind::BinarySignal).spread,
              static_cast<double>(PulseSpread(cauchy)));
}

TEST(MeasurementTextTest, SampleCountsInTheirPluralForms)
{
    const struct {
        long long count;
        const char* czech;
    } cases[] = {
        {1, "vzorek"}, {-1, "vzorek"}, {2, "vzorky"},  {-3, "vzorky"}, {4, "vzorky"},
        {0, "vzorků"}, {5, "vzorků"},  {11, "vzorků"}, {22, "vzorků"}, {-INT64_MAX - 1, "vzorků"}};
    const CzechPlural samples = {"vzorek", "vzorků", "vzorky"};
    for (const auto& c : cases)
        EXPECT_STREQ(CzechPluralForm(samples, c.count), c.czech) << c.count;

    // The readout asks for the form of its shift.
    ControlSettings s = kStartSettings;
    s.sinusoidCount = 2;
    for (int fibre : {0, 300, 951}) {
        s.fibrePosition = fibre;
        const ParameterSet p = ParametersOf(s);
        const Measurements m = Measure(p, DemoKind::Sinusoids);
        long long asked = -12345;
        const std::string line =
            MeasurementLine(m, p, Same, [&asked](const CzechPlural& text, long long count) {
                asked = count;
                return std::string(text.one) + "|" + text.few + "|" + text.many;
            });
        EXPECT_EQ(asked, m.sinusoidShift);
        EXPECT_NE(line.find(" = " + std::to_string(m.sinusoidShift) + " vzorek|vzorky|vzorků"),
                  std::string::npos)
            << line;
        EXPECT_NE(MeasurementLine(m, p, Same)
                      .find(std::string(" ") + CzechPluralForm(samples, m.sinusoidShift)),
                  std::string::npos);
    }
}

TEST(MeasurementTextTest, VerdictIsTheRowsOwn)
{
    // The page announces it apart from the row: the same text as the row's,
    // only for the binary signal.
    // The short-fibre scene's bits stay apart, the long-fibre one's merge.
    std::vector<std::string> verdicts;
    for (int scene : {0, 1}) {
        const ParameterSet p = ParametersOf(kScenes[scene].settings);
        const Measurements binary = Measure(p, DemoKind::BinarySignal);
        const std::string verdict = MeasurementVerdict(binary, Same);
        EXPECT_FALSE(verdict.empty()) << scene;
        EXPECT_NE(MeasurementLine(binary, p, Same).find(kMeasurementSeparator + verdict + "\n"),
                  std::string::npos)
            << MeasurementLine(binary, p, Same);
        EXPECT_EQ(MeasurementVerdict(Measure(p, DemoKind::Sinusoids), Same), "");
        verdicts.push_back(verdict);
    }
    EXPECT_NE(verdicts[0], verdicts[1]);
}

TEST(DataCsvTest, TheSignalBitsBelongToTheBinaryDemonstrationOnly)
{
    const ParameterSet p = ParametersOf(kStartSettings);
    EXPECT_EQ(DataCsv(p, DemoKind::Sinusoids, Same).find("8 bitů"), std::string::npos);
    EXPECT_NE(
        DataCsv(p, DemoKind::BinarySignal, Same).find("# Binární signál (8 bitů): 01010000\n"),
        std::string::npos);
}

TEST(MeasurementTextTest, RowWrapsBetweenItemsWithinTheWidth)
{
    // Widths in bytes: each separator is 8 wide (its dot takes two).
    const auto bytes = [](const std::string& text) { return static_cast<int>(text.size()); };
    const std::string sep = kMeasurementSeparator;
    const std::string row = "aaaa" + sep + "bb" + sep + "cccccc\n" + "ddd" + sep + "ee";
    const struct {
        int width;
        std::string wrapped;
    } cases[] = {
        // Wide enough: as it was.
        {100, row},
        {28, row},
        // The first line breaks before its last item, the separator gone.
        {27, "aaaa" + sep + "bb\ncccccc\nddd" + sep + "ee"},
        {14, "aaaa" + sep + "bb\ncccccc\nddd" + sep + "ee"},
        {13, "aaaa\nbb\ncccccc\nddd" + sep + "ee"},
        // Each item on its own line; one too wide for any line keeps it.
        {12, "aaaa\nbb\ncccccc\nddd\nee"},
        {3, "aaaa\nbb\ncccccc\nddd\nee"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapMeasurementLine(row, c.width, bytes), c.wrapped) << c.width;
    // An item wider than the line breaks after its commas, and only there.
    const std::string item = "aaaa" + sep + "bb, ccc, dddd";
    EXPECT_EQ(WrapMeasurementLine(item, 9, bytes), "aaaa\nbb, ccc,\ndddd");
    EXPECT_EQ(WrapMeasurementLine(item, 3, bytes), "aaaa\nbb,\nccc,\ndddd");
    // A sentence without commas wider than the line breaks between its words.
    const std::string sentence = "aaaa" + sep + "bb ccc dddd";
    EXPECT_EQ(WrapMeasurementLine(sentence, 7, bytes), "aaaa\nbb ccc\ndddd");
    EXPECT_EQ(WrapMeasurementLine(sentence, 11, bytes), "aaaa\nbb ccc dddd");
    // The widest piece, in the same pass: the widest line at no width at all.
    const auto widestAtNoWidth = [&](const std::string& text) {
        int widest = 0;
        const std::string lines = WrapMeasurementLine(text, 0, bytes);
        for (std::size_t from = 0; from <= lines.size();) {
            const std::size_t to = std::min(lines.find('\n', from), lines.size());
            widest = std::max(widest, static_cast<int>(to - from));
            from = to + 1;
        }
        return widest;
    };
    for (const std::string& text : {row, item, sentence})
        for (int width : {0, 3, 9, 13, 28, 100}) {
            const WrappedMeasurements wrapped = WrapMeasurements(text, width, bytes);
            EXPECT_EQ(wrapped.text, WrapMeasurementLine(text, width, bytes));
            EXPECT_EQ(wrapped.widestPiece, widestAtNoWidth(text)) << text << " at " << width;
        }
    // (The comma that a break keeps counts: "bbb," is four wide.)
    EXPECT_EQ(WrapMeasurements("bbb, c", 100, bytes).widestPiece, 4);
    // The row the program writes, narrower than its widest line.
    const ParameterSet params = ParametersOf(kScenes[1].settings);
    const std::string line = MeasurementLine(Measure(params, DemoKind::BinarySignal), params, Same);
    const std::string wrapped = WrapMeasurementLine(line, 60, bytes);
    EXPECT_GT(std::count(wrapped.begin(), wrapped.end(), '\n'), 1) << wrapped;
    std::string joined = wrapped;
    for (std::size_t at = 0; (at = joined.find('\n', at)) != std::string::npos;) {
        // Every break but the one between the two lines stands for a
        // separator, or for a space inside a sentence too wide for a line.
        const bool between = line.compare(0, at, joined, 0, at) == 0 && line[at] == '\n';
        const std::string stands = line.compare(at, sep.size(), sep) == 0 ? sep : " ";
        if (!between)
            joined.replace(at, 1, stands);
        at += between ? 1 : stands.size();
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(WrapMeasurements(line, 60, bytes).widestPiece, widestAtNoWidth(line));
}

}  // namespace

namespace {

// Readouts that once were wrong, each in the setting that showed it: what the
// row must say and what it must not.
TEST(MeasurementTextTest, ReadoutsSayWhatTheNumbersMean)
{
    const struct {
        const char* what;
        int mode, count, fibre, from, to, material, model;
        const char* says;
        const char* never;
    } cases[] = {
        // The sample-shift rule's out-of-range value is no count.
        {"shift beyond the range", 0, 20, 30, 1, 500, 5, 0,
         "-1.34 ns, posun je mimo rozsah počtu vzorků", "-2147483648"},
        // The zero of D between the ultraviolet resonances (about 90 nm)
        // lies outside the fitted range: only the real one is named.
        {"zero inside the fitted range", 1, 2, 375, 1, 2000, 0, 1,
         "pásmo prochází nulovou disperzí (1273 nm)", "(90 nm)"},
        // No unit after a missing value.
        {"missing value", 1, 2, 375, 60, 70, 0, 1, "disperze skla D(60 nm) = —   ·   ", "— ps"},
        // A band of zero width: no spread, and why.
        {"zero width, pulses", 1, 2, 951, 1300, 1300, 0, 0,
         "bity lze rozlišit (|Δt| ≤ T/2)   ·   pásmo nulové šířky: v tomto modelu se pulzy "
         "nerozšíří\n",
         "sinusovky mají"},
        {"zero width, realistic", 1, 2, 951, 1300, 1300, 0, 1,
         "pásmo nulové šířky: v tomto modelu se pulzy nerozšíří", "opačný konec"},
        {"zero width, sinusoids", 0, 5, 951, 800, 800, 0, 0,
         "pásmo nulové šířky: všechny sinusovky mají tutéž vlnovou délku", " − "},
        // The simplified model's pulses: the D of the delays drawn, then the
        // glass's, named, and the other end.
        {"simplified pulses", 1, 2, 375, 850, 900, 0, 0,
         "disperze zpoždění v obrázku D(850 nm) = 76.9 ps/(nm·km)   ·   skutečná disperze skla "
         "D(850 nm) = -115 ps/(nm·km)   ·   skutečné sklo zpožďuje opačný konec spektra "
         "(realistický model)",
         "mimo rozsah"},
        // The realistic model's pulses: the glass's D is the drawing's.
        {"realistic pulses", 1, 2, 500, 1550, 1551, 0, 1, "\ndisperze skla D(1550 nm) = 21.9",
         "v obrázku"},
        // The sinusoids: the phase delays' slope beside their delay, and the
        // wavelengths of the two sinusoids it is between.
        {"sinusoids", 0, 20, 375, 400, 500, 0, 0, "(495 nm − 400 nm)", "skutečná"},
        {"sinusoids, phase delays", 0, 2, 375, 1550, 1551, 0, 1, "(1550.5 nm − 1550 nm)",
         "opačný konec"},
    };
    for (const auto& c : cases) {
        ControlSettings s = kStartSettings;
        s.mode = c.mode;
        s.sinusoidCount = c.count;
        s.fibrePosition = c.fibre;
        s.wavelengthFromPosition = c.from;
        s.wavelengthToPosition = c.to;
        s.material = c.material;
        s.glassModel = c.model;
        const ParameterSet p = ParametersOf(s);
        const std::string line = MeasurementLine(Measure(p, DemoKindOfMode(c.mode)), p, Same);
        EXPECT_NE(line.find(c.says), std::string::npos) << c.what << "\n" << line;
        EXPECT_EQ(line.find(c.never), std::string::npos) << c.what << "\n" << line;
    }
}

// In each model and demonstration the D printed beside the delay is that of
// the delays drawn: over a narrow band the delay is D L (band), same sign
// (tests/measurements_numpy.py checks the same against numpy).
TEST(MeasurementsTest, TheDrawnDispersionExplainsTheDelayOverANarrowBand)
{
    for (int model : {0, 1})
        for (bool binary : {false, true})
            for (int material : {0, 3, 5})
                for (int from : {500, 850, 1300, 1550}) {
                    ControlSettings s = kStartSettings;
                    s.wavelengthFromPosition = from;
                    s.wavelengthToPosition = from + 1;
                    s.material = material;
                    s.fibrePosition = 375;
                    ParameterSet p = ParametersOf(s);
                    p.glassModel = model;
                    const Measurements m = Measure(p, DemoOf(binary));
                    const double band = binary ? p.wavelengthTo - p.wavelengthFrom
                                               : m.lastSinusoid - m.firstSinusoid;
                    const double delay = binary ? m.spread : m.sinusoidDelay;
                    const double estimate = m.drawnDispersion * p.fibreLength * band;
                    // Near fused silica's zero (1273 nm) D changes by some
                    // percent over 1 nm.
                    EXPECT_NEAR(estimate, delay, std::fabs(delay) * 0.03)
                        << model << binary << material << from;
                    if (binary && model == 0) {
                        EXPECT_LT(m.drawnDispersion * m.dispersion, 0.0);
                    }
                    if (binary && model == 1) {
                        EXPECT_EQ(m.drawnDispersion, m.dispersion);
                    }
                }
}

}  // namespace
