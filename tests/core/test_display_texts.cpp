// Slider positions to quantities and the texts of the value displays.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <algorithm>

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

namespace {

// What the C library prints in the C locale: the reference for the formats.
template <class... Args>
std::string Printf(const char* format, Args... args)
{
    // Large enough for the formats used here, as even -2.5e300 stays short under %e; a longer text
    // would be cut off by snprintf, not overrun the buffer.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

class DisplayTexts : public ::testing::Test
{
protected:
    // Passing nullptr only queries the locale. Printf follows LC_NUMERIC, so under a decimal comma
    // the expected texts would change too; the fatal assertion then keeps the test body from
    // running.
    void SetUp() override { ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C"); }
};

}  // namespace

TEST_F(DisplayTexts, FibreLengthOverTheWholeSliderInBothModes)
{
    // Both ends of the slider are included. The same position means p micrometres for the
    // sinusoids, but a power of ten in metres for the binary signal, a decade every 125 steps.
    for (int p = 0; p <= 951; ++p) {
        const double sinusoidL = FibreLengthFromPosition(p, DemoKind::Sinusoids);
        // Compared exactly, without a tolerance, so even a rearranged formula that rounds
        // differently in the last bit fails here.
        EXPECT_EQ(sinusoidL, p * 1e-6);
        EXPECT_EQ(FibreLengthText(sinusoidL, DemoKind::Sinusoids),
                  Printf("%.3f mm", sinusoidL / 0.001));

        const double binaryL = FibreLengthFromPosition(p, DemoKind::BinarySignal);
        EXPECT_EQ(binaryL, std::pow(10.0, p / 125.0));
        EXPECT_EQ(FibreLengthText(binaryL, DemoKind::BinarySignal),
                  Printf("%.3f km", binaryL / 1000));
    }
    EXPECT_EQ(
        FibreLengthText(FibreLengthFromPosition(951, DemoKind::Sinusoids), DemoKind::Sinusoids),
        "0.951 mm");
    EXPECT_EQ(
        FibreLengthText(FibreLengthFromPosition(0, DemoKind::BinarySignal), DemoKind::BinarySignal),
        "0.001 km");
    // 500 / 125 = 4, so the length is 10^4 m, shown as 10.000 km.
    EXPECT_EQ(FibreLengthText(FibreLengthFromPosition(500, DemoKind::BinarySignal),
                              DemoKind::BinarySignal),
              "10.000 km");
}

TEST_F(DisplayTexts, WavelengthsOverTheWholeSlider)
{
    // Each position has to survive the trip through a double and back to a whole number; cutting
    // off the fraction instead of rounding could show p - 1.
    for (int p = 1; p <= 2000; ++p) {
        const double lambda = WavelengthFromPosition(p);
        EXPECT_EQ(WavelengthText(lambda), std::to_string(p) + " nm");
    }
}

TEST_F(DisplayTexts, PulseLengthOverTheWholeSlider)
{
    for (int p = 1; p <= 1200; ++p) {
        const double t = PulseLengthFromPosition(p);
        // The unit is expected from the position, while the display gets only the time. The two
        // have to agree right at 300, 600 and 900, where a rounding error in the time could pick
        // the neighbouring unit.
        const char* unit = p >= 900   ? "%.2f milisekund"
                           : p >= 600 ? "%.2f microsekund"
                           : p >= 300 ? "%.2f nanosekund"
                                      : "%.2f pikosekund";
        // Repeats the bounds of the unit above, so the two have to change together: position 600
        // is divided by 1e-6 and labelled microsekund.
        const double scale = p >= 900 ? 0.001 : p >= 600 ? 1e-6 : p >= 300 ? 1e-9 : 1e-12;
        EXPECT_EQ(PulseLengthText(t), Printf(unit, t / scale)) << p;
    }
}

TEST_F(DisplayTexts, ScientificAndIntegerFormats)
{
    // Besides ordinary coefficients, these take in zero, a negative number with a three-digit
    // exponent and the subnormal 1e-320.
    const double values[] = {3.54e-15, 4.2e-15, 1.342e-14, 2e-16, 0.0, 1.0, -2.5e300, 1e-320};
    for (double v : values)
        EXPECT_EQ(CauchyBText(v), Printf("%e", v));
    for (int n : {0, 1, 16, -3})
        EXPECT_EQ(GraphScaleText(n), Printf("%dx", n));
    for (int n : {0, 1, 20, 50})
        EXPECT_EQ(SinusoidCountText(n), Printf("%d", n));
}

TEST(SignalBits, OnlyTheCharacterOneSetsABit)
{
    const struct {
        const wchar_t* text;
        double samples[kSignalSampleCount];
    } cases[] = {
        {L"", {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {L"1", {7, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {L"x1", {7, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {L"11111111", {7, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {L"111111111111", {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {L"\u0159\u00b9\uff111 ", {7, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        double samples[kSignalSampleCount];
        // With 5 in place beforehand, a sample that the parser skips instead of clearing shows up
        // as a mismatch.
        std::fill(std::begin(samples), std::end(samples), 5.0);
        samples[0] = 7;  // never touched
        ParseSignalBits(c.text, samples, kSignalSampleCount);
        for (int i = 0; i < kSignalSampleCount; ++i)
            EXPECT_EQ(samples[i], c.samples[i]) << i;
    }
}

// The texts a display is sized for cover the longest texts it can show, and
// no more than a handful need measuring.
TEST_F(DisplayTexts, ShapesCoverTheLongestTextOfEachDisplay)
{
    // The fibre length row gives 10^(951 / 125) m, about 40550.9 km, hence five digits before the
    // point. The microsekund row, about 977.24, is shorter than the text for a display that can't
    // be adjusted, so only its presence among the shapes is checked.
    const struct {
        ValueDisplay display;
        std::string longest;  // a text the display shows
        bool isLongest;       // and none is longer
    } cases[] = {
        {ValueDisplay::FibreLength,
         FibreLengthText(FibreLengthFromPosition(951, DemoKind::BinarySignal),
                         DemoKind::BinarySignal),
         true},
        {ValueDisplay::Wavelength, "2000 nm", true},
        {ValueDisplay::CauchyB, Printf("%e", 1.342e-14), true},
        {ValueDisplay::GraphScale, kNotAdjustableText, true},
        {ValueDisplay::PulseLength, kNotAdjustableText, true},
        {ValueDisplay::PulseLength, Printf("%.2f microsekund", std::pow(10.0, 8.99 - 6)), false},
        {ValueDisplay::SinusoidCount, "20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longest);
        const std::vector<std::string> shapes = DisplayTextShapes(c.display);
        EXPECT_LE(shapes.size(), 16u);
        // Two texts have the same shape when they are equally long, digits stand in the same
        // places and the other characters are identical: 1234 nm matches 2000 nm, but 999 nm
        // doesn't. Comparing the sizes first keeps the index into the longest text in range.
        const auto sameShape = [&c](const std::string& text) {
            if (text.size() != c.longest.size())
                return false;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const bool digit = text[i] >= '0' && text[i] <= '9';
                const bool otherDigit = c.longest[i] >= '0' && c.longest[i] <= '9';
                if (digit != otherDigit || (!digit && text[i] != c.longest[i]))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), sameShape));
        std::size_t longest = 0;
        for (const std::string& text : shapes)
            longest = std::max(longest, text.size());
        // Equality also rules out a shape longer than anything the display shows, which would make
        // it too wide. Lengths are in bytes on both sides.
        if (c.isLongest) {
            EXPECT_EQ(longest, c.longest.size());
        }
    }
}
