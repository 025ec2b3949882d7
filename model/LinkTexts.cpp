/*
 * Puts a computed link into words and describes the controls that change its settings. One half
 * formats the readouts, picks a verdict from Q, the eye and the two length limits, and joins these
 * into a description of the drawing. The other half is driven by kControlEntries: LinkControls
 * turns the rows into controls, and the functions that take a control find its row again by key. A
 * control works in whole positions, which are converted to values and back, and WithLinkControl
 * writes such a value into a copy of the settings. Nothing is kept between calls.
 */
#include "model/LinkTexts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/NumberText.h"
#include "model/SimulationParameters.h"
#include "model/TextMarks.h"

namespace {

// LinkReadoutTexts uses the index as a LinkReadout, so the order here has to be the enum's.
const char* const kReadoutNames[kLinkReadoutCount] = {
    TRANSLATABLE("Disperze D"),
    TRANSLATABLE("Disperze grupové rychlosti β₂"),
    TRANSLATABLE("Disperzní délka L_D"),
    TRANSLATABLE("Šířka vyslaného pulzu (rms)"),
    TRANSLATABLE("Šířka přijatého pulzu (rms)"),
    TRANSLATABLE("Poměr šířek"),
    TRANSLATABLE("Celková disperze trasy"),
    TRANSLATABLE("Přijatý výkon"),
    TRANSLATABLE("Otevření oka"),
    TRANSLATABLE("Činitel Q"),
    TRANSLATABLE("Chybovost (BER)"),
    TRANSLATABLE("Mez disperze"),
    TRANSLATABLE("Mez útlumu"),
};

// The 6 in this and the following texts is the threshold in LinkVerdictOf, where 1/2 erfc(6 / sqrt
// 2) is about 10^-9; the two must change together.
const char kErrorFree[] =
    TRANSLATABLE("Spoj přenáší bity bez chyb: Q je alespoň 6, chybovost nejvýš 10⁻⁹.");
const char kDispersion[] =
    TRANSLATABLE("Spoj omezuje disperze: pulzy se rozšíří do sousedních bitů a oko se zavírá.");
const char kLoss[] =
    TRANSLATABLE("Spoj omezuje útlum: do přijímače dojde příliš málo světla a převládne šum.");
const char kDispersionAndLoss[] = TRANSLATABLE(
    "Spoj omezuje disperze i útlum: pulzy se slévají a do přijímače dojde příliš málo světla.");
// TRANSLATORS: {1} the textbook's criterion, a formula such as "B²·L·|β₂| <
// 1/16"; {2} the length it allows, such as "28.7 km".
const char kErrorFreeBeyondDispersion[] = TRANSLATABLE(
    "Oko je ještě otevřené (Q ≥ 6), ale trasa je za učebnicovou mezí disperze {1} ({2}).");
// TRANSLATORS: {1} the length the loss allows, such as "140 km".
const char kErrorFreeBeyondLoss[] =
    TRANSLATABLE("Oko je ještě otevřené (Q ≥ 6), ale přijatý výkon "
                 "je pod citlivostí: trasa je za mezí útlumu ({1}).");
// TRANSLATORS: {1} the textbook's criterion (a formula), {2} the length it
// allows, {3} the length the loss allows.
const char kErrorFreeBeyondBoth[] = TRANSLATABLE("Oko je ještě otevřené (Q ≥ 6), ale trasa je za "
                                                 "mezí disperze {1} ({2}) i za mezí útlumu ({3}).");
// TRANSLATORS: {1} the textbook's criterion (a formula), {2} the length it allows.
const char kDispersionWithinLimit[] =
    TRANSLATABLE("Disperze zavírá oko, ačkoli trasa leží pod mezí disperze {1} ({2}): pro pulzy s "
                 "chirpem či kratší pulzy RZ je skutečná mez kratší.");
// TRANSLATORS: {1} the received power's margin over the sensitivity, such as "1.4 dB".
const char kSmallMargin[] = TRANSLATABLE(
    "Q je pod 6, ačkoli trasa leží pod oběma mezemi: přijatý výkon je jen o {1} nad citlivostí.");
// TRANSLATORS: {1} is a ratio such as "1.41".
const char kPulseWider[] = TRANSLATABLE("Pulz je na konci trasy {1}× širší než na začátku.");
// TRANSLATORS: {1} is a ratio such as "0.45".
const char kPulseNarrower[] =
    TRANSLATABLE("Pulz je na konci trasy užší než na začátku: má {1} své původní šířky.");
const char kPulseKept[] =
    TRANSLATABLE("Pulz má na konci trasy téměř stejnou šířku jako na začátku.");
const char kNoResult[] = TRANSLATABLE("Pro tato nastavení není výsledek k dispozici.");

// TRANSLATORS: {1} the end of the time axis, {2} the count of bits, {3} the bit rate.
const char kSignalsBits[] =
    TRANSLATABLE("Vyslaný a přijatý signál na časové ose od 0 do {1}: {2} bitů rychlostí {3}.");
// TRANSLATORS: {1} the end of the time axis, {2} and {3} the rms widths.
const char kSignalsPulse[] = TRANSLATABLE(
    "Vyslaný a přijatý pulz na časové ose od 0 do {1}: šířka {2} na začátku, {3} na konci.");
// TRANSLATORS: {1} the opening in per cent, {2} Q, {3} the BER.
const char kEyeOpen[] =
    TRANSLATABLE("Diagram oka přes dva bity: oko je otevřené na {1}, Q je {2}, chybovost {3}.");
// TRANSLATORS: {1} Q, {2} the BER.
const char kEyeClosed[] =
    TRANSLATABLE("Diagram oka přes dva bity: oko je zavřené, Q je {1}, chybovost {2}.");
const char kNoEye[] = TRANSLATABLE("Jediný pulz nemá diagram oka.");
// TRANSLATORS: {1} the bit rate, {2} the length, {3} "nad" or "pod" (above or
// below), {4} the dispersion limit's length, {5} "nad" or "pod", {6} the loss
// limit's length.
const char kPlane[] = TRANSLATABLE("V rovině bitové rychlosti a délky leží tato trasa ({1}, {2}) "
                                   "{3} mezí disperze ({4}) a {5} mezí útlumu ({6}).");
// These two words are translated by themselves and then put into kPlane, so they have to fit its
// grammar in each language.
const char kAbove[] = TRANSLATABLE("nad");
const char kBelow[] = TRANSLATABLE("pod");

const char kPatternName[] = TRANSLATABLE("Vysílaný signál");
const char kPrbs[] = TRANSLATABLE("pseudonáhodná posloupnost PRBS 2⁷−1");
const char kOwnBits[] = TRANSLATABLE("vlastní bity");
const char kSinglePulse[] = TRANSLATABLE("jediný pulz");
const char kBitsName[] = TRANSLATABLE("Vlastní bity");
const char kRateName[] = TRANSLATABLE("Bitová rychlost");
const char kCodeName[] = TRANSLATABLE("Linkový kód");
const char kWidthName[] = TRANSLATABLE("Šířka pulzu T₀");
const char kSourceName[] = TRANSLATABLE("Zdroj");
const char kNarrowLaser[] = TRANSLATABLE("úzkopásmový laser");
const char kDfb[] = TRANSLATABLE("laser DFB");
const char kFabryPerot[] = TRANSLATABLE("Fabryův–Perotův laser");
const char kLed[] = TRANSLATABLE("LED");
const char kSourceWidthName[] = TRANSLATABLE("Spektrální šířka zdroje σλ");
const char kChirpName[] = TRANSLATABLE("Chirp C");
const char kWavelengthName[] = TRANSLATABLE("Vlnová délka");
const char kFibreName[] = TRANSLATABLE("Vlákno");
const char kG652[] = TRANSLATABLE("standardní jednovidové (G.652)");
const char kG655[] = TRANSLATABLE("s posunutou nenulovou disperzí (G.655)");
const char kDcf[] = TRANSLATABLE("kompenzační (DCF)");
const char kBulk[] = TRANSLATABLE("sklo (jen materiálová disperze)");
const char kGlassName[] = TRANSLATABLE("Sklo");
const char kLengthName[] = TRANSLATABLE("Délka vlákna");
const char kCompensationName[] = TRANSLATABLE("Délka kompenzačního vlákna");
const char kCompensationShareName[] = TRANSLATABLE("Kompenzace");
const char kLaunchName[] = TRANSLATABLE("Vysílaný výkon");
const char kSensitivityName[] = TRANSLATABLE("Citlivost přijímače");

// Stands for a value that cannot be given, such as one that is not a number.
const char kNoValue[] = "—";

std::string Say(const TranslateText& translate, const char* text)
{
    return translate ? translate(text) : std::string(text);
}

// The template with each {n} replaced by the n-th value.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values)
{
    // A single pass over the pattern: inserted values are not searched again, so a value that
    // contains "{1}" stays as it is. A translation may use the placeholders in another order or
    // more than once.
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The digit must lie within the count of values, which keeps the lookup in range; a
        // placeholder such as {7} with two values is copied as plain text. One digit allows for
        // nine values at most.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] < char('1' + values.size())) {
            text += *(values.begin() + (pattern[i + 1] - '1'));
            // Together with the loop's own step this passes the three characters of the
            // placeholder.
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Infinity is a proper answer here, for instance the dispersion length where beta2 is 0, so it
// gets a sign and the unit, while not-a-number gets the dash.
std::string WithUnit(double value, const char* unit)
{
    if (std::isnan(value))
        return kNoValue;
    if (std::isinf(value))
        return std::string(value > 0 ? "∞" : "−∞") + " " + unit;
    return SignificantText(value) + " " + unit;
}

// The factor turns picoseconds into the seconds that TimeText is given. Unlike WithUnit, an
// infinite width becomes the dash.
std::string Width(double ps)
{
    return std::isfinite(ps) ? TimeText(ps * 1e-12) : kNoValue;
}

std::string Percent(double fraction)
{
    return std::isfinite(fraction) ? FormatFixed(fraction * 100, 0) + " %" : kNoValue;
}

std::string Ratio(double value)
{
    return std::isfinite(value) ? SignificantText(value) + "×" : kNoValue;
}

std::string Ber(double ber)
{
    if (!std::isfinite(ber) || ber < 0)
        return kNoValue;
    // The error rate underflows to 0 in a double once Q reaches about 39, so a bound is shown
    // instead of a claim of no errors at all.
    if (ber == 0)
        return "< 10⁻³⁰⁸";
    return SignificantText(ber);
}

std::string Plain(double value)
{
    return std::isfinite(value) ? SignificantText(value) : kNoValue;
}

bool Finite(double v)
{
    return std::isfinite(v);
}

// The value rounded to that many significant digits, as the nearest double
// to the decimal number (a division by an exact power of ten).
double Rounded(double value, int digits)
{
    // Zero has no logarithm, and converting an infinite result to int would be undefined.
    if (value == 0 || !Finite(value))
        return value;
    // The number of decimals to keep, negative for large values. With three digits, 0.02341 gives
    // 3 − 1 + 2 = 4 and becomes 234 / 10^4; 1553 gives 3 − 1 − 3 = −1 and becomes 155 × 10.
    const int exponent = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // The two branches keep the power of ten positive, because 10^4 is exact in a double and 10^-4
    // is not.
    if (exponent >= 0) {
        const double scale = std::pow(10.0, exponent);
        return std::round(value * scale) / scale;
    }
    const double scale = std::pow(10.0, -exponent);
    return std::round(value / scale) * scale;
}

// Says what a control changes. Most are fields of LinkSettings; CompensationShare is worked out
// from several of them and stored as a length.
enum class Member {
    Pattern,
    OwnBits,
    BitRate,
    LineCode,
    PulseWidth,
    Source,
    SourceWidth,
    Chirp,
    Wavelength,
    Fibre,
    Glass,
    Length,
    Compensation,
    CompensationShare,
    Launch,
    Sensitivity,
};

// One row of the control table, and the part of a control that LinkControl does not carry whole:
// the member, the decimals and the exact positions per decade are looked up here again.
struct ControlEntry {
    const char* key;
    Member member;
    const char* name;
    const char* unit;
    LinkControlKind kind;
    double minimum, maximum;
    double step;   // linear: the step; logarithmic: positions per decade (negative)
    int decimals;  // fixed decimals of the value text, or -1 for three significant digits
};

// The negative sign is the mark of a logarithmic slider, so kLog * 100 reads as 100 positions per
// decade.
constexpr double kLog = -1;

// The controls appear in this order. Slider limits repeat the ranges noted at LinkSettings and
// should move with them. For a choice the number of positions comes from its items in
// LinkControls, not from the maximum given here. Apart from dcfshare, the keys are those of the
// settings' text.
const ControlEntry kControlEntries[] = {
    {"pattern", Member::Pattern, kPatternName, "", LinkControlKind::Choice, 0, 2, 1, 0},
    {"bits", Member::OwnBits, kBitsName, "", LinkControlKind::Bits, 0, 0, 0, 0},
    {"rate", Member::BitRate, kRateName, "Gb/s", LinkControlKind::Slider, 0.1, 100, kLog * 100, -1},
    {"code", Member::LineCode, kCodeName, "", LinkControlKind::Choice, 0, 1, 1, 0},
    {"t0", Member::PulseWidth, kWidthName, "ps", LinkControlKind::Slider, 0.1, 1000, kLog * 100,
     -1},
    {"source", Member::Source, kSourceName, "", LinkControlKind::Choice, 0, 3, 1, 0},
    {"width", Member::SourceWidth, kSourceWidthName, "nm", LinkControlKind::Slider, 0.01, 50,
     kLog * 100, -1},
    {"chirp", Member::Chirp, kChirpName, "", LinkControlKind::Slider, -5, 5, 0.1, 1},
    {"lambda", Member::Wavelength, kWavelengthName, "nm", LinkControlKind::Slider, 800, 1700, 1, 0},
    {"fibre", Member::Fibre, kFibreName, "", LinkControlKind::Choice, 0, 3, 1, 0},
    {"glass", Member::Glass, kGlassName, "", LinkControlKind::Choice, 0, kMaterialCount - 1, 1, 0},
    {"length", Member::Length, kLengthName, "km", LinkControlKind::Slider, 0, 500, 0.1, 1},
    {"dcf", Member::Compensation, kCompensationName, "km", LinkControlKind::Slider, 0, 100, 0.1, 1},
    // "Compensate to x %": sets the compensating span's length; not a
    // setting of its own.
    {"dcfshare", Member::CompensationShare, kCompensationShareName, "%", LinkControlKind::Slider, 0,
     150, 1, 0},
    {"launch", Member::Launch, kLaunchName, "dBm", LinkControlKind::Slider, -20, 20, 0.5, 1},
    {"sensitivity", Member::Sensitivity, kSensitivityName, "dBm", LinkControlKind::Slider, -40, 0,
     0.5, 1},
};

// Keys are compared by content, so a copied control still finds its row. A null key is taken as
// empty, which matches no row, and the callers must be ready for a null result.
const ControlEntry* EntryOf(const LinkControl& control)
{
    for (const ControlEntry& entry : kControlEntries)
        if (std::string(entry.key) == (control.key ? control.key : ""))
            return &entry;
    return nullptr;
}

// Gives the field itself, for reading and for writing, which is why callers with const settings
// make a copy first. The default case also catches members that are no plain number, so Pattern,
// Glass, CompensationShare and the like must be handled before calling this.
double& Number(LinkSettings& s, Member m)
{
    switch (m) {
    case Member::BitRate:
        return s.bitRateGbps;
    case Member::PulseWidth:
        return s.pulseWidthPs;
    case Member::SourceWidth:
        return s.sourceWidthNm;
    case Member::Chirp:
        return s.chirp;
    case Member::Wavelength:
        return s.wavelengthNm;
    case Member::Length:
        return s.lengthKm;
    case Member::Compensation:
        return s.compensationKm;
    case Member::Launch:
        return s.launchDbm;
    default:
        return s.sensitivityDbm;
    }
}

}  // namespace

std::string LinkReadoutValue(LinkReadout readout, const LinkReadouts& r)
{
    // There is no default case, so a compiler can warn when a readout is added and forgotten here;
    // the return after the switch serves a number cast from outside the enum.
    switch (readout) {
    case LinkReadout::Dispersion:
        return WithUnit(r.dispersionPsNmKm, "ps/(nm·km)");
    case LinkReadout::Beta2:
        return WithUnit(r.beta2Ps2Km, "ps²/km");
    case LinkReadout::DispersionLength:
        return WithUnit(r.dispersionLengthKm, "km");
    case LinkReadout::WidthIn:
        return Width(r.widthInPs);
    case LinkReadout::WidthOut:
        return Width(r.widthOutPs);
    case LinkReadout::Broadening:
        return Ratio(r.broadening);
    case LinkReadout::NetDispersion:
        return WithUnit(r.netDispersionPsNm, "ps/nm");
    case LinkReadout::ReceivedPower:
        return Finite(r.receivedDbm) ? FormatFixed(r.receivedDbm, 1) + " dBm" : kNoValue;
    case LinkReadout::EyeOpening:
        return Percent(r.eyeOpening);
    case LinkReadout::Q:
        return Plain(r.q);
    case LinkReadout::Ber:
        return Ber(r.ber);
    case LinkReadout::DispersionLimit:
        return WithUnit(r.dispersionLimitKm, "km");
    case LinkReadout::LossLimit:
        return WithUnit(r.lossLimitKm, "km");
    }
    return kNoValue;
}

std::vector<LinkReadoutText> LinkReadoutTexts(const LinkResult& result,
                                              const TranslateText& translate)
{
    std::vector<LinkReadoutText> texts;
    // The names are translated, while the values with their units are the same in each language.
    for (int i = 0; i < kLinkReadoutCount; ++i) {
        const auto readout = static_cast<LinkReadout>(i);
        texts.push_back({readout, Say(translate, kReadoutNames[i]),
                         LinkReadoutValue(readout, result.readouts)});
    }
    return texts;
}

std::string LinkReadoutLine(const LinkReadoutText& text)
{
    return text.name + ": " + text.value;
}

namespace {

// Where the link lies in the plane: beyond (above) each limit or not.
struct PlaneSides {
    bool dispersion;
    bool loss;
};

PlaneSides SidesOf(const LinkResult& result)
{
    const LinkReadouts& r = result.readouts;
    const double km = result.settings.lengthKm;
    // A link exactly at a limit counts as within it. An infinite limit is not exceeded by a finite
    // length, and a comparison with not-a-number is false, so it also counts as within.
    return {km > r.dispersionLimitKm, km > r.lossLimitKm};
}

// An eye this open is hardly closed by the dispersion: what keeps Q below 6
// is the noise.
constexpr double kOpenEye = 0.8;

// The formulas are the same in all languages and bypass translation. They restate the criteria
// documented at LinkDispersionCriterion, so a changed constant there needs a change here.
const char* CriterionText(LinkDispersionCriterion criterion)
{
    switch (criterion) {
    case LinkDispersionCriterion::Beta2:
        return "B²·L·|β₂| < 1/16";
    case LinkDispersionCriterion::Beta3:
        return "B·∛(L·|β₃|) < 0.324";
    case LinkDispersionCriterion::SourceWidth:
        return "B·L·|D|·σλ < 1/4";
    case LinkDispersionCriterion::SourceWidthSlope:
        return "B·L·|S|·σλ² < 1/(2√2)";
    case LinkDispersionCriterion::NoLimit:
        break;
    }
    return "";
}

}  // namespace

// Decides in order: a single pulse by its broadening alone, since it has no eye; bits by Q first
// and by the position in the plane second. LinkVerdictText supplies the sentence for each outcome.
LinkVerdict LinkVerdictOf(const LinkResult& result)
{
    const LinkReadouts& r = result.readouts;
    if (result.settings.pattern == LinkPattern::SinglePulse) {
        if (!Finite(r.broadening) || !(r.broadening > 0))
            return LinkVerdict::NoResult;
        // Within five per cent either way the width counts as unchanged: 1.41 is wider, 0.45
        // narrower, 1.03 kept.
        if (r.broadening > 1.05)
            return LinkVerdict::PulseWider;
        if (r.broadening < 0.95)
            return LinkVerdict::PulseNarrower;
        return LinkVerdict::PulseKept;
    }
    // Just not-a-number is refused; an infinite Q goes on and passes the test for 6.
    if (std::isnan(r.q))
        return LinkVerdict::NoResult;
    const PlaneSides beyond = SidesOf(result);
    // Both limits are tested before either one, otherwise the case of both would end in the first
    // single verdict. Below Q = 6 the same order applies.
    if (r.q >= 6) {
        if (beyond.dispersion && beyond.loss)
            return LinkVerdict::ErrorFreeBeyondBoth;
        if (beyond.dispersion)
            return LinkVerdict::ErrorFreeBeyondDispersion;
        if (beyond.loss)
            return LinkVerdict::ErrorFreeBeyondLoss;
        return LinkVerdict::ErrorFree;
    }
    if (beyond.dispersion && beyond.loss)
        return LinkVerdict::DispersionAndLoss;
    if (beyond.dispersion)
        return LinkVerdict::Dispersion;
    if (beyond.loss)
        return LinkVerdict::Loss;
    // Q is too low although the length is within both limits, so the eye tells the cause: an
    // opening of 0.9 points to noise and a small margin, 0.5 to spread pulses. An opening that is
    // not finite falls to the dispersion.
    return Finite(r.eyeOpening) && r.eyeOpening >= kOpenEye ? LinkVerdict::SmallMargin
                                                            : LinkVerdict::DispersionWithinLimit;
}

std::string LinkVerdictText(const LinkResult& result, const TranslateText& translate)
{
    const LinkReadouts& r = result.readouts;
    // Prepared for all cases, though several sentences do not use them. The order of the values
    // passed to Fill must match the placeholders described above each text.
    const std::string criterion = CriterionText(r.dispersionCriterion);
    const std::string dispersionLimit = LinkReadoutValue(LinkReadout::DispersionLimit, r);
    const std::string lossLimit = LinkReadoutValue(LinkReadout::LossLimit, r);
    switch (LinkVerdictOf(result)) {
    case LinkVerdict::ErrorFree:
        return Say(translate, kErrorFree);
    case LinkVerdict::ErrorFreeBeyondDispersion:
        return Fill(Say(translate, kErrorFreeBeyondDispersion), {criterion, dispersionLimit});
    case LinkVerdict::ErrorFreeBeyondLoss:
        return Fill(Say(translate, kErrorFreeBeyondLoss), {lossLimit});
    case LinkVerdict::ErrorFreeBeyondBoth:
        return Fill(Say(translate, kErrorFreeBeyondBoth), {criterion, dispersionLimit, lossLimit});
    case LinkVerdict::Dispersion:
        return Say(translate, kDispersion);
    case LinkVerdict::Loss:
        return Say(translate, kLoss);
    case LinkVerdict::DispersionAndLoss:
        return Say(translate, kDispersionAndLoss);
    case LinkVerdict::DispersionWithinLimit:
        return Fill(Say(translate, kDispersionWithinLimit), {criterion, dispersionLimit});
    case LinkVerdict::SmallMargin:
        // This verdict is reached with the link inside the loss limit, so the difference is a
        // margin: −26.6 dBm received against −28 dBm gives "1.4 dB".
        return Fill(Say(translate, kSmallMargin),
                    {FormatFixed(r.receivedDbm - result.settings.sensitivityDbm, 1) + " dB"});
    case LinkVerdict::PulseWider:
        return Fill(Say(translate, kPulseWider), {SignificantText(r.broadening)});
    case LinkVerdict::PulseNarrower:
        // A narrower pulse is given as a share, 0.45 as "45 %", whereas a wider one above is given
        // as a bare factor in front of the ×.
        return Fill(Say(translate, kPulseNarrower), {Percent(r.broadening)});
    case LinkVerdict::PulseKept:
        return Say(translate, kPulseKept);
    case LinkVerdict::NoResult:
        break;
    }
    return Say(translate, kNoResult);
}

// Joins sentences in a fixed order: the signals, the eye or its absence, the place in the plane,
// and last the verdict, so that the text ends with the conclusion.
std::string LinkDrawingDescription(const LinkResult& result, const TranslateText& translate)
{
    const LinkReadouts& r = result.readouts;
    const LinkSettings& s = result.settings;
    // Starts from 0 and skips times that are not finite, so an empty time axis ends at 0.
    double end = 0;
    for (double t : result.timePs)
        if (Finite(t))
            end = std::max(end, t);
    const std::string axisEnd = TimeText(end * 1e-12);
    std::string text;
    if (s.pattern == LinkPattern::SinglePulse) {
        text =
            Fill(Say(translate, kSignalsPulse), {axisEnd, Width(r.widthInPs), Width(r.widthOutPs)});
        text += " " + Say(translate, kNoEye);
    } else {
        // The PRBS repeats after 2^7 − 1 = 127 bits, which is also the length LinkBits documents;
        // own bits count as many as the user gave.
        const std::size_t bits = s.pattern == LinkPattern::Prbs7 ? 127 : s.ownBits.size();
        text = Fill(Say(translate, kSignalsBits),
                    {axisEnd, std::to_string(bits), WithUnit(s.bitRateGbps, "Gb/s")});
        const std::string q = LinkReadoutValue(LinkReadout::Q, r);
        // An opening of zero, below zero or not a number is described as a closed eye, without a
        // percentage.
        if (Finite(r.eyeOpening) && r.eyeOpening > 0)
            text += " " + Fill(Say(translate, kEyeOpen),
                               {Percent(r.eyeOpening), q, LinkReadoutValue(LinkReadout::Ber, r)});
        else
            text +=
                " " + Fill(Say(translate, kEyeClosed), {q, LinkReadoutValue(LinkReadout::Ber, r)});
    }
    // Uses the same strict comparison as SidesOf, so this sentence and the verdict cannot place
    // the link on different sides of a limit.
    const auto side = [&](double limit) {
        return Say(translate, s.lengthKm > limit ? kAbove : kBelow);
    };
    text +=
        " " + Fill(Say(translate, kPlane),
                   {WithUnit(s.bitRateGbps, "Gb/s"), WithUnit(s.lengthKm, "km"),
                    side(r.dispersionLimitKm), LinkReadoutValue(LinkReadout::DispersionLimit, r),
                    side(r.lossLimitKm), LinkReadoutValue(LinkReadout::LossLimit, r)});
    text += " " + LinkVerdictText(result, translate);
    return text;
}

std::vector<LinkControl> LinkControls(const TranslateText& translate)
{
    std::vector<LinkControl> controls;
    for (const ControlEntry& entry : kControlEntries) {
        // The values go in the order of LinkControl's members, so a member inserted there shifts
        // them. The last five are placeholders that the code below replaces for choices and
        // sliders; the control for the user's bits keeps them.
        LinkControl c{entry.key,
                      Say(translate, entry.name),
                      entry.unit,
                      entry.kind,
                      entry.minimum,
                      entry.maximum,
                      0,
                      false,
                      1,
                      1,
                      {}};
        switch (entry.member) {
        case Member::Pattern:
            // The items must follow the enum's order here and in the cases below, because
            // WithLinkControl casts the chosen position straight to the enum.
            c.items = {Say(translate, kPrbs), Say(translate, kOwnBits),
                       Say(translate, kSinglePulse)};
            break;
        case Member::LineCode:
            c.items = {"NRZ", "RZ"};
            break;
        case Member::Source:
            c.items = {Say(translate, kNarrowLaser), Say(translate, kDfb),
                       Say(translate, kFabryPerot), Say(translate, kLed)};
            break;
        case Member::Fibre:
            c.items = {Say(translate, kG652), Say(translate, kG655), Say(translate, kDcf),
                       Say(translate, kBulk)};
            break;
        case Member::Glass:
            for (const Material& m : kMaterials)
                c.items.push_back(m.name);
            break;
        default:
            break;
        }
        if (entry.kind == LinkControlKind::Choice) {
            c.positions = static_cast<int>(c.items.size());
            c.step = 1;
            c.pageStep = 1;
        } else if (entry.kind == LinkControlKind::Slider) {
            if (entry.step < 0) {
                const double perDecade = -entry.step;
                c.logarithmic = true;
                // The factor between neighbouring positions: with 100 per decade it is 10^0.01,
                // about 1.023.
                c.step = std::pow(10.0, 1 / perDecade);
                // The bit rate spans three decades and gets 301 positions. The source width from
                // 0.01 to 50 nm spans 369.9 steps, rounded up to 370, so its last position would
                // overshoot and LinkControlValue cuts it back to 50. The small subtraction keeps a
                // rounding error above a whole number from adding a position.
                c.positions =
                    1 + static_cast<int>(std::ceil(
                            std::log10(entry.maximum / entry.minimum) * perDecade - 1e-9));
            } else {
                c.step = entry.step;
                // Rounded, not cut off, because a step such as 0.1 is inexact and the quotient may
                // fall just short of a whole number; 0 to 500 km gives 5001 positions.
                c.positions =
                    1 + static_cast<int>(std::lround((entry.maximum - entry.minimum) / entry.step));
            }
            c.pageStep = SliderPageStep(0, c.positions - 1);
        }
        controls.push_back(std::move(c));
    }
    return controls;
}

// Any position is accepted and brought into the control's range. For a choice the value is the
// position itself.
double LinkControlValue(const LinkControl& control, int position)
{
    position = std::max(0, std::min(position, std::max(0, control.positions - 1)));
    if (control.kind != LinkControlKind::Slider)
        return position;
    const ControlEntry* entry = EntryOf(control);
    double value = 0;
    if (control.logarithmic) {
        // The row's own count is exact, while taking it back from the step brings in the error of
        // a power and a logarithm; that way serves a control without a row.
        const double perDecade =
            entry && entry->step < 0 ? -entry->step : 1 / std::log10(control.step);
        // For the bit rate, position 200 gives 0.1 × 10^2 = 10 Gb/s, and position 1 gives 0.1023,
        // which is rounded to 0.102 below.
        value = control.minimum * std::pow(10.0, position / perDecade);
    } else {
        value = control.minimum + control.step * position;
    }
    // A logarithmic slider's values are the three significant digits its
    // display shows (1.00, 1.02, 1.05, ... 20.0); a linear one's are whole
    // steps, twelve significant digits (the step's rounding error dropped).
    value = Rounded(value, control.logarithmic ? 3 : 12);
    // Comes after the rounding, which could carry a value past the end: the last source width is
    // 50.1 nm before this line and 50 after it.
    return std::max(control.minimum, std::min(control.maximum, value));
}

// The inverse of LinkControlValue, to the nearest position. Rounding to three digits moves a
// logarithmic value by at most 0.5 per cent, less than half of its 2.3 per cent step, so a
// position turned into a value comes back unchanged.
int LinkControlPosition(const LinkControl& control, double value)
{
    const int last = std::max(0, control.positions - 1);
    if (!Finite(value))
        return 0;
    double position = 0;
    if (control.kind != LinkControlKind::Slider)
        position = value;
    else if (control.logarithmic)
        position = value > 0 ? std::log(value / control.minimum) / std::log(control.step) : 0;
    else
        position = (value - control.minimum) / control.step;
    // Catches a division by a zero step, since lround has no defined result for such a number.
    if (!Finite(position))
        return 0;
    // Limited while still a double, so that a huge value cannot overflow the integer.
    return static_cast<int>(std::lround(std::max(0.0, std::min<double>(last, position))));
}

namespace {

// A value as the control's display writes it.
std::string ValueText(const LinkControl& control, double value)
{
    const ControlEntry* entry = EntryOf(control);
    if (control.kind == LinkControlKind::Bits)
        return "";
    if (control.kind == LinkControlKind::Choice) {
        // The index −1 stands for a value that is not finite, whose cast to int would be
        // undefined; it and an index past the items give no text.
        const int index = Finite(value) ? static_cast<int>(value) : -1;
        return index >= 0 && index < static_cast<int>(control.items.size()) ? control.items[index]
                                                                            : "";
    }
    std::string text = entry && entry->decimals >= 0 ? FormatFixed(value, entry->decimals)
                                                     : SignificantText(value);
    if (!control.unit.empty())
        text += " " + control.unit;
    // The pulse width also shows its full width at half maximum: a T0 of 10 ps comes to about 16.7
    // ps.
    if (entry && entry->member == Member::PulseWidth)
        text += " (FWHM " + SignificantText(FwhmOfT0(value)) + " ps)";
    return text;
}

}  // namespace

std::string LinkControlValueText(const LinkControl& control, int position)
{
    return ValueText(control, LinkControlValue(control, position));
}

// Shows the setting itself and not the nearest position's value. A rate of 2.488 Gb/s read from a
// text sits at the position for 2.51, yet it is displayed as 2.49.
std::string LinkControlValueTextIn(const LinkControl& control, const LinkSettings& settings)
{
    const ControlEntry* entry = EntryOf(control);
    if (!entry || control.kind != LinkControlKind::Slider)
        return ValueText(control,
                         LinkControlValue(control, LinkControlPositionIn(control, settings)));
    if (entry->member == Member::CompensationShare)
        return ValueText(control, CompensationPercent(settings));
    // Number returns a reference that can be written through, so it needs a copy that is not
    // const.
    LinkSettings s = settings;
    return ValueText(control, Number(s, entry->member));
}

int LinkControlPositionIn(const LinkControl& control, const LinkSettings& settings)
{
    const ControlEntry* entry = EntryOf(control);
    if (!entry)
        return 0;
    LinkSettings s = settings;
    switch (entry->member) {
    case Member::Pattern:
        return LinkControlPosition(control, static_cast<int>(s.pattern));
    case Member::OwnBits:
        return 0;
    case Member::LineCode:
        return LinkControlPosition(control, static_cast<int>(s.lineCode));
    case Member::Source:
        return LinkControlPosition(control, static_cast<int>(s.source));
    case Member::Fibre:
        return LinkControlPosition(control, static_cast<int>(s.fibre));
    case Member::Glass:
        return LinkControlPosition(control, s.glass);
    case Member::CompensationShare:
        // A share beyond the slider's 0 to 150 per cent, including a negative one, shows at the
        // nearest end.
        return LinkControlPosition(control, CompensationPercent(s));
    default:
        return LinkControlPosition(control, Number(s, entry->member));
    }
}

// Returns a changed copy. A control without a row and the one for the user's bits leave the
// settings as they were, since bits have no position.
LinkSettings WithLinkControl(LinkSettings settings, const LinkControl& control, int position)
{
    const ControlEntry* entry = EntryOf(control);
    if (!entry)
        return settings;
    const double value = LinkControlValue(control, position);
    const int index = static_cast<int>(value);
    switch (entry->member) {
    case Member::Pattern:
        settings.pattern = static_cast<LinkPattern>(index);
        break;
    case Member::OwnBits:
        break;
    case Member::LineCode:
        settings.lineCode = static_cast<LineCode>(index);
        break;
    case Member::Source:
        settings.source = static_cast<LinkSource>(index);
        break;
    case Member::Fibre:
        settings.fibre = static_cast<LinkFibre>(index);
        break;
    case Member::Glass:
        settings.glass = index;
        break;
    case Member::CompensationShare:
        // The share is stored as kilometres for the present fibre, length and wavelength. It is
        // not remembered, so a later change of the length alters the share and not the span.
        settings.compensationKm = CompensationForPercent(settings, value);
        break;
    default:
        Number(settings, entry->member) = value;
        break;
    }
    return settings;
}

// The field exp(-t^2 / (2 T0^2)) has the intensity exp(-t^2 / T0^2), which falls to half at t = T0
// sqrt(ln 2); twice that is about 1.665 T0.
double FwhmOfT0(double t0Ps)
{
    return 2 * std::sqrt(std::log(2.0)) * t0Ps;
}

namespace {

// D L of the first span and D of the compensating fibre, at the settings' wavelength.
void SpanDispersions(const LinkSettings& settings, double& first, double& compensating)
{
    const LinkSettings s = ClampedLinkSettings(settings);
    first = FibreAt(s.fibre, s.glass, s.wavelengthNm).dispersionPsNmKm * s.lengthKm;
    compensating = FibreAt(LinkFibre::Dcf, 0, s.wavelengthNm).dispersionPsNmKm;
}

}  // namespace

double CompensationForPercent(const LinkSettings& settings, double percent)
{
    double first = 0, compensating = 0;
    SpanDispersions(settings, first, compensating);
    // The compensating fibre helps just when its dispersion has the opposite sign. A product of
    // zero or more means the same sign, no dispersion or no length, and no span is offered.
    if (!Finite(percent) || !Finite(first) || !Finite(compensating) || compensating == 0 ||
        first * compensating >= 0)
        return 0;
    // Solves percent / 100 × D1 L1 + D2 L2 = 0 for L2. For 1370 ps/nm and −100 ps/(nm km), 100 per
    // cent gives 13.7 km; the result is then held to the span's range of 0 to 100 km.
    const double km = -percent / 100 * first / compensating;
    return std::max(0.0, std::min(100.0, km));
}

double CompensationPercent(const LinkSettings& settings)
{
    double first = 0, compensating = 0;
    SpanDispersions(settings, first, compensating);
    const double km = ClampedLinkSettings(settings).compensationKm;
    // Without dispersion in the first span there is nothing to take a share of, and the division
    // below would be by zero.
    if (!Finite(first) || !Finite(compensating) || first == 0)
        return 0;
    // Reverses CompensationForPercent as long as that one did not hit an end of its range: 100 ×
    // 100 × 13.7 / 1370 is 100 per cent. It is negative when both fibres have dispersion of the
    // same sign.
    return -100 * compensating * km / first;
}
