/*
 * Checks the trace computations of plot/Traces.h with expected values from three sources: numbers
 * worked by hand, sums of sines written out in the test, and BinaryOutputReference, the plain
 * loop. Two builders fill a ParameterSet, a Compute function turns it into input, output and
 * shifts, and the test compares these either within a tolerance or bit for bit. The tests share
 * only constants and helpers, so they can run in any order. Guards against extreme sizes come
 * first, then the sinusoid traces, then the binary signal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plot/Traces.h"
#include "tests/common/TestSeed.h"

namespace {

constexpr double kC = 300000000.0;
// The cut-off digits matter. Fifty periods fit in the trace, so a fuller value of two pi would
// move the phase at the last sample by about 3.6e-7, well over the 1e-9 tolerance used below.
constexpr double kTwoPi = 6.2831853;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Equals 2^9. The builders below do not set sampleExponent, so tests that use this constant rely
// on the ParameterSet default giving 512 samples.
constexpr int kN = 512;

// Parameters as the window holds them after start-up, in sinusoid mode.
ParameterSet SinusoidParams(int count, double from, double to, double fibre)
{
    ParameterSet p;
    p.sinusoidCount = count;
    p.wavelengthFrom = from;
    p.wavelengthTo = to;
    p.fibreLength = fibre;
    p.cauchyA = kMaterials[0].cauchyA;
    p.cauchyB = kMaterials[0].cauchyB;
    return p;
}

ParameterSet BinaryParams(double from, double to, double fibre, double pulse, int xScale)
{
    ParameterSet p;
    p.wavelengthFrom = from;
    p.wavelengthTo = to;
    p.fibreLength = fibre;
    p.pulseLength = pulse;
    p.xScale = xScale;
    p.cauchyA = kMaterials[0].cauchyA;
    p.cauchyB = kMaterials[0].cauchyB;
    return p;
}

// Stricter than comparing the vectors with ==: 0.0 and -0.0 differ here, while NaNs with equal
// bits match, which the tests with NaN parameters need. Empty vectors are settled before memcmp
// because their data() may be null.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// ---------------------------------------------------------------------------
// Sizes and guards

TEST(TraceSizesTest, SampleCountIsABoundedPowerOfTwo)
{
    // The exponent is limited to 0..12 before it becomes a power of two: -5 gives 2^0 = 1 and 13
    // gives 2^12 = 4096. There is thus always at least one sample.
    const std::pair<int, int> cases[] = {{9, 512},   {0, 1},     {-5, 1},         {1, 2},
                                         {12, 4096}, {13, 4096}, {INT_MAX, 4096}, {INT_MIN, 1}};
    for (const auto& [exponent, count] : cases) {
        EXPECT_EQ(SampleCount(exponent), count) << exponent;
    }
}

TEST(TraceSizesTest, EffectiveValuesAreClamped)
{
    const std::pair<int, int> scales[] = {{1, 1}, {4, 4},       {16, 16},
                                          {0, 1}, {INT_MIN, 1}, {INT_MAX, kMaxXScale}};
    for (const auto& [scale, effective] : scales) {
        EXPECT_EQ(EffectiveXScale(scale), effective) << scale;
    }
    struct Case {
        int count, capacity, effective;
    };
    // The smaller of count and capacity wins, a negative value on either side gives 0, and
    // kMaxSinusoidCount holds even when both are INT_MAX.
    const Case counts[] = {{2, 20, 2},  {20, 20, 20}, {50, 20, 20},
                           {-1, 20, 0}, {5, -3, 0},   {INT_MAX, INT_MAX, kMaxSinusoidCount}};
    for (const Case& c : counts) {
        EXPECT_EQ(EffectiveSinusoidCount(c.count, c.capacity), c.effective)
            << c.count << "/" << c.capacity;
    }
}

TEST(TraceSizesTest, AbsurdParameterSetsStayBounded)
{
    // Whatever the parameter set holds, both computations finish with
    // bounded traces (ASan/UBSan watch the rest).
    const double odd[] = {kNaN, kInf, -kInf, 0.0, -1.0, 1e308, 1e-308};
    for (const double v : odd) {
        ParameterSet p;
        p.wavelengthFrom = v;
        p.fibreLength = v;
        p.pulseLength = v;
        p.cauchyA = v;
        p.cauchyB = v;
        p.signalSamples[3] = v;
        p.sinusoidCount = INT_MAX;
        p.sinusoidCapacity = INT_MAX;
        p.sampleExponent = 6;  // keeps the sums (and the plain reference) cheap
        p.xScale = INT_MAX;
        const SinusoidTraces s = ComputeSinusoidTraces(p);
        EXPECT_EQ(s.input.size(), 64u);
        EXPECT_EQ(s.wavelengths.size(), static_cast<size_t>(kMaxSinusoidCount));

        // The same set, still with INT_MAX as its scale, now goes through the binary computation.
        // The output has 2^6 = 64 samples times the clamped scale, and must match the plain loop
        // even where v turns it into NaN.
        const BinaryTraces b = ComputeBinaryTraces(p);
        EXPECT_EQ(b.output.size(), 64u * kMaxXScale);
        EXPECT_TRUE(SameBits(b.output, BinaryOutputReference(p))) << v;

        // The count drops to 2 before the exponent goes to its limit, so the sinusoid sum stays
        // small while the 4096-sample bound is tested.
        p.sinusoidCount = 2;
        p.sampleExponent = INT_MAX;
        EXPECT_EQ(ComputeSinusoidTraces(p).output.size(), 4096u);

        p.xScale = INT_MIN;
        p.sampleExponent = INT_MIN;
        // Both values clamp to 1, so the output is 1 * 1 samples. Shifts belong to components 1 to
        // n - 1, and with n = 1 there are none.
        EXPECT_EQ(ComputeBinaryTraces(p).output.size(), 1u);
        EXPECT_TRUE(ComputeBinaryTraces(p).shifts.empty());
    }
}

// ---------------------------------------------------------------------------
// Sinusoid demonstration

TEST(SinusoidOutputPositionTest, UsesTheTruncatingRemainder)
{
    // The expected position is i - shift % n, with the sign of the remainder following the shift:
    // -515 % 512 is -3, so sample 0 goes to 3, and +515 sends it to -3. Positions are not wrapped
    // into 0..n-1, so negative results are valid. With n of 0 or -1 the index comes back
    // unchanged, without a division by zero or an overflow.
    struct Case {
        int i;
        std::int32_t shift;
        int n;
        std::int64_t position;
    };
    const Case cases[] = {
        {0, -515, 512, 3},
        {0, 515, 512, -3},
        {10, -512, 512, 10},
        {10, 512, 512, 10},
        {10, 1024, 512, 10},
        {10, -59, 512, 69},
        {10, INT32_MIN, 512, 10},
        {-512, INT32_MAX, 512, -1023},
        {7, 3, 1, 7},
        {5, INT32_MIN, 0, 5},
        {5, -1, -1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SinusoidOutputPosition(c.i, c.shift, c.n), c.position) << c.i << " " << c.shift;
    }
}

struct UnshiftedCase {
    const char* name;
    int count;
    double from, to, fibre;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Failures then show the case name instead of raw bytes.
void PrintTo(const UnshiftedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SinusoidUnshiftedTest : public ::testing::TestWithParam<UnshiftedCase>
{
};

TEST_P(SinusoidUnshiftedTest, OutputEqualsInput)
{
    const UnshiftedCase& c = GetParam();
    const SinusoidTraces t = ComputeSinusoidTraces(SinusoidParams(c.count, c.from, c.to, c.fibre));
    ASSERT_EQ(t.input.size(), static_cast<size_t>(kN));
    EXPECT_TRUE(SameBits(t.output, t.input));
    EXPECT_EQ(t.shifts, std::vector<int>(static_cast<size_t>(c.count), 0));
    // Two all-zero traces would also be equal, so this makes sure there is a signal to compare.
    EXPECT_NE(*std::max_element(t.input.begin(), t.input.end()), 0.0);
}

// Three separate reasons for zero shifts: no fibre, no second sinusoid to lag behind the first,
// and no difference in wavelength. The names become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SinusoidUnshiftedTest,
                         ::testing::Values(UnshiftedCase{"ZeroFibre", 20, 400e-9, 500e-9, 0.0},
                                           UnshiftedCase{"OneSinusoid", 1, 400e-9, 500e-9, 951e-6},
                                           UnshiftedCase{"EqualWavelengths", 7, 450e-9, 450e-9,
                                                         951e-6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SinusoidTracesTest, FirstInputSampleIsZero)
{
    const ParameterSet sets[] = {SinusoidParams(2, 400e-9, 500e-9, 0.0),
                                 SinusoidParams(20, 1e-9, 2000e-9, 951e-6),
                                 SinusoidParams(13, 700e-9, 300e-9, 123e-6)};
    for (const ParameterSet& p : sets) {
        const SinusoidTraces t = ComputeSinusoidTraces(p);
        EXPECT_EQ(t.input[0], 0.0);
        // The comparison above also accepts -0.0, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(t.input[0]));
    }
}

TEST(SinusoidTracesTest, TwoSinusoidsWithTheSecondDelayed)
{
    const SinusoidTraces t = ComputeSinusoidTraces(SinusoidParams(2, 400e-9, 500e-9, 5e-4));
    ASSERT_EQ(t.wavelengths.size(), 2u);
    EXPECT_EQ(t.wavelengths[0], 400e-9);
    // The step is (to - from) / count, here 100 nm / 2, so the second wavelength is 450 nm and the
    // end of the range is not reached.
    EXPECT_NEAR(t.wavelengths[1], 450e-9, 1e-21);
    EXPECT_NEAR(t.timeStep, 1.30e-16, 0.005e-16);
    EXPECT_EQ(t.shifts, (std::vector<int>{0, -59}));

    // The trace spans 50 periods of the first wavelength: 400e-9 / 3e8 * 50 / 512 is about
    // 1.302e-16 s, the time step checked above.
    const double dt = (400e-9 / kC * 50) / 512;
    auto wave = [&](double lambda, int i) { return std::sin(i * dt * (kC / lambda * kTwoPi)); };
    for (int p = 0; p < kN; ++p) {
        const double in = p > 0 ? 0.5 * wave(400e-9, p) + 0.5 * wave(450e-9, p) : 0.0;
        // Each sinusoid has amplitude 1 / count, here 0.5. For p below 59 the delayed one is read
        // at negative indices, so it already fills the left edge instead of starting with a gap.
        const double out = 0.5 * wave(400e-9, p) + 0.5 * wave(450e-9, p - 59);
        EXPECT_NEAR(t.input[static_cast<size_t>(p)], in, 1e-9) << p;
        EXPECT_NEAR(t.output[static_cast<size_t>(p)], out, 1e-9) << p;
    }
}

TEST(SinusoidTracesTest, LeftShiftLeavesTheLastPositionsWithoutTheSinusoid)
{
    // The shorter wavelength second: it travels slower and its positive shift
    // moves it to the left.
    const SinusoidTraces t = ComputeSinusoidTraces(SinusoidParams(2, 500e-9, 400e-9, 5e-4));
    ASSERT_EQ(t.shifts.size(), 2u);
    const int r = t.shifts[1];
    // With r strictly between 0 and 512 the loop below meets both kinds of position, those with
    // the second sinusoid and those without it.
    ASSERT_GT(r, 0);
    ASSERT_LT(r, kN);

    const double dt = (500e-9 / kC * 50) / 512;
    auto wave = [&](double lambda, int i) { return std::sin(i * dt * (kC / lambda * kTwoPi)); };
    for (int p = 0; p < kN; ++p) {
        double out = 0.5 * wave(500e-9, p);
        // The sample that lands on p is p + r, and the last one computed is 511. The final r
        // positions therefore hold the first sinusoid alone.
        if (p < kN - r) {
            out += 0.5 * wave(450e-9, p + r);
        }
        EXPECT_NEAR(t.output[static_cast<size_t>(p)], out, 1e-9) << p;
    }
}

TEST(SinusoidTracesTest, CountIsLimitedByTheCapacity)
{
    // During start-up the count is 50 for a moment while there is room for 20.
    ParameterSet p = SinusoidParams(50, 400e-9, 500e-9, 5e-4);
    p.sinusoidCapacity = 20;
    const SinusoidTraces t = ComputeSinusoidTraces(p);
    EXPECT_EQ(t.wavelengths.size(), 20u);
    EXPECT_EQ(t.shifts.size(), 20u);

    // Asking for 20 outright must give the same bits, so the limited count also sets the
    // wavelength step and the amplitude. The traces are not the first 20 of 50 sinusoids.
    p.sinusoidCount = 20;
    const SinusoidTraces twenty = ComputeSinusoidTraces(p);
    EXPECT_TRUE(SameBits(t.output, twenty.output));
    EXPECT_TRUE(SameBits(t.input, twenty.input));
}

TEST(SinusoidTracesTest, NoSinusoidsGiveFlatTraces)
{
    // A count of zero or less must not reach the division by the count. The traces keep their full
    // length and hold zeros.
    for (const int count : {0, -1, INT_MIN}) {
        const SinusoidTraces t = ComputeSinusoidTraces(SinusoidParams(count, 400e-9, 500e-9, 5e-4));
        EXPECT_EQ(t.input, std::vector<double>(kN, 0.0));
        EXPECT_EQ(t.output, std::vector<double>(kN, 0.0));
        EXPECT_TRUE(t.wavelengths.empty());
    }
}

// ---------------------------------------------------------------------------
// Binary-signal demonstration

TEST(BinaryTracesTest, InputSamplesFollowTheSlots)
{
    ParameterSet p = BinaryParams(400e-9, 500e-9, 10.0, 1e-9, 4);
    std::fill(std::begin(p.signalSamples), std::end(p.signalSamples), 1.0);
    p.signalSamples[0] = 0.0;
    const BinaryTraces t = ComputeBinaryTraces(p);
    ASSERT_EQ(t.input.size(), static_cast<size_t>(kN));
    // A slot is 512 / 10 = 51 samples wide in integer arithmetic. Sample 50 is the last of slot 0,
    // 51 the first of slot 1 and 509 the last of slot 9; 510 / 51 would be slot 10, which does not
    // exist.
    EXPECT_EQ(t.input[50], 0.0);
    EXPECT_EQ(t.input[51], 1.0);
    EXPECT_EQ(t.input[509], 1.0);
    // Past the tenth slot: nothing is read, the samples are 0.
    EXPECT_EQ(t.input[510], 0.0);
    EXPECT_EQ(t.input[511], 0.0);

    // Fewer than ten samples: one slot per sample.
    p.sampleExponent = 2;
    // With 2^2 = 4 samples, 4 / 10 rounds down to 0, so the slot width has to be raised to 1 to
    // avoid dividing by zero.
    EXPECT_EQ(ComputeBinaryTraces(p).input, (std::vector<double>{0.0, 1.0, 1.0, 1.0}));
}

TEST(BinaryTracesTest, ShiftsOfTheExampleComponents)
{
    const BinaryTraces t = ComputeBinaryTraces(BinaryParams(400e-9, 500e-9, 10.0, 1e-9, 4));
    // The trace covers ten pulses of 1e-9 s, one for each slot.
    EXPECT_NEAR(t.timeStep, 1e-8 / 512, 1e-22);
    // Component 0 has no entry, so component u is found at index u - 1.
    ASSERT_EQ(t.shifts.size(), static_cast<size_t>(kN - 1));
    EXPECT_EQ(t.shifts[0], 0);     // u = 1
    EXPECT_EQ(t.shifts[5], 0);     // u = 6
    EXPECT_EQ(t.shifts[6], 1);     // u = 7
    EXPECT_EQ(t.shifts[510], 27);  // u = 511
    EXPECT_TRUE(std::is_sorted(t.shifts.begin(), t.shifts.end()));
}

struct UnshiftedBinaryCase {
    const char* name;
    double from, to, fibre;
    int xScale;
};

void PrintTo(const UnshiftedBinaryCase& c, std::ostream* os)
{
    *os << c.name;
}

class BinaryUnshiftedTest : public ::testing::TestWithParam<UnshiftedBinaryCase>
{
};

TEST_P(BinaryUnshiftedTest, OutputRepeatsTheInputWithoutTheMissingComponent)
{
    const UnshiftedBinaryCase& c = GetParam();
    const BinaryTraces t = ComputeBinaryTraces(BinaryParams(c.from, c.to, c.fibre, 1e-9, c.xScale));
    ASSERT_EQ(t.output.size(), static_cast<size_t>(kN * c.xScale));
    EXPECT_EQ(t.shifts, std::vector<int>(kN - 1, 0));
    for (size_t p = 0; p < t.output.size(); ++p) {
        // The 511 components present each carry 1/512 of the input. Dividing by 512 is exact for
        // binary samples, so the comparison needs no tolerance. Positions from 512 on stay empty
        // because nothing is delayed into them.
        const double expected = p < kN ? t.input[p] * 511.0 / 512.0 : 0.0;
        ASSERT_EQ(t.output[p], expected) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryUnshiftedTest,
    ::testing::Values(UnshiftedBinaryCase{"ZeroFibreScale4", 400e-9, 500e-9, 0.0, 4},
                      UnshiftedBinaryCase{"ZeroFibreScale1", 400e-9, 500e-9, 0.0, 1},
                      UnshiftedBinaryCase{"ZeroFibreScale16", 400e-9, 500e-9, 0.0, 16},
                      UnshiftedBinaryCase{"EqualWavelengths", 620e-9, 620e-9, 4e7, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryTracesTest, OutOfRangeShiftsContributeNothing)
{
    // Extreme dispersion: every quotient leaves the 32-bit range, in either
    // wavelength order, so every shift is INT32_MIN and nothing arrives.
    for (const auto& [from, to] : {std::pair{1e-9, 2000e-9}, std::pair{5e-9, 1e-9}}) {
        // The short pulse makes the time step tiny, 10 * 1.02e-12 / 512 or about 2e-14 s, so a
        // delay of some 4.3e-5 s already exceeds 2^31 steps.
        ParameterSet p = BinaryParams(from, to, 4e7, 1.02e-12, 16);
        p.cauchyB = kMaterials[5].cauchyB;
        const BinaryTraces t = ComputeBinaryTraces(p);
        EXPECT_EQ(t.shifts, std::vector<int>(kN - 1, INT32_MIN));
        EXPECT_EQ(t.output, std::vector<double>(kN * 16, 0.0));
        EXPECT_TRUE(SameBits(BinaryOutputReference(p), t.output));
    }
}

TEST(BinaryTracesTest, NonBinarySlotValuesMatchThePlainSum)
{
    // Values the controls never produce take the plain summation.
    const double slotSets[][kSignalSampleCount] = {
        {0.1, 0.7, 1, 0, 0.3, 1, 0, 0, 0.9, 0},
        {0, kNaN, 1, 0, 1, 0, 0, 0, 0, 0},
        {-1, 1e300, 1, -0.0, 1, kInf, 0, 0, 0, 1},
    };
    for (const auto& slots : slotSets) {
        ParameterSet p = BinaryParams(400e-9, 900e-9, 3e3, 1e-10, 4);
        std::copy(std::begin(slots), std::end(slots), std::begin(p.signalSamples));
        EXPECT_TRUE(SameBits(ComputeBinaryTraces(p).output, BinaryOutputReference(p)));
    }
}

// The counted summation must reproduce the plain loop bit for bit over the
// whole range of the controls.
TEST(BinaryTracesTest, MatchesThePlainSumOverRandomParameterSets)
{
    std::mt19937 rng(
        static_cast<std::mt19937::result_type>(TestSeed(0x4b564cu, "300 random parameter sets")));
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    int spread = 0;
    for (int trial = 0; trial < 300; ++trial) {
        ParameterSet p;
        // Runs from 10^0 = 1 to 10^7.608, about 4.06e7. The exponent is drawn evenly, so short and
        // long fibres are equally likely.
        p.fibreLength = std::pow(10.0, uniform(0, 951) / 125.0);
        // The two ends are drawn independently, so rising, falling and equal wavelengths can all
        // occur.
        p.wavelengthFrom = uniform(1, 2000) * 1e-9;
        p.wavelengthTo = uniform(1, 2000) * 1e-9;
        const Material& glass = kMaterials[uniform(0, kMaterialCount - 1)];
        p.cauchyA = glass.cauchyA;
        p.cauchyB = glass.cauchyB;
        p.pulseLength = std::pow(10.0, uniform(1, 1200) / 100.0 - 12);
        p.xScale = uniform(1, 16);
        const int bits = uniform(0, 255);
        for (int k = 0; k < 8; ++k) {
            // The highest bit goes first: bits = 128 sets slot 1 alone and bits = 1 sets slot 8
            // alone.
            p.signalSamples[k + 1] = (bits >> (7 - k)) & 1 ? 1.0 : 0.0;
        }
        p.signalSamples[9] = 0.0;

        const BinaryTraces t = ComputeBinaryTraces(p);
        const std::vector<double> reference = BinaryOutputReference(p);
        ASSERT_TRUE(SameBits(t.output, reference))
            << "trial " << trial << ": L " << p.fibreLength << ", " << p.wavelengthFrom << " .. "
            << p.wavelengthTo << ", T " << p.pulseLength << ", scale " << p.xScale << ", bits "
            << bits;
        // At most 511 components can add 1/512 each at one position, and sums of 1/512 are exact,
        // so the bound needs no tolerance.
        EXPECT_LE(*std::max_element(t.output.begin(), t.output.end()), 511.0 / 512.0);

        const auto length = static_cast<std::int64_t>(t.output.size());
        // Counts a nonzero shift s if i + s falls inside the output for some i in 0..511. A shift
        // of -511 still brings sample 511 to position 0, while -512 brings nothing. INT32_MIN is
        // ruled out the same way.
        const bool reaching = std::any_of(t.shifts.begin(), t.shifts.end(),
                                          [&](int s) { return s != 0 && s > -kN && s < length; });
        spread += reaching ? 1 : 0;
    }
    // Make sure the sets exercise real spreading, not just the trivial cases.
    EXPECT_GT(spread, 30);
}

}  // namespace
