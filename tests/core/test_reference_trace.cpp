#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/Scenes.h"
#include "plot/Contrast.h"
#include "plot/DataExport.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"
#include "tests/common/DemoOf.h"

namespace {

std::string Same(const char* text)
{
    return text;
}

ParameterSet At(int wavelengthFromPosition, bool binary)
{
    ControlSettings s = kScenes[5].settings;  // fused silica, realistic model
    s.wavelengthFromPosition = wavelengthFromPosition;
    s.wavelengthToPosition = wavelengthFromPosition + 10;
    ParameterSet p = ParametersOf(s);
    p.plotGain = binary ? 1.0f : 0.5f;
    return p;
}

PlotScene SceneOf(const ParameterSet& p, bool binary)
{
    return binary ? BinarySignalScene(p) : SinusoidScene(p);
}

TEST(ReferenceTraceTest, OnAnotherTimeAxisTakesTheNearestSampleAndEndsWithTheReference)
{
    ReferenceTrace reference;
    reference.timeStep = 2.0;
    reference.output = {10, 11, 12, 13};
    const struct {
        double timeStep;
        std::size_t count;
        std::vector<double> samples;
    } cases[] = {
        {2.0, 4, {10, 11, 12, 13}},
        {2.0, 2, {10, 11}},
        {4.0, 9, {10, 12}},                      // every second, then past its end
        {1.0, 9, {10, 11, 11, 12, 12, 13, 13}},  // 0.5 rounds away from zero
        {0.0, 3, {10, 10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferenceOnTimeAxis(reference, c.timeStep, c.count), c.samples) << c.timeStep;
    reference.timeStep = 0.0;
    EXPECT_TRUE(ReferenceOnTimeAxis(reference, 1.0, 3).empty());
}

TEST(ReferenceTraceTest, DrawnBehindTheOutputInItsOwnColourAndWiderPen)
{
    for (bool binary : {false, true}) {
        const ParameterSet at1310 = At(1310, binary);
        const ReferenceTrace reference = KeepReference(at1310, DemoOf(binary));
        PlotScene unchanged = SceneOf(at1310, binary);
        PlotScene scene = unchanged;
        AddReferenceStroke(scene, reference, at1310, DemoOf(binary));
        ASSERT_EQ(scene.strokes.size(), unchanged.strokes.size() + 1);
        const std::size_t at = unchanged.strokes.size() - 2;
        const PlotStroke& stroke = scene.strokes[at];
        EXPECT_EQ(stroke.colour, kReferenceColour);
        // Kept at the same settings it lies exactly under the live output.
        const PlotStroke& live = scene.strokes.back();
        EXPECT_EQ(stroke.segments, live.segments);
        EXPECT_EQ(stroke.width, live.width + kReferenceExtraWidth);
        // Everything else as before, in the same order.
        for (std::size_t i = 0; i < unchanged.strokes.size(); ++i) {
            const PlotStroke& s = scene.strokes[i < at ? i : i + 1];
            EXPECT_EQ(s.segments, unchanged.strokes[i].segments);
            EXPECT_EQ(s.colour, unchanged.strokes[i].colour);
        }
        // A reference of the other demonstration is not drawn.
        PlotScene other = unchanged;
        AddReferenceStroke(other, KeepReference(at1310, DemoOf(!binary)), at1310, DemoOf(binary));
        EXPECT_EQ(other.strokes.size(), unchanged.strokes.size());

        // 1550 nm shown over 1310 nm: the reference stays where it was.
        const ParameterSet at1550 = At(1550, binary);
        PlotScene over = SceneOf(at1550, binary);
        AddReferenceStroke(over, reference, at1550, DemoOf(binary));
        ASSERT_EQ(over.strokes.size(), unchanged.strokes.size() + 1);
        EXPECT_NE(over.strokes.back().segments, stroke.segments);
        if (binary) {
            // The binary time axis does not depend on the wavelength.
            EXPECT_EQ(over.strokes[at].segments, stroke.segments);
        } else {
            EXPECT_FALSE(over.strokes[at].segments.empty());
        }
    }
}

// The sinusoids' time window follows the lower wavelength: a reference kept
// at 400 nm over the live window at 1300 nm would be a dense scribble over a
// third of the picture. Not drawn where the lower wavelengths differ by more
// than twice, and the legend says why; the binary signal's time axis does
// not depend on the wavelength.
TEST(ReferenceTraceTest, SinusoidsOfFarApartWavelengthsAreNotDrawnAndTheLegendSaysWhy)
{
    const struct {
        int kept, live;
        bool binary, drawn;
    } cases[] = {
        {400, 1300, false, false}, {1300, 400, false, false}, {400, 801, false, false},
        {400, 800, false, true},   {1310, 1550, false, true}, {800, 400, false, true},
        {400, 1300, true, true},   {1300, 400, true, true},
    };
    for (const auto& c : cases) {
        ParameterSet kept = At(c.kept, c.binary);
        kept.glassModel = 0;
        ParameterSet live = At(c.live, c.binary);
        live.glassModel = 0;
        const ReferenceTrace reference = KeepReference(kept, DemoOf(c.binary));
        EXPECT_EQ(ReferenceComparable(reference, live, DemoOf(c.binary)), c.drawn)
            << c.kept << c.live;
        const PlotScene unchanged = SceneOf(live, c.binary);
        PlotScene scene = unchanged;
        AddReferenceStroke(scene, reference, live, DemoOf(c.binary));
        EXPECT_EQ(scene.strokes.size(), unchanged.strokes.size() + (c.drawn ? 1 : 0))
            << c.kept << " " << c.live;
        const std::string legend = ReferenceLegend(reference, Same, &live);
        EXPECT_EQ(legend.find("nenakreslen: časové okno sinusovek") == std::string::npos, c.drawn)
            << legend;
        // Without the live settings, the settings alone.
        EXPECT_EQ(ReferenceLegend(reference, Same).find("nenakreslen"), std::string::npos);
    }
}

TEST(ReferenceTraceTest, ReadsOnTheDrawingAndApartFromTheBlackTraces)
{
    // Against the drawing's backgrounds and the black traces at least the
    // contrast WCAG asks of graphics (3:1): it tells apart by lightness, so
    // also without telling red from green.
    for (Rgb background : {kPaperColour, MakeRgb(255, 255, 255)})
        EXPECT_GE(ContrastRatio(kReferenceColour, background), 3.0);
    EXPECT_GE(ContrastRatio(kReferenceColour, kTraceColour), 3.0);
}

TEST(DataCsvTest, TheReferenceIsAColumnOfItsOwnWithItsSettings)
{
    for (bool binary : {false, true}) {
        const ReferenceTrace reference = KeepReference(At(1310, binary), DemoOf(binary));
        const ParameterSet live = At(1550, binary);
        const TraceData data = TracesOf(live, DemoOf(binary), &reference, Same);
        ASSERT_TRUE(data.hasReference);
        EXPECT_EQ(data.reference,
                  ReferenceOnTimeAxis(reference, data.timeStep, data.output.size()));
        EXPECT_NE(data.referenceLegend.find("Referenční průběh (oranžový): "), std::string::npos);
        EXPECT_NE(data.referenceLegend.find("1310 nm – 1320 nm"), std::string::npos)
            << data.referenceLegend;

        const std::string file = DataCsv(live, DemoOf(binary), Same, &reference);
        ASSERT_EQ(file.rfind(kUtf8ByteOrderMark, 0), 0u);
        std::istringstream csv(file.substr(sizeof kUtf8ByteOrderMark - 1));
        std::string line;
        bool legend = false;
        while (std::getline(csv, line) && line[0] == '#')
            legend = legend || line == "# " + data.referenceLegend;
        EXPECT_TRUE(legend);
        EXPECT_EQ(line, "čas [s],vstup,výstup,reference");
        std::size_t rows = 0;
        while (std::getline(csv, line)) {
            const std::size_t last = line.rfind(',');
            const std::string cell = line.substr(last + 1);
            if (rows < data.reference.size())
                EXPECT_EQ(cell, ShortestText(data.reference[rows])) << rows;
            else
                EXPECT_EQ(cell, "") << rows;
            ++rows;
        }
        EXPECT_EQ(rows, data.output.size());

        // The workbook is written from the same table: the reference is its
        // fourth column and its legend one of the settings.
        const ExportTable table = ExportTableOf(live, DemoOf(binary), Same, &reference);
        ASSERT_EQ(table.columns.size(), 4u);
        EXPECT_EQ(table.columns[3].header, "reference");
        EXPECT_EQ(table.columns[3].values, data.reference);
        EXPECT_EQ(table.settings.back(), data.referenceLegend);

        // Without one, or with one of the other demonstration: as before.
        const ReferenceTrace other = KeepReference(At(1310, !binary), DemoOf(!binary));
        EXPECT_EQ(DataCsv(live, DemoOf(binary), Same, &other), DataCsv(live, DemoOf(binary), Same));
        EXPECT_EQ(DataCsv(live, DemoOf(binary), Same).find("reference"), std::string::npos);
    }
}

}  // namespace

// The exports hold the reference as the picture has it: a reference of far
// wavelengths, not drawn, has no column, and the caption says why it is not
// in the picture.
TEST(DataCsvTest, AReferenceThatIsNotDrawnHasNoColumnAndTheCaptionSaysWhy)
{
    ParameterSet kept = At(400, false);
    kept.glassModel = 0;
    ParameterSet live = At(1300, false);
    live.glassModel = 0;
    const ReferenceTrace reference = KeepReference(kept, DemoKind::Sinusoids);
    ASSERT_FALSE(ReferenceComparable(reference, live, DemoKind::Sinusoids));
    EXPECT_FALSE(TracesOf(live, DemoKind::Sinusoids, &reference, Same).hasReference);
    EXPECT_EQ(DataCsv(live, DemoKind::Sinusoids, Same, &reference).find(",reference"),
              std::string::npos);
    const auto caption = PictureCaption(live, DemoKind::Sinusoids, Same, &reference);
    ASSERT_FALSE(caption.empty());
    ASSERT_EQ(caption.back().size(), 1u);
    EXPECT_NE(caption.back()[0].find("nenakreslen: časové okno sinusovek"), std::string::npos)
        << caption.back()[0];
}
