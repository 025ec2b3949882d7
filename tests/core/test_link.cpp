// The optical link's physics against the textbook's closed forms (Agrawal,
// Fiber-Optic Communication Systems, ch. 2): each within 0.5 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "model/Fft.h"
#include "model/Link.h"
#include "tests/common/TestSeed.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Relative: the tests multiply it by the expected value, so a width of 7.07 ps may be off by about
// 0.035 ps.
constexpr double kTolerance = 0.005;  // 0.5 %

// Sets up one chirped Gaussian pulse from a source narrow enough for the closed form without a
// source term. What is not set here, such as the compensation and the bit rate, keeps the defaults
// of LinkSettings; the broad-source test overrides the source and its width afterwards. t0 is the
// T0 of the formulas, not the rms width, which is T0 / sqrt(2) for the intensity.
LinkSettings PulseSettings(LinkFibre fibre, double nm, double km, double t0, double chirp)
{
    LinkSettings s;
    s.pattern = LinkPattern::SinglePulse;
    s.source = LinkSource::NarrowLaser;
    s.fibre = fibre;
    s.wavelengthNm = nm;
    s.lengthKm = km;
    s.pulseWidthPs = t0;
    s.chirp = chirp;
    return s;
}

double Sum(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

TEST(FftTest, ForwardThenInverseGivesTheInputAndKeepsTheEnergy)
{
    // The lengths take in the trivial 1, the prime 5, a power of two and 6000 = 2^4 * 3 * 5^3, so
    // a transform that handles only powers of two fails here.
    for (std::size_t n : {1u, 2u, 5u, 12u, 4096u, 6000u}) {
        ComplexVector x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = {std::sin(0.37 * i) + 0.1 * i / n, std::cos(1.3 * i * i / (n + 1.0))};
        Fft fft(n);
        ComplexVector y = x;
        fft.Forward(y);
        double timeEnergy = 0, frequencyEnergy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            timeEnergy += std::norm(x[i]);
            frequencyEnergy += std::norm(y[i]);
        }
        // The forward transform is unscaled, so by Parseval's theorem its energy is n times that
        // of the input. The factor 1/n belongs to Inverse; moving it to Forward would break this
        // line though the round trip below would still pass.
        EXPECT_NEAR(frequencyEnergy / n, timeEnergy, 1e-9 * timeEnergy) << n;
        fft.Inverse(y);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(std::abs(y[i] - x[i]), 0.0, 1e-12) << n << " " << i;
    }
}

TEST(FftTest, ForwardIsTheDefinitionsSum)
{
    const std::size_t n = 7;
    ComplexVector x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = {1.0 + i, 0.5 * i * i};
    const ComplexVector y = ForwardFft(x);
    // Each bin is compared with the sum written out, which fixes the sign of the exponent as well
    // as the scale: a round trip alone would not notice a transform with both signs swapped. The
    // product in the exponent starts with a double, so the unsigned indices never wrap at the
    // minus sign.
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<double> sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += x[i] * std::polar(1.0, -2 * kPi * k * i / n);
        EXPECT_NEAR(std::abs(y[k] - sum), 0.0, 1e-9) << k;
    }
    // Bins in the upper half stand for negative frequencies. With an even n the middle bin counts
    // as negative (bin 4 of 8 is -4); with an odd n there is no such bin, and 5 bins run 0, 1, 2,
    // -2, -1.
    EXPECT_EQ(BinFrequency(3, 8), 3.0);
    EXPECT_EQ(BinFrequency(4, 8), -4.0);
    EXPECT_EQ(BinFrequency(7, 8), -1.0);
    EXPECT_EQ(BinFrequency(2, 5), 2.0);
    EXPECT_EQ(BinFrequency(3, 5), -2.0);
    // Length zero must be accepted by the constructor and both directions, and leave the vector
    // empty.
    Fft empty(0);
    ComplexVector none;
    empty.Forward(none);
    empty.Inverse(none);
    EXPECT_TRUE(none.empty());
}

// The real transform against the complex one of the same points; its
// inverse gives the real part of the complex inverse, bins 0 and n/2 with
// imaginary parts (which a real signal's spectrum has not) included.
TEST(FftTest, RealTransformsAreTheComplexOnesHalf)
{
    // Only even lengths are tried. 6 and 10 have an odd half, which matters to a real transform
    // built on a complex one of n/2 points.
    for (std::size_t n : {2u, 4u, 6u, 10u, 64u, 4096u, 6000u}) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = std::sin(0.37 * i) + 0.1 * i / n + std::cos(1.3 * i * i / (n + 1.0));
        ComplexVector whole(x.begin(), x.end());
        Fft(n).Forward(whole);
        RealFft real(n);
        ASSERT_EQ(real.Size(), n);
        ComplexVector bins;
        real.Forward(x, bins);
        ASSERT_EQ(bins.size(), n / 2 + 1) << n;
        for (std::size_t k = 0; k <= n / 2; ++k)
            EXPECT_NEAR(std::abs(bins[k] - whole[k]), 0.0, 1e-9 * n) << n << " " << k;

        // A spectrum that is not quite a real signal's: the inverse keeps
        // the real part.
        for (std::size_t k = 0; k <= n / 2; ++k)
            bins[k] = whole[k] * std::polar(1.0, 0.01 * k);
        // Rebuilds the whole spectrum from the n/2 + 1 kept bins: above the middle, bin k is the
        // conjugate of bin n - k, so for n = 6 bin 4 comes from bin 2. The middle bin is its own
        // mirror and is copied as it is. The phase turned into it above gives it an imaginary
        // part, so the complex inverse is no longer purely real and only its real part is
        // compared.
        ComplexVector full(n);
        for (std::size_t k = 0; k < n; ++k)
            full[k] = k <= n / 2 ? bins[k] : std::conj(bins[n - k]);
        Fft(n).Inverse(full);
        std::vector<double> back;
        real.Inverse(bins, back);
        ASSERT_EQ(back.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(back[i], full[i].real(), 1e-12) << n << " " << i;
    }
    // The count n/2 + 1 holds for n = 0 too, so Forward gives one bin even for no samples, while
    // Inverse still gives an empty signal.
    RealFft empty(0);
    std::vector<double> none;
    ComplexVector noBins;
    empty.Forward(none, noBins);
    empty.Inverse(noBins, none);
    EXPECT_EQ(noBins.size(), 1u);
    EXPECT_TRUE(none.empty());
}

TEST(LinkFibreTest, Beta2OfStandardFibreAt1550)
{
    // beta2 = -D l^2 / (2 pi c), with c = 299792.458 nm/ps so that the result is in ps^2/km: 17 *
    // 1550^2 / 1883652 is about 21.7, and a positive D gives a negative beta2.
    EXPECT_NEAR(Beta2Of(17.0, 1550.0), -21.7, 0.005 * 21.7);
    // beta3 from D and S: S = (2 pi c / l^2)^2 beta3 + (4 pi c / l^3) beta2.
    const double c = 299792.458;
    // A round trip: beta3 is computed from the slope, and the slope is then rebuilt from beta3 and
    // beta2. By numbers, (0.058 + 0.0219) / 0.784^2 gives beta3 of about 0.13 ps^3/km, where
    // 0.0219 is the part of the slope that comes from beta2.
    const double beta2 = Beta2Of(17.0, 1550.0);
    const double beta3 = Beta3Of(17.0, 0.058, 1550.0);
    const double l = 1550.0;
    const double slope =
        std::pow(2 * kPi * c / (l * l), 2) * beta3 + 4 * kPi * c / (l * l * l) * beta2;
    EXPECT_NEAR(slope, 0.058, 1e-9);
    EXPECT_NEAR(beta3, 0.12, 0.03);  // the textbook's about 0.1 ps^3/km
}

TEST(LinkFibreTest, FiguresOfTheFibres)
{
    struct Case {
        LinkFibre fibre;
        double nm;
        double dispersion, dispersionTolerance;
        double slope, slopeTolerance;
        double loss, lossTolerance;
    };
    // A tolerance of 1e-9 marks a figure the model must hit exactly at that wavelength; the wider
    // ones allow for values that follow from a curve and are known only roughly.
    const Case cases[] = {
        {LinkFibre::G652, 1310.0, 0.0, 1e-9, 0.09, 1e-9, 0.35, 1e-9},
        {LinkFibre::G652, 1550.0, 17.0, 0.5, 0.057, 0.002, 0.20, 1e-9},
        {LinkFibre::G652, 850.0, -100.0, 15.0, 0.3, 0.2, 2.5, 1e-9},
        {LinkFibre::G655, 1550.0, 4.5, 1e-9, 0.045, 1e-9, 0.21, 0.01},
        {LinkFibre::Dcf, 1550.0, -100.0, 1e-9, -0.33, 0.02, 0.5, 1e-9},
        // Fused silica's material dispersion: zero near 1.27 um, about
        // +22 ps/(nm km) at 1550 nm.
        {LinkFibre::BulkGlass, 1272.0, 0.0, 1.0, 0.1, 0.05, 0.36, 0.05},
        {LinkFibre::BulkGlass, 1550.0, 21.9, 0.6, 0.07, 0.03, 0.20, 1e-9},
    };
    for (const Case& c : cases) {
        const FibreFigures f = FibreAt(c.fibre, 0, c.nm);
        EXPECT_NEAR(f.dispersionPsNmKm, c.dispersion, c.dispersionTolerance)
            << static_cast<int>(c.fibre) << " at " << c.nm;
        EXPECT_NEAR(f.slopePsNm2Km, c.slope, c.slopeTolerance)
            << static_cast<int>(c.fibre) << " at " << c.nm;
        EXPECT_NEAR(f.attenuationDbKm, c.loss, c.lossTolerance)
            << static_cast<int>(c.fibre) << " at " << c.nm;
    }
    // The compensating fibre's slope keeps G.652's S/D at 1550 nm.
    const FibreFigures smf = FibreAt(LinkFibre::G652, 0, 1550);
    // CompensatedSpanReturnsTheInput depends on this ratio. With equal S/D, the length that
    // cancels beta2 cancels beta3 as well; with another ratio a residue of beta3 would distort the
    // pulses there.
    const FibreFigures dcf = FibreAt(LinkFibre::Dcf, 0, 1550);
    EXPECT_NEAR(dcf.slopePsNm2Km / dcf.dispersionPsNmKm, smf.slopePsNm2Km / smf.dispersionPsNmKm,
                1e-12);
    // Every glass and wavelength gives finite figures.
    for (int glass = -1; glass <= 7; ++glass) {
        // FibreAt is called directly here, without ClampedLinkSettings in front of it, so it has
        // to cope by itself with a glass index outside 0 to 5 and with a wavelength that is NaN,
        // negative or huge. The loss must stay above zero, not merely finite.
        for (double nm : {kNaN, -5.0, 800.0, 1000.0, 1700.0, 1e9}) {
            for (int fibre = 0; fibre < kLinkFibreCount; ++fibre) {
                const FibreFigures f = FibreAt(static_cast<LinkFibre>(fibre), glass, nm);
                EXPECT_TRUE(std::isfinite(f.dispersionPsNmKm) && std::isfinite(f.slopePsNm2Km) &&
                            f.attenuationDbKm > 0)
                    << fibre << " " << glass << " " << nm;
            }
        }
    }
}

TEST(LinkBitsTest, Prbs7IsMaximalLength)
{
    // Default settings choose the pseudo-random pattern. A maximal sequence from 7 bits of state
    // has 2^7 - 1 = 127 bits, 64 of them ones and 63 zeros.
    const std::vector<int> bits = LinkBits(LinkSettings{});
    ASSERT_EQ(bits.size(), 127u);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), 1), 64);
    // Every 7-bit word but 0000000 appears exactly once in the cycle.
    std::vector<int> seen(128, 0);
    // Slides a 7-bit window over the sequence and wraps at the end, because the pattern is
    // periodic and the last six words reach across the seam. The word is built with the first bit
    // highest, so 0000101 counts as 5.
    for (std::size_t i = 0; i < bits.size(); ++i) {
        int word = 0;
        for (std::size_t j = 0; j < 7; ++j)
            word = word * 2 + bits[(i + j) % bits.size()];
        ++seen[word];
    }
    // Seven zeros cannot occur: the recurrence checked below would continue them with zeros for
    // ever.
    EXPECT_EQ(seen[0], 0);
    for (int word = 1; word < 128; ++word)
        EXPECT_EQ(seen[word], 1) << word;
    // x^7 + x^6 + 1: b[n] = b[n-7] xor b[n-6].
    for (std::size_t n = 7; n < 127; ++n)
        EXPECT_EQ(bits[n], bits[n - 7] ^ bits[n - 6]) << n;
}

TEST(LinkBitsTest, OwnBitsAndTheSinglePulse)
{
    struct Case {
        std::string own;
        std::string expected;
    };
    // The rules these rows fix: characters other than 0 and 1 are dropped; if nothing remains,
    // 10110010 is used; a pattern shorter than 8 bits is repeated whole until it has at least 8,
    // so 101 becomes 9 bits and the seven bits 1011001 become 14; only the first 32 bits are kept.
    // The last row has a NUL inside, which must be skipped like any other character and not end
    // the text. Its literal is split because "\011" would be read as a single octal escape.
    const Case cases[] = {
        {"10110010", "10110010"},
        {"", "10110010"},
        {"abc", "10110010"},
        {"1", "11111111"},
        {"101", "101101101"},
        {"1 0 1 1 x 0 0 1", "10110011011001"},
        {std::string(40, '1') + "0", std::string(32, '1')},
        {std::string("10\0"
                     "11",
                     5) +
             "0000",
         "10110000"},
    };
    for (const Case& c : cases) {
        LinkSettings s;
        s.pattern = LinkPattern::OwnBits;
        s.ownBits = c.own;
        std::string got;
        for (int bit : LinkBits(s))
            got += bit ? '1' : '0';
        EXPECT_EQ(got, c.expected) << c.own;
    }
    LinkSettings pulse;
    pulse.pattern = LinkPattern::SinglePulse;
    EXPECT_EQ(LinkBits(pulse), std::vector<int>{1});
}

// T1/T0 = sqrt((1 + C b2 z / T0^2)^2 + (b2 z / T0^2)^2), the rms width of the
// intensity in the same ratio.
TEST(LinkPropagationTest, GaussianPulseBroadensAsTheClosedForm)
{
    struct Case {
        LinkFibre fibre;
        double nm, km, t0, chirp;
    };
    const Case cases[] = {
        {LinkFibre::G652, 1550, 0, 10, 0},
        {LinkFibre::G652, 1550, 2, 10, 0},
        {LinkFibre::G652, 1550, 4.6, 10, 0},
        {LinkFibre::G652, 1550, 20, 10, 0},
        {LinkFibre::G652, 1550, 80, 10, 0},
        {LinkFibre::G652, 1550, 80, 25, 0},
        {LinkFibre::G652, 1550, 500, 100, 0},
        {LinkFibre::G652, 1310, 80, 1, 0},
        {LinkFibre::G655, 1550, 200, 5, 0},
        {LinkFibre::Dcf, 1550, 1, 10, 0},
        {LinkFibre::G652, 1450, 50, 2, 0},
        {LinkFibre::BulkGlass, 1000, 3, 10, 0},
        // Chirped: C beta2 < 0 narrows first (beta2 < 0 at 1550 nm, C > 0).
        {LinkFibre::G652, 1550, 2, 10, 2},
        {LinkFibre::G652, 1550, 5, 10, 2},
        {LinkFibre::G652, 1550, 20, 10, 2},
        {LinkFibre::G652, 1550, 5, 10, -2},
        {LinkFibre::G652, 1550, 30, 20, 5},
        {LinkFibre::G652, 1550, 30, 20, -5},
        {LinkFibre::Dcf, 1550, 0.5, 10, -3},
        {LinkFibre::G652, 1550, 1, 0.5, 1},
    };
    for (const Case& c : cases) {
        const LinkSettings s = PulseSettings(c.fibre, c.nm, c.km, c.t0, c.chirp);
        const LinkResult r = SimulateLink(s);
        const double beta2 = Beta2Of(FibreAt(c.fibre, 0, c.nm).dispersionPsNmKm, c.nm);
        const double beta3 = Beta3Of(FibreAt(c.fibre, 0, c.nm).dispersionPsNmKm,
                                     FibreAt(c.fibre, 0, c.nm).slopePsNm2Km, c.nm);
        // x is the distance in dispersion lengths, with the sign of beta2. For G.652 at 1550 nm,
        // 4.6 km and T0 = 10 ps, x is about -21.7 * 4.6 / 100 = -1, so an unchirped pulse widens
        // by sqrt(2). At 2 km with C = 2, x is about -0.43 and the ratio is sqrt(0.13^2 + 0.43^2),
        // about 0.45: narrower than sent.
        const double x = beta2 * c.km / (c.t0 * c.t0);
        const double s0 = c.t0 / std::sqrt(2.0);
        // beta3's share of the rms width (Agrawal 2.4.17 with V = 0).
        const double third =
            (1 + c.chirp * c.chirp) * beta3 * c.km / (4 * std::sqrt(2.0) * s0 * s0 * s0);
        // The three terms add as squares. The row at 1310 nm rests on the last one, since D is
        // zero there: with beta3 about 0.075 ps^3/km, 80 km and T0 = 1 ps, third is about 3 and
        // the ratio about 3.15.
        const double expected = std::sqrt(std::pow(1 + c.chirp * x, 2) + x * x + third * third);
        EXPECT_NEAR(r.readouts.widthInPs, s0, kTolerance * s0) << c.km << " km, T0 " << c.t0;
        // Measures the sent pulse from its samples, independently of the readout. Subtracting the
        // squared mean makes the result independent of where the pulse sits in the time window,
        // and dividing by sum removes the sample spacing and the peak height.
        double sum = 0, first = 0, second = 0;
        for (std::size_t i = 0; i < r.sent.size(); ++i) {
            sum += r.sent[i];
            first += r.sent[i] * r.timePs[i];
            second += r.sent[i] * r.timePs[i] * r.timePs[i];
        }
        const double sentRms = std::sqrt(second / sum - std::pow(first / sum, 2));
        EXPECT_NEAR(sentRms, s0, kTolerance * s0) << c.km << " km, T0 " << c.t0;
        EXPECT_NEAR(r.readouts.broadening, expected, kTolerance * expected)
            << static_cast<int>(c.fibre) << " " << c.nm << " nm, " << c.km << " km, T0 " << c.t0
            << ", C " << c.chirp;
        // T0^2 / |beta2| has no finite value at zero dispersion, and the readout must then be
        // infinity. EXPECT_NEAR cannot compare two infinities, as their difference is NaN, hence
        // the separate branch.
        if (beta2 == 0) {
            EXPECT_EQ(r.readouts.dispersionLengthKm, kInf);
        } else {
            EXPECT_NEAR(r.readouts.dispersionLengthKm, c.t0 * c.t0 / std::abs(beta2),
                        1e-9 * c.t0 * c.t0 / std::abs(beta2));
        }
    }
}

TEST(LinkPropagationTest, ChirpedPulseFirstNarrowsWhereCBeta2IsNegative)
{
    // beta2 < 0 at 1550 nm: C = 2 narrows to its least width T0 / sqrt(1 + C^2)
    // at z = C / (1 + C^2) L_D, and is back to T0 at 2C / (1 + C^2) L_D.
    const double t0 = 10.0;
    // The magnitude is taken because a dispersion length is a positive distance: 100 / 21.7 is
    // about 4.6 km.
    const double beta2 =
        std::abs(Beta2Of(FibreAt(LinkFibre::G652, 0, 1550).dispersionPsNmKm, 1550));
    const double ld = t0 * t0 / beta2;
    const double chirp = 2.0;
    // With C = 2 the narrowest point is at 2/5 of the dispersion length, about 1.84 km. There x =
    // -0.4 and the ratio is sqrt((1 - 0.8)^2 + 0.4^2) = sqrt(0.2), about 0.447.
    const double least =
        SimulateLink(PulseSettings(LinkFibre::G652, 1550, chirp / 5 * ld, t0, chirp))
            .readouts.broadening;
    EXPECT_LT(least, 1.0);
    EXPECT_NEAR(least, 1 / std::sqrt(5.0), 0.01);  // beta3 adds a little
    // The same distance with the chirp reversed: sqrt((1 + 0.8)^2 + 0.4^2) is about 1.84, so the
    // sign of C relative to beta2 is checked, not only its size.
    const double negative =
        SimulateLink(PulseSettings(LinkFibre::G652, 1550, chirp / 5 * ld, t0, -chirp))
            .readouts.broadening;
    EXPECT_GT(negative, 1.5);
}

// A broad source: sigma^2 / sigma0^2 = (1 + C b2/(2 s0^2))^2
//   + (1 + V^2) (b2/(2 s0^2))^2 + ((1 + C^2 + V^2) b3/(4 sqrt2 s0^3))^2, V = 2 sigma_w s0.
TEST(LinkPropagationTest, BroadSourceRmsWidthAsTheClosedForm)
{
    struct Case {
        LinkSource source;
        double widthNm, nm, km, t0, chirp;
    };
    const Case cases[] = {
        {LinkSource::Dfb, 0.1, 1550, 20, 10, 0},      {LinkSource::Dfb, 0.01, 1550, 20, 10, 0},
        {LinkSource::FabryPerot, 2, 1550, 10, 20, 0}, {LinkSource::Led, 20, 1310, 10, 100, 0},
        {LinkSource::Led, 50, 850, 1, 500, 0},        {LinkSource::FabryPerot, 1, 1550, 5, 10, 1},
        {LinkSource::Dfb, 0.3, 1550, 50, 30, -2},     {LinkSource::Led, 30, 1310, 2, 50, 0},
    };
    const double c = 299792.458;
    for (const Case& k : cases) {
        LinkSettings s = PulseSettings(LinkFibre::G652, k.nm, k.km, k.t0, k.chirp);
        s.source = k.source;
        s.sourceWidthNm = k.widthNm;
        const LinkResult r = SimulateLink(s);
        const FibreFigures f = FibreAt(LinkFibre::G652, 0, k.nm);
        const double b2 = Beta2Of(f.dispersionPsNmKm, k.nm) * k.km;
        const double b3 = Beta3Of(f.dispersionPsNmKm, f.slopePsNm2Km, k.nm) * k.km;
        const double s0 = k.t0 / std::sqrt(2.0);
        // Converts the source's rms width from wavelength to angular frequency in rad/ps. 0.1 nm
        // at 1550 nm gives about 0.078, and with T0 = 10 ps V is about 1.1, so source and pulse
        // contribute alike; much smaller V brings back the narrow-laser formula.
        const double sigmaW = 2 * kPi * c * k.widthNm / (k.nm * k.nm);
        const double v = 2 * sigmaW * s0;
        const double a = 1 + k.chirp * b2 / (2 * s0 * s0);
        const double b = b2 / (2 * s0 * s0);
        const double t = (1 + k.chirp * k.chirp + v * v) * b3 / (4 * std::sqrt(2.0) * s0 * s0 * s0);
        const double expected = s0 * std::sqrt(a * a + (1 + v * v) * b * b + t * t);
        EXPECT_NEAR(r.readouts.widthOutPs, expected, kTolerance * expected)
            << k.widthNm << " nm at " << k.nm << ", " << k.km << " km, T0 " << k.t0;
        // Far from the pulse's own width: about |D| L sigma_lambda.
        if (v > 20 && std::abs(b3) < 1e-3 * std::abs(b2) * sigmaW) {
            // For large V the term V * b dominates, and s0 * V * b reduces to sigma_w * |b2| = |D|
            // L sigma_lambda. The condition also demands that beta3 be negligible, which keeps out
            // the rows at 1310 nm, where beta2 vanishes.
            EXPECT_NEAR(r.readouts.widthOutPs, std::abs(f.dispersionPsNmKm) * k.km * k.widthNm,
                        0.02 * r.readouts.widthOutPs);
        }
    }
}

TEST(LinkPropagationTest, EnergyIsKept)
{
    // Dispersion and chirp only move energy about in time, so the sum of the samples must not
    // change. The fibre's loss is not in these waveforms: after 40 km the sum is still that of the
    // sent signal, and the loss shows in receivedDbm instead.
    for (int pattern = 0; pattern < 3; ++pattern) {
        for (int source = 0; source < kLinkSourceCount; ++source) {
            LinkSettings s;
            s.pattern = static_cast<LinkPattern>(pattern);
            s.source = static_cast<LinkSource>(source);
            s.sourceWidthNm = source == 3 ? 20 : source == 2 ? 2 : 0.1;
            s.chirp = -1.5;
            s.lengthKm = 40;
            s.compensationKm = 3;
            const LinkResult r = SimulateLink(s);
            ASSERT_EQ(r.arrived.size(), r.sent.size());
            EXPECT_NEAR(Sum(r.arrived), Sum(r.sent), 1e-9 * Sum(r.sent))
                << pattern << " " << source;
            // The filter passes the mean (DC) unchanged too.
            EXPECT_NEAR(Sum(r.received), Sum(r.sent), 1e-9 * Sum(r.sent))
                << pattern << " " << source;
        }
    }
}

TEST(LinkPropagationTest, CompensatedSpanReturnsTheInput)
{
    // The compensating fibre's S/D matches G.652's at 1550 nm: zero net beta2
    // is zero net beta3 too.
    const double smf = FibreAt(LinkFibre::G652, 0, 1550).dispersionPsNmKm;
    const double dcf = FibreAt(LinkFibre::Dcf, 0, 1550).dispersionPsNmKm;
    for (int pattern = 0; pattern < 3; ++pattern) {
        for (LinkSource source : {LinkSource::NarrowLaser, LinkSource::FabryPerot}) {
            LinkSettings s;
            s.pattern = static_cast<LinkPattern>(pattern);
            s.source = source;
            s.sourceWidthNm = 1.0;
            s.chirp = 2.0;
            s.lengthKm = 80;
            // Solves smf * 80 + dcf * x = 0 for the compensating length. As dcf is negative the
            // length is positive: with 17 and -100 ps/(nm km) it is 13.6 km.
            s.compensationKm = -80 * smf / dcf;
            const LinkResult r = SimulateLink(s);
            EXPECT_NEAR(r.readouts.netDispersionPsNm, 0.0, 1e-9);
            // Compares sample by sample, which is stricter than the width: a shift in time or a
            // distorted shape would leave the rms width nearly as it was.
            double worst = 0;
            for (std::size_t i = 0; i < r.sent.size(); ++i)
                worst = std::max(worst, std::abs(r.arrived[i] - r.sent[i]));
            EXPECT_LT(worst, 1e-6) << pattern;
            EXPECT_NEAR(r.readouts.broadening, 1.0, 1e-6);
            // Uncompensated, the same link is spread out.
            s.compensationKm = 0;
            EXPECT_GT(SimulateLink(s).readouts.broadening, 1.2) << pattern;
        }
    }
}

TEST(LinkReadoutsTest, QAndBerFollowTheReceivedPower)
{
    // 1 km of G.652 at 1550 nm, 10 Gb/s: the eye is open, the noise alone sets Q.
    LinkSettings s;
    // One kilometre costs 0.2 dB, so -20 dBm at launch arrives as -20.2 dBm. The sensitivity is
    // set to just that value, the point at which an ideal eye would give Q = 6.
    s.lengthKm = 1;
    s.launchDbm = -20;
    s.sensitivityDbm = -20 - 0.2;  // the received power
    const LinkResult atSensitivity = SimulateLink(s);
    EXPECT_NEAR(atSensitivity.readouts.receivedDbm, -20.2, 1e-12);
    // Q = 6 for the ideal eye; the filtered eye's spread takes a little.
    EXPECT_GT(atSensitivity.readouts.q, 4.5);
    EXPECT_LT(atSensitivity.readouts.q, 6.0);
    // 3 dB is a factor of 10^0.3 = 1.995 in power, and Q grows in proportion to the power while
    // the noise stays fixed.
    s.sensitivityDbm -= 3.0;  // twice the power needed: Q about twice
    const LinkResult twice = SimulateLink(s);
    EXPECT_NEAR(twice.readouts.q / atSensitivity.readouts.q, 2.0, 0.1);
    // The readouts must agree with each other: the error rate is that of Gaussian noise at the
    // reported Q. The absolute 1e-15 keeps the tolerance meaningful when the rate itself becomes
    // tiny.
    for (const LinkResult* r : {&atSensitivity, &twice})
        EXPECT_NEAR(r->readouts.ber, 0.5 * std::erfc(r->readouts.q / std::sqrt(2.0)),
                    1e-15 + 1e-12 * r->readouts.ber);
    EXPECT_GT(atSensitivity.readouts.eyeOpening, 0.7);
    EXPECT_LE(atSensitivity.readouts.eyeOpening, 1.0);
    // Deterministic: the same settings, the same numbers.
    EXPECT_EQ(SimulateLink(s).readouts.q, twice.readouts.q);

    // 10 Gb/s over 300 km of G.652 at 1550 nm: the eye closes.
    LinkSettings closed;
    // The power budget is chosen to suffice: 20 dBm less 300 km * 0.2 dB/km = 60 dB arrives at -40
    // dBm, which equals the sensitivity. The low Q below is thus the work of dispersion, not of a
    // weak signal.
    closed.lengthKm = 300;
    closed.launchDbm = 20;
    closed.sensitivityDbm = -40;
    const LinkResult far = SimulateLink(closed);
    EXPECT_LT(far.readouts.eyeOpening, 0.05);
    EXPECT_LT(far.readouts.q, 2.0);
}

TEST(LinkReadoutsTest, TheLimitsOfTheTextbook)
{
    LinkSettings s;  // 10 Gb/s, G.652 at 1550 nm, a narrow laser
    const LinkResult r = SimulateLink(s);
    const double beta2 = std::abs(r.readouts.beta2Ps2Km);
    // The limit for a narrow source is 1 / (16 B^2 |beta2|). 10 Gb/s is 0.01 bits per ps, so 1e-4
    // is B^2 here, and 1 / (16 * 1e-4 * 21.7) is about 28.8 km.
    EXPECT_NEAR(r.readouts.dispersionLimitKm, 1 / (16 * 1e-4 * beta2), 0.005 * 28.7);
    EXPECT_NEAR(r.readouts.dispersionLimitKm, 28.7, 0.5);
    // The loss limit: (0 - (-28)) dB / 0.2 dB/km = 140 km.
    EXPECT_NEAR(r.readouts.lossLimitKm, 140.0, 1e-9);
    ASSERT_EQ(r.dispersionLimit.size(), 61u);
    ASSERT_EQ(r.lossLimit.size(), 61u);
    EXPECT_NEAR(r.dispersionLimit.front().bitRateGbps, 0.1, 1e-12);
    EXPECT_NEAR(r.dispersionLimit.back().bitRateGbps, 100, 1e-9);
    // Both limits may only shrink or stay level as the bit rate rises from 0.1 to 100 Gb/s.
    for (std::size_t i = 1; i < r.dispersionLimit.size(); ++i) {
        EXPECT_LE(r.dispersionLimit[i].lengthKm, r.dispersionLimit[i - 1].lengthKm);
        EXPECT_LE(r.lossLimit[i].lengthKm, r.lossLimit[i - 1].lengthKm);
    }
    EXPECT_EQ(r.present.bitRateGbps, 10.0);
    EXPECT_EQ(r.present.lengthKm, 80.0);

    // A broad source: B L |D| sigma = 1/4.
    s.source = LinkSource::Led;
    s.sourceWidthNm = 20;
    s.wavelengthNm = 1550;
    s.bitRateGbps = 0.1;
    const LinkResult led = SimulateLink(s);
    // Here 1e-4 is B itself, 0.1 Gb/s in bits per ps, and not its square as above: 1 / (4 * 1e-4 *
    // 17 * 20) is about 7.4 km.
    EXPECT_NEAR(led.readouts.dispersionLimitKm,
                1 / (4 * 1e-4 * std::abs(led.readouts.dispersionPsNmKm) * 20), 1e-9);
}

TEST(LinkResultTest, SignalsAndEyeHaveTheirShapes)
{
    // Three patterns by four rates across the whole allowed range. A bit lasts 1000 / rate ps,
    // from 10000 ps at 0.1 Gb/s to 10 ps at 100, and the arrays must keep their shape throughout.
    for (int pattern = 0; pattern < 3; ++pattern) {
        for (double rate : {0.1, 2.5, 10.0, 100.0}) {
            LinkSettings s;
            s.pattern = static_cast<LinkPattern>(pattern);
            s.bitRateGbps = rate;
            const LinkResult r = SimulateLink(s);
            EXPECT_GE(r.timePs.size(), 4096u);
            EXPECT_EQ(r.sent.size(), r.timePs.size());
            EXPECT_EQ(r.received.size(), r.timePs.size());
            EXPECT_DOUBLE_EQ(r.timePs[0], 0.0);
            EXPECT_NEAR(r.timePs[1], r.samplePs, 1e-12 * r.samplePs);
            EXPECT_NEAR(*std::max_element(r.sent.begin(), r.sent.end()), 1.0, 1e-9);
            EXPECT_NEAR(r.bitPs, 1000 / rate, 1e-9);
            // The eye has one trace for each bit of the pattern, and a lone pulse (pattern 2) has
            // one. Every trace shares the time axis eyeTimePs, which spans two bit periods, so the
            // lengths must agree.
            EXPECT_EQ(r.eyeTraces.size(), pattern == 2 ? 1u : LinkBits(s).size());
            for (const auto& trace : r.eyeTraces)
                EXPECT_EQ(trace.size(), r.eyeTimePs.size());
            EXPECT_NEAR(r.eyeTimePs.back(), 2 * r.bitPs, 1e-9);
        }
    }
}

TEST(LinkClampTest, HostileSettingsAreClampedAndComputed)
{
    const double values[] = {kNaN, kInf, -kInf, 1e300, -1e300, 0.0, -0.0, 5e-324};
    for (double v : values) {
        LinkSettings s;
        s.bitRateGbps = v;
        s.pulseWidthPs = v;
        s.sourceWidthNm = v;
        s.chirp = v;
        s.wavelengthNm = v;
        s.lengthKm = v;
        s.compensationKm = v;
        s.launchDbm = v;
        s.sensitivityDbm = v;
        // Out-of-range numbers are cast into the enumerations on purpose: the pattern runs from -1
        // to 3, the fibre from -3 to 5, the source and the line code from -7 to 4, and the glass
        // index lies thousands off. SimulateLink gets the raw settings s, not the clamped c, so it
        // has to do its own clamping.
        for (int pattern : {-1, 0, 1, 2, 3}) {
            for (int source : {-7, 1, 3, 4}) {
                s.pattern = static_cast<LinkPattern>(pattern);
                s.source = static_cast<LinkSource>(source);
                s.fibre = static_cast<LinkFibre>(pattern * 2 - 1);
                s.lineCode = static_cast<LineCode>(source);
                s.glass = source * 1000;
                s.ownBits = pattern == 1 ? "" : std::string(1000, '1');
                const LinkSettings c = ClampedLinkSettings(s);
                EXPECT_GE(c.bitRateGbps, 0.1);
                EXPECT_LE(c.bitRateGbps, 100);
                EXPECT_GE(c.lengthKm, 0);
                EXPECT_LE(c.lengthKm, 500);
                EXPECT_GE(c.glass, 0);
                EXPECT_LT(c.glass, 6);
                const LinkResult r = SimulateLink(s);
                const LinkReadouts& o = r.readouts;
                // dispersionLengthKm is not in this list, since infinity is its proper value where
                // beta2 is zero.
                for (double x :
                     {o.dispersionPsNmKm, o.beta2Ps2Km, o.widthInPs, o.widthOutPs, o.broadening,
                      o.receivedDbm, o.eyeOpening, o.q, o.ber, o.dispersionLimitKm, o.lossLimitKm})
                    EXPECT_TRUE(std::isfinite(x)) << v << " " << pattern << " " << source;
                // Half is the error rate of pure guessing, erfc(0) / 2 at Q = 0, so a larger value
                // would mean a negative Q.
                EXPECT_GE(o.ber, 0.0);
                EXPECT_LE(o.ber, 0.5);
                for (double x : r.received)
                    ASSERT_TRUE(std::isfinite(x));
            }
        }
    }
    // The defaults where nothing is a number.
    LinkSettings nan;
    // NaN compares false with both bounds, so clamping by comparison alone could let it through.
    // It must be replaced by the field's default rather than by either end of the range.
    nan.bitRateGbps = kNaN;
    nan.wavelengthNm = kNaN;
    const LinkSettings c = ClampedLinkSettings(nan);
    EXPECT_EQ(c.bitRateGbps, LinkSettings{}.bitRateGbps);
    EXPECT_EQ(c.wavelengthNm, LinkSettings{}.wavelengthNm);
}

// Two results the same to the bit.
void ExpectSameResult(const LinkResult& kept, const LinkResult& fresh, const std::string& where)
{
    // Compares with ==, not a tolerance, so infinities match and a NaN on either side fails. The
    // sizes are asserted first to keep the indexing within both vectors. A failed ASSERT leaves
    // only this lambda; ExpectSameResult goes on with the next array, and the caller has to ask
    // HasFatalFailure.
    const auto same = [&](const std::vector<double>& a, const std::vector<double>& b,
                          const char* what) {
        ASSERT_EQ(a.size(), b.size()) << what << " " << where;
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << what << "[" << i << "] " << where;
    };
    same(kept.timePs, fresh.timePs, "time");
    same(kept.sent, fresh.sent, "sent");
    same(kept.arrived, fresh.arrived, "arrived");
    same(kept.received, fresh.received, "received");
    same(kept.eyeTimePs, fresh.eyeTimePs, "eye time");
    ASSERT_EQ(kept.eyeTraces.size(), fresh.eyeTraces.size()) << where;
    for (std::size_t k = 0; k < kept.eyeTraces.size(); ++k)
        same(kept.eyeTraces[k], fresh.eyeTraces[k], "eye");
    const LinkReadouts& a = kept.readouts;
    const LinkReadouts& b = fresh.readouts;
    // The two lists are matched by position, so a readout added to one must be added at the same
    // place in the other. A failure names only the index in this list.
    same({a.dispersionPsNmKm, a.slopePsNm2Km, a.beta2Ps2Km, a.beta3Ps3Km, a.dispersionLengthKm,
          a.widthInPs, a.widthOutPs, a.broadening, a.netDispersionPsNm, a.receivedDbm, a.eyeOpening,
          a.q, a.ber, a.dispersionLimitKm, a.lossLimitKm, kept.samplePs, kept.bitPs},
         {b.dispersionPsNmKm, b.slopePsNm2Km, b.beta2Ps2Km, b.beta3Ps3Km, b.dispersionLengthKm,
          b.widthInPs, b.widthOutPs, b.broadening, b.netDispersionPsNm, b.receivedDbm, b.eyeOpening,
          b.q, b.ber, b.dispersionLimitKm, b.lossLimitKm, fresh.samplePs, fresh.bitPs},
         "readouts");
    // Flattens a curve to rate, length, rate, length and so on, so that the same comparison
    // serves: index 5 is the length of the third point.
    const auto points = [](const std::vector<PlanePoint>& curve) {
        std::vector<double> out;
        for (const PlanePoint& p : curve) {
            out.push_back(p.bitRateGbps);
            out.push_back(p.lengthKm);
        }
        return out;
    };
    same(points(kept.dispersionLimit), points(fresh.dispersionLimit), "dispersion limit");
    same(points(kept.lossLimit), points(fresh.lossLimit), "loss limit");
}

// A simulator that keeps what the last settings share with the next gives a
// fresh one's results to the bit, over random drags: mostly the controls that
// keep the sent signal (the length, the compensation, the powers), now and
// then one that changes it, now and then everything anew; the thread's own
// (SimulateLink) beside a simulator of the test's.
TEST(LinkSimulatorTest, KeptGivesAFreshSimulatorsResults)
{
    std::mt19937_64 random(TestSeed(3301, "the drags through the link"));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LinkSimulator kept;
    LinkSettings s;
    for (int step = 0; step < 160; ++step) {
        const double what = unit(random);
        // Steps 0, 40, 80 and 120 always start anew, and other steps do so with a chance of 8 %.
        // Otherwise a single control moves: 47 % the length, 15 % the compensation, 15 % one of
        // the powers, and 5 % each the chirp, the bit rate and the source width. One change at a
        // time is what exposes a kept intermediate result that should have been recomputed.
        if (step % 40 == 0 || what < 0.08) {
            s = LinkSettings{};
            s.pattern = static_cast<LinkPattern>(random() % 3);
            s.lineCode = static_cast<LineCode>(random() % 2);
            s.source = static_cast<LinkSource>(random() % kLinkSourceCount);
            s.fibre = static_cast<LinkFibre>(random() % kLinkFibreCount);
            s.glass = static_cast<int>(random() % 6);
            // Drawn evenly on a logarithmic scale so that each decade gets its share: the rate
            // from 0.1 to 100 Gb/s, then the pulse width from about 0.3 to 100 ps and the source
            // width from 0.01 to 10 nm.
            s.bitRateGbps = std::pow(10.0, -1.0 + 3.0 * unit(random));
            s.pulseWidthPs = std::pow(10.0, -0.5 + 2.5 * unit(random));
            s.sourceWidthNm = std::pow(10.0, -2.0 + 3.0 * unit(random));
            s.chirp = unit(random) < 0.5 ? 0.0 : -5.0 + 10.0 * unit(random);
            s.wavelengthNm = 800.0 + 900.0 * unit(random);
            s.compensationKm = unit(random) < 0.5 ? 0.0 : 100.0 * unit(random);
            s.lengthKm = 0.0;
            s.ownBits.clear();
            // 8 to 32 bits, the lengths that LinkBits takes as they are, without repeating or
            // cutting.
            for (std::size_t b = 8 + random() % 25; b > 0; --b)
                s.ownBits += random() % 2 ? '1' : '0';
        } else if (what < 0.55) {
            // The product of two random numbers favours short moves, 5 km on average, like a
            // slider being dragged. The length builds up from 0 after each restart and stops at
            // 500 km, the upper limit of the clamp.
            s.lengthKm = std::min(500.0, s.lengthKm + 20.0 * unit(random) * unit(random));
        } else if (what < 0.7) {
            s.compensationKm = 100.0 * unit(random);
        } else if (what < 0.8) {
            s.launchDbm = -20.0 + 40.0 * unit(random);
        } else if (what < 0.85) {
            s.sensitivityDbm = -40.0 + 40.0 * unit(random);
        } else if (what < 0.9) {
            s.chirp = -5.0 + 10.0 * unit(random);
        } else if (what < 0.95) {
            s.bitRateGbps = std::pow(10.0, -1.0 + 3.0 * unit(random));
        } else {
            s.sourceWidthNm = std::pow(10.0, -2.0 + 3.0 * unit(random));
        }
        // The reference: a simulator made for this one call has nothing to reuse.
        const LinkResult fresh = LinkSimulator().Simulate(s);
        const std::string where = "step " + std::to_string(step) + ", pattern " +
                                  std::to_string(static_cast<int>(s.pattern)) + ", source " +
                                  std::to_string(static_cast<int>(s.source)) + ", " +
                                  std::to_string(s.lengthKm) + " km";
        ExpectSameResult(kept.Simulate(s), fresh, where);
        ExpectSameResult(SimulateLink(s), fresh, where);
        // Stops at the first step that differs. The ASSERTs in the helper do not end this test by
        // themselves, and later steps would repeat the same failure many times.
        if (HasFatalFailure())
            return;
    }
    // A simulator moved from starts afresh.
    LinkSimulator moved = std::move(kept);
    // The settings are those of the last step, the hardest case for a move: a moved-from simulator
    // that still remembered them but had lost its buffers would take them as unchanged and answer
    // from empty data.
    ExpectSameResult(moved.Simulate(s), LinkSimulator().Simulate(s), "moved");
    ExpectSameResult(kept.Simulate(s), LinkSimulator().Simulate(s), "moved from");
}

}  // namespace
