#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/GlassModel.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"
#include "plot/Traces.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const SellmeierGlass& Glass(int material)
{
    return kSellmeierGlasses[material];
}

// Published refractive indices. Fused silica: Malitson's table (1965).
// The others: the catalogue's n at the Fraunhofer lines and 1060 nm.
struct IndexCase {
    int material;
    double micrometres;
    double n;
};
const IndexCase kIndices[] = {
    {0, 0.4358, 1.46669},
    {0, 0.5461, 1.46008},
    {0, 0.5876, 1.45846},
    {0, 0.6563, 1.45637},
    {0, 1.0140, 1.45024},
    {0, 1.5296, 1.44427},
    // N-BK7: n_g, n_F, n_d, n_C, n_t, n at 1060 nm.
    {1, 0.43583, 1.52668},
    {1, 0.48613, 1.52238},
    {1, 0.58756, 1.51680},
    {1, 0.65627, 1.51432},
    {1, 1.01398, 1.50731},
    {1, 1.06000, 1.50669},
    // n_d of N-K5, N-BAK4, N-BAF10, SF10.
    {2, 0.5875618, 1.52249},
    {3, 0.5875618, 1.56883},
    {4, 0.5875618, 1.67003},
    {5, 0.5875618, 1.72825},
};

TEST(SellmeierTest, IndexMatchesPublishedTables)
{
    for (const IndexCase& c : kIndices) {
        SCOPED_TRACE(std::string(Glass(c.material).source) + " at " +
                     std::to_string(c.micrometres));
        EXPECT_NEAR(SellmeierValues(Glass(c.material), c.micrometres * 1e-6).n, c.n, 1.5e-5);
    }
}

// Abbe numbers V_d = (n_d - 1)/(n_F - n_C) of the catalogues: a check of
// how the index changes across the visible.
TEST(SellmeierTest, AbbeNumbersMatchTheCatalogues)
{
    const double abbe[kMaterialCount] = {67.82, 64.17, 59.48, 55.98, 47.11, 28.41};
    for (int m = 0; m < kMaterialCount; ++m) {
        auto n = [&](double um) { return SellmeierValues(Glass(m), um * 1e-6).n; };
        EXPECT_NEAR((n(0.5875618) - 1) / (n(0.4861327) - n(0.6562725)), abbe[m], 0.01)
            << Glass(m).source;
    }
}

// The derivatives against central differences of n itself, at wavelengths
// across every glass's range.
TEST(SellmeierTest, DerivativesAgreeWithDifferencesOfTheIndex)
{
    for (int m = 0; m < kMaterialCount; ++m) {
        for (double um : {0.4, 0.6, 0.85, 1.3, 1.55, 2.0}) {
            SCOPED_TRACE(std::string(Glass(m).source) + " at " + std::to_string(um));
            const double l = um * 1e-6, h = 1e-10;
            auto n = [&](double x) { return SellmeierValues(Glass(m), x).n; };
            const IndexValues v = SellmeierValues(Glass(m), l);
            const double dn = (n(l + h) - n(l - h)) / (2 * h);
            const double d2n = (n(l + 10 * h) - 2 * n(l) + n(l - 10 * h)) / (100 * h * h);
            EXPECT_NEAR(v.dnPerMetre, dn, std::fabs(dn) * 1e-5);
            EXPECT_NEAR(v.d2nPerSquareMetre, d2n, std::fabs(d2n) * 2e-3);
            EXPECT_DOUBLE_EQ(v.groupIndex, v.n - l * v.dnPerMetre);
        }
    }
}

ParameterSet Sellmeier(int material)
{
    ParameterSet p;
    p.glassModel = static_cast<int>(GlassModel::Sellmeier);
    p.material = material;
    return p;
}

// Group-velocity dispersion beta2 = -D l^2 / (2 pi c) as the ultrafast-optics
// tables give it, in fs^2/mm, and silica's D at 1550 nm and its zero.
TEST(SellmeierTest, DispersionMatchesPublishedValues)
{
    auto beta2 = [](int material, double um) {
        const double l = um * 1e-6;
        const double d = DispersionOf(Sellmeier(material), l);
        return -d * l * l / (2 * kPi * kVacuumSpeedOfLight) * 1e27;  // s^2/m -> fs^2/mm
    };
    EXPECT_NEAR(beta2(0, 0.8), 36.16, 0.05);  // fused silica
    EXPECT_NEAR(beta2(1, 0.8), 44.65, 0.05);  // N-BK7
    EXPECT_NEAR(DispersionOf(Sellmeier(0), 1550e-9) * kPsPerNmKm, 21.9, 0.2);
    EXPECT_NEAR(SellmeierValues(Glass(0), 800e-9).groupIndex, 1.4671, 1e-4);

    // The zero-dispersion wavelength of fused silica, found by bisection.
    double lo = 1.1e-6, hi = 1.4e-6;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (DispersionOf(Sellmeier(0), mid) < 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(lo, 1.2727e-6, 0.0005e-6);
}

TEST(SellmeierTest, NormalDispersionDelaysTheShorterWavelengths)
{
    ParameterSet p = Sellmeier(0);
    p.fibreLength = 1000.0;
    p.wavelengthFrom = 800e-9;
    p.wavelengthTo = 810e-9;
    EXPECT_LT(PulseSpread(p), 0.0L);  // the upper wavelength arrives first
    // D = (1/L) d(delay)/dl: the spread is about L D(805 nm) 10 nm, near
    // -104 ps/(nm km) * 10 nm * 1 km.
    const double expected = 1000.0 * DispersionOf(p, 805e-9) * 10e-9;
    EXPECT_NEAR(expected, -1.04e-9, 0.01e-9);
    EXPECT_NEAR(static_cast<double>(PulseSpread(p)), expected, 1e-3 * 1.04e-9);

    // In the binary demonstration every shift is zero or positive and the
    // lower wavelength's copies come last.
    p.pulseLength = 1e-10;
    const BinaryTraces traces = ComputeBinaryTraces(p);
    for (int shift : traces.shifts)
        EXPECT_GE(shift, 0);
    EXPECT_EQ(traces.shifts.back(), 0);
    EXPECT_GT(traces.shifts.front(), 40);

    // Anomalous dispersion beyond silica's zero: the longer ones come later.
    p.wavelengthFrom = 1550e-9;
    p.wavelengthTo = 1560e-9;
    EXPECT_GT(PulseSpread(p), 0.0L);
}

TEST(SellmeierTest, OutsideTheRangeTheReadoutSaysSoAndTheTracesStayFinite)
{
    ParameterSet p = Sellmeier(5);  // SF10, from 0.38 µm
    p.wavelengthFrom = 300e-9;
    p.wavelengthTo = 500e-9;
    EXPECT_FALSE(WavelengthsInRange(p));
    p.wavelengthFrom = 400e-9;
    EXPECT_TRUE(WavelengthsInRange(p));
    // Below silica's first pole (68 nm) the formula has no real value; the
    // traces are still computed and hold numbers.
    for (int from : {1, 50, 68, 69, 100}) {
        ParameterSet q = Sellmeier(0);
        q.wavelengthFrom = from * 1e-9;
        q.wavelengthTo = 500e-9;
        q.fibreLength = 1e4;
        q.sinusoidCount = 20;
        for (double v : ComputeBinaryTraces(q).output)
            ASSERT_TRUE(std::isfinite(v)) << from;
        for (double v : ComputeSinusoidTraces(q).output)
            ASSERT_TRUE(std::isfinite(v)) << from;
    }
}

// The default model is the one the demonstrations have always had: the
// Cauchy parameter set ignores the material row, and the model only changes
// the traces when chosen.
TEST(GlassModelTest, CauchyIgnoresTheMaterialAndSellmeierChangesTheTraces)
{
    for (const Scene& scene : kScenes) {
        ParameterSet cauchy = ParametersOf(scene.settings);
        cauchy.glassModel = 0;
        ParameterSet otherRow = cauchy;
        otherRow.material = (cauchy.material + 3) % kMaterialCount;
        EXPECT_EQ(ComputeBinaryTraces(cauchy).output, ComputeBinaryTraces(otherRow).output);
        EXPECT_EQ(ComputeSinusoidTraces(cauchy).output, ComputeSinusoidTraces(otherRow).output);
    }
    ParameterSet p = ParametersOf(kScenes[1].settings);
    const auto before = ComputeBinaryTraces(p).output;
    p.glassModel = static_cast<int>(GlassModel::Sellmeier);
    EXPECT_NE(ComputeBinaryTraces(p).output, before);
}

}  // namespace
