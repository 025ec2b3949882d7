// The start values and the prepared scenes as data: every setting within
// the controls' ranges, and each scene's traces showing what its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "model/DisplayTexts.h"
#include "model/Measurements.h"
#include "model/Scenes.h"
#include "model/WavelengthCoupling.h"
#include "plot/Traces.h"

namespace {

testing::AssertionResult WithinTheControls(const ControlSettings& s)
{
    struct Range {
        const char* control;
        int value, minimum, maximum;
    };
    const Range ranges[] = {
        {"mode", s.mode, 0, 1},
        {"sinusoid count", s.sinusoidCount, kSinusoidCountMinPosition, kSinusoidCountMaxPosition},
        {"fibre", s.fibrePosition, 0, kFibreMaxPosition},
        {"lower wavelength", s.wavelengthFromPosition, kWavelengthMinPosition,
         kWavelengthMaxPosition},
        {"upper wavelength", s.wavelengthToPosition, kWavelengthMinPosition,
         kWavelengthMaxPosition},
        {"glass", s.material, 0, kMaterialCount - 1},
        {"pulse", s.pulsePosition, kPulseMinPosition, kPulseMaxPosition},
        {"graph scale", s.graphScalePosition, kGraphScaleMinPosition, kGraphScaleMaxPosition},
    };
    for (const Range& r : ranges)
        if (r.value < r.minimum || r.value > r.maximum)
            return testing::AssertionFailure() << r.control << " at " << r.value << ", outside "
                                               << r.minimum << ".." << r.maximum;
    // The sliders never stand the other way round, nor on one position.
    if (s.wavelengthFromPosition >= s.wavelengthToPosition)
        return testing::AssertionFailure() << "the lower wavelength is not below the upper one";
    if (!s.signal || std::strlen(s.signal) > 8)
        return testing::AssertionFailure() << "the signal does not fit its field";
    return testing::AssertionSuccess();
}

// The binary signal's ten slots of N / 10 samples: text character j fills
// slot j + 1.
constexpr int kSlot = 512 / kSignalSampleCount;

// How far apart the ones and the zeros of the signal stay after the fibre:
// the output sampled at the middle of each of the eight bits, shifted by the
// delay that separates them best; the lowest 1 minus the highest 0. Near 1
// the bits pass clean, at 0 or below no threshold tells them apart.
double BitSeparation(const ControlSettings& s)
{
    const BinaryTraces traces = ComputeBinaryTraces(ParametersOf(s));
    const int length = static_cast<int>(traces.output.size());
    double best = -1.0;
    for (int delay = 0; delay + kSignalSampleCount * kSlot <= length; ++delay) {
        double lowestOne = 2.0, highestZero = -1.0;
        for (int j = 0; j < 8 && s.signal[j]; ++j) {
            const double v =
                traces.output[static_cast<std::size_t>((j + 1) * kSlot + kSlot / 2 + delay)];
            if (s.signal[j] == '1')
                lowestOne = std::min(lowestOne, v);
            else
                highestZero = std::max(highestZero, v);
        }
        best = std::max(best, lowestOne - highestZero);
    }
    return best;
}

// How many samples longer the signal is after the fibre than before: from
// its first to its last sample above 1 %, against the input's.
int Spread(const ControlSettings& s)
{
    const BinaryTraces traces = ComputeBinaryTraces(ParametersOf(s));
    auto extent = [](const std::vector<double>& v) {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(v.size()); ++i)
            if (v[static_cast<std::size_t>(i)] > 0.01) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return first < 0 ? 0 : last - first + 1;
    };
    return extent(traces.output) - extent(traces.input);
}

// The time the output's mass lies after the input's, in samples.
double MeanDelay(const ControlSettings& s)
{
    const BinaryTraces traces = ComputeBinaryTraces(ParametersOf(s));
    auto centre = [](const std::vector<double>& v) {
        double mass = 0.0, moment = 0.0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            mass += v[i];
            moment += v[i] * static_cast<double>(i);
        }
        return mass > 0.0 ? moment / mass : 0.0;
    };
    return centre(traces.output) - centre(traces.input);
}

const ControlSettings& SceneNamed(const char* start)
{
    for (const Scene& scene : kScenes)
        if (std::strncmp(scene.name, start, std::strlen(start)) == 0)
            return scene.settings;
    ADD_FAILURE() << "no scene named " << start << "...";
    return kStartSettings;
}

}  // namespace

TEST(ScenesTest, EverySettingLiesWithinTheControls)
{
    EXPECT_TRUE(WithinTheControls(kStartSettings)) << "start settings";
    std::set<std::string> names;
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        EXPECT_TRUE(WithinTheControls(scene.settings));
        // A menu item of its own and one line of help in the status bar.
        EXPECT_TRUE(names.insert(scene.name).second) << "named twice";
        EXPECT_GT(std::strlen(scene.help), 10u);
        EXPECT_EQ(std::strchr(scene.help, '\n'), nullptr);
    }
}

TEST(ScenesTest, ShortFibrePassesTheSignalUnchanged)
{
    const ControlSettings& s = SceneNamed("Krátké vlákno");
    const BinaryTraces traces = ComputeBinaryTraces(ParametersOf(s));
    ASSERT_EQ(traces.output.size(),
              traces.input.size() * static_cast<std::size_t>(s.graphScalePosition));
    // Every component but the reference adds its unshifted copy, 1/N each.
    for (std::size_t i = 0; i < traces.output.size(); ++i) {
        const double in = i < traces.input.size() ? traces.input[i] : 0.0;
        ASSERT_NEAR(traces.output[i], in, 1.5 / 512) << "sample " << i;
    }
    EXPECT_GT(BitSeparation(s), 0.95);
}

TEST(ScenesTest, LongFibreMergesTheBits)
{
    const ControlSettings& s = SceneNamed("Dlouhé vlákno");
    EXPECT_LT(BitSeparation(s), 0.05);
    // The same signal, light and glass over the short fibre still separate.
    ControlSettings shortFibre = s;
    shortFibre.fibrePosition = SceneNamed("Krátké vlákno").fibrePosition;
    EXPECT_GT(BitSeparation(shortFibre), 0.95);
    // The whole spread signal stays within the graph.
    const BinaryTraces traces = ComputeBinaryTraces(ParametersOf(s));
    EXPECT_LT(traces.output.back(), 0.01);
}

TEST(ScenesTest, LedSpreadsFarMoreThanLaserOverTheSameFibre)
{
    const ControlSettings& laser = SceneNamed("Úzké spektrum");
    const ControlSettings& led = SceneNamed("Široké spektrum");
    // Only the light differs.
    EXPECT_EQ(laser.mode, led.mode);
    EXPECT_EQ(laser.fibrePosition, led.fibrePosition);
    EXPECT_EQ(laser.wavelengthFromPosition, led.wavelengthFromPosition);
    EXPECT_EQ(laser.material, led.material);
    EXPECT_EQ(laser.pulsePosition, led.pulsePosition);
    EXPECT_EQ(laser.graphScalePosition, led.graphScalePosition);
    EXPECT_STREQ(laser.signal, led.signal);
    EXPECT_LT(laser.wavelengthToPosition - laser.wavelengthFromPosition, 3);
    EXPECT_GT(led.wavelengthToPosition - led.wavelengthFromPosition, 30);

    const int laserSpread = Spread(laser), ledSpread = Spread(led);
    EXPECT_LT(laserSpread, kSlot / 5);
    EXPECT_GT(ledSpread, 10 * std::max(laserSpread, 1));
    EXPECT_GT(ledSpread, 2 * kSlot);
    EXPECT_GT(BitSeparation(laser), 0.9);
    EXPECT_LT(BitSeparation(led), 0.05);
}

TEST(ScenesTest, StrongGlassSpreadsAndDelaysMoreThanFusedSilica)
{
    const ControlSettings& strong = SceneNamed("Silně disperzní sklo");
    ControlSettings silica = strong;
    silica.material = 0;
    ASSERT_NE(strong.material, 0);
    EXPECT_GT(kMaterials[strong.material].cauchyB, 3 * kMaterials[0].cauchyB);

    EXPECT_GT(MeanDelay(strong), 3 * MeanDelay(silica));
    EXPECT_GT(MeanDelay(silica), 0.0);
    EXPECT_GT(Spread(strong), 3 * Spread(silica));
    // In fused silica the bits would still pass; in the strong glass they merge.
    EXPECT_GT(BitSeparation(silica), 0.9);
    EXPECT_LT(BitSeparation(strong), 0.05);
}

// Every scene carries the glass model its point needs and its help names
// it; in that model its bits come apart or merge as the help says.
TEST(ScenesTest, EverySceneCarriesItsModelAndSaysSo)
{
    const struct {
        int model;
        bool bitsDistinct;
    } expected[kSceneCount] = {{0, true},  {0, false}, {1, true}, {1, false},
                               {0, false}, {1, true},  {1, false}};
    for (int i = 0; i < kSceneCount; ++i) {
        const Scene& scene = kScenes[static_cast<std::size_t>(i)];
        EXPECT_EQ(scene.settings.glassModel, expected[i].model) << scene.name;
        const std::string help = scene.help;
        const char* named = expected[i].model == 0 ? "Zjednodušený model" : "Realistický model";
        EXPECT_EQ(help.rfind(named, 0), 0u) << help;
        const ParameterSet p = ParametersOf(scene.settings);
        EXPECT_EQ(Measure(p, DemoKind::BinarySignal).bitsDistinct, expected[i].bitsDistinct)
            << scene.name;
    }
}

// The positions become the parameter set by one rule, for the window (which
// passes what it had before) and the page alike: what the settings leave is
// kept, everything else comes from the positions and the demonstration.
TEST(ParametersOfTest, PositionsGiveTheParametersAndWhatTheyLeaveIsKept)
{
    ParameterSet before;
    before.cauchyA = 1.7;
    before.cauchyB = 9e-15;
    before.material = 3;
    before.glassModel = 1;
    before.sinusoidCapacity = 7;
    before.signalSamples[0] = 0.25;
    struct Case {
        int material;
        int glassModel;
        bool glassKept;
        bool modelKept;
    };
    const Case cases[] = {
        {2, 0, false, false},
        {-1, 0, true, false},
        {kMaterialCount, -1, true, true},
        {0, -1, false, true},
    };
    for (const DemoDescriptor& demo : kDemonstrations) {
        for (const Case& c : cases) {
            ControlSettings s = kStartSettings;
            s.mode = ModeOf(demo.kind);
            s.material = c.material;
            s.glassModel = c.glassModel;
            s.fibrePosition = 300;
            const ParameterSet p = ParametersOf(s, L"ž1x1", before);
            SCOPED_TRACE(::testing::Message()
                         << demo.linkKey << " glass " << c.material << " model " << c.glassModel);
            EXPECT_EQ(p.plotGain, demo.gain);
            EXPECT_EQ(p.fibreLength, FibreLengthFromPosition(300, demo.kind));
            EXPECT_EQ(p.material, c.glassKept ? before.material : c.material);
            EXPECT_EQ(p.cauchyB, c.glassKept ? before.cauchyB : kMaterials[c.material].cauchyB);
            EXPECT_EQ(p.glassModel, c.modelKept ? before.glassModel : c.glassModel);
            // Each character one bit, "ž" one character as the field shows it.
            const double bits[kSignalSampleCount] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
            for (int i = 1; i < kSignalSampleCount; ++i)
                EXPECT_EQ(p.signalSamples[i], bits[i]) << i;
            EXPECT_EQ(p.signalSamples[0], 0.25);
            EXPECT_EQ(p.sinusoidCapacity, 7);
        }
    }
    // The settings alone: from the parameters as loaded.
    EXPECT_EQ(ParametersOf(kStartSettings).glassModel, ParameterSet().glassModel);
}
