#include "model/DelayFormulas.h"

#include <cmath>
#include <limits>

namespace {

// The speed of light is a float constant, widened for the long double work.
constexpr long double kC = kSpeedOfLight;

long double Squared(long double x)
{
    return std::pow(x, 2);
}

}  // namespace

long double PulseDelayDifference(double fa, double fb, double L, double cauchyA, double cauchyB,
                                 double wavelengthFrom)
{
    // NaN never compares equal, so a NaN argument runs the formula and gives NaN.
    if (fa == fb) {
        return 0.0L;
    }
    const long double a = cauchyA;
    const long double b = cauchyB;

    // Refractive index at the lower wavelength; it cancels in exact arithmetic
    // but is still added to both terms before they are subtracted.
    const long double nFrom = IeeeQuotient(b, Squared(wavelengthFrom)) + a;

    const long double lambdaA = IeeeQuotient(kC, fa);
    const long double lambdaB = IeeeQuotient(kC, fb);

    const long double ga = nFrom + IeeeQuotient(2.0L * b, lambdaA * lambdaA);
    const long double gb = nFrom + IeeeQuotient(2.0L * b, lambdaB * lambdaB);

    const long double transit = static_cast<long double>(L) / kC;
    return (ga - gb) * transit;
}

long double PhaseDelayDifference(double lambda1, double lambda2, double L, double cauchyA,
                                 double cauchyB)
{
    const long double a = cauchyA;
    const long double b = cauchyB;

    // Both indices are rounded to double before the transit times are formed.
    const double n1 = static_cast<double>(IeeeQuotient(b, Squared(lambda1)) + a);
    const double n2 = static_cast<double>(IeeeQuotient(b, Squared(lambda2)) + a);

    const long double length = L;
    const long double t1 = IeeeQuotient(length, IeeeQuotient(kC, n1));
    const long double t2 = IeeeQuotient(length, IeeeQuotient(kC, n2));
    return t2 - t1;
}

long double IeeeQuotient(long double num, long double den)
{
    if (den != 0.0L) {
        return num / den;
    }
    if (num == 0.0L || std::isnan(num)) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    const long double inf = std::numeric_limits<long double>::infinity();
    return std::signbit(num) != std::signbit(den) ? -inf : inf;
}

std::int32_t ShiftFromQuotient(double quotient)
{
    if (std::isnan(quotient)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    const double r = std::round(quotient);  // halves away from zero
    // r is integral, so these bounds are exact: anything inside converts
    // without loss, anything outside (including infinities) is rejected.
    if (r < -2147483648.0 || r > 2147483647.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t SampleShift(long double delay, double timeStep)
{
    const double quotient = static_cast<double>(IeeeQuotient(delay, timeStep));
    return ShiftFromQuotient(quotient);
}
