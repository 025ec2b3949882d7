// The optical link's physics: see model/Link.h and docs/lab.md (the model,
// its equations and its figures, with their sources).
#include "model/Link.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

#include "model/Fft.h"
#include "model/GlassModel.h"
#include "model/SimulationParameters.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The speed of light in nm/ps.
constexpr double kLightNmPerPs = 299792.458;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The plane's lengths stop here, so that a curve stays finite where the
// dispersion or the loss vanishes.
constexpr double kLongestPlaneKm = 1e6;
// The most samples a link takes (a single pulse spread far beyond its own
// width): beyond, the window keeps the whole received pulse and the sampling
// grows coarser than the sent pulse's own spectrum asks.
constexpr std::size_t kMostSamples = 16384;

// G.652: the zero-dispersion wavelength and the slope there.
constexpr double kG652ZeroNm = 1310.0;
constexpr double kG652SlopeS0 = 0.09;  // ps/(nm^2 km); the recommendation's bound is 0.092
// G.655 near 1550 nm.
constexpr double kG655AtC = 4.5;  // ps/(nm km) at 1550 nm
constexpr double kG655Slope = 0.045;
// The compensating fibre at 1550 nm; its slope matches G.652's relative
// dispersion slope S/D at 1550 nm, so that a span compensated to zero net
// dispersion there is also compensated to zero net slope.
constexpr double kDcfAtC = -100.0;
constexpr double kCentreNm = 1550.0;

double Finite(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double Within(double value, double low, double high, double fallback)
{
    return std::clamp(Finite(value, fallback), low, high);
}

double G652Dispersion(double nm)
{
    const double zero4 = std::pow(kG652ZeroNm, 4);
    return kG652SlopeS0 / 4.0 * (nm - zero4 / (nm * nm * nm));
}

double G652Slope(double nm)
{
    const double ratio = kG652ZeroNm / nm;
    return kG652SlopeS0 / 4.0 * (1.0 + 3.0 * std::pow(ratio, 4));
}

double DcfSlope()
{
    return kDcfAtC * G652Slope(kCentreNm) / G652Dispersion(kCentreNm);
}

// The loss of a silica single-mode fibre (G.652), dB/km, at points from the
// cables' datasheets, interpolated linearly in the logarithm of the loss.
struct LossPoint {
    double nm;
    double dbKm;
};
constexpr LossPoint kSilicaLoss[] = {
    {800.0, 3.0},   {850.0, 2.5},   {980.0, 1.3},   {1100.0, 0.75}, {1240.0, 0.45}, {1310.0, 0.35},
    {1383.0, 0.32}, {1460.0, 0.25}, {1550.0, 0.20}, {1625.0, 0.22}, {1700.0, 0.32},
};

double SilicaLoss(double nm)
{
    constexpr std::size_t count = sizeof kSilicaLoss / sizeof kSilicaLoss[0];
    if (!(nm > kSilicaLoss[0].nm))
        return kSilicaLoss[0].dbKm;
    for (std::size_t i = 1; i < count; ++i) {
        if (nm <= kSilicaLoss[i].nm) {
            const LossPoint& a = kSilicaLoss[i - 1];
            const LossPoint& b = kSilicaLoss[i];
            const double u = (nm - a.nm) / (b.nm - a.nm);
            return std::exp(std::log(a.dbKm) + u * (std::log(b.dbKm) - std::log(a.dbKm)));
        }
    }
    return kSilicaLoss[count - 1].dbKm;
}

// The material dispersion of a Sellmeier glass, ps/(nm km); 0 where the
// formula has no value.
double GlassDispersion(int glass, double nm)
{
    const IndexValues values = SellmeierValues(kSellmeierGlasses[glass], nm * 1e-9);
    const double d = -(nm * 1e-9 / kVacuumSpeedOfLight) * values.d2nPerSquareMetre * kPsPerNmKm;
    return std::isfinite(d) ? d : 0.0;
}

// ---------------------------------------------------------------------------
// The simulation.

struct Span {
    double beta2;  // ps^2/km
    double beta3;  // ps^3/km
    double km;
};

// d(group delay)/dw = sum (beta2 + beta3 w) L, ps^2.
double DelaySlope(const std::vector<Span>& spans, double w)
{
    double slope = 0.0;
    for (const Span& span : spans)
        slope += (span.beta2 + span.beta3 * w) * span.km;
    return slope;
}

std::size_t NextPowerOfTwo(double value, std::size_t low, std::size_t high)
{
    std::size_t n = low;
    while (n < high && static_cast<double>(n) < value)
        n *= 2;
    return n;
}

// One transform (Fft or RealFft) per length, kept between calls (a slider
// step reuses the plans).
template <typename Transform>
Transform& PlanOfSize(std::size_t n)
{
    thread_local std::map<std::size_t, Transform> plans;
    auto found = plans.find(n);
    if (found == plans.end())
        found = plans.emplace(n, Transform(n)).first;
    return found->second;
}

// The sent intensity of one bit pattern at time t (ps): NRZ with raised-cosine
// edges 0.3 bit long, or RZ pulses sin^2 half a bit wide at half maximum.
constexpr double kNrzEdgeBits = 0.3;

double PatternIntensity(const std::vector<int>& bits, LineCode code, double bitPs, double t)
{
    const auto count = static_cast<long>(bits.size());
    const double position = t / bitPs;
    const double whole = std::floor(position);
    const double u = position - whole;
    long k = static_cast<long>(whole) % count;
    if (k < 0)
        k += count;
    const double here = bits[static_cast<std::size_t>(k)];
    if (code == LineCode::Rz) {
        const double s = std::sin(kPi * u);
        return here * s * s;
    }
    const auto step = [](double x) { return 0.5 * (1.0 + std::sin(kPi * x)); };
    const double half = kNrzEdgeBits / 2.0;
    if (u < half) {
        const double before = bits[static_cast<std::size_t>((k + count - 1) % count)];
        const double s = step(u / kNrzEdgeBits);
        return before * (1.0 - s) + here * s;
    }
    if (u > 1.0 - half) {
        const double after = bits[static_cast<std::size_t>((k + 1) % count)];
        const double s = step((u - 1.0) / kNrzEdgeBits);
        return here * (1.0 - s) + after * s;
    }
    return here;
}

// The field of an intensity P with the transmitter's chirp: P^((1 + iC)/2),
// the phase (C/2) ln P (for a Gaussian P this is exp(-(1 + iC) t^2 / (2 T0^2))).
std::complex<double> ChirpedField(double intensity, double chirp)
{
    if (!(intensity > 1e-30))
        return 0.0;
    const double amplitude = std::sqrt(intensity);
    const double phase = chirp / 2.0 * std::log(intensity);
    return std::polar(amplitude, phase);
}

// A source's spectrum as slices: offsets (rad/ps) from the carrier, their
// weights (summing to 1) and the spacing h of the slices (rad/ps). Each
// slice stands for the frequencies within h of its own, weighted by a tent
// (1 - |u|/h): its intensity is spread over the delays of those frequencies
// (a tent in time too, the group delay's slope times h), so that the sum is
// smooth, without steps, however far the delays spread.
struct SourceSlices {
    std::vector<double> offset;
    std::vector<double> weight;
    double width = 0.0;
};

SourceSlices SlicesOf(double sigmaW, std::size_t count)
{
    SourceSlices slices;
    if (!(sigmaW > 0.0) || count < 2) {
        slices.offset = {0.0};
        slices.weight = {1.0};
        return slices;
    }
    // Nodes over +-4.5 sigma weighted by the Gaussian's values there: their
    // moments are the Gaussian's to many digits (the trapezoid rule); the
    // tents add h^2/6 to the variance, taken out by rescaling, so that the
    // variance is sigma_w^2 exactly; the fourth moment (which beta3's spread
    // of delays takes) stays within 0.5 % of 3 sigma_w^4 for 9 slices and
    // more (0.13 % for 15).
    const double span = 9.0;
    const double width = span / static_cast<double>(count);
    double total = 0.0;
    for (std::size_t j = 0; j < count; ++j) {
        const double x = -span / 2.0 + width * (static_cast<double>(j) + 0.5);
        slices.offset.push_back(x);
        const double w = std::exp(-x * x / 2.0);
        slices.weight.push_back(w);
        total += w;
    }
    double variance = width * width / 6.0;
    for (std::size_t j = 0; j < count; ++j) {
        slices.weight[j] /= total;
        variance += slices.weight[j] * slices.offset[j] * slices.offset[j];
    }
    const double scale = sigmaW / std::sqrt(variance);
    for (double& x : slices.offset)
        x *= scale;
    slices.width = width * scale;
    return slices;
}

// The product of two complex numbers of finite parts, without the checks
// for infinities of std::complex's (a library call in some builds).
std::complex<double> Times(std::complex<double> a, std::complex<double> b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// e^(i phase).
std::complex<double> Rotation(double phase)
{
    return {std::cos(phase), std::sin(phase)};
}

// A factor along the bins by recurrence is anchored anew at its exact value
// this often: the rounding of a cubic phase's recurrence grows as the cube
// of the steps taken (64^3 / 6 roundings, about 5e-12, at most).
constexpr std::size_t kAnchorEvery = 64;

// use(k, exp(i (a x^2 + b x^3))) for the bins k in [begin, end), where x is
// omega[k] + offset and steps by d from one bin to the next: the phase's
// first and second differences by recurrence (its third is constant),
// anchored at exact values every kAnchorEvery bins.
template <typename Use>
void ForEachCubicPhase(double a, double b, const std::vector<double>& omega, double offset,
                       double d, std::size_t begin, std::size_t end, Use&& use)
{
    const double d2 = d * d;
    const double d3 = d2 * d;
    const std::complex<double> third = Rotation(6.0 * b * d3);
    for (std::size_t start = begin; start < end; start += kAnchorEvery) {
        const std::size_t stop = std::min(end, start + kAnchorEvery);
        const double x = omega[start] + offset;
        std::complex<double> value = Rotation((a + b * x) * x * x);
        std::complex<double> first =
            Rotation(a * (2.0 * x * d + d2) + b * (3.0 * x * x * d + 3.0 * x * d2 + d3));
        std::complex<double> second = Rotation(2.0 * a * d2 + b * (6.0 * x * d2 + 6.0 * d3));
        for (std::size_t k = start; k < stop; ++k) {
            use(k, value);
            value = Times(value, first);
            first = Times(first, second);
            second = Times(second, third);
        }
    }
}

// The propagation's factor exp(i phase(omega[k] + offset)) of every bin:
// omega steps by -2 pi / window over bins n/2 .. n - 1 and on over 0 .. n/2 - 1.
template <typename Use>
void ForEachPropagationFactor(const std::vector<Span>& spans, const std::vector<double>& omega,
                              double offset, double window, Use&& use)
{
    double a = 0.0, b = 0.0;
    for (const Span& span : spans) {
        a += span.beta2 / 2.0 * span.km;
        b += span.beta3 / 6.0 * span.km;
    }
    const std::size_t n = omega.size();
    const double d = -2.0 * kPi / window;
    ForEachCubicPhase(a, b, omega, offset, d, 0, n / 2, use);
    ForEachCubicPhase(a, b, omega, offset, d, n / 2, n, use);
}

// use(k, exp(i x[k])) for k in [begin, end) where x[k] = values[k] * scale
// steps by `step` from one bin to the next (a rotation, anchored anew every
// kAnchorEvery bins).
template <typename Use>
void ForEachLinearPhase(const std::vector<double>& values, double scale, double step,
                        std::size_t begin, std::size_t end, Use&& use)
{
    const std::complex<double> turn = Rotation(step);
    for (std::size_t start = begin; start < end; start += kAnchorEvery) {
        const std::size_t stop = std::min(end, start + kAnchorEvery);
        std::complex<double> value = Rotation(values[start] * scale);
        for (std::size_t k = start; k < stop; ++k) {
            use(k, value);
            value = Times(value, turn);
        }
    }
}

// The centroid (ps) of an intensity sampled at step dt from 0.
double Centroid(const std::vector<double>& intensity, double dt)
{
    double sum = 0.0;
    double first = 0.0;
    for (std::size_t i = 0; i < intensity.size(); ++i) {
        sum += intensity[i];
        first += intensity[i] * static_cast<double>(i) * dt;
    }
    return sum > 0.0 ? first / sum : 0.0;
}

// The rms width (ps) of an intensity sampled at step dt.
double RmsWidth(const std::vector<double>& intensity, double dt)
{
    double sum = 0.0;
    double first = 0.0;
    for (std::size_t i = 0; i < intensity.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        sum += intensity[i];
        first += intensity[i] * t;
    }
    if (!(sum > 0.0))
        return 0.0;
    const double mean = first / sum;
    double second = 0.0;
    for (std::size_t i = 0; i < intensity.size(); ++i) {
        const double t = static_cast<double>(i) * dt - mean;
        second += intensity[i] * t * t;
    }
    return std::sqrt(std::max(0.0, second / sum));
}

// The receiver's filter: a 4th-order Bessel-Thomson low pass, -3 dB at fc
// (GHz); its group delay at DC (s) is removed by e^(i 2 pi f delay).
constexpr double kBessel3dB = 2.113917674904;  // of the unit-delay 4th-order Bessel

double BesselDelayNs(double fc)
{
    return kBessel3dB / (2.0 * kPi * fc);
}

// The low pass of unit delay at s = iy, y = 2 pi f delay, before its delay
// is removed: 105 / (s^4 + 10 s^3 + 45 s^2 + 105 s + 105).
std::complex<double> BesselLowPass(double y)
{
    const double y2 = y * y;
    const double re = (y2 - 45.0) * y2 + 105.0;
    const double im = (105.0 - 10.0 * y2) * y;
    const double scale = 105.0 / (re * re + im * im);
    return {re * scale, -im * scale};
}

// Agrawal's rms width of a chirped Gaussian from a source of rms spectral
// width sigmaW after net b2 = sum beta2 L, b3 = sum beta3 L.
double GaussianRmsOut(double t0, double chirp, double sigmaW, double b2, double b3)
{
    const double s0 = t0 / std::sqrt(2.0);
    const double v = 2.0 * sigmaW * s0;
    const double a = 1.0 + chirp * b2 / (2.0 * s0 * s0);
    const double b = b2 / (2.0 * s0 * s0);
    const double c = (1.0 + chirp * chirp + v * v) * b3 / (4.0 * std::sqrt(2.0) * s0 * s0 * s0);
    return s0 * std::sqrt(a * a + (1.0 + v * v) * b * b + c * c);
}

double DbmToMw(double dbm)
{
    return std::pow(10.0, dbm / 10.0);
}

struct EyeJudgement {
    double q = 0.0;
    double opening = 0.0;
};

// The levels of the bits sampled at `samples` (one a bit) judged against the
// noise sigma: Q = (mu1 - mu0) / (s1 + s0), each s the noise and the spread
// of that level's samples together.
EyeJudgement Judge(const std::vector<double>& samples, const std::vector<int>& bits, double noise)
{
    double sum1 = 0, sum0 = 0, sq1 = 0, sq0 = 0;
    double low1 = kInfinity, high0 = -kInfinity;
    std::size_t ones = 0, zeros = 0;
    for (std::size_t k = 0; k < samples.size() && k < bits.size(); ++k) {
        const double v = samples[k];
        if (bits[k] != 0) {
            ++ones;
            sum1 += v;
            sq1 += v * v;
            low1 = std::min(low1, v);
        } else {
            ++zeros;
            sum0 += v;
            sq0 += v * v;
            high0 = std::max(high0, v);
        }
    }
    EyeJudgement judgement;
    if (ones == 0)
        return judgement;
    const double mu1 = sum1 / static_cast<double>(ones);
    const double var1 = std::max(0.0, sq1 / static_cast<double>(ones) - mu1 * mu1);
    double mu0 = 0.0, var0 = 0.0;
    if (zeros > 0) {
        mu0 = sum0 / static_cast<double>(zeros);
        var0 = std::max(0.0, sq0 / static_cast<double>(zeros) - mu0 * mu0);
    } else {
        high0 = 0.0;
    }
    const double spread = std::sqrt(var1 + noise * noise) + std::sqrt(var0 + noise * noise);
    if (spread > 0.0 && std::isfinite(spread))
        judgement.q = std::max(0.0, (mu1 - mu0) / spread);
    if (mu1 > 0.0)
        judgement.opening = std::clamp((low1 - high0) / mu1, 0.0, 1.0);
    return judgement;
}

// The received signal at time t (ps), linearly between the samples: periodic
// for a pattern, zero outside the window for the single pulse.
double SampleAt(const std::vector<double>& signal, double dt, double t, bool periodic)
{
    const auto n = static_cast<long>(signal.size());
    const double position = t / dt;
    if (!std::isfinite(position))
        return 0.0;
    const double whole = std::floor(position);
    const double u = position - whole;
    // Within the samples (most calls): no wrapping to look for.
    if (whole >= 0.0 && whole + 1.0 < static_cast<double>(n)) {
        const auto i = static_cast<std::size_t>(whole);
        return signal[i] * (1.0 - u) + signal[i + 1] * u;
    }
    auto index = [&](long i) -> double {
        if (periodic) {
            long k = i % n;
            if (k < 0)
                k += n;
            return signal[static_cast<std::size_t>(k)];
        }
        return i >= 0 && i < n ? signal[static_cast<std::size_t>(i)] : 0.0;
    };
    const double limit = 4.0 * static_cast<double>(n);
    if (std::abs(whole) > limit)
        return periodic ? index(static_cast<long>(std::fmod(whole, static_cast<double>(n)))) : 0.0;
    const auto i = static_cast<long>(whole);
    return index(i) * (1.0 - u) + index(i + 1) * u;
}

double Limit(double km)
{
    if (!(km >= 0.0))
        return 0.0;
    return std::min(km, kLongestPlaneKm);
}

struct PlaneFigures {
    double beta2;  // ps^2/km, of the link per km of its first span
    double beta3;
    double dispersion;  // ps/(nm km)
    double slope;
    bool broad;
    double sourceWidthNm;
};

struct DispersionBound {
    double km;
    LinkDispersionCriterion criterion;
};

DispersionBound DispersionBoundOf(const PlaneFigures& figures, double gbps)
{
    const double b = gbps / 1000.0;  // 1/ps
    DispersionBound bound{kInfinity, LinkDispersionCriterion::NoLimit};
    const auto take = [&bound](double km, LinkDispersionCriterion criterion) {
        if (km < bound.km)
            bound = {km, criterion};
    };
    if (std::abs(figures.beta2) > 0.0)
        take(1.0 / (16.0 * b * b * std::abs(figures.beta2)), LinkDispersionCriterion::Beta2);
    if (std::abs(figures.beta3) > 0.0)
        take(std::pow(0.324, 3) / (b * b * b * std::abs(figures.beta3)),
             LinkDispersionCriterion::Beta3);
    if (figures.broad) {
        const double s = figures.sourceWidthNm;
        if (std::abs(figures.dispersion) > 0.0)
            take(1.0 / (4.0 * b * std::abs(figures.dispersion) * s),
                 LinkDispersionCriterion::SourceWidth);
        if (std::abs(figures.slope) > 0.0)
            take(1.0 / (2.0 * std::sqrt(2.0) * b * std::abs(figures.slope) * s * s),
                 LinkDispersionCriterion::SourceWidthSlope);
    }
    bound.km = Limit(bound.km);
    return bound;
}

double DispersionLimit(const PlaneFigures& figures, double gbps)
{
    return DispersionBoundOf(figures, gbps).km;
}

struct LossFigures {
    double launchDbm;
    double sensitivityDbm;  // at the present bit rate
    double presentGbps;
    double firstLossDbKm;
    double secondLossDb;  // the compensating span's whole loss
};

double LossLimit(const LossFigures& figures, double gbps)
{
    // A receiver needs a fixed energy per bit: its sensitivity rises by
    // 10 dB a decade of bit rate.
    const double sensitivity =
        figures.sensitivityDbm + 10.0 * std::log10(gbps / figures.presentGbps);
    const double margin = figures.launchDbm - figures.secondLossDb - sensitivity;
    if (!(margin > 0.0))
        return 0.0;
    if (!(figures.firstLossDbKm > 0.0))
        return kLongestPlaneKm;
    return Limit(margin / figures.firstLossDbKm);
}

std::vector<PlanePoint> Curve(double (*limit)(const void*, double), const void* figures)
{
    constexpr int kPoints = 61;  // 20 a decade over 0.1 .. 100 Gb/s
    std::vector<PlanePoint> curve;
    curve.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double gbps = std::pow(10.0, -1.0 + 3.0 * i / (kPoints - 1));
        curve.push_back({gbps, limit(figures, gbps)});
    }
    return curve;
}

// What the sent signal is made of.
struct SentKey {
    bool single = false;
    std::vector<int> bits;
    LineCode code = LineCode::Nrz;
    double bitPs = 0.0;  // the pattern's
    double t0 = 0.0;     // the single pulse's
    double chirp = 0.0;
    double window = 0.0;
    std::size_t n = 0;

    bool operator==(const SentKey& o) const
    {
        return single == o.single && bits == o.bits && code == o.code && bitPs == o.bitPs &&
               t0 == o.t0 && chirp == o.chirp && window == o.window && n == o.n;
    }
};

// The sent signal: the time axis, the intensity, and the spectrum of the
// field; for a pattern also one isolated bit's pulse (for the widths).
struct SentSignal {
    SentKey key;
    bool made = false;
    std::vector<double> time;
    std::vector<double> intensity;
    std::vector<double> pulseIntensity;  // the isolated bit's (a pattern's)
    ComplexVector field;                 // the FFT of the sent field
    ComplexVector pulse;                 // the FFT of the isolated bit's field (a pattern's)
    double pulseWidth = 0.0;             // the isolated bit's rms width
    double pulseCentroid = 0.0;
    double mean = 0.0;  // the pattern's mean intensity
};

void MakeSent(SentSignal& sent, const SentKey& key)
{
    const std::size_t n = key.n;
    const double dt = key.window / static_cast<double>(n);
    sent.key = key;
    sent.time.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        sent.time[i] = static_cast<double>(i) * dt;
    sent.intensity.resize(n);
    sent.field.resize(n);
    if (key.single) {
        sent.pulse.clear();
        sent.pulseIntensity.clear();
        // exp(-(1 + iC) t^2 / (2 T0^2)): its size, then (if chirped) its phase.
        const double t0 = key.t0;
        const double decay = -1.0 / (2.0 * t0 * t0);
        const double turn = -key.chirp / (2.0 * t0 * t0);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = sent.time[i] - key.window / 2.0;
            const double size = std::exp(decay * (t * t));
            sent.field[i] = turn != 0.0 ? std::polar(size, turn * (t * t)) : size;
            sent.intensity[i] = std::norm(sent.field[i]);
        }
        sent.pulseWidth = sent.pulseCentroid = 0.0;
        sent.mean = 0.5;
    } else {
        std::vector<int> lone(key.bits.size(), 0);
        lone[key.bits.size() / 2] = 1;
        sent.pulse.resize(n);
        sent.pulseIntensity.resize(n);
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = sent.time[i];
            const double p = PatternIntensity(key.bits, key.code, key.bitPs, t);
            sent.intensity[i] = p;
            sum += p;
            sent.field[i] = ChirpedField(p, key.chirp);
            sent.pulseIntensity[i] = PatternIntensity(lone, key.code, key.bitPs, t);
            sent.pulse[i] = ChirpedField(sent.pulseIntensity[i], key.chirp);
        }
        sent.pulseWidth = RmsWidth(sent.pulseIntensity, dt);
        sent.pulseCentroid = Centroid(sent.pulseIntensity, dt);
        sent.mean = sum / static_cast<double>(n);
        PlanOfSize<Fft>(n).Forward(sent.pulse);
    }
    PlanOfSize<Fft>(n).Forward(sent.field);
    sent.made = true;
}

// The frequencies of the bins and the receiver's filter, for n samples over
// a window (ps) and the filter's -3 dB point fc (GHz).
struct Receiver {
    std::size_t n = 0;
    double window = 0.0;
    double fc = 0.0;
    bool made = false;
    // The FFT's angular frequencies (rad/ps) and the textbook's omega (the
    // opposite sign, its transform being exp(+i w t)).
    std::vector<double> binOmega;
    std::vector<double> omega;
    ComplexVector filter;  // bins 0 .. n/2
};

void MakeReceiver(Receiver& receiver, std::size_t n, double window, double fc)
{
    receiver.n = n;
    receiver.window = window;
    receiver.fc = fc;
    receiver.binOmega.resize(n);
    receiver.omega.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        receiver.binOmega[k] = 2.0 * kPi * BinFrequency(k, n) / window;
        receiver.omega[k] = -receiver.binOmega[k];
    }
    // y = 2 pi f delay, f = bin / window (1/ps) x 1000 (GHz); its delay
    // removed by e^(iy), stepping by a constant over bins 0 .. n/2 - 1.
    const double scale = 1000.0 * BesselDelayNs(fc);
    receiver.filter.resize(n / 2 + 1);
    const auto filter = [&](std::size_t k, std::complex<double> turn) {
        receiver.filter[k] = Times(BesselLowPass(receiver.binOmega[k] * scale), turn);
    };
    const double step = 2.0 * kPi / window * scale;
    ForEachLinearPhase(receiver.binOmega, scale, step, 0, n / 2, filter);
    ForEachLinearPhase(receiver.binOmega, scale, step, n / 2, n / 2 + 1, filter);
    receiver.made = true;
}

// A propagation's buffers, kept so that a step allocates nothing.
struct Work {
    ComplexVector field;          // a slice's field at the end
    ComplexVector pulse;          // and the isolated bit's
    std::vector<double> alone;    // one slice's intensity
    ComplexVector spectrum;       // bins 0 .. n/2 of the intensity at the end
    ComplexVector pulseSpectrum;  // and of the isolated bit's
    ComplexVector filtered;
    std::vector<double> smoothing;  // bins 0 .. n/2, a slice's
    std::vector<double> smoothingNext;
};

// The intensity at the fibre's end (`arrived`), after the receiver's filter
// (`received`) and, for a pattern, the isolated bit's at the end (`pulse`):
// each slice's field propagated with the phase at its own frequency, its
// intensity smoothed over the slice's spread of delays, the slices summed
// (a single slice, a coherent field, has no spread: its intensity as it is).
void Propagate(const SentSignal& sent, const Receiver& receiver, const std::vector<Span>& spans,
               const SourceSlices& slices, Work& w, std::vector<double>& arrived,
               std::vector<double>& received, std::vector<double>& pulse)
{
    const std::size_t n = sent.field.size();
    const std::size_t half = n / 2;
    const bool two = !sent.pulse.empty();
    Fft& fft = PlanOfSize<Fft>(n);
    RealFft& real = PlanOfSize<RealFft>(n);
    w.field.resize(n);
    w.pulse.resize(two ? n : 0);
    const auto propagate = [&](double offset) {
        ForEachPropagationFactor(spans, receiver.omega, offset, receiver.window,
                                 [&](std::size_t k, std::complex<double> factor) {
                                     w.field[k] = Times(sent.field[k], factor);
                                     if (two)
                                         w.pulse[k] = Times(sent.pulse[k], factor);
                                 });
        fft.Inverse(w.field);
        if (two)
            fft.Inverse(w.pulse);
    };
    pulse.clear();
    if (slices.offset.size() == 1) {
        propagate(slices.offset[0]);
        arrived.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            arrived[i] = std::norm(w.field[i]);
        if (two) {
            pulse.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                pulse[i] = std::norm(w.pulse[i]);
        }
        real.Forward(arrived, w.spectrum);
    } else {
        w.spectrum.assign(half + 1, 0.0);
        w.pulseSpectrum.assign(two ? half + 1 : 0, 0.0);
        double curvature = 0.0;
        for (const Span& span : spans)
            curvature += span.beta3 * span.km / 2.0;
        // Within slice j (u within h of its frequency, tent-weighted) the
        // delay is tau_j + s u + c u^2, c = sum beta3 L / 2: spread as a tent
        // of the same mean and variance (E u^2 = h^2/6, E u^4 = h^4/15); its
        // sinc^2 over bins 0 .. n/2 (even: bin n - k's is bin k's), the
        // sine's argument stepping by a constant.
        const auto smoothing = [&](std::size_t j, std::vector<double>& out) {
            const double h = slices.width;
            const double s = DelaySlope(spans, slices.offset[j]);
            const double c = curvature;
            const double spread = std::sqrt(s * s * h * h + c * c * h * h * h * h * 7.0 / 30.0);
            out.resize(half + 1);
            if (!(spread > 0.0)) {
                std::fill(out.begin(), out.end(), 1.0);
                return;
            }
            const double width = spread / 2.0;
            const auto smooth = [&](std::size_t k, std::complex<double> turn) {
                const double x = receiver.binOmega[k] * width;
                const double sinc = std::abs(x) < 1e-8 ? 1.0 - x * x / 6.0 : turn.imag() / x;
                out[k] = sinc * sinc;
            };
            const double step = 2.0 * kPi / receiver.window * width;
            ForEachLinearPhase(receiver.binOmega, width, step, 0, half, smooth);
            ForEachLinearPhase(receiver.binOmega, width, step, half, half + 1, smooth);
        };
        // Two real intensities X and Y in one transform Z of X + iY:
        // X = (Z[k] + Z*[-k]) / 2, Y = (Z[k] - Z*[-k]) / 2i, each added to its
        // sum with its weight and smoothing.
        const auto addBoth = [&](ComplexVector& x, double wx, const std::vector<double>& sx,
                                 ComplexVector* y, double wy, const std::vector<double>& sy) {
            for (std::size_t k = 0; k <= half; ++k) {
                const std::complex<double> z = w.field[k];
                const std::complex<double> mirror = std::conj(w.field[k == 0 ? 0 : n - k]);
                x[k] += wx * sx[k] * 0.5 * (z + mirror);
                if (y)
                    (*y)[k] += wy * sy[k] * Times({0.0, -0.5}, z - mirror);
            }
        };
        const std::size_t count = slices.offset.size();
        for (std::size_t j = 0; j < count; ++j) {
            const double weight = slices.weight[j];
            if (two) {
                // The pattern's and the isolated bit's, through slice j.
                propagate(slices.offset[j]);
                for (std::size_t i = 0; i < n; ++i)
                    w.field[i] = {std::norm(w.field[i]), std::norm(w.pulse[i])};
                fft.Forward(w.field);
                smoothing(j, w.smoothing);
                addBoth(w.spectrum, weight, w.smoothing, &w.pulseSpectrum, weight, w.smoothing);
            } else if (j + 1 < count) {
                // Slices j and j + 1.
                propagate(slices.offset[j]);
                w.alone.resize(n);
                for (std::size_t i = 0; i < n; ++i)
                    w.alone[i] = std::norm(w.field[i]);
                propagate(slices.offset[j + 1]);
                for (std::size_t i = 0; i < n; ++i)
                    w.field[i] = {w.alone[i], std::norm(w.field[i])};
                fft.Forward(w.field);
                smoothing(j, w.smoothing);
                smoothing(j + 1, w.smoothingNext);
                addBoth(w.spectrum, weight, w.smoothing, &w.spectrum, slices.weight[j + 1],
                        w.smoothingNext);
                ++j;
            } else {
                propagate(slices.offset[j]);
                for (std::size_t i = 0; i < n; ++i)
                    w.field[i] = std::norm(w.field[i]);
                fft.Forward(w.field);
                smoothing(j, w.smoothing);
                addBoth(w.spectrum, weight, w.smoothing, nullptr, 0.0, w.smoothing);
            }
        }
        // The slices' common shift, c h^2 / 6 later: -binOmega[k] * shift
        // steps by a constant over bins 0 .. n/2 - 1.
        const double shift = curvature * slices.width * slices.width / 6.0;
        if (shift != 0.0) {
            const auto delay = [&](std::size_t k, std::complex<double> factor) {
                w.spectrum[k] = Times(w.spectrum[k], factor);
                if (two)
                    w.pulseSpectrum[k] = Times(w.pulseSpectrum[k], factor);
            };
            const double step = -2.0 * kPi / receiver.window * shift;
            ForEachLinearPhase(receiver.binOmega, -shift, step, 0, half, delay);
            ForEachLinearPhase(receiver.binOmega, -shift, step, half, half + 1, delay);
        }
        real.Inverse(w.spectrum, arrived);
        if (two)
            real.Inverse(w.pulseSpectrum, pulse);
    }
    // The photodiode's filter.
    w.filtered.resize(half + 1);
    for (std::size_t k = 0; k <= half; ++k)
        w.filtered[k] = Times(w.spectrum[k], receiver.filter[k]);
    real.Inverse(w.filtered, received);
}

}  // namespace

LinkSettings ClampedLinkSettings(LinkSettings settings)
{
    const LinkSettings defaults;
    const auto patternNumber = static_cast<int>(settings.pattern);
    if (patternNumber < 0 || patternNumber > 2)
        settings.pattern = defaults.pattern;
    const auto codeNumber = static_cast<int>(settings.lineCode);
    if (codeNumber < 0 || codeNumber > 1)
        settings.lineCode = defaults.lineCode;
    const auto sourceNumber = static_cast<int>(settings.source);
    if (sourceNumber < 0 || sourceNumber >= kLinkSourceCount)
        settings.source = defaults.source;
    const auto fibreNumber = static_cast<int>(settings.fibre);
    if (fibreNumber < 0 || fibreNumber >= kLinkFibreCount)
        settings.fibre = defaults.fibre;
    settings.glass = std::clamp(settings.glass, 0, kMaterialCount - 1);

    std::string bits;
    for (char c : settings.ownBits) {
        if ((c == '0' || c == '1') && bits.size() < 32)
            bits += c;
    }
    if (bits.empty())
        bits = defaults.ownBits;
    const std::string unit = bits;
    while (bits.size() < 8)
        bits += unit;
    if (bits.size() > 32)
        bits.resize(32);
    settings.ownBits = bits;

    settings.bitRateGbps = Within(settings.bitRateGbps, 0.1, 100.0, defaults.bitRateGbps);
    settings.pulseWidthPs = Within(settings.pulseWidthPs, 0.1, 1000.0, defaults.pulseWidthPs);
    settings.sourceWidthNm = Within(settings.sourceWidthNm, 0.01, 50.0, defaults.sourceWidthNm);
    settings.chirp = Within(settings.chirp, -5.0, 5.0, defaults.chirp);
    settings.wavelengthNm = Within(settings.wavelengthNm, 800.0, 1700.0, defaults.wavelengthNm);
    settings.lengthKm = Within(settings.lengthKm, 0.0, 500.0, defaults.lengthKm);
    settings.compensationKm = Within(settings.compensationKm, 0.0, 100.0, defaults.compensationKm);
    settings.launchDbm = Within(settings.launchDbm, -20.0, 20.0, defaults.launchDbm);
    settings.sensitivityDbm = Within(settings.sensitivityDbm, -40.0, 0.0, defaults.sensitivityDbm);
    return settings;
}

FibreFigures FibreAt(LinkFibre fibre, int glass, double wavelengthNm)
{
    const double nm = Within(wavelengthNm, 800.0, 1700.0, 1550.0);
    switch (fibre) {
    case LinkFibre::G655:
        return {kG655AtC + kG655Slope * (nm - kCentreNm), kG655Slope, 1.05 * SilicaLoss(nm)};
    case LinkFibre::Dcf:
        return {kDcfAtC + DcfSlope() * (nm - kCentreNm), DcfSlope(), 2.5 * SilicaLoss(nm)};
    case LinkFibre::BulkGlass: {
        const int row = std::clamp(glass, 0, kMaterialCount - 1);
        constexpr double h = 1.0;  // nm
        const double slope =
            (GlassDispersion(row, nm + h) - GlassDispersion(row, nm - h)) / (2.0 * h);
        return {GlassDispersion(row, nm), slope, SilicaLoss(nm)};
    }
    case LinkFibre::G652:
    default:
        return {G652Dispersion(nm), G652Slope(nm), SilicaLoss(nm)};
    }
}

double Beta2Of(double dispersionPsNmKm, double wavelengthNm)
{
    return -dispersionPsNmKm * wavelengthNm * wavelengthNm / (2.0 * kPi * kLightNmPerPs);
}

double Beta3Of(double dispersionPsNmKm, double slopePsNm2Km, double wavelengthNm)
{
    const double lambda = wavelengthNm;
    const double ratio = lambda / (2.0 * kPi * kLightNmPerPs);
    return ratio * ratio * (lambda * lambda * slopePsNm2Km + 2.0 * lambda * dispersionPsNmKm);
}

std::vector<int> LinkBits(const LinkSettings& settings)
{
    const LinkSettings clamped = ClampedLinkSettings(settings);
    std::vector<int> bits;
    switch (clamped.pattern) {
    case LinkPattern::OwnBits:
        for (char c : clamped.ownBits)
            bits.push_back(c == '1' ? 1 : 0);
        break;
    case LinkPattern::SinglePulse:
        bits.push_back(1);
        break;
    case LinkPattern::Prbs7:
    default: {
        // x^7 + x^6 + 1, from all ones: the new bit is x7 xor x6.
        unsigned state = 0x7F;
        for (int i = 0; i < 127; ++i) {
            const unsigned bit = ((state >> 6) ^ (state >> 5)) & 1U;
            state = ((state << 1) | bit) & 0x7FU;
            bits.push_back(static_cast<int>(bit));
        }
        break;
    }
    }
    return bits;
}

struct LinkSimulator::Kept {
    SentSignal sent;
    Receiver receiver;
    Work work;
};

LinkSimulator::LinkSimulator() : kept_(std::make_unique<Kept>()) {}
LinkSimulator::~LinkSimulator() = default;
LinkSimulator::LinkSimulator(LinkSimulator&&) noexcept = default;
LinkSimulator& LinkSimulator::operator=(LinkSimulator&&) noexcept = default;

LinkResult SimulateLink(const LinkSettings& settings)
{
    thread_local LinkSimulator simulator;
    return simulator.Simulate(settings);
}

LinkResult LinkSimulator::Simulate(const LinkSettings& input)
{
    if (!kept_)
        kept_ = std::make_unique<Kept>();
    LinkResult result;
    const LinkSettings settings = ClampedLinkSettings(input);
    result.settings = settings;
    const std::vector<int> bits = LinkBits(settings);
    const bool single = settings.pattern == LinkPattern::SinglePulse;
    const double bitPs = 1000.0 / settings.bitRateGbps;
    result.bitPs = bitPs;
    const double nm = settings.wavelengthNm;

    // The fibres.
    const FibreFigures first = FibreAt(settings.fibre, settings.glass, nm);
    const FibreFigures second = FibreAt(LinkFibre::Dcf, 0, nm);
    std::vector<Span> spans = {
        {Beta2Of(first.dispersionPsNmKm, nm),
         Beta3Of(first.dispersionPsNmKm, first.slopePsNm2Km, nm), settings.lengthKm},
        {Beta2Of(second.dispersionPsNmKm, nm),
         Beta3Of(second.dispersionPsNmKm, second.slopePsNm2Km, nm), settings.compensationKm},
    };
    double netB2 = 0.0, netB3 = 0.0;
    for (const Span& span : spans) {
        netB2 += span.beta2 * span.km;
        netB3 += span.beta3 * span.km;
    }
    const bool broad = settings.source != LinkSource::NarrowLaser;
    const double sigmaW =
        broad ? 2.0 * kPi * kLightNmPerPs * settings.sourceWidthNm / (nm * nm) : 0.0;

    // The window and its sampling.
    double window = 0.0;
    std::size_t n = 4096;
    // The single pulse's rms width at the end, by the closed form (exact for
    // the Gaussian pulse): what its window must hold.
    const double singleOut =
        single ? GaussianRmsOut(settings.pulseWidthPs, settings.chirp, sigmaW, netB2, netB3) : 0.0;
    bool resolved = true;
    if (single) {
        const double t0 = settings.pulseWidthPs;
        window = 24.0 * std::max(t0 / std::sqrt(2.0), singleOut);
        // The field's spectrum, rms sqrt((1 + C^2) / 2) / T0, within +-7 rms
        // of the band.
        const double spectralRms = std::sqrt((1.0 + settings.chirp * settings.chirp) / 2.0) / t0;
        const double wanted = window / (kPi / (7.0 * spectralRms));
        // A broad source takes a transform pair a slice: fewer samples.
        const std::size_t most = broad ? kMostSamples / 2 : kMostSamples;
        n = NextPowerOfTwo(wanted, 4096, most);
        resolved = wanted <= static_cast<double>(n);
    } else {
        window = static_cast<double>(bits.size()) * bitPs;
        n = NextPowerOfTwo(32.0 * static_cast<double>(bits.size()), 4096, kMostSamples);
    }
    const double dt = window / static_cast<double>(n);
    result.samplePs = dt;

    // The sent field: the pattern (or pulse), and one isolated bit's pulse
    // for the widths; kept while what it is made of stays.
    SentKey key;
    key.single = single;
    key.bits = bits;
    key.code = single ? LineCode::Nrz : settings.lineCode;
    key.bitPs = single ? 0.0 : bitPs;
    key.t0 = single ? settings.pulseWidthPs : 0.0;
    key.chirp = settings.chirp;
    key.window = window;
    key.n = n;
    Kept& kept = *kept_;
    if (!kept.sent.made || !(kept.sent.key == key))
        MakeSent(kept.sent, key);
    const SentSignal& sent = kept.sent;
    result.timePs = sent.time;
    result.sent = sent.intensity;

    // The photodiode's filter at 0.7 x the bit rate, and the frequencies.
    const double fc = 0.7 * settings.bitRateGbps;  // GHz = 1/ns
    Receiver& receiver = kept.receiver;
    if (!receiver.made || receiver.n != n || receiver.window != window || receiver.fc != fc)
        MakeReceiver(receiver, n, window, fc);

    std::size_t sliceCount = 1;
    if (broad)
        sliceCount = n <= 4096 ? 15 : n <= 8192 ? 11 : 9;  // a slider step in well under 10 ms
    const SourceSlices slices = SlicesOf(sigmaW, sliceCount);

    std::vector<double> pulseAtEnd;
    Propagate(sent, receiver, spans, slices, kept.work, result.arrived, result.received,
              pulseAtEnd);
    const std::vector<double>& arrivedIntensity = result.arrived;

    // The widths, and the delay of a pulse's centroid (the receiver's filter
    // keeps it: its delay is taken out).
    LinkReadouts& r = result.readouts;
    double pulseDelay = 0.0;
    if (single) {
        // Where the samples could not resolve the pulse over the window its
        // spread needs, the closed form gives the widths.
        r.widthInPs = settings.pulseWidthPs / std::sqrt(2.0);
        r.widthOutPs = resolved ? RmsWidth(arrivedIntensity, dt) : singleOut;
    } else {
        r.widthInPs = sent.pulseWidth;
        r.widthOutPs = RmsWidth(pulseAtEnd, dt);
        pulseDelay = Centroid(pulseAtEnd, dt) - sent.pulseCentroid;
    }
    r.broadening = r.widthInPs > 0.0 ? r.widthOutPs / r.widthInPs : 1.0;

    r.dispersionPsNmKm = first.dispersionPsNmKm;
    r.slopePsNm2Km = first.slopePsNm2Km;
    r.beta2Ps2Km = spans[0].beta2;
    r.beta3Ps3Km = spans[0].beta3;
    const double t0 = single ? settings.pulseWidthPs : std::sqrt(2.0) * r.widthInPs;
    r.dispersionLengthKm =
        std::abs(r.beta2Ps2Km) > 0.0 ? t0 * t0 / std::abs(r.beta2Ps2Km) : kInfinity;
    r.netDispersionPsNm = first.dispersionPsNmKm * settings.lengthKm +
                          second.dispersionPsNmKm * settings.compensationKm;
    const double secondLossDb = second.attenuationDbKm * settings.compensationKm;
    r.receivedDbm = settings.launchDbm - first.attenuationDbKm * settings.lengthKm - secondLossDb;

    // The noise: at the sensitivity an ideal NRZ eye (marks 1, spaces 0,
    // mean 1/2) has Q = 6; the noise is fixed, the signal scales with the
    // received power.
    const double mean = sent.mean;
    const double receivedMw = DbmToMw(r.receivedDbm);
    const double noise =
        receivedMw > 0.0 ? DbmToMw(settings.sensitivityDbm) / 6.0 * mean / receivedMw : kInfinity;

    // The decision: the clock recovered from a pulse's delay (the single
    // pulse's centroid, or the isolated bit's), then, within half a bit of
    // the bit's centre, the phase of the best Q.
    constexpr int kEyePoints = 65;
    constexpr int kPhases = 32;
    const double centre = single ? Centroid(arrivedIntensity, dt) : 0.5 * bitPs + pulseDelay;
    std::vector<int> judged = single ? std::vector<int>{0, 1, 0} : bits;
    std::vector<double> samples(judged.size());
    double decision = centre;  // bit 0's decision (the single pulse's)
    EyeJudgement best;
    for (int phase = 0; phase <= kPhases; ++phase) {
        const double at = centre + bitPs * (static_cast<double>(phase) / kPhases - 0.5);
        for (std::size_t k = 0; k < judged.size(); ++k) {
            const double offset =
                single ? (static_cast<double>(k) - 1.0) * bitPs : static_cast<double>(k) * bitPs;
            samples[k] = SampleAt(result.received, dt, at + offset, !single);
        }
        const EyeJudgement judgement = Judge(samples, judged, noise);
        if (phase == 0 || judgement.q > best.q) {
            best = judgement;
            decision = at;
        }
    }
    r.q = best.q;
    r.eyeOpening = best.opening;
    r.ber = 0.5 * std::erfc(r.q / std::sqrt(2.0));

    // The eye: two bits around each bit's decision.
    result.eyeTimePs.resize(kEyePoints);
    for (int j = 0; j < kEyePoints; ++j)
        result.eyeTimePs[j] = 2.0 * bitPs * j / (kEyePoints - 1);
    const std::size_t traces = single ? 1 : bits.size();
    result.eyeTraces.assign(traces, std::vector<double>(kEyePoints));
    for (std::size_t k = 0; k < traces; ++k) {
        const double middle = decision + (single ? 0.0 : static_cast<double>(k) * bitPs);
        for (int j = 0; j < kEyePoints; ++j)
            result.eyeTraces[k][j] =
                SampleAt(result.received, dt, middle - bitPs + result.eyeTimePs[j], !single);
    }

    // The plane.
    const double perKm =
        settings.lengthKm > 0.0 && settings.compensationKm > 0.0 ? 1.0 / settings.lengthKm : 0.0;
    PlaneFigures plane{spans[0].beta2,     spans[0].beta3, first.dispersionPsNmKm,
                       first.slopePsNm2Km, broad,          settings.sourceWidthNm};
    if (perKm > 0.0) {
        plane.beta2 = netB2 * perKm;
        plane.beta3 = netB3 * perKm;
        plane.dispersion = r.netDispersionPsNm * perKm;
        plane.slope = (first.slopePsNm2Km * settings.lengthKm +
                       second.slopePsNm2Km * settings.compensationKm) *
                      perKm;
    }
    const LossFigures loss{settings.launchDbm, settings.sensitivityDbm, settings.bitRateGbps,
                           first.attenuationDbKm, secondLossDb};
    const DispersionBound bound = DispersionBoundOf(plane, settings.bitRateGbps);
    r.dispersionLimitKm = bound.km;
    r.dispersionCriterion = bound.criterion;
    r.lossLimitKm = LossLimit(loss, settings.bitRateGbps);
    result.dispersionLimit =
        Curve([](const void* f,
                 double b) { return DispersionLimit(*static_cast<const PlaneFigures*>(f), b); },
              &plane);
    result.lossLimit = Curve(
        [](const void* f, double b) { return LossLimit(*static_cast<const LossFigures*>(f), b); },
        &loss);
    result.present = {settings.bitRateGbps, settings.lengthKm};
    return result;
}
