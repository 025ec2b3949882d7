// The caption of a saved picture and the choice of the file's format.
#include <gtest/gtest.h>

#include <map>

#include "model/Caption.h"
#include "model/DisplayTexts.h"
#include "model/Measurements.h"
#include "model/PictureFile.h"
#include "model/Scenes.h"
#include "plot/DataExport.h"
#include "plot/ReferenceTrace.h"
#include "tests/common/DemoOf.h"

namespace {

// Returns the text unchanged: the program's own texts are Czech and serve as the lookup keys, so
// handing the key back gives the Czech wording. It is passed wherever a TranslateText is wanted.
std::string Czech(const char* utf8)
{
    return utf8;
}

// The English catalogue's words, as far as the caption uses them.
std::string English(const char* utf8)
{
    // Built once, on the first call. The keys must match the texts the caption code asks for byte
    // for byte, trailing colons included.
    static const std::map<std::string, std::string> words = {
        {"Sinusovky", "Sinusoids"},
        {"Binární signál", "Binary signal"},
        {"Délka optického vlákna:", "Optical fibre length:"},
        {"Vlnová délka:", "Wavelength:"},
        {"Sklo:", "Glass:"},
        {"Délka pulzu:", "Pulse length:"},
        {"Měřítko grafu (osa x):", "Graph scale (x axis):"},
        {"Počet sinusovek:", "Number of sinusoids:"},
        {"Binární signál (8 bitů):", "Binary signal (8 bits):"},
        {"nanosekund", "nanoseconds"},
        {"pikosekund", "picoseconds"},
    };
    auto it = words.find(utf8);
    // An unknown text comes back with a leading "?", so a new or reworded caption text fails the
    // comparison instead of slipping through in Czech.
    return it == words.end() ? std::string("?") + utf8 : it->second;
}

// Builds parameters from control positions, not physical values, by the same conversions the model
// offers. The binary flag has to agree with the demonstration later passed to CaptionItems,
// because it already decides what the fibre position means.
ParameterSet Settings(double fibre, int from, int to, int material, int pulse, int scale, int count,
                      const wchar_t* signal, bool binary)
{
    ParameterSet p;
    // One position stands for different lengths in the two demonstrations: 0 is written as 0.000
    // mm for the sinusoids but as 0.001 km for the binary signal.
    p.fibreLength = FibreLengthFromPosition(fibre, DemoOf(binary));
    p.wavelengthFrom = WavelengthFromPosition(from);
    p.wavelengthTo = WavelengthFromPosition(to);
    // Only the two constants are handed over, so the caption has to find the glass's name from
    // them. The index is not checked and must lie within kMaterials.
    p.cauchyA = kMaterials[material].cauchyA;
    p.cauchyB = kMaterials[material].cauchyB;
    // The positions whose pulse is shown below fit 10^(position / 100) ps: 300 gives 1000 ps,
    // written as 1.00 ns, and 150 gives 10^1.5 = 31.62 ps.
    p.pulseLength = PulseLengthFromPosition(pulse);
    p.xScale = scale;
    p.sinusoidCount = count;
    // Reads character by character into the fixed sample array: "1x1 11ab" becomes 10101100, the
    // space counting as a bit too.
    ParseSignalBits(signal, p.signalSamples, kSignalSampleCount);
    return p;
}

}  // namespace

// The two demonstrations list different settings: the sinusoids end with their count and leave out
// pulse length, scale and bits, while the binary signal has those three and no count. Order and
// number formatting are compared as well.
TEST(Caption, ItemsForATableOfSettings)
{
    const struct {
        ParameterSet params;
        // Repeats the flag given to Settings in the same row; the two must be equal, or the length
        // would be converted for one demonstration and written for the other.
        bool binary;
        TranslateText translate;
        std::vector<std::string> items;
    } cases[] = {
        {Settings(0, 400, 700, 0, 300, 4, 20, L"01010000", false),
         false,
         Czech,
         {"Sinusovky", "Délka optického vlákna: 0.000 mm", "Vlnová délka: 400 nm – 700 nm",
          "Sklo: Fused silica", "Počet sinusovek: 20"}},
        {Settings(951, 1200, 1201, 5, 300, 4, 1, L"", false),
         false,
         Czech,
         {"Sinusovky", "Délka optického vlákna: 0.951 mm", "Vlnová délka: 1200 nm – 1201 nm",
          "Sklo: Dense flint glass SF10", "Počet sinusovek: 1"}},
        {Settings(375, 400, 700, 1, 300, 4, 20, L"01010000", true),
         true,
         Czech,
         {"Binární signál", "Délka optického vlákna: 1.000 km", "Vlnová délka: 400 nm – 700 nm",
          "Sklo: Borosilicate glass BK7", "Délka pulzu: 1.00 nanosekund",
          "Měřítko grafu (osa x): 4x", "Binární signál (8 bitů): 01010000"}},
        // Anything but '1' is a 0 bit, as the picture draws it.
        {Settings(0, 500, 900, 3, 150, 16, 7, L"1x1 11ab", true),
         true,
         English,
         {"Binary signal", "Optical fibre length: 0.001 km", "Wavelength: 500 nm – 900 nm",
          "Glass: Barium crown glass BaK4", "Pulse length: 31.62 picoseconds",
          "Graph scale (x axis): 16x", "Binary signal (8 bits): 10101100"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionItems(c.params, DemoOf(c.binary), c.translate), c.items) << c.items[1];
}

// The constants match no table entry, so there is no name to show and the caption falls back to B
// in scientific notation.
TEST(Caption, AGlassOutsideTheTableShowsItsConstant)
{
    ParameterSet params;
    params.cauchyA = 1.0;
    params.cauchyB = 2e-16;
    const auto items = CaptionItems(params, DemoKind::Sinusoids, Czech);
    // Stops the test here if the list is short, since items[3] below would read past its end.
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[3], "Sklo: B = 2.000000e-16");
}

TEST(Caption, WrapsBetweenItemsOnly)
{
    // One unit of width per byte.
    auto measure = [](const std::string& text) { return static_cast<int>(text.size()); };
    // Widths 4, 4, 2, 12 and 1, with 3 more for each separator; all on one line they take 35.
    const std::vector<std::string> items = {"aaaa", "bbbb", "cc", "dddddddddddd", "e"};
    EXPECT_EQ(WrapCaption(items, " | ", 100, measure),
              (std::vector<std::string>{"aaaa | bbbb | cc | dddddddddddd | e"}));
    // The limit is inclusive: "aaaa | bbbb | cc" is 4+3+4+3+2 = 16 and "dddddddddddd | e" is
    // 12+3+1 = 16, so both just fit.
    EXPECT_EQ(WrapCaption(items, " | ", 16, measure),
              (std::vector<std::string>{"aaaa | bbbb | cc", "dddddddddddd | e"}));
    // One unit less breaks both of those lines; "cc" then stands alone, because joined to the next
    // item it would take 2+3+12 = 17.
    EXPECT_EQ(WrapCaption(items, " | ", 15, measure),
              (std::vector<std::string>{"aaaa | bbbb", "cc", "dddddddddddd", "e"}));
    // Narrower than most items: each gets a line of its own and none is cut.
    EXPECT_EQ(WrapCaption(items, " | ", 3, measure), items);
    // No items give no lines at all, not one empty line.
    EXPECT_TRUE(WrapCaption({}, " | ", 100, measure).empty());
}

// Groups start lines of their own; an item too wide for a line breaks
// after its commas, a piece still too wide between its words.
TEST(Caption, GroupsStartLinesAndWideItemsBreakAfterCommasThenWords)
{
    // Counts bytes, so an accented letter is 2 wide: "Délka pulzu: 100.00" measures 20, not 19.
    auto measure = [](const std::string& text) { return static_cast<int>(text.size()); };
    // At width 10 the 17-wide "L: a1, b2, c3, d4" is split after its commas: "L: a1, b2," fills
    // the 10 exactly and "c3, d4" follows. An empty group adds no line.
    const struct {
        std::vector<std::vector<std::string>> groups;
        int width;
        // In the row of width 24, "c" stays apart although "pikosekund, c" would fit: the last
        // line of a piece broken between words is not filled up with the next piece.
        std::vector<std::string> lines;
    } cases[] = {
        {{{"aa", "bb"}, {"cc"}}, 100, {"aa | bb", "cc"}},
        {{{"aa"}, {}, {"cc", "dd"}}, 7, {"aa", "cc | dd"}},
        {{{"aa", "L: a1, b2, c3, d4", "ee"}}, 10, {"aa", "L: a1, b2,", "c3, d4", "ee"}},
        {{{"aa", "L: a1, b2, c3, d4", "ee"}}, 100, {"aa | L: a1, b2, c3, d4 | ee"}},
        // No comma: between words; one word wider than the line stays whole.
        {{{"one two three four"}}, 9, {"one two", "three", "four"}},
        {{{"x", "abcdefghijkl"}}, 5, {"x", "abcdefghijkl"}},
        {{{"Sklo: a, Délka pulzu: 100.00 pikosekund, c"}},
         24,
         {"Sklo: a,", "Délka pulzu: 100.00", "pikosekund,", "c"}},
        {{}, 10, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapCaptionGroups(c.groups, " | ", c.width, measure), c.lines) << c.width;
}

// The caption of a saved picture and the exports name the model and hold
// the measurements as the measurements row writes them.
TEST(Caption, PictureAndExportsNameTheModelAndHoldTheRowsMeasurements)
{
    // Scene 0 stands for the start settings, and 2 and 7 are one-based numbers into kScenes. Each
    // is tried in both demonstrations and with both glass models, whatever mode the scene itself
    // has.
    for (int scene : {0, 2, 7})
        for (bool binary : {false, true})
            for (int model : {0, 1}) {
                SCOPED_TRACE(::testing::Message()
                             << "scene " << scene << " binary " << binary << " model " << model);
                ParameterSet p = ParametersOf(
                    scene == 0 ? kStartSettings
                               : kScenes[static_cast<std::size_t>(scene - 1)].settings);
                // Set after ParametersOf, so that it overrides the model that came with the
                // settings.
                p.glassModel = model;
                const std::string row = MeasurementLine(Measure(p, DemoOf(binary)), p, Czech);
                const std::vector<std::string> items =
                    MeasurementCaptionItems(p, DemoOf(binary), Czech, CzechPluralText);
                // The row is its items again, lines and separators between.
                std::string joined;
                for (const std::string& item : items) {
                    // An item must stay on one line: the CSV puts "# " before each item once, so a
                    // line break inside would leave the rest without its mark.
                    EXPECT_EQ(item.find('\n'), std::string::npos);
                    joined += (joined.empty() ? "" : kMeasurementSeparator) + item;
                }
                std::string flat = row;
                // The row may break its lines where the list has a separator, so each break is
                // turned into one before comparing. The search restarts from the front, and the
                // loop ends only because the separator itself holds no line break.
                for (std::size_t at; (at = flat.find('\n')) != std::string::npos;)
                    flat.replace(at, 1, kMeasurementSeparator);
                EXPECT_EQ(joined, flat);

                const std::string modelItem = model == 1 ? "Model: Realistický model (Sellmeier)"
                                                         : "Model: Zjednodušený model (Cauchy)";
                EXPECT_EQ(ModelItem(p, Czech), modelItem);
                const auto caption = PictureCaption(p, DemoOf(binary), Czech);
                // The first group is the settings and the second the measurements; with no
                // reference there is no third.
                ASSERT_EQ(caption.size(), 2u);
                std::vector<std::string> settings = CaptionItems(p, DemoOf(binary), Czech);
                // CaptionItems does not name the model; the picture's caption and the export both
                // put it right after the demonstration's name.
                settings.insert(settings.begin() + 1, modelItem);
                EXPECT_EQ(caption[0], settings);
                EXPECT_EQ(caption[1], items);

                const ExportTable table = ExportTableOf(p, DemoOf(binary), Czech);
                EXPECT_EQ(table.settings, settings);
                EXPECT_EQ(table.measurementsTitle, "Měření");
                EXPECT_EQ(table.measurements, items);
                std::string lines = "# Měření:\n";
                for (const std::string& item : items)
                    lines += "# " + item + "\n";
                const std::string csv = DataCsv(p, DemoOf(binary), Czech);
                // Searched as one block: the title must begin a line, and the column header must
                // follow the last measurement with nothing between. A failure prints only the
                // first 900 bytes.
                EXPECT_NE(csv.find("\n" + lines + Czech("čas [s]")), std::string::npos)
                    << csv.substr(0, 900);
            }
}

// The reference drawn in the picture goes last, in a group of its own; one of
// the other demonstration is not drawn and not named.
TEST(Caption, TheReferenceOfThisDemonstrationComesLast)
{
    // The reference is kept for the binary signal from other settings than the picture's, so its
    // legend cannot be mistaken for the current ones.
    const ParameterSet p = ParametersOf(kScenes[1].settings);
    const ReferenceTrace kept = KeepReference(ParametersOf(kStartSettings), DemoKind::BinarySignal);
    const auto caption = PictureCaption(p, DemoKind::BinarySignal, Czech, &kept);
    ASSERT_EQ(caption.size(), 3u);
    EXPECT_EQ(caption[2], std::vector<std::string>{ReferenceLegend(kept, Czech)});
    EXPECT_EQ(PictureCaption(p, DemoKind::Sinusoids, Czech, &kept).size(), 2u);
}

// Counts come in the translator's form, as in the row.
TEST(Caption, MeasurementsTakeTheCountsTranslator)
{
    const ParameterSet p = ParametersOf(kStartSettings);
    // Ignores the Czech forms it is given. The other texts stay Czech, so "samples" in an item can
    // only have come through this function.
    const auto english = [](const CzechPlural&, long long count) {
        return std::string(count == 1 ? "sample" : "samples");
    };
    const auto items = MeasurementCaptionItems(p, DemoKind::Sinusoids, Czech, english);
    ASSERT_FALSE(items.empty());
    EXPECT_NE(items[0].find("samples"), std::string::npos) << items[0];
    EXPECT_EQ(ExportTableOf(p, DemoKind::Sinusoids, Czech, nullptr, english).measurements, items);
}

TEST(Caption, BandHeightHoldsTheLinesAndMargins)
{
    CaptionLayout layout;
    layout.lineHeight = 17;
    layout.margin = 6;
    // Without lines the band vanishes altogether; the margins are not counted on their own.
    EXPECT_EQ(CaptionBandHeight(layout), 0);
    layout.lines = {"a", "b"};
    // Two lines of 17 plus the margin of 6 above and below: 46.
    EXPECT_EQ(CaptionBandHeight(layout), 2 * 17 + 12);
}

// A known extension, in any letter case, beats the chosen filter; otherwise the filter's extension
// is appended after whatever is there, as "a.jpg" becomes "a.jpg.svg". A name made of the
// extension alone, after either kind of slash, counts as having none.
TEST(PictureFile, FormatFollowsTheExtensionElseTheFilter)
{
    const struct {
        const char* typed;
        PictureFormat chosen;
        const char* path;
        PictureFormat format;
        bool added;
    } cases[] = {
        {"/tmp/a.png", PictureFormat::Svg, "/tmp/a.png", PictureFormat::Png, false},
        {"/tmp/a.SVG", PictureFormat::Png, "/tmp/a.SVG", PictureFormat::Svg, false},
        {"/tmp/a.Png", PictureFormat::Png, "/tmp/a.Png", PictureFormat::Png, false},
        {"/tmp/a", PictureFormat::Png, "/tmp/a.png", PictureFormat::Png, true},
        {"/tmp/a", PictureFormat::Svg, "/tmp/a.svg", PictureFormat::Svg, true},
        {"/tmp/a.jpg", PictureFormat::Svg, "/tmp/a.jpg.svg", PictureFormat::Svg, true},
        {"/tmp/a.svg.bak", PictureFormat::Png, "/tmp/a.svg.bak.png", PictureFormat::Png, true},
        {"/tmp/.png", PictureFormat::Png, "/tmp/.png.png", PictureFormat::Png, true},
        {"C:\\obrázky\\.svg", PictureFormat::Png, "C:\\obrázky\\.svg.png", PictureFormat::Png,
         true},
        {"/tmp/vlákno.svg", PictureFormat::Png, "/tmp/vlákno.svg", PictureFormat::Svg, false},
        // No file name (a name the dialog could not read): no hidden ".png".
        {"", PictureFormat::Png, "", PictureFormat::Png, false},
        {"/tmp/", PictureFormat::Svg, "/tmp/", PictureFormat::Svg, false},
    };
    for (const auto& c : cases) {
        const PictureTarget target = PictureTargetFor(c.typed, c.chosen);
        EXPECT_EQ(target.path, c.path) << c.typed;
        EXPECT_EQ(target.format, c.format) << c.typed;
        EXPECT_EQ(target.extensionAdded, c.added) << c.typed;
    }
}

// Windows' save dialog adds the picked type's extension to "obr2.svg": the
// name as typed decides the type, as for a name typed anywhere else.
TEST(PictureFile, NameBeforeTheSaveDialogsExtension)
{
    const struct {
        const char* returned;
        PictureFormat chosen;
        const char* typed;
    } cases[] = {
        {"C:\\obr\\obr2.svg.png", PictureFormat::Png, "C:\\obr\\obr2.svg"},
        {"C:\\obr\\obr2.SVG.png", PictureFormat::Png, "C:\\obr\\obr2.SVG"},
        {"C:\\obr\\obr2.png.svg", PictureFormat::Svg, "C:\\obr\\obr2.png"},
        // Only the other picture type's extension before the added one.
        {"C:\\obr\\obr2.png", PictureFormat::Png, "C:\\obr\\obr2.png"},
        {"C:\\obr\\obr2.jpg.png", PictureFormat::Png, "C:\\obr\\obr2.jpg.png"},
        {"C:\\obr\\obr2.png.png", PictureFormat::Png, "C:\\obr\\obr2.png.png"},
        {"C:\\obr\\obr2.svg.svg", PictureFormat::Svg, "C:\\obr\\obr2.svg.svg"},
        // A type picked but not added: the name stays.
        {"C:\\obr\\obr2.svg", PictureFormat::Png, "C:\\obr\\obr2.svg"},
        // ".svg" alone is a hidden file's name, not an extension.
        {"C:\\obr\\.svg.png", PictureFormat::Png, "C:\\obr\\.svg.png"},
        {"", PictureFormat::Png, ""},
    };
    for (const auto& c : cases) {
        const std::string typed = NameBeforeDialogExtension(c.returned, c.chosen);
        EXPECT_EQ(typed, c.typed) << c.returned;
        // The resulting name must go through PictureTargetFor without gaining an extension again,
        // or the file would be saved under a name nobody typed.
        EXPECT_FALSE(PictureTargetFor(typed, c.chosen).extensionAdded) << c.returned;
    }
}

// The same for the export's dialog: "data.csv" typed with the workbook type
// stays a CSV of that name.
TEST(PictureFile, NameBeforeTheExportDialogsExtension)
{
    // Here the pair is CSV and workbook, so a picture extension before the added one is no reason
    // to strip it: "graf.png.xlsx" stays whole.
    const struct {
        const char* returned;
        DataFormat chosen;
        const char* typed;
    } cases[] = {
        {"C:\\data\\data.csv.xlsx", DataFormat::Workbook, "C:\\data\\data.csv"},
        {"C:\\data\\data.XLSX.csv", DataFormat::Csv, "C:\\data\\data.XLSX"},
        {"C:\\data\\data.xlsx", DataFormat::Workbook, "C:\\data\\data.xlsx"},
        {"C:\\data\\graf.png.xlsx", DataFormat::Workbook, "C:\\data\\graf.png.xlsx"},
        {"C:\\data\\data.csv.csv", DataFormat::Csv, "C:\\data\\data.csv.csv"},
        {"C:\\data\\.csv.xlsx", DataFormat::Workbook, "C:\\data\\.csv.xlsx"},
    };
    for (const auto& c : cases) {
        const std::string typed = NameBeforeDialogExtension(c.returned, c.chosen);
        EXPECT_EQ(typed, c.typed) << c.returned;
        EXPECT_FALSE(DataTargetFor(typed, c.chosen).extensionAdded) << c.returned;
    }
}
