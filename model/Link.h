// The optical link: a transmitter's bits or a single pulse, a source of some
// spectral width, a fibre and a compensating span, a receiver. The field is
// propagated linearly in the frequency domain (beta2 and beta3 from the
// fibre's D and its slope); the received intensity is filtered, sampled at
// the eye's centre and judged. No nonlinearity, no polarisation effects.
//
// Units in the names: ps, nm, km, Gb/s, dBm. Every function here is pure and
// safe for any input: SimulateLink clamps its settings first.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class LinkPattern {
    Prbs7 = 0,        // pseudo-random bit sequence 2^7 - 1
    OwnBits = 1,      // the user's own 8..32 bits
    SinglePulse = 2,  // one Gaussian pulse of width T0
};

enum class LineCode {
    Nrz = 0,
    Rz = 1,
};

enum class LinkSource {
    NarrowLaser = 0,  // transform-limited: no width of its own
    Dfb = 1,          // a DFB laser, sigma_lambda about 0.1 nm
    FabryPerot = 2,   // a Fabry-Perot laser, about 2 nm
    Led = 3,          // an LED, about 20 nm (its width grows as lambda^2: less at 850 nm)
};
constexpr int kLinkSourceCount = 4;

enum class LinkFibre {
    G652 = 0,       // standard single-mode, ITU-T G.652
    G655 = 1,       // non-zero dispersion-shifted, ITU-T G.655
    Dcf = 2,        // dispersion-compensating fibre
    BulkGlass = 3,  // one of the program's Sellmeier glasses, material dispersion only
};
constexpr int kLinkFibreCount = 4;

struct LinkSettings {
    LinkPattern pattern = LinkPattern::Prbs7;
    std::string ownBits = "10110010";  // '0' and '1', 8..32 of them
    double bitRateGbps = 10.0;         // 0.1 .. 100
    LineCode lineCode = LineCode::Nrz;
    double pulseWidthPs =
        10.0;  // T0 of the single pulse: the field exp(-t^2 / (2 T0^2)), 0.1 .. 1000
    LinkSource source = LinkSource::NarrowLaser;
    double sourceWidthNm = 0.1;    // sigma_lambda, rms, 0.01 .. 50 (not used by the narrow laser)
    double chirp = 0.0;            // C, -5 .. 5
    double wavelengthNm = 1550.0;  // 800 .. 1700
    LinkFibre fibre = LinkFibre::G652;
    int glass = 0;                // the glass (row of the glass table) of LinkFibre::BulkGlass
    double lengthKm = 80.0;       // 0 .. 500
    double compensationKm = 0.0;  // the compensating span (LinkFibre::Dcf), 0 .. 100
    double launchDbm = 0.0;       // -20 .. 20
    double sensitivityDbm =
        -28.0;  // the receiver's sensitivity: Q = 6 at this received power, -40 .. 0
};

// The settings within their ranges; anything not a number takes the default.
LinkSettings ClampedLinkSettings(LinkSettings settings);

// A fibre's figures at a wavelength: D (ps/(nm km)), its slope
// dD/dlambda (ps/(nm^2 km)) and the attenuation (dB/km).
struct FibreFigures {
    double dispersionPsNmKm;
    double slopePsNm2Km;
    double attenuationDbKm;
};
FibreFigures FibreAt(LinkFibre fibre, int glass, double wavelengthNm);

// beta2 (ps^2/km) of D (ps/(nm km)) at a wavelength: -D lambda^2 / (2 pi c).
double Beta2Of(double dispersionPsNmKm, double wavelengthNm);
// beta3 (ps^3/km) of D and its slope at a wavelength.
double Beta3Of(double dispersionPsNmKm, double slopePsNm2Km, double wavelengthNm);

// The sequence the transmitter sends: PRBS 2^7 - 1 (127 bits), the user's
// own bits, or a single 1 for the single pulse.
std::vector<int> LinkBits(const LinkSettings& settings);

// The textbook's criterion that sets the dispersion limit at the present bit
// rate (the shortest of those that apply): B^2 L |beta2| < 1/16 for a narrow
// laser, B (L |beta3|)^(1/3) < 0.324 at the zero-dispersion wavelength,
// B L |D| sigma_lambda < 1/4 for a broad source, B L |S| sigma_lambda^2 <
// 1/(2 sqrt 2) for a broad source at the zero-dispersion wavelength.
enum class LinkDispersionCriterion {
    NoLimit,  // no dispersion
    Beta2,
    Beta3,
    SourceWidth,
    SourceWidthSlope,
};

struct LinkReadouts {
    double dispersionPsNmKm;  // D at the wavelength, of the first span's fibre
    double slopePsNm2Km;
    double beta2Ps2Km;
    double beta3Ps3Km;
    double dispersionLengthKm;  // L_D = T0^2 / |beta2| (infinite where beta2 = 0)
    double widthInPs;   // rms width of the sent pulse (the single pulse, or one bit's pulse)
    double widthOutPs;  // rms width of that pulse at the fibre's end (before the receiver's filter)
    double broadening;  // widthOut / widthIn
    double netDispersionPsNm;  // D1 L1 + D2 L2
    double receivedDbm;        // launch power minus the spans' loss
    double eyeOpening;         // 0 .. 1, of the received mark level
    double q;                  // Q factor at the eye's centre
    double ber;                // 1/2 erfc(Q / sqrt 2)
    double dispersionLimitKm;  // the longest link the dispersion allows at this bit rate
    double lossLimitKm;        // the longest link the loss allows (received power = sensitivity)
    LinkDispersionCriterion dispersionCriterion;  // what sets dispersionLimitKm
};

// A curve of the bit rate x length plane: (Gb/s, km) points.
struct PlanePoint {
    double bitRateGbps;
    double lengthKm;
};

struct LinkResult {
    LinkSettings settings;         // as clamped
    double samplePs = 0;           // the time step
    std::vector<double> timePs;    // one time axis for both signals, starting at 0
    std::vector<double> sent;      // the sent intensity, peak 1
    std::vector<double> received;  // the received intensity after the filter, same scale
    std::vector<double> arrived;   // the intensity at the fibre's end, before the filter
    double bitPs = 0;              // one bit's duration
    // The eye: the received signal cut into pieces two bits long, each on
    // the same time axis 0 .. 2 bitPs (eyeTimePs), its centre at bitPs.
    std::vector<double> eyeTimePs;
    std::vector<std::vector<double>> eyeTraces;
    LinkReadouts readouts{};
    // The bit rate x length plane: the dispersion limit and the loss limit,
    // each a curve over 0.1 .. 100 Gb/s, and where the present link lies.
    std::vector<PlanePoint> dispersionLimit;
    std::vector<PlanePoint> lossLimit;
    PlanePoint present{};
};

// The link computed: at least 2^12 samples. Keeps what a next call may
// share (a LinkSimulator of this thread's), its results those of a fresh one.
LinkResult SimulateLink(const LinkSettings& settings);

// The same computation, keeping between calls what the next settings may
// share with the last: the sent signal and its spectrum, the receiver's
// filter and the frequencies, the source's slices. A step of the length, the
// compensation or the powers then computes only the propagation and what
// follows it. Its results are a fresh simulator's to the bit.
class LinkSimulator
{
public:
    LinkSimulator();
    ~LinkSimulator();
    LinkSimulator(LinkSimulator&&) noexcept;
    LinkSimulator& operator=(LinkSimulator&&) noexcept;
    LinkSimulator(const LinkSimulator&) = delete;
    LinkSimulator& operator=(const LinkSimulator&) = delete;

    LinkResult Simulate(const LinkSettings& settings);

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};
