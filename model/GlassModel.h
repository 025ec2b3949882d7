// The two models of the glasses' refractive index: the simplified one the
// demonstrations have always used (Cauchy's two terms, with the program's
// own pulse-delay formula), and a realistic one from Sellmeier's equation
// with published coefficients, whose delays come from the group index.
#pragma once

#include "model/Extended.h"
#include "model/SimulationParameters.h"

enum class GlassModel {
    Cauchy = 0,     // "Zjednodušený model (Cauchy)", the default
    Sellmeier = 1,  // "Realistický model (Sellmeier)"
};

// The model stored in a parameter set, and of its number (anything unknown
// is Cauchy).
GlassModel GlassModelOf(const ParameterSet& params);
GlassModel GlassModelOf(int number);

// The speed of light in vacuum, m/s, used by the realistic model.
constexpr double kVacuumSpeedOfLight = 299792458.0;

// Three-term Sellmeier coefficients: n^2 = 1 + sum B_i l^2 / (l^2 - C_i),
// l in micrometres, C_i in square micrometres; and the wavelength range,
// in metres, over which they were fitted to measured indices.
struct SellmeierGlass {
    const char* source;  // where the coefficients come from
    double b[3];
    double c[3];  // µm²
    double minWavelength;
    double maxWavelength;
};

// One for each row of the glass table (kMaterials), in the same order.
extern const SellmeierGlass kSellmeierGlasses[kMaterialCount];

// The refractive index n, the group index n_g = n - l dn/dl, and dn/dl and
// d2n/dl2 (per metre, per square metre) of a glass at wavelength l (m).
// Outside the fitted range the formula is still evaluated; where it has no
// real value (near or below its poles) the result is NaN.
struct IndexValues {
    double n;
    double groupIndex;
    double dnPerMetre;
    double d2nPerSquareMetre;
};
IndexValues SellmeierValues(const SellmeierGlass& glass, double wavelength);

// Whether a wavelength (m) lies in the glass's fitted range.
bool InFittedRange(const SellmeierGlass& glass, double wavelength);

// Group-velocity dispersion D = -(l/c) d2n/dl2 in s/m^2 of the material of
// the parameter set at wavelength l, as the parameter set's model computes
// it: for Cauchy from n = A + B/l^2 (c = 3e8 m/s, the program's constant),
// for Sellmeier from the glass's coefficients. Multiply by 1e6 for
// ps/(nm km).
double DispersionOf(const ParameterSet& params, double wavelength);

// Converts s/m^2 to ps/(nm km).
constexpr double kPsPerNmKm = 1e6;

// The transit time of lambda2 minus that of lambda1 (m) through the fibre of
// the parameter set, each at its phase velocity: PhaseDelayDifference for
// Cauchy, L (n2 - n1) / c for Sellmeier.
Extended SinusoidDelay(const ParameterSet& params, double lambda1, double lambda2);

// The group delay of wavelength l (m) through the parameter set's fibre in
// the realistic model, L n_g(l) / c. The binary demonstration delays each
// component by its group delay less the smallest of them, so that every
// delay is zero or positive and, in normal dispersion, the shorter
// wavelengths come later.
Extended SellmeierGroupDelay(const ParameterSet& params, double wavelength);

// The delay of the upper wavelength against the lower one, as the binary
// demonstration computes its spread: Cauchy PulseDelayDifference(c/lfrom,
// c/lto, L); Sellmeier L (n_g(lto) - n_g(lfrom)) / c (negative in normal
// dispersion, where the lower wavelength arrives last).
Extended PulseSpread(const ParameterSet& params);

// The Sellmeier glass of the parameter set's material (the first when the
// index is out of the table).
const SellmeierGlass& SellmeierGlassOf(const ParameterSet& params);

// Whether the parameter set's wavelengths lie where its model holds: always
// for Cauchy, within the fitted range for Sellmeier.
bool WavelengthsInRange(const ParameterSet& params);
