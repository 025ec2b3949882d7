#include "model/GlassModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/DelayFormulas.h"

// Fused silica: I. H. Malitson, "Interspecimen comparison of the refractive
// index of fused silica", J. Opt. Soc. Am. 55, 1205 (1965), fitted from 0.21
// to 3.71 µm. The others: the glass maker's catalogue (SCHOTT optical glass
// data sheets: N-BK7, N-K5, N-BAK4, N-BAF10, SF10), whose indices are given
// from the ultraviolet edge of the glass's transmission to 2.325 µm (2.5 µm
// for N-BK7).
const SellmeierGlass kSellmeierGlasses[kMaterialCount] = {
    {"Malitson 1965",
     {0.6961663, 0.4079426, 0.8974794},
     {0.0684043 * 0.0684043, 0.1162414 * 0.1162414, 9.896161 * 9.896161},
     0.21e-6,
     3.71e-6},
    {"SCHOTT N-BK7",
     {1.03961212, 0.231792344, 1.01046945},
     {0.00600069867, 0.0200179144, 103.560653},
     0.30e-6,
     2.5e-6},
    {"SCHOTT N-K5",
     {1.08511833, 0.199562005, 0.930511663},
     {0.00661099503, 0.024110866, 111.982777},
     0.31e-6,
     2.325e-6},
    {"SCHOTT N-BAK4",
     {1.28834642, 0.132817724, 0.945395373},
     {0.00779980626, 0.0315631177, 105.965875},
     0.35e-6,
     2.325e-6},
    {"SCHOTT N-BAF10",
     {1.5851495, 0.143559385, 1.08521269},
     {0.00926681282, 0.0424489805, 105.613573},
     0.35e-6,
     2.325e-6},
    {"SCHOTT SF10",
     {1.61625977, 0.259229334, 1.07762317},
     {0.0127534559, 0.0581983954, 116.60768},
     0.38e-6,
     2.325e-6},
};

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Quotient(double num, double den)
{
    return static_cast<double>(IeeeQuotient(num, den));
}

}  // namespace

GlassModel GlassModelOf(const ParameterSet& params)
{
    return GlassModelOf(params.glassModel);
}

GlassModel GlassModelOf(int number)
{
    return number == static_cast<int>(GlassModel::Sellmeier) ? GlassModel::Sellmeier
                                                             : GlassModel::Cauchy;
}

const SellmeierGlass& SellmeierGlassOf(const ParameterSet& params)
{
    const int m = params.material >= 0 && params.material < kMaterialCount ? params.material : 0;
    return kSellmeierGlasses[m];
}

IndexValues SellmeierValues(const SellmeierGlass& glass, double wavelength)
{
    // With u = l^2 (l in µm): n^2 = 1 + sum B u/(u - C), so
    //   dn/dl   = -(l/n) S,            S  = sum B C/(u - C)^2
    //   d2n/dl2 = -(S + l S')/n + l S n'/n^2,   S' = -4 l sum B C/(u - C)^3.
    const double l = wavelength * 1e6;
    const double u = l * l;
    double n2 = 1.0, s = 0.0, t = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double d = u - glass.c[i];
        n2 += Quotient(glass.b[i] * u, d);
        s += Quotient(glass.b[i] * glass.c[i], d * d);
        t += Quotient(glass.b[i] * glass.c[i], d * d * d);
    }
    if (!(n2 > 0.0) || !std::isfinite(n2))
        return {kNaN, kNaN, kNaN, kNaN};
    const double n = std::sqrt(n2);
    const double dn = -l * s / n;                            // per µm
    const double ds = -4.0 * l * t;                          // dS/dl
    const double d2n = -(s + l * ds) / n + l * s * dn / n2;  // per µm²
    return {n, n - l * dn, dn * 1e6, d2n * 1e12};
}

bool InFittedRange(const SellmeierGlass& glass, double wavelength)
{
    return wavelength >= glass.minWavelength && wavelength <= glass.maxWavelength;
}

double DispersionOf(const ParameterSet& params, double wavelength)
{
    if (GlassModelOf(params) == GlassModel::Sellmeier) {
        const IndexValues v = SellmeierValues(SellmeierGlassOf(params), wavelength);
        return -wavelength / kVacuumSpeedOfLight * v.d2nPerSquareMetre;
    }
    // n = A + B/l^2: d2n/dl2 = 6B/l^4, D = -6B/(c l^3).
    const double c = kSpeedOfLight;
    return Quotient(-6.0 * params.cauchyB, c * wavelength * wavelength * wavelength);
}

Extended SinusoidDelay(const ParameterSet& params, double lambda1, double lambda2)
{
    if (GlassModelOf(params) == GlassModel::Cauchy)
        return PhaseDelayDifference(lambda1, lambda2, params.fibreLength, params.cauchyA,
                                    params.cauchyB);
    if (lambda1 == lambda2)
        return 0.0;
    const SellmeierGlass& glass = SellmeierGlassOf(params);
    const Extended n1 = SellmeierValues(glass, lambda1).n;
    const Extended n2 = SellmeierValues(glass, lambda2).n;
    return (n2 - n1) * static_cast<Extended>(params.fibreLength) / kVacuumSpeedOfLight;
}

Extended SellmeierGroupDelay(const ParameterSet& params, double wavelength)
{
    const Extended ng = SellmeierValues(SellmeierGlassOf(params), wavelength).groupIndex;
    return ng * static_cast<Extended>(params.fibreLength) / kVacuumSpeedOfLight;
}

Extended PulseSpread(const ParameterSet& params)
{
    if (GlassModelOf(params) == GlassModel::Sellmeier) {
        if (params.wavelengthFrom == params.wavelengthTo)
            return 0.0;
        return SellmeierGroupDelay(params, params.wavelengthTo) -
               SellmeierGroupDelay(params, params.wavelengthFrom);
    }
    const Extended c = kSpeedOfLight;
    const double fa = static_cast<double>(IeeeQuotient(c, params.wavelengthFrom));
    const double fb = static_cast<double>(IeeeQuotient(c, params.wavelengthTo));
    return PulseDelayDifference(fa, fb, params.fibreLength, params.cauchyA, params.cauchyB,
                                params.wavelengthFrom);
}

bool WavelengthsInRange(const ParameterSet& params)
{
    if (GlassModelOf(params) == GlassModel::Cauchy)
        return true;
    const SellmeierGlass& glass = SellmeierGlassOf(params);
    return InFittedRange(glass, params.wavelengthFrom) && InFittedRange(glass, params.wavelengthTo);
}
