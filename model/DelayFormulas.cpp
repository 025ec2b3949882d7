#include "model/DelayFormulas.h"

#include <cmath>
#include <limits>

namespace {

// The speed of light is a float constant, widened for the extended-precision work.
constexpr Extended kC = kSpeedOfLight;

Extended Squared(Extended x)
{
    return std::pow(x, 2);
}

}  // namespace

Extended PulseDelayDifference(double fa, double fb, double L, double cauchyA, double cauchyB,
                              double wavelengthFrom)
{
    // NaN never compares equal, so a NaN argument runs the formula and gives NaN.
    if (fa == fb) {
        return 0.0;
    }
    const Extended a = cauchyA;
    const Extended b = cauchyB;

    // Refractive index at the lower wavelength; it cancels in exact arithmetic
    // but is still added to both terms before they are subtracted.
    const Extended nFrom = IeeeQuotient(b, Squared(wavelengthFrom)) + a;

    const Extended lambdaA = IeeeQuotient(kC, fa);
    const Extended lambdaB = IeeeQuotient(kC, fb);

    const Extended ga = nFrom + IeeeQuotient(2.0 * b, lambdaA * lambdaA);
    const Extended gb = nFrom + IeeeQuotient(2.0 * b, lambdaB * lambdaB);

    const Extended transit = static_cast<Extended>(L) / kC;
    return (ga - gb) * transit;
}

Extended PhaseDelayDifference(double lambda1, double lambda2, double L, double cauchyA,
                              double cauchyB)
{
    const Extended a = cauchyA;
    const Extended b = cauchyB;

    // Both indices are rounded to double before the transit times are formed.
    const double n1 = static_cast<double>(IeeeQuotient(b, Squared(lambda1)) + a);
    const double n2 = static_cast<double>(IeeeQuotient(b, Squared(lambda2)) + a);

    const Extended length = L;
    const Extended t1 = IeeeQuotient(length, IeeeQuotient(kC, n1));
    const Extended t2 = IeeeQuotient(length, IeeeQuotient(kC, n2));
    return t2 - t1;
}

Extended IeeeQuotient(Extended num, Extended den)
{
    if (den != 0.0) {
        return num / den;
    }
    if (num == 0.0 || std::isnan(num)) {
        return std::numeric_limits<Extended>::quiet_NaN();
    }
    const Extended inf = std::numeric_limits<Extended>::infinity();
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

std::int32_t SampleShift(Extended delay, double timeStep)
{
    const double quotient = static_cast<double>(IeeeQuotient(delay, timeStep));
    return ShiftFromQuotient(quotient);
}
