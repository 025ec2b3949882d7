/*
 * Checks the delay between two wavelengths in a fibre and its conversion into a whole number of
 * samples. The phase and pulse formulas yield a delay in seconds as long double; SampleShift
 * divides it by the time step, and ShiftFromQuotient rounds such a quotient to a 32-bit integer.
 * One reserved integer stands for every quotient that has no usable shift, NaN and infinities
 * included. The expected values come from worked examples, from closed forms and from the edges of
 * the number types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/DelayFormulas.h"

namespace {

// The rounded speed of light, not 299792458 m/s. The expected delays depend on this value.
constexpr double kC = 300000000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The lowest 32-bit integer is reserved as the "no shift" result, so real shifts run from
// -2147483647 to 2147483647.
constexpr std::int32_t kNoShift = std::numeric_limits<std::int32_t>::min();

TEST(DelayFormulaTest, PhaseDelayOfTheSinusoidExample)
{
    // The index is 1.458 + 3.54e-15/λ²: 1.480125 at 400 nm and about 1.475481 at 450 nm. The
    // difference of -0.004644 times 5e-4/3e8 s gives -7.74e-15 s.
    const long double d = PhaseDelayDifference(400e-9, 450e-9, 5e-4, 1.458, 3.54e-15);
    EXPECT_NEAR(static_cast<double>(d), -7.74e-15, 0.005e-15);

    // One period at 400 nm lasts 1.333e-15 s; times 50 and divided by 512 this is 1.302e-16 s. The
    // delay is then -59.4 steps, which rounds to -59.
    const double timeStep = (400e-9 / kC * 50) / 512;
    EXPECT_NEAR(timeStep, 1.30e-16, 0.005e-16);
    EXPECT_NEAR(static_cast<double>(d / timeStep), -59.4, 0.05);
    EXPECT_EQ(SampleShift(d, timeStep), -59);
}

TEST(DelayFormulaTest, PhaseDelayMatchesClosedForm)
{
    // t2 - t1 = L/c * (n(l2) - n(l1)); negative when the second wavelength is
    // the longer one.
    struct Case {
        // Wavelengths and the fibre length are in metres; a and b are the constants of n = a +
        // b/λ².
        double l1, l2, L, a, b;
    };
    const Case cases[] = {
        {400e-9, 450e-9, 5e-4, 1.458, 3.54e-15},
        {450e-9, 400e-9, 5e-4, 1.458, 3.54e-15},
        {1e-9, 2000e-9, 951e-6, 1.728, 1.342e-14},
        {1500e-9, 1550e-9, 1000.0, 1.5046, 4.2e-15},
    };
    for (const Case& c : cases) {
        const double n1 = c.a + c.b / (c.l1 * c.l1);
        const double n2 = c.a + c.b / (c.l2 * c.l2);
        const double expected = c.L / kC * (n2 - n1);
        const long double d = PhaseDelayDifference(c.l1, c.l2, c.L, c.a, c.b);
        // The tolerance is relative because the rows' delays differ by many orders of magnitude,
        // and abs keeps it positive for negative delays.
        EXPECT_NEAR(static_cast<double>(d), expected, std::abs(expected) * 1e-9)
            << c.l1 << " " << c.l2;
        // With a positive b the index falls as the wavelength grows, so the sign alone tells which
        // of the two is longer.
        EXPECT_EQ(d<0, c.l2> c.l1);
    }
}

TEST(DelayFormulaTest, PulseDelayOfTheBinaryExampleForAnyA)
{
    // 2B (1/la^2 - 1/lb^2) L/c, the refractive index at the lower wavelength
    // cancelling.
    const double expected =
        2 * 3.54e-15 * (1 / (400e-9 * 400e-9) - 1 / (500e-9 * 500e-9)) * 5e-4 / kC;
    // 1/λ² is 6.25e12 and 4e12, so 2 · 3.54e-15 · 2.25e12 = 0.01593, and times 5e-4/3e8 s this is
    // 2.66e-14 s.
    EXPECT_NEAR(expected, 2.66e-14, 0.01e-14);
    // 0 and 1000 are no real glasses; they show that A drops out of the result. The tolerance
    // leaves room for the rounding when large terms cancel.
    for (const double a : {1.0, 1.458, 1.728, 0.0, 1000.0}) {
        const long double d =
            PulseDelayDifference(kC / 400e-9, kC / 500e-9, 5e-4, a, 3.54e-15, 400e-9);
        EXPECT_NEAR(static_cast<double>(d), expected, expected * 1e-9) << "A = " << a;
    }
}

TEST(DelayFormulaTest, PulseDelayChangesSignWithTheOrder)
{
    // The last argument is the lower wavelength, 600 nm, in both calls, so just the order of the
    // frequencies differs. The delay is positive with the higher frequency first.
    EXPECT_GT(PulseDelayDifference(kC / 600e-9, kC / 700e-9, 10.0, 1.5046, 4.2e-15, 600e-9), 0.0L);
    // Lower frequency first: the delay changes sign.
    EXPECT_LT(PulseDelayDifference(kC / 700e-9, kC / 600e-9, 10.0, 1.5046, 4.2e-15, 600e-9), 0.0L);
}

TEST(DelayFormulaTest, EqualArgumentsGiveExactlyZero)
{
    // The short cut of the pulse formula holds whatever the parameters are,
    // even where the formula itself would give NaN.
    for (const double f : {kC / 400e-9, 1.0, 0.0, kInf}) {
        for (const double L : {0.0, 5e-4, 4e7, kInf}) {
            // NaN and infinite constants and a zero wavelength would spoil any computed result, so
            // a 0 here shows that equal frequencies are caught before the formula.
            const long double d = PulseDelayDifference(f, f, L, kNaN, kInf, 0.0);
            EXPECT_EQ(d, 0.0L);
            // -0.0 compares equal to 0.0, so the sign needs its own check.
            EXPECT_FALSE(std::signbit(d));
        }
    }

    struct Case {
        double lambda, L, a, b;
    };
    const Case phaseCases[] = {
        {400e-9, 5e-4, 1.458, 3.54e-15},
        {1e-9, 951e-6, 1.728, 1.342e-14},
        {2000e-9, 0.0, 1.0, 2e-16},
        {500e-9, 4e7, 1.67, 7.43e-15},
    };
    for (const Case& c : phaseCases) {
        // The phase formula is checked for equal wavelengths with finite parameters only, where
        // the two equal terms must cancel to exactly 0.
        EXPECT_EQ(PhaseDelayDifference(c.lambda, c.lambda, c.L, c.a, c.b), 0.0L) << c.lambda;
    }
}

TEST(DelayFormulaTest, NaNArgumentsGiveNaN)
{
    // NaN is not equal to itself, so two NaN frequencies must not take the short cut for equal
    // ones and return 0.
    EXPECT_TRUE(std::isnan(PulseDelayDifference(kNaN, kNaN, 5e-4, 1.458, 3.54e-15, 400e-9)));
    EXPECT_TRUE(std::isnan(PulseDelayDifference(kNaN, kC / 500e-9, 5e-4, 1.458, 3.54e-15, 400e-9)));
    EXPECT_TRUE(
        std::isnan(PulseDelayDifference(kC / 400e-9, kC / 500e-9, kNaN, 1.458, 3.54e-15, 400e-9)));
    EXPECT_TRUE(std::isnan(PhaseDelayDifference(kNaN, 450e-9, 5e-4, 1.458, 3.54e-15)));
    EXPECT_TRUE(std::isnan(PhaseDelayDifference(kNaN, kNaN, 5e-4, 1.458, 3.54e-15)));
    EXPECT_TRUE(std::isnan(PhaseDelayDifference(400e-9, 450e-9, 5e-4, kNaN, 3.54e-15)));
}

struct RoundingCase {
    // Delay divided by time step, in samples.
    double quotient;
    std::int32_t shift;
};

class ShiftRoundingTest : public ::testing::TestWithParam<RoundingCase>
{
};

TEST_P(ShiftRoundingTest, RoundsHalvesAwayFromZeroWithinTheIntRange)
{
    // The same case goes through both functions, which must agree on rounding and on the reserved
    // value.
    EXPECT_EQ(ShiftFromQuotient(GetParam().quotient), GetParam().shift) << GetParam().quotient;
    // With a time step of one the delay is the quotient itself.
    EXPECT_EQ(SampleShift(GetParam().quotient, 1.0), GetParam().shift);
}

// 2147483647.4 still rounds into the range, while .5 rounds to 2147483648 and has no shift.
// -2147483648 would fit the type but is the reserved value. 0.49999999999999994 is the double just
// below one half: adding 0.5 and truncating would give 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Quotients, ShiftRoundingTest,
    ::testing::Values(RoundingCase{2.5, 3}, RoundingCase{-2.5, -3}, RoundingCase{0.5, 1},
                      RoundingCase{-0.5, -1}, RoundingCase{2.49, 2}, RoundingCase{-59.4, -59},
                      RoundingCase{0.49999999999999994, 0}, RoundingCase{-0.0, 0},
                      RoundingCase{2147483647.0, 2147483647},
                      RoundingCase{2147483647.4, 2147483647}, RoundingCase{2147483647.5, kNoShift},
                      RoundingCase{-2147483648.0, kNoShift}, RoundingCase{-2147483647.5, kNoShift},
                      RoundingCase{-2147483647.4, -2147483647}, RoundingCase{-3e9, kNoShift},
                      RoundingCase{3e9, kNoShift}, RoundingCase{1e300, kNoShift},
                      RoundingCase{kInf, kNoShift}, RoundingCase{-kInf, kNoShift},
                      RoundingCase{kNaN, kNoShift}));

TEST(SampleShiftTest, QuotientIsRoundedToDoubleBeforeRounding)
{
    // The value below needs 59 significant bits. With a shorter long double it would already be
    // 0.5.
    if (std::numeric_limits<long double>::digits < 64) {
        GTEST_SKIP() << "needs a 64-bit long double significand";
    }
    // Just below one half in long double, exactly one half once rounded to
    // double: the shift is 1, not 0.
    const long double justBelowHalf = 0.5L - std::ldexp(1.0L, -60);
    ASSERT_LT(justBelowHalf, 0.5L);
    EXPECT_EQ(SampleShift(justBelowHalf, 1.0), 1);
    EXPECT_EQ(SampleShift(-justBelowHalf, 1.0), -1);
}

TEST(SampleShiftTest, DegenerateStepsGiveNoShift)
{
    EXPECT_EQ(SampleShift(0.0L, 0.0), kNoShift);    // 0/0
    EXPECT_EQ(SampleShift(1e-15L, 0.0), kNoShift);  // infinite quotient
    EXPECT_EQ(SampleShift(1e-15L, kNaN), kNoShift);
    EXPECT_EQ(SampleShift(1e4000L, 1.0), kNoShift);  // beyond the double range
    // An infinite step is no error: 0 divided by infinity is 0, an ordinary shift.
    EXPECT_EQ(SampleShift(0.0L, kInf), 0);
    // The quotient is about -3e9, finite but below the 32-bit range.
    EXPECT_EQ(SampleShift(-3e9L * 1e-16L, 1e-16), kNoShift);
}

}  // namespace
