// The texts a screen reader speaks: control names from their labels and the
// sentence that says what the drawing shows.
#include <gtest/gtest.h>

#include <string>

#include "model/DisplayTexts.h"
#include "model/ScreenReaderTexts.h"
#include "model/SimulationParameters.h"
#include "tests/common/DemoOf.h"

namespace {

std::string Czech(const char* utf8)
{
    return utf8;
}

// Marks every text that went through the translation, so that a test sees
// which parts of a sentence are language and which are numbers.
std::string Marked(const char* utf8)
{
    return std::string("<") + utf8 + ">";
}

ParameterSet Sinusoids(int count, int fibrePosition, int from, int to)
{
    ParameterSet p;
    p.sinusoidCount = count;
    p.fibreLength = FibreLengthFromPosition(fibrePosition, DemoKind::Sinusoids);
    p.wavelengthFrom = WavelengthFromPosition(from);
    p.wavelengthTo = WavelengthFromPosition(to);
    return p;
}

ParameterSet Binary(const char* bits, int fibrePosition, int pulsePosition)
{
    ParameterSet p;
    // The signal field's text, read as the drawing reads it.
    const std::string text = bits;
    ParseSignalBits(std::wstring(text.begin(), text.end()), p.signalSamples, kSignalSampleCount);
    p.fibreLength = FibreLengthFromPosition(fibrePosition, DemoKind::BinarySignal);
    p.pulseLength = PulseLengthFromPosition(pulsePosition);
    p.wavelengthFrom = WavelengthFromPosition(400);
    p.wavelengthTo = WavelengthFromPosition(500);
    return p;
}

}  // namespace

TEST(AccessibleName, IsTheLabelWithoutItsColon)
{
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"Vlnová délka do:", "Vlnová délka do"},
        {"Binární signál (8 bitů):", "Binární signál (8 bitů)"},
        {"Graph scale (x axis):", "Graph scale (x axis)"},
        {"Longueur :", "Longueur"},  // a space before the colon goes with it
        {"Zablokovat rozdíl", "Zablokovat rozdíl"},
        {"a: b", "a: b"},  // only at the end
        {":", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleName(c.label), c.name) << c.label;
}

TEST(TranslateDisplayText, TranslatesOnlyTheWordsOfADisplay)
{
    const struct {
        std::string shown;
        const char* translated;
    } cases[] = {
        {kNotAdjustableText, "<V teto demonstraci nelze menit.>"},
        {PulseLengthText(1e-9), "1.00 <nanosekund>"},
        {PulseLengthText(2.5e-3), "2.50 <milisekund>"},
        {"500 nm", "500 nm"},
        {"1.000 km", "1.000 km"},
        {"3.540000e-15", "3.540000e-15"},
        {"1.00nanosekund", "1.00nanosekund"},  // a unit is a word of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateDisplayText(c.shown, Marked), c.translated) << c.shown;
}

// Over the demonstrations and the values the sentence depends on; the Czech
// number of sinusoids takes its three forms.
TEST(DrawingDescription, SaysWhatTheDrawingShows)
{
    const struct {
        ParameterSet parameters;
        bool binary;
        const char* description;
    } cases[] = {
        {Sinusoids(2, 0, 400, 500), false,
         "Vstupní a výstupní signál, 2 sinusovky, vlákno 0.000 mm, vlnové délky 400 nm až 500 nm"},
        {Sinusoids(1, 951, 1, 2000), false,
         "Vstupní a výstupní signál, 1 sinusovka, vlákno 0.951 mm, vlnové délky 1 nm až 2000 nm"},
        {Sinusoids(4, 12, 400, 401), false,
         "Vstupní a výstupní signál, 4 sinusovky, vlákno 0.012 mm, vlnové délky 400 nm až 401 nm"},
        {Sinusoids(5, 0, 400, 500), false,
         "Vstupní a výstupní signál, 5 sinusovek, vlákno 0.000 mm, vlnové délky 400 nm až 500 nm"},
        {Sinusoids(20, 0, 400, 500), false,
         "Vstupní a výstupní signál, 20 sinusovek, vlákno 0.000 mm, vlnové délky 400 nm až 500 nm"},
        {Binary("01010000", 375, 300), true,
         "Vstupní a výstupní binární signál 01010000, vlákno 1.000 km, délka pulzu 1.00 "
         "nanosekund, vlnové délky 400 nm až 500 nm"},
        // Anything but '1' is a 0 bit, missing characters too.
        {Binary("1x1", 0, 1200), true,
         "Vstupní a výstupní binární signál 10100000, vlákno 0.001 km, délka pulzu 1000.00 "
         "milisekund, vlnové délky 400 nm až 500 nm"},
        {Binary("11111111", 951, 1), true,
         "Vstupní a výstupní binární signál 11111111, vlákno 40550.854 km, délka pulzu 1.02 "
         "pikosekund, vlnové délky 400 nm až 500 nm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawingDescription(c.parameters, DemoOf(c.binary), Czech), c.description);
}

TEST(DrawingDescription, TranslatesTheWordsButNotTheNumbers)
{
    EXPECT_EQ(DrawingDescription(Sinusoids(3, 500, 400, 700), DemoKind::Sinusoids, Marked),
              "<Vstupní a výstupní signál, <3 sinusovky>, vlákno 0.500 mm, vlnové délky 400 nm "
              "až 700 nm>");
    EXPECT_EQ(DrawingDescription(Binary("00000001", 500, 400), DemoKind::BinarySignal, Marked),
              "<Vstupní a výstupní binární signál 00000001, vlákno 10.000 km, délka pulzu 10.00 "
              "<nanosekund>, vlnové délky 400 nm až 500 nm>");
}

TEST(DrawingDescription, ATranslationMayOrderTheValuesFreely)
{
    const auto reordered = [](const char* utf8) -> std::string {
        if (std::string(utf8).find("binární") != std::string::npos)
            return "{5}-{4}, {3}, {2}, {1}, {9}";
        return utf8;
    };
    EXPECT_EQ(DrawingDescription(Binary("1", 375, 300), DemoKind::BinarySignal, reordered),
              "500 nm-400 nm, 1.00 nanosekund, 1.000 km, 10000000, {9}");
}
