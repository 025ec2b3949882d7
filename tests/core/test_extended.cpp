// The core's precision types (model/Extended.h). Natively both are long
// double; in WebAssembly (these tests also run there, kvl_core_tests_web)
// Extended is double and Precise a pair of doubles, checked here against
// WebAssembly's 128-bit long double, whose 113-bit significand holds the
// exact product of two doubles and rounds a quotient far more finely than
// the pair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "model/Extended.h"

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kPair = true;
#else
constexpr bool kPair = false;
#endif

// A small generator of its own: doubles over many binades, either sign.
struct Doubles {
    std::uint64_t state = 2027;
    double Next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = 1.0 + static_cast<double>(state >> 12) * 0x1p-52;
        const int exponent = static_cast<int>((state >> 4) % 120) - 60;
        return (state & 1 ? -1.0 : 1.0) * std::ldexp(mantissa, exponent);
    }
};

TEST(ExtendedTest, IsLongDoubleNativelyAndDoubleInWebAssembly)
{
    if (kPair) {
        EXPECT_TRUE((std::is_same_v<Extended, double>));
    } else {
        EXPECT_TRUE((std::is_same_v<Extended, long double>));
        EXPECT_TRUE((std::is_same_v<Precise, long double>));
    }
}

TEST(PreciseTest, ProductKeepsItsRoundingError)
{
    if (!kPair)
        GTEST_SKIP() << "natively Precise is long double";
    ASSERT_GE(std::numeric_limits<long double>::digits, 106) << "a 128-bit long double";
    Doubles random;
    for (int i = 0; i < 20000; ++i) {
        const double a = random.Next();
        const double b = random.Next();
        // The error of the rounded product, exact in 113 bits.
        const long double exact = static_cast<long double>(a) * static_cast<long double>(b);
        const double rounded = a * b;
        const double error = static_cast<double>(exact - static_cast<long double>(rounded));
        const Precise product = Precise(a) * Precise(b);
        ASSERT_EQ(static_cast<double>(product), rounded) << a << " * " << b;
        ASSERT_EQ(static_cast<double>(product - Precise(rounded)), error) << a << " * " << b;
    }
}

TEST(PreciseTest, ThreeFactorsAndQuotientsRoundLikeTheWideType)
{
    if (!kPair)
        GTEST_SKIP() << "natively Precise is long double";
    // (a b) c and a / b + c, rounded once to double: as the 113-bit type
    // gives them but where the exact value lies next to halfway between two
    // doubles, which these random values never come near enough.
    Doubles random;
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        const double a = random.Next();
        const double b = random.Next();
        const double c = random.Next();
        const long double la = a, lb = b, lc = c;
        differ += static_cast<double>((Precise(a) * Precise(b)) * Precise(c)) !=
                  static_cast<double>((la * lb) * lc);
        differ += static_cast<double>(Precise(a) / Precise(b) + Precise(c)) !=
                  static_cast<double>(la / lb + lc);
        differ += static_cast<double>(Precise(a) - Precise(b) * Precise(c)) !=
                  static_cast<double>(la - lb * lc);
    }
    EXPECT_EQ(differ, 0);
}

TEST(PreciseTest, DivisionByZeroGivesTheDoublesQuotient)
{
    if (!kPair)
        GTEST_SKIP() << "natively Precise is long double";
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(static_cast<double>(Precise(1.0) / Precise(0.0)), inf);
    EXPECT_EQ(static_cast<double>(Precise(-1.0) / Precise(0.0)), -inf);
    EXPECT_TRUE(std::isnan(static_cast<double>(Precise(0.0) / Precise(0.0))));
    EXPECT_EQ(static_cast<double>(Precise(3.0) / Precise(inf)), 0.0);
}

}  // namespace
