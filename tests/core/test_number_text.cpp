// The number formatters (what {fmt} writes against the standard library's
// formatting that it replaced; numbers of three significant digits, times in
// their units) and the one entry of the core against the functions it joins.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "model/NumberText.h"
#include "model/Scenes.h"
#include "model/ScreenReaderTexts.h"
#include "plot/Demonstration.h"
#include "tests/common/DemoOf.h"

namespace {

// Reference text from the C library, to compare the program's formatters against. snprintf cuts at
// 511 characters instead of overrunning; the longest text asked for here, the largest double with
// three decimals, has 309 digits before the point and takes 313.
template <class... Args>
std::string Printf(const char* format, Args... args)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

}  // namespace

TEST(NumberTextTest, WritesWhatPrintfAndToCharsWrite)
{
    // The seed is fixed and the standard defines this generator's sequence, so a failing value
    // comes back on the next run.
    std::mt19937_64 random(26);
    // Picked by hand: both zeros, the smallest subnormal, the ends of the normal range, and
    // neighbours that take different forms, such as 1e5 (shortest as 1e+05) and 100000.5 (shortest
    // written out).
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e5,
                                  100000.5,
                                  0.1,
                                  1e-5,
                                  1e15,
                                  1e16,
                                  1e21,
                                  5e-324,
                                  3.54e-15,
                                  0.001,
                                  1234.5,
                                  123456789012345678.0,
                                  2.5e-7,
                                  -6.0e-12,
                                  999.5,
                                  0.0005,
                                  9.995,
                                  1e22,
                                  1e-7,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min()};
    // Whole numbers around every power of ten, where the shorter of the two
    // forms changes and the shortest digits may round up to the power.
    for (int e = 0; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        // The last product overflows to infinity from e = 301 on, so the finite check below drops
        // it; 1.5e308 still fits.
        for (const double v : {power, std::nextafter(power, 0.0),
                               std::nextafter(power, std::numeric_limits<double>::infinity()),
                               1.5 * power, 123456789.0 * power})
            if (std::isfinite(v))
                values.push_back(v);
    }
    for (int i = 0; i < 20000; ++i) {
        // Random bits read as a double spread over all exponents, tiny and huge alike, which a
        // uniform range would not do. Patterns that are NaN or infinity are skipped.
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
        // Numbers of the program's own sizes too.
        values.push_back(
            std::ldexp(static_cast<double>(random() % 1000000), -(int)(random() % 80)));
    }
    for (const double v : values) {
#if defined(__cpp_lib_to_chars)
        char buffer[64];
        // to_chars writes no terminating zero, so the string has to end at result.ptr. Without a
        // format it takes the shorter of the fixed and scientific forms, and the fixed one on a
        // tie.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        ASSERT_EQ(NumberText(v, NumberStyle::Shortest), std::string(buffer, result.ptr)) << v;
#endif
        // The precision is passed as an argument through the asterisk, the same number that
        // NumberText gets.
        ASSERT_EQ(NumberText(v, NumberStyle::Scientific, 2), Printf("%.*e", 2, v));
        ASSERT_EQ(NumberText(v, NumberStyle::Scientific, 6), Printf("%.*e", 6, v));
        // The fixed form of huge values runs to hundreds of digits; its extreme, the largest
        // double, is compared in NonFiniteValuesPrintLikeTheCLibrary.
        if (std::fabs(v) < 1e30) {
            ASSERT_EQ(NumberText(v, NumberStyle::Fixed, 3), Printf("%.*f", 3, v));
        }
    }
    // The loop above holds finite values only, so the infinities are checked here.
    EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity(), NumberStyle::Shortest), "inf");
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity(), NumberStyle::Shortest), "-inf");
}

TEST(NumberTextTest, ThreeSignificantDigitsInASuitableUnit)
{
    // Rounding to three digits comes before the choice of unit: 999.4 ps stays 999 ps, but 999.6
    // ps would round to 1000 and becomes 1.00 ns. Likewise 0.9996 as still reads 1.00 as, while
    // 0.0157 as goes to a power of ten. Above seconds there is no larger unit, so 1234 s is
    // rounded to 1230 s.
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
        // Below a femtosecond: attoseconds, then seconds with a power of ten.
        {1e-18, "1.00 as"},
        {-1.57e-20, "-1.57 × 10⁻²⁰ s"},
        {999.6e-21, "1.00 as"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
    // Digits after the third are replaced by zeros in front of the decimal point and dropped
    // behind it.
    EXPECT_EQ(SignificantText(-1106.2), "-1110");
    EXPECT_EQ(SignificantText(21.91), "21.9");
    EXPECT_EQ(SignificantText(0.0266), "0.0266");
    EXPECT_EQ(SignificantText(2.66e-8), "2.66 × 10⁻⁸");
    // Large values with a power of ten, not written out.
    EXPECT_EQ(SignificantText(66500000000000.0), "6.65 × 10¹³");
    EXPECT_EQ(SignificantText(-2620000000.0), "-2.62 × 10⁹");
    // The form follows the rounded value: 999999 rounds up to a million and takes a power of ten,
    // 123456 rounds to 123000 and is written out.
    EXPECT_EQ(SignificantText(999999.0), "1.00 × 10⁶");
    EXPECT_EQ(SignificantText(123456.0), "123000");
    EXPECT_EQ(SignificantText(1e300), "1.00 × 10³⁰⁰");
    EXPECT_EQ(SignificantText(std::nan("")), "—");
}

TEST(NumberTextTest, NonFiniteValuesPrintLikeTheCLibrary)
{
    // The reference is what the C library prints in the C locale.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // C libraries differ in how they spell NaN and infinity, so the expected text comes from
    // Printf and not from literals.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(FormatFixed(v, 3), Printf("%.3f", v));
        // Plain %e means six digits after the point, the default FormatScientific has to match.
        EXPECT_EQ(FormatScientific(v), Printf("%e", v));
    }
    // The largest double still fits the fixed format.
    EXPECT_EQ(FormatFixed(1.7976931348623157e308, 3), Printf("%.3f", 1.7976931348623157e308));
}

TEST(DemonstrationTest, JoinsTheSceneTextsMeasurementsAndDescription)
{
    // Stands in for a translation by returning each text unchanged.
    const auto czech = [](const char* utf8) { return std::string(utf8); };
    for (const bool binary : {false, true}) {
        ControlSettings settings = kStartSettings;
        settings.mode = binary ? 1 : 0;
        const ParameterSet p = ParametersOf(settings);
        const Demonstration d = Demonstrate(p, DemoOf(binary), czech);
        // Built straight from p, so the strokes can agree only if ParametersOf has already set the
        // gain that belongs to the mode.
        const PlotScene scene = binary ? BinarySignalScene(p) : SinusoidScene(p);
        // Stops the test on a different count, because the loop below indexes both lists.
        ASSERT_EQ(d.scene.strokes.size(), scene.strokes.size());
        for (std::size_t i = 0; i < scene.strokes.size(); ++i)
            EXPECT_EQ(d.scene.strokes[i].segments, scene.strokes[i].segments);
        EXPECT_EQ(d.displays.fibreLength, FibreLengthText(p.fibreLength, DemoOf(binary)));
        // Only the binary signal has a pulse length to set; the sinusoids show the fixed text
        // instead.
        EXPECT_EQ(d.displays.pulseLength,
                  binary ? PulseLengthText(p.pulseLength) : std::string(kNotAdjustableText));
        EXPECT_EQ(d.measurementLine, MeasurementLine(Measure(p, DemoOf(binary)), p, czech));
        EXPECT_EQ(d.description, DrawingDescription(p, DemoOf(binary), czech));
        // The gain is the demonstration's, whatever the parameters hold.
        ParameterSet other = p;
        // The last stroke is the output trace, which would be drawn at another height if this gain
        // were used.
        other.plotGain = 3.0f;
        const Demonstration again = Demonstrate(other, DemoOf(binary), czech);
        EXPECT_EQ(again.scene.strokes.back().segments, d.scene.strokes.back().segments);
    }
    // A larger panel shows the picture larger.
    const Demonstration large = Demonstrate(
        ParametersOf(kStartSettings), DemoKind::Sinusoids,
        [](const char* s) { return std::string(s); }, 2 * kStartPanelWidth, 2 * kStartPanelHeight);
    // Both sides are doubled, so neither limits the scale below 2, and the ratio is exact in
    // floating point.
    EXPECT_EQ(large.scene.scale, 2.0);
}
