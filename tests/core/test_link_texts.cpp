// The optical link view's texts: readouts with units, the verdict, the
// description for screen readers, the controls' table; and the lessons,
// each showing what its sentence says.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/LinkLessons.h"
#include "model/LinkSettingsText.h"
#include "model/LinkTexts.h"
#include "tests/common/Catalogue.h"
#include "tests/common/LinkFixture.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The translation that changes nothing: the program's texts are written in Czech, so handing each
// back gives the Czech version.
std::string Czech(const char* text)
{
    return text;
}

#ifdef KVL_EN_PO
// Searches for the lower-case accented letters as UTF-8 byte sequences. A Czech word without
// accents passes, so the tests also look for the "<untranslated>" marker.
bool HasCzechLetters(const std::string& text)
{
    for (const char* letter :
         {"á", "č", "ď", "é", "ě", "í", "ň", "ř", "š", "ť", "ú", "ů", "ý", "ž"})
        if (text.find(letter) != std::string::npos)
            return true;
    return false;
}
#endif

struct ValueCase {
    LinkReadout readout;
    double value;
    const char* text;
};

// Writes one readout through a table of pointers indexed by the enumerator, so the table has to
// follow the order of LinkReadout. If kLinkReadoutCount grows without a new entry here, the last
// pointers are null and setting that readout dereferences null.
void Set(LinkReadouts& r, LinkReadout readout, double value)
{
    double* fields[kLinkReadoutCount] = {&r.dispersionPsNmKm,
                                         &r.beta2Ps2Km,
                                         &r.dispersionLengthKm,
                                         &r.widthInPs,
                                         &r.widthOutPs,
                                         &r.broadening,
                                         &r.netDispersionPsNm,
                                         &r.receivedDbm,
                                         &r.eyeOpening,
                                         &r.q,
                                         &r.ber,
                                         &r.dispersionLimitKm,
                                         &r.lossLimitKm};
    *fields[static_cast<int>(readout)] = value;
}

TEST(LinkTextsTest, ReadoutsAreNumbersWithTheirUnits)
{
    // Most values keep three significant digits: 1366.4 reads 1370 and 455123 reads 455000. Widths
    // change unit with size, so 1234.5 ps reads 1.23 ns and 0.5 ps reads 500 fs. Received power
    // has one decimal and the eye whole per cent. An error rate of 0 is shown as a bound near the
    // smallest normal double, and a negative one as a dash.
    const ValueCase cases[] = {
        {LinkReadout::Dispersion, 17.0, "17.0 ps/(nm·km)"},
        {LinkReadout::Dispersion, -0.0345, "-0.0345 ps/(nm·km)"},
        {LinkReadout::Beta2, -21.68, "-21.7 ps²/km"},
        {LinkReadout::DispersionLength, 4.587, "4.59 km"},
        {LinkReadout::DispersionLength, kInf, "∞ km"},
        {LinkReadout::WidthIn, 7.0711, "7.07 ps"},
        {LinkReadout::WidthOut, 1234.5, "1.23 ns"},
        {LinkReadout::WidthOut, 0.5, "500 fs"},
        {LinkReadout::Broadening, 1.41421, "1.41×"},
        {LinkReadout::NetDispersion, 1366.4, "1370 ps/nm"},
        {LinkReadout::NetDispersion, -3.52, "-3.52 ps/nm"},
        {LinkReadout::ReceivedPower, -16.04, "-16.0 dBm"},
        {LinkReadout::ReceivedPower, 3, "3.0 dBm"},
        {LinkReadout::EyeOpening, 0.694, "69 %"},
        {LinkReadout::EyeOpening, 0, "0 %"},
        {LinkReadout::Q, 7.963, "7.96"},
        {LinkReadout::Ber, 8.51e-16, "8.51 × 10⁻¹⁶"},
        {LinkReadout::Ber, 0.209, "0.209"},
        {LinkReadout::Ber, 0, "< 10⁻³⁰⁸"},
        {LinkReadout::Ber, -1, "—"},
        {LinkReadout::DispersionLimit, 28.74, "28.7 km"},
        {LinkReadout::DispersionLimit, 455123, "455000 km"},
        {LinkReadout::LossLimit, 140, "140 km"},
    };
    for (const ValueCase& c : cases) {
        // The other readouts stay zero, so a text taken from the wrong field would not match.
        LinkReadouts r{};
        Set(r, c.readout, c.value);
        EXPECT_EQ(LinkReadoutValue(c.readout, r), c.text) << c.value;
    }
    // A readout that is not a number has to give a bare dash, without a unit, whichever readout it
    // is.
    for (int i = 0; i < kLinkReadoutCount; ++i) {
        LinkReadouts r{};
        Set(r, static_cast<LinkReadout>(i), kNaN);
        EXPECT_EQ(LinkReadoutValue(static_cast<LinkReadout>(i), r), "—") << i;
    }
}

TEST(LinkTextsTest, EveryReadoutHasANameInBothLanguages)
{
    const LinkResult r = MadeUpLinkResult();
    const std::vector<LinkReadoutText> czech = LinkReadoutTexts(r, Czech);
    // An assertion that ends the test, because the loop indexes the list up to this count.
    ASSERT_EQ(czech.size(), static_cast<std::size_t>(kLinkReadoutCount));
    std::set<std::string> names;
    for (int i = 0; i < kLinkReadoutCount; ++i) {
        // The list follows the enumerators, which is what lets the lines below pick entries 0 and
        // 9 by index.
        EXPECT_EQ(czech[i].readout, static_cast<LinkReadout>(i));
        names.insert(czech[i].name);
        EXPECT_EQ(LinkReadoutLine(czech[i]), czech[i].name + ": " + czech[i].value);
    }
    EXPECT_EQ(names.size(), czech.size()) << "names apart";
    EXPECT_EQ(czech[0].name, "Disperze D");
    EXPECT_EQ(czech[9].value, "7.50");
#ifdef KVL_EN_PO
    const std::vector<LinkReadoutText> english = LinkReadoutTexts(r, catalogue::English(KVL_EN_PO));
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(HasCzechLetters(english[i].name)) << english[i].name;
        EXPECT_EQ(english[i].name.find("<untranslated>"), std::string::npos) << english[i].name;
        // Translation touches names only: numbers and units are the same in both languages.
        EXPECT_EQ(english[i].value, czech[i].value);
    }
    EXPECT_EQ(english[9].name, "Q factor");
#endif
}

// One row of inputs for the verdict. The fields set here replace those of the made-up result; the
// rest, such as its loss limit, stay.
struct VerdictCase {
    const char* what;
    LinkPattern pattern;
    double q, receivedDbm, lengthKm, dispersionLimitKm, eyeOpening, broadening;
    LinkVerdict verdict;
};

TEST(LinkTextsTest, TheVerdictNamesWhatLimitsTheLink)
{
    // The made-up result's loss limit is 140 km.
    const VerdictCase cases[] = {
        {"good", LinkPattern::Prbs7, 7.9, -4, 20, 28.7, 0.9, 1.1, LinkVerdict::ErrorFree},
        {"just good", LinkPattern::OwnBits, 6.0, -4, 20, 28.7, 0.9, 1.1, LinkVerdict::ErrorFree},
        {"good beyond the dispersion limit", LinkPattern::Prbs7, 7.9, -16, 80, 28.7, 0.7, 2,
         LinkVerdict::ErrorFreeBeyondDispersion},
        {"good beyond the loss limit", LinkPattern::Prbs7, 8, -30, 150, 2870, 1, 1,
         LinkVerdict::ErrorFreeBeyondLoss},
        {"good beyond both", LinkPattern::OwnBits, 8, -30, 150, 28.7, 0.9, 3,
         LinkVerdict::ErrorFreeBeyondBoth},
        {"spread", LinkPattern::Prbs7, 0.8, -16, 80, 14.6, 0, 5, LinkVerdict::Dispersion},
        {"spread within the rule", LinkPattern::Prbs7, 4, -2, 10, 14.6, 0.5, 1.2,
         LinkVerdict::DispersionWithinLimit},
        {"open but dim within both", LinkPattern::Prbs7, 5.5, -27, 130, 2870, 1, 1,
         LinkVerdict::SmallMargin},
        {"dim", LinkPattern::Prbs7, 3.8, -30, 150, 2870, 1, 1, LinkVerdict::Loss},
        {"dim and spread", LinkPattern::Prbs7, 0.3, -35, 200, 14.6, 0, 8,
         LinkVerdict::DispersionAndLoss},
        {"no Q", LinkPattern::Prbs7, kNaN, -16, 80, 28.7, 0.7, 2, LinkVerdict::NoResult},
        {"pulse wider", LinkPattern::SinglePulse, 100, -1, 4.6, 28.7, 0, 1.42,
         LinkVerdict::PulseWider},
        {"pulse narrower", LinkPattern::SinglePulse, 100, -1, 1.8, 28.7, 0, 0.448,
         LinkVerdict::PulseNarrower},
        {"pulse kept", LinkPattern::SinglePulse, 100, -1, 0.1, 28.7, 0, 1.01,
         LinkVerdict::PulseKept},
        {"pulse unknown", LinkPattern::SinglePulse, 100, -1, 0.1, 28.7, 0, kNaN,
         LinkVerdict::NoResult},
    };
    std::set<std::string> sentences;
    for (const VerdictCase& c : cases) {
        // A fresh result for each row, so nothing set for one case reaches the next.
        LinkResult r = MadeUpLinkResult();
        r.settings.pattern = c.pattern;
        r.settings.lengthKm = c.lengthKm;
        r.settings.sensitivityDbm = -28;
        r.readouts.q = c.q;
        r.readouts.receivedDbm = c.receivedDbm;
        r.readouts.dispersionLimitKm = c.dispersionLimitKm;
        r.readouts.eyeOpening = c.eyeOpening;
        r.readouts.broadening = c.broadening;
        EXPECT_EQ(LinkVerdictOf(r), c.verdict) << c.what;
        const std::string sentence = LinkVerdictText(r, Czech);
        EXPECT_EQ(sentence.back(), '.') << c.what;
        // A brace left over means a placeholder was not filled in; a double space means a part of
        // the sentence came out empty.
        EXPECT_EQ(sentence.find('{'), std::string::npos) << sentence;
        EXPECT_EQ(sentence.find("  "), std::string::npos) << sentence;
        sentences.insert(sentence);
    }
    // Fifteen rows give thirteen verdicts, as ErrorFree and NoResult appear twice. Each of those
    // pairs has to share one sentence, so these two sentences cannot quote a value that differs
    // between their rows.
    EXPECT_EQ(sentences.size(), 13u) << "each verdict its own sentence";
    LinkResult good = MadeUpLinkResult(10, 20);
    good.readouts.q = 8;
    EXPECT_EQ(LinkVerdictText(good, Czech),
              "Spoj přenáší bity bez chyb: Q je alespoň 6, chybovost nejvýš 10⁻⁹.");
    // The limit follows from the formula: at 10 Gb/s B² is 1e-4 per ps², and with |β₂| near 21.7
    // ps²/km the length is (1/16) / (1e-4 · 21.7), about 28.8 km. 80 km is beyond it, while Q of 8
    // keeps the eye open.
    good.settings.lengthKm = 80;
    EXPECT_EQ(LinkVerdictText(good, Czech),
              "Oko je ještě otevřené (Q ≥ 6), ale trasa je za "
              "učebnicovou mezí disperze B²·L·|β₂| < 1/16 (28.8 km).");
    // Only the formula quoted in the sentence changes. The length in brackets is taken from the
    // readout, so it remains 28.8 km.
    good.readouts.dispersionCriterion = LinkDispersionCriterion::SourceWidth;
    EXPECT_NE(LinkVerdictText(good, Czech).find("mezí disperze B·L·|D|·σλ < 1/4 (28.8 km)"),
              std::string::npos);
    // Q below 6 with an open eye at 20 km, inside both limits, leaves only a small margin as the
    // reason. The margin is received power less sensitivity: -26.6 - (-28) = 1.4 dB.
    good.readouts.q = 5;
    good.readouts.eyeOpening = 0.95;
    good.settings.lengthKm = 20;
    good.readouts.receivedDbm = -26.6;
    EXPECT_NE(LinkVerdictText(good, Czech).find("jen o 1.4 dB nad citlivostí."), std::string::npos)
        << LinkVerdictText(good, Czech);
#ifdef KVL_EN_PO
    // Undoes the changes of the small margin case, so the English sentence is compared for the
    // same state as the Czech one above.
    good.settings.lengthKm = 80;
    good.readouts.q = 8;
    good.readouts.dispersionCriterion = LinkDispersionCriterion::Beta2;
    EXPECT_EQ(LinkVerdictText(good, catalogue::English(KVL_EN_PO)),
              "The eye is still open (Q ≥ 6), but the link lies beyond the textbook's dispersion "
              "limit B²·L·|β₂| < 1/16 (28.8 km).");
#endif
    // With a single pulse the same result, still beyond its dispersion limit, is described by the
    // broadening alone.
    good.settings.pattern = LinkPattern::SinglePulse;
    good.readouts.broadening = 1.4142;
    EXPECT_EQ(LinkVerdictText(good, Czech), "Pulz je na konci trasy 1.41× širší než na začátku.");
}

// The length a curve of the plane allows at a bit rate, as drawn: linear
// between its points in the logarithms of both.
double CurveKmAt(const std::vector<PlanePoint>& curve, double gbps)
{
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const PlanePoint& a = curve[i - 1];
        const PlanePoint& b = curve[i];
        // The small allowance keeps a rate equal to the last point, but for rounding, inside the
        // last segment.
        if (gbps <= b.bitRateGbps * (1 + 1e-12)) {
            const double u =
                std::log(gbps / a.bitRateGbps) / std::log(b.bitRateGbps / a.bitRateGbps);
            return std::exp(std::log(a.lengthKm) + u * std::log(b.lengthKm / a.lengthKm));
        }
    }
    // Reached for a rate beyond the last point or a curve of fewer than two points. NaN then fails
    // the caller's EXPECT_NEAR checks instead of passing as a length.
    return kNaN;
}

// One real link, given as settings separated by spaces; keys left out keep their defaults, so an
// empty text is the default link.
struct AgreementCase {
    const char* settings;  // key=value
    LinkVerdict verdict;
    const char* criterion;  // in the sentence, where it names the dispersion limit
};

// Real links, computed: the verdict says what the plane shows. Beyond the
// dispersion limit (above its curve) it names that limit and its criterion,
// beyond the loss limit (received power below the sensitivity) that one;
// below both with Q under 6 it says why.
TEST(LinkTextsTest, TheVerdictAgreesWithThePointOnThePlane)
{
    // Pairs of rows sit on either side of a change. With a 2 nm source at 1 Gb/s and D near 17,
    // the limit is 0.25 / (0.001 · 17 · 2), about 7.4 km: 9 km is beyond it with the eye still
    // open, 12 km is beyond it with errors. At 1 Gb/s with a narrow laser it is the loss, near 140
    // km, that separates 120 km from 150 km.
    const AgreementCase cases[] = {
        // 10 Gb/s over 80 km of G.652 at 1550 nm, a narrow laser: the eye open
        // (Q about 8, 1.6 dB below its opening at 0 km), yet beyond 28.7 km.
        {"", LinkVerdict::ErrorFreeBeyondDispersion, "B²·L·|β₂| < 1/16"},
        {"length=20", LinkVerdict::ErrorFree, nullptr},
        {"source=dfb width=0.1", LinkVerdict::Dispersion, nullptr},
        {"source=dfb width=0.1 dcf=13.7", LinkVerdict::ErrorFree, nullptr},
        {"rate=1 source=fp width=2 length=9", LinkVerdict::ErrorFreeBeyondDispersion,
         "B·L·|D|·σλ < 1/4"},
        {"rate=1 source=fp width=2 length=12", LinkVerdict::Dispersion, nullptr},
        {"rate=1 source=led width=20 length=5", LinkVerdict::Dispersion, nullptr},
        {"rate=1 length=150", LinkVerdict::Loss, nullptr},
        {"rate=1 length=120", LinkVerdict::ErrorFree, nullptr},
        {"length=200 launch=-5", LinkVerdict::DispersionAndLoss, nullptr},
        // RZ pulses, or sparse ones, have higher peaks at the same mean power.
        {"lambda=1310 length=82 code=rz", LinkVerdict::ErrorFreeBeyondLoss, nullptr},
        {"lambda=1310 length=85 pattern=bits bits=10000000", LinkVerdict::ErrorFreeBeyondLoss,
         nullptr},
        {"launch=-20 length=45 pattern=bits bits=10000000", LinkVerdict::ErrorFreeBeyondBoth,
         "B²·L·|β₂| < 1/16"},
        // A chirp with C beta2 > 0 spreads RZ pulses within the textbook's limit.
        {"code=rz chirp=-5 length=20", LinkVerdict::DispersionWithinLimit, "B²·L·|β₂| < 1/16"},
        // Dense ones: the noise at the sensitivity is as for half ones.
        {"lambda=1310 length=76 pattern=bits bits=11101110", LinkVerdict::SmallMargin, nullptr},
    };
    for (const AgreementCase& c : cases) {
        const LinkSettingsReading parsed = ReadLinkSettingsText(c.settings, ' ');
        // A mistyped key or value in the table would otherwise leave a default in place and test
        // another link unnoticed.
        ASSERT_TRUE(parsed.problems.empty()) << c.settings;
        const LinkResult r = SimulateLink(parsed.settings);
        const LinkReadouts& o = r.readouts;
        const double km = r.present.lengthKm;
        // The readouts' limits are the curves' values at the link's bit rate.
        const double dispersionCurve = CurveKmAt(r.dispersionLimit, r.present.bitRateGbps);
        const double lossCurve = CurveKmAt(r.lossLimit, r.present.bitRateGbps);
        // Two per cent leaves room for the interpolation, since the curve is made of separate
        // points while the readout is a single value.
        EXPECT_NEAR(dispersionCurve, o.dispersionLimitKm, 0.02 * o.dispersionLimitKm) << c.settings;
        EXPECT_NEAR(lossCurve, o.lossLimitKm, 0.02 * o.lossLimitKm) << c.settings;
        const bool aboveDispersion = km > dispersionCurve;
        const bool aboveLoss = km > lossCurve;
        // Two routes to the same answer: lying above the loss curve and receiving less than the
        // sensitivity must coincide.
        EXPECT_EQ(aboveLoss, o.receivedDbm < r.settings.sensitivityDbm) << c.settings;

        const LinkVerdict verdict = LinkVerdictOf(r);
        EXPECT_EQ(verdict, c.verdict)
            << c.settings << ": Q " << o.q << ", eye " << o.eyeOpening << ", limits "
            << o.dispersionLimitKm << " and " << o.lossLimitKm << " km";
        // DispersionWithinLimit is left out on purpose: it blames dispersion although the point
        // lies below the curve. SmallMargin is in neither group for the same reason.
        const bool saysBeyondDispersion = verdict == LinkVerdict::ErrorFreeBeyondDispersion ||
                                          verdict == LinkVerdict::ErrorFreeBeyondBoth ||
                                          verdict == LinkVerdict::Dispersion ||
                                          verdict == LinkVerdict::DispersionAndLoss;
        const bool saysBeyondLoss = verdict == LinkVerdict::ErrorFreeBeyondLoss ||
                                    verdict == LinkVerdict::ErrorFreeBeyondBoth ||
                                    verdict == LinkVerdict::Loss ||
                                    verdict == LinkVerdict::DispersionAndLoss;
        EXPECT_EQ(saysBeyondDispersion, aboveDispersion) << c.settings;
        EXPECT_EQ(saysBeyondLoss, aboveLoss) << c.settings;
        const bool errorFree = verdict == LinkVerdict::ErrorFree ||
                               verdict == LinkVerdict::ErrorFreeBeyondDispersion ||
                               verdict == LinkVerdict::ErrorFreeBeyondLoss ||
                               verdict == LinkVerdict::ErrorFreeBeyondBoth;
        // Free of errors means Q of at least 6, whichever limits the link has passed.
        EXPECT_EQ(errorFree, o.q >= 6) << c.settings;

        const std::string sentence = LinkVerdictText(r, Czech);
        // Formatted by the same function as the readout panel's value, so the sentence and the
        // readout cannot show different lengths.
        const std::string limit = LinkReadoutValue(LinkReadout::DispersionLimit, o);
        if (c.criterion) {
            EXPECT_NE(sentence.find(std::string(c.criterion) + " (" + limit + ")"),
                      std::string::npos)
                << sentence;
        }
        // The sentence says the link is past the limit, in either of two wordings, only when the
        // eye is still open. With errors, the limit is named as the cause in other words.
        EXPECT_EQ(sentence.find("za mezí disperze") != std::string::npos ||
                      sentence.find("za učebnicovou mezí disperze") != std::string::npos,
                  aboveDispersion && errorFree)
            << sentence;
        EXPECT_EQ(sentence.find("za mezí útlumu") != std::string::npos, aboveLoss && errorFree)
            << sentence;
        // Plain freedom from errors is claimed only when neither limit has been passed; an open
        // eye beyond a limit gets a more careful sentence.
        EXPECT_EQ(sentence.find("bez chyb") != std::string::npos, verdict == LinkVerdict::ErrorFree)
            << sentence;
        // The description for screen readers places the link as the verdict does.
        const std::string description = LinkDrawingDescription(r, Czech);
        // "nad" places the point above the dispersion curve and "pod" below it, with the same
        // length in brackets as the verdict.
        EXPECT_NE(description.find(std::string(aboveDispersion ? "nad" : "pod") +
                                   " mezí disperze (" + limit + ")"),
                  std::string::npos)
            << description;
    }
}

TEST(LinkTextsTest, TheDescriptionTellsTheSignalsTheEyeAndThePlane)
{
    // The time span checked below follows from the rate: 127 bits of 100 ps each at 10 Gb/s last
    // 12.7 ns.
    LinkResult r = MadeUpLinkResult(10, 80);
    // 12 dB above the sensitivity, which agrees with 80 km lying below the loss limit of 140 km.
    r.readouts.receivedDbm = -16;
    r.settings.sensitivityDbm = -28;
    const std::string text = LinkDrawingDescription(r, Czech);
    for (const char* part :
         {"od 0 do 12.7 ns", "127 bitů rychlostí 10.0 Gb/s", "otevřené na 70 %", "Q je 7.50",
          "(10.0 Gb/s, 80.0 km) nad mezí disperze (28.8 km)", "pod mezí útlumu (140 km)",
          "Oko je ještě otevřené", "za učebnicovou mezí disperze B²·L·|β₂| < 1/16 (28.8 km)"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_EQ(text.find('{'), std::string::npos);

    // Renewed from the result: another result, another description.
    LinkResult closed = r;
    closed.readouts.eyeOpening = 0;
    closed.readouts.q = 0.8;
    const std::string other = LinkDrawingDescription(closed, Czech);
    EXPECT_NE(other.find("oko je zavřené, Q je 0.800"), std::string::npos) << other;
    EXPECT_NE(other.find("Spoj omezuje disperze"), std::string::npos) << other;

    // A single pulse swaps the eye for the two widths, and the text has to say that there is no
    // eye diagram.
    LinkResult pulse = r;
    pulse.settings.pattern = LinkPattern::SinglePulse;
    pulse.readouts.widthInPs = 7.07;
    pulse.readouts.widthOutPs = 10;
    pulse.readouts.broadening = 1.414;
    const std::string single = LinkDrawingDescription(pulse, Czech);
    EXPECT_NE(single.find("šířka 7.07 ps na začátku, 10.0 ps na konci"), std::string::npos)
        << single;
    EXPECT_NE(single.find("Jediný pulz nemá diagram oka."), std::string::npos);

    // A result with nothing in it: the description must still be a sentence, saying that no result
    // is available, and must not print NaN values as readouts.
    LinkResult empty{};
    // The values are given by position, numbers first and the criterion last, so a member added to
    // LinkReadouts or moved within it has to be matched here.
    empty.readouts = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
                      kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, LinkDispersionCriterion::NoLimit};
    const std::string nothing = LinkDrawingDescription(empty, Czech);
    EXPECT_NE(nothing.find("Pro tato nastavení není výsledek k dispozici."), std::string::npos)
        << nothing;
#ifdef KVL_EN_PO
    const TranslateText english = catalogue::English(KVL_EN_PO);
    // The four results take the description through its different branches, so a missing
    // translation in one of them is found.
    for (const LinkResult* result : {&r, &closed, &pulse, &empty}) {
        const std::string sentence = LinkDrawingDescription(*result, english);
        EXPECT_FALSE(HasCzechLetters(sentence)) << sentence;
        EXPECT_EQ(sentence.find("<untranslated>"), std::string::npos) << sentence;
    }
    EXPECT_NE(LinkDrawingDescription(r, english).find("lies above the dispersion limit (28.8 km)"),
              std::string::npos);
#endif
}

TEST(LinkTextsTest, TheControlsTableHasEverySettingsKey)
{
    const std::vector<LinkControl> controls = LinkControls(Czech);
    std::vector<std::string> keys;
    for (const LinkControl& c : controls)
        keys.push_back(c.key);
    // Every setting's key, and after the compensating length the share it
    // compensates, which sets that length and is no setting of its own.
    std::vector<std::string> expected = LinkSettingKeys();
    const auto dcf = std::find(expected.begin(), expected.end(), "dcf");
    // Stops here if the key is missing, as the insertion one place further on would be past the
    // end.
    ASSERT_NE(dcf, expected.end());
    expected.insert(dcf + 1, "dcfshare");
    // Compares the order as well as the contents, so the controls must appear in the order in
    // which the settings are written.
    EXPECT_EQ(keys, expected);
#ifdef KVL_EN_PO
    const std::vector<LinkControl> english = LinkControls(catalogue::English(KVL_EN_PO));
    ASSERT_EQ(english.size(), controls.size());
    for (const LinkControl& c : english) {
        EXPECT_EQ(c.name.find("<untranslated>"), std::string::npos) << c.name;
        EXPECT_FALSE(HasCzechLetters(c.name)) << c.name;
        for (const std::string& item : c.items)
            EXPECT_FALSE(HasCzechLetters(item) || item.find("<untranslated>") != std::string::npos)
                << item;
    }
#endif
}

// Each slider: its ends at the settings' range, positions in order, a
// position's value back at the same position, the page step a tenth, the
// value texts with the unit; the value set in the settings reads back the
// same through the settings' text.
TEST(LinkTextsTest, EverySliderSpansItsRangeAndReadsBack)
{
    for (const LinkControl& c : LinkControls(Czech)) {
        SCOPED_TRACE(c.key);
        // A choice has one position for each item, and setting an item then reading the settings
        // back must return the same index even after clamping.
        if (c.kind == LinkControlKind::Choice) {
            EXPECT_EQ(c.positions, static_cast<int>(c.items.size()));
            for (int p = 0; p < c.positions; ++p) {
                EXPECT_EQ(LinkControlValueText(c, p), c.items[p]);
                const LinkSettings s = WithLinkControl(LinkSettings{}, c, p);
                EXPECT_EQ(LinkControlPositionIn(c, ClampedLinkSettings(s)), p);
            }
            continue;
        }
        // The field for the user's own bits has no positions to step through, so the slider checks
        // below do not apply to it.
        if (c.kind == LinkControlKind::Bits) {
            EXPECT_EQ(LinkControlValueText(c, 0), "");
            continue;
        }
        EXPECT_EQ(LinkControlValue(c, 0), c.minimum);
        EXPECT_EQ(LinkControlValue(c, c.positions - 1), c.maximum);
        // Positions outside the slider are held at its ends instead of extrapolating the scale.
        EXPECT_EQ(LinkControlValue(c, -5), c.minimum);
        EXPECT_EQ(LinkControlValue(c, c.positions + 5), c.maximum);
        EXPECT_EQ(c.pageStep, SliderPageStep(0, c.positions - 1));
        EXPECT_GE(c.positions, 50);
        // Clamping is done by the settings, not by the slider. If the slider began below the
        // allowed range, clamping would raise the value, and the position read back might no
        // longer be 0.
        const LinkSettings clamped = [&] {
            LinkSettings low;
            low = WithLinkControl(low, c, 0);
            return ClampedLinkSettings(low);
        }();
        EXPECT_EQ(LinkControlPositionIn(c, clamped), 0) << "the range's end is the settings'";
        for (int p = 0; p < c.positions; ++p) {
            const double v = LinkControlValue(c, p);
            if (p > 0) {
                // Strictly rising values mean that no two positions share a value, which the way
                // back from value to position depends on.
                ASSERT_GT(v, LinkControlValue(c, p - 1)) << p;
            }
            // Assertions rather than expectations inside this loop, so a broken scale reports its
            // first bad position and not hundreds of them.
            ASSERT_EQ(LinkControlPosition(c, v), p) << v;
            const std::string text = LinkControlValueText(c, p);
            ASSERT_FALSE(text.empty());
            if (!c.unit.empty()) {
                ASSERT_NE(text.find(" " + c.unit), std::string::npos) << text;
            }
            // Through the settings' key=value text and back.
            const LinkSettings s = WithLinkControl(LinkSettings{}, c, p);
            // For the share slider this goes through the compensating length, as the share has no
            // key in the text. On the default 80 km, 100 % is written as about 13.7 km of dcf and
            // must be read back as position 100.
            const LinkSettingsReading read = ReadLinkSettingsText(LinkSettingsText(s));
            ASSERT_TRUE(read.problems.empty());
            ASSERT_EQ(LinkControlPositionIn(c, read.settings), p) << text;
        }
    }
}

struct ValueTextCase {
    const char* key;
    double value;
    const char* text;
};

TEST(LinkTextsTest, ValueTextsAsTheDisplaysShowThem)
{
    // The value first moves to the nearest position of the slider, and that position is what is
    // shown: 2.5 Gb/s falls on the step that reads 2.51. For a choice the value is the index of
    // the item. The FWHM is 1.6651 times T0, so 10 ps gives 16.7 ps.
    const ValueTextCase cases[] = {
        {"rate", 10, "10.0 Gb/s"},
        {"rate", 0.1, "0.100 Gb/s"},
        {"rate", 2.5, "2.51 Gb/s"},
        {"t0", 10, "10.0 ps (FWHM 16.7 ps)"},
        {"t0", 1000, "1000 ps (FWHM 1670 ps)"},
        {"width", 0.1, "0.100 nm"},
        {"width", 50, "50.0 nm"},
        {"chirp", -2, "-2.0"},
        {"chirp", 0, "0.0"},
        {"lambda", 1550, "1550 nm"},
        {"length", 80, "80.0 km"},
        {"length", 4.6, "4.6 km"},
        {"dcf", 13.7, "13.7 km"},
        {"launch", -3.5, "-3.5 dBm"},
        {"sensitivity", -28, "-28.0 dBm"},
        {"pattern", 2, "jediný pulz"},
        {"source", 3, "LED"},
        {"fibre", 0, "standardní jednovidové (G.652)"},
        {"glass", 5, "Dense flint glass SF10"},
    };
    const std::vector<LinkControl> controls = LinkControls(Czech);
    for (const ValueTextCase& c : cases) {
        // Points into the list above, which outlives the loop. It stays null for a key that no
        // control has.
        const LinkControl* control = nullptr;
        for (const LinkControl& each : controls)
            if (std::string(each.key) == c.key)
                control = &each;
        ASSERT_NE(control, nullptr) << c.key;
        EXPECT_EQ(LinkControlValueText(*control, LinkControlPosition(*control, c.value)), c.text)
            << c.key << " " << c.value;
    }
    // For a Gaussian pulse whose power falls as exp(-t²/T0²), the full width at half maximum is
    // 2·sqrt(ln 2)·T0, or 1.6651 T0.
    EXPECT_NEAR(FwhmOfT0(1), 1.6651, 1e-4);
}

// The texts are the same in a Czech numeric locale: '.' in every number.
TEST(LinkTextsTest, TheSameTextsInACzechLocale)
{
    const LinkResult r = MadeUpLinkResult(2.5, 40);
    // Gathers the texts afresh at each call, so the same function can run before and after the
    // change of locale. Sliders are sampled at every seventh position to keep the string short.
    auto texts = [&] {
        std::string all = LinkDrawingDescription(r, Czech);
        for (const LinkReadoutText& t : LinkReadoutTexts(r, Czech))
            all += LinkReadoutLine(t);
        for (const LinkControl& c : LinkControls(Czech))
            for (int p = 0; p < c.positions; p += 7)
                all += LinkControlValueText(c, p);
        return all;
    };
    const std::string before = texts();
    // Kept as a copy, since the calls below may overwrite the string that setlocale returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool czech = false;
    // The two spellings name the same locale on different systems. Once one is accepted, the other
    // is not tried.
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        czech = czech || std::setlocale(LC_ALL, name) != nullptr;
    // Nothing has to be restored before skipping: a setlocale call that fails leaves the locale as
    // it was.
    if (!czech)
        GTEST_SKIP() << "no Czech locale (tools/install-deps.sh --test makes cs_CZ.UTF-8)";
    const std::string during = texts();
    // Restored before anything is compared, so a failing check cannot leave the Czech locale set
    // for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    std::size_t at = 0;
    // Finds the first differing byte, so that a failure prints about 120 bytes around it and not
    // the whole text.
    while (at < before.size() && at < during.size() && before[at] == during[at])
        ++at;
    EXPECT_EQ(at, before.size()) << "from " << before.substr(at > 40 ? at - 40 : 0, 120) << "\nnot "
                                 << during.substr(at > 40 ? at - 40 : 0, 120);
    // Needed besides the check above, which passes when the second text is the first with
    // something added at its end.
    EXPECT_EQ(before.size(), during.size());
}

// "Compensate to x %": the net dispersion SimulateLink finds is the rest.
TEST(LinkTextsTest, CompensatingToAShareLeavesTheRestOfTheDispersion)
{
    struct Case {
        const char* settings;
        double percent;
    };
    const Case cases[] = {{"length=80", 100},
                          {"length=80", 50},
                          {"length=80", 0},
                          {"length=200&lambda=1600", 80},
                          {"fibre=g655&length=300", 100},
                          {"length=40&lambda=1530", 120}};
    for (const Case& c : cases) {
        LinkSettings s = ReadLinkSettingsText(c.settings).settings;
        // These settings name no dcf, so this run has no compensating fibre and its net dispersion
        // is the whole amount to cancel.
        const LinkResult plain = SimulateLink(s);
        const double first = plain.readouts.netDispersionPsNm;
        s.compensationKm = CompensationForPercent(s, c.percent);
        // A share of 0 % may give exactly 0 km, hence the bound of -1 there; for a larger share
        // the length must be above zero.
        EXPECT_GT(s.compensationKm, c.percent > 0 ? 0.0 : -1.0) << c.settings;
        const LinkResult compensated = SimulateLink(s);
        // At 80 km the whole is about 1370 ps/nm, so a share of 50 % leaves about 685. At 120 %
        // the rest is negative, a fifth of the whole with its sign turned.
        EXPECT_NEAR(compensated.readouts.netDispersionPsNm, first * (1 - c.percent / 100),
                    1e-6 * std::fabs(first))
            << c.settings << " at " << c.percent << " %";
        // The share worked out from the length has to be the inverse of the length worked out from
        // the share.
        EXPECT_NEAR(CompensationPercent(s), c.percent, 1e-9) << c.settings;
    }
    // Beyond the span's range: its end; D of the same sign in both spans (a
    // first span of compensating fibre) or nothing to cancel: none.
    EXPECT_EQ(CompensationForPercent(ReadLinkSettingsText("length=500").settings, 150), 100);
    EXPECT_EQ(CompensationForPercent(ReadLinkSettingsText("fibre=dcf&length=50").settings, 100), 0);
    EXPECT_EQ(CompensationForPercent(ReadLinkSettingsText("length=0").settings, 100), 0);
    // A share that is not a number gives no compensation, so NaN does not get into the settings.
    EXPECT_EQ(CompensationForPercent(LinkSettings{}, kNaN), 0);
    // With no length there is no dispersion to take a share of; the result is 0 and not the NaN of
    // zero divided by zero.
    EXPECT_EQ(CompensationPercent(ReadLinkSettingsText("length=0").settings), 0);
}

// The "Kompenzace" slider, 0 .. 150 % in steps of 1 %: a position sets the
// compensating length to cancel that share of the first span's dispersion,
// the net dispersion follows, and the settings read back at that position.
TEST(LinkTextsTest, TheShareSliderSetsTheCompensatingLength)
{
    LinkControl share;
    for (const LinkControl& c : LinkControls(Czech))
        if (std::string(c.key) == "dcfshare")
            share = c;
    EXPECT_EQ(share.kind, LinkControlKind::Slider);
    // Steps of 1 % from 0 to 150 with both ends included, so a position is equal to its
    // percentage.
    EXPECT_EQ(share.positions, 151);
    EXPECT_EQ(LinkControlValueText(share, 100), "100 %");
    struct Case {
        const char* settings;
        int position;
        double km;  // closed form: the share of D L over the DCF's |D|
    };
    // This dispersion is negative and that of the first fibre positive, which is why the expected
    // lengths below carry a minus sign: -80 · 17.1 / -100 is about 13.7 km.
    const double dcf = FibreAt(LinkFibre::Dcf, 0, 1550).dispersionPsNmKm;
    const double smf = FibreAt(LinkFibre::G652, 0, 1550).dispersionPsNmKm;
    // The last row meets the end of the range: 150 % of 400 km would need about 103 km, so the
    // length stops at 100.
    const Case cases[] = {{"length=80", 100, -80 * smf / dcf},
                          {"length=80", 50, -40 * smf / dcf},
                          {"length=200", 0, 0},
                          {"length=400", 150, 100}};
    for (const Case& c : cases) {
        const LinkSettings s =
            WithLinkControl(ReadLinkSettingsText(c.settings).settings, share, c.position);
        EXPECT_NEAR(s.compensationKm, c.km, 1e-9) << c.settings << " " << c.position;
        const double first = smf * ReadLinkSettingsText(c.settings).settings.lengthKm;
        // The position is worked out again from the length that was set. Where the length was cut
        // to 100 km, the slider therefore reads about 146 and not the 150 asked for.
        EXPECT_EQ(LinkControlPositionIn(share, s), std::lround(-100 * dcf * c.km / first))
            << c.settings;
        // The cut length cancels less than was asked, so the closed form for the rest holds only
        // for the other rows.
        if (c.km < 100) {
            EXPECT_NEAR(SimulateLink(s).readouts.netDispersionPsNm,
                        first * (1 - c.position / 100.0), 1e-6 * first)
                << c.settings;
        }
    }
    // The length's slider moved: the share reads the new share.
    LinkSettings s = ReadLinkSettingsText("length=80&dcf=6.8").settings;
    // 6.8 km is about half of the 13.7 km that would cancel 80 km, so the share reads near 50 %.
    EXPECT_EQ(LinkControlPositionIn(share, s), std::lround(-100 * dcf * 6.8 / (smf * 80)));
    EXPECT_EQ(LinkControlValueTextIn(share, s),
              std::to_string(std::lround(-100 * dcf * 6.8 / (smf * 80))) + " %");
    // Nothing to compensate (a first span of compensating fibre): 0 km.
    s = WithLinkControl(ReadLinkSettingsText("fibre=dcf&length=50&dcf=10").settings, share, 80);
    EXPECT_EQ(s.compensationKm, 0);
}

// ---------------------------------------------------------------------------
// The lessons, through the physics.

LinkResult Simulated(LinkSettings settings, const std::function<void(LinkSettings&)>& change = {})
{
    if (change)
        change(settings);
    return SimulateLink(settings);
}

// Returns a reference into the list, which has to outlive it. An unknown key records a failure and
// gives the first lesson, so the test can run on; the list must not be empty.
const LinkLesson& Lesson(const std::vector<LinkLesson>& lessons, const std::string& key)
{
    for (const LinkLesson& l : lessons)
        if (l.key == key)
            return l;
    ADD_FAILURE() << "no lesson " << key;
    return lessons.front();
}

TEST(LinkLessonsTest, SixLessonsEachWithANameAndASentence)
{
    const std::vector<LinkLesson> lessons = LinkLessons(Czech);
    ASSERT_EQ(lessons.size(), static_cast<std::size_t>(kLinkLessonCount));
    std::set<std::string> keys, names;
    for (const LinkLesson& l : lessons) {
        keys.insert(l.key);
        names.insert(l.name);
        // Counts bytes, not letters: an accented Czech letter takes two in UTF-8.
        EXPECT_GT(l.look.size(), 80u) << l.key;
        EXPECT_EQ(l.look.back(), '.') << l.key;
        // The settings as the controls can show them: within the ranges, on a position.
        const LinkSettings clamped = ClampedLinkSettings(l.settings);
        // Comparing the texts covers each setting that has a key, without a list of fields here.
        EXPECT_EQ(LinkSettingsText(clamped), LinkSettingsText(l.settings)) << l.key;
        for (const LinkControl& c : LinkControls(Czech)) {
            if (c.kind != LinkControlKind::Slider)
                continue;
            // Puts each slider where it already stands. A lesson's value lying between two
            // positions would move to the nearer one and change the text.
            const LinkSettings placed =
                WithLinkControl(l.settings, c, LinkControlPositionIn(c, l.settings));
            EXPECT_EQ(LinkSettingsText(placed), LinkSettingsText(l.settings))
                << l.key << " " << c.key;
        }
    }
    EXPECT_EQ(keys.size(), lessons.size());
    EXPECT_EQ(names.size(), lessons.size());
#ifdef KVL_EN_PO
    for (const LinkLesson& l : LinkLessons(catalogue::English(KVL_EN_PO))) {
        EXPECT_FALSE(HasCzechLetters(l.name) || HasCzechLetters(l.look)) << l.look;
        EXPECT_EQ((l.name + l.look).find("<untranslated>"), std::string::npos) << l.key;
    }
#endif
}

TEST(LinkLessonsTest, EachLessonShowsWhatItsSentenceSays)
{
    // Has to stay alive through the blocks below, each of which holds a reference to the settings
    // of one lesson.
    const std::vector<LinkLesson> lessons = LinkLessons(Czech);

    {  // 1310 nm: open after 50 km with a DFB laser; 1550 nm: closed by dispersion, with less loss.
        const LinkSettings& s = Lesson(lessons, "wavelengths").settings;
        const LinkResult at1310 = Simulated(s);
        // The wavelength alone differs between the two runs, so the change of verdict comes from
        // the fibre's dispersion and loss at that wavelength.
        const LinkResult at1550 = Simulated(s, [](LinkSettings& x) { x.wavelengthNm = 1550; });
        EXPECT_EQ(LinkVerdictOf(at1310), LinkVerdict::ErrorFree);
        EXPECT_LT(std::fabs(at1310.readouts.dispersionPsNmKm), 1.0);
        EXPECT_NEAR(at1550.readouts.dispersionPsNmKm, 17, 1);
        EXPECT_EQ(LinkVerdictOf(at1550), LinkVerdict::Dispersion);
        // The link that fails receives more light than the one that works, so loss cannot be the
        // reason for the closed eye.
        EXPECT_GT(at1550.readouts.receivedDbm, at1310.readouts.receivedDbm);
    }
    {  // An LED of 20 nm: spread by D L sigma = 1.7 ns over 1 ns bits, closed; a laser opens it.
        const LinkSettings& s = Lesson(lessons, "sources").settings;
        const LinkResult led = Simulated(s);
        const LinkResult laser =
            Simulated(s, [](LinkSettings& x) { x.source = LinkSource::NarrowLaser; });
        // For example, 17 ps/(nm·km) over 5 km with a 20 nm source is 1700 ps, well over one bit
        // of 1000 ps.
        EXPECT_NEAR(led.readouts.dispersionPsNmKm * s.lengthKm * s.sourceWidthNm, 1700, 100);
        EXPECT_EQ(LinkVerdictOf(led), LinkVerdict::Dispersion);
        EXPECT_EQ(LinkVerdictOf(laser), LinkVerdict::ErrorFree);
    }
    {  // 80 km: 1370 ps/nm, closed; 13.7 km of DCF: net about 0, Q many times higher.
        const LinkSettings& s = Lesson(lessons, "compensation").settings;
        const LinkResult plain = Simulated(s);
        const LinkResult compensated =
            Simulated(s, [](LinkSettings& x) { x.compensationKm = 13.7; });
        EXPECT_NEAR(plain.readouts.netDispersionPsNm, 1370, 20);
        EXPECT_EQ(LinkVerdictOf(plain), LinkVerdict::Dispersion);
        EXPECT_EQ(plain.readouts.dispersionCriterion, LinkDispersionCriterion::SourceWidth);
        // For a source 0.1 nm wide at 10 Gb/s the limit is 0.25 / (0.01 · 17.1 · 0.1), about 14.6
        // km, so 80 km is far beyond it.
        EXPECT_NEAR(plain.readouts.dispersionLimitKm, 14.6, 0.05);
        EXPECT_GT(compensated.readouts.dispersionLimitKm, 1000);
        EXPECT_LT(std::fabs(compensated.readouts.netDispersionPsNm), 20);
        EXPECT_EQ(LinkVerdictOf(compensated), LinkVerdict::ErrorFree);
        EXPECT_GT(compensated.readouts.q, 5 * plain.readouts.q);
        // The compensating fibre has a loss of its own: less power arrives, yet Q is higher,
        // because dispersion was what closed the eye.
        EXPECT_LT(compensated.readouts.receivedDbm, plain.readouts.receivedDbm);
    }
    {  // L_D = T0^2 / |beta2| of about 4.6 km; sqrt 2 wider there, sqrt 5 at twice that.
        const LinkSettings& s = Lesson(lessons, "dispersion-length").settings;
        const LinkResult one = Simulated(s);
        const double ld = one.readouts.dispersionLengthKm;
        // The 100 is T0² for a pulse of 10 ps; divided by about 21.7 ps²/km it gives 4.6 km.
        EXPECT_NEAR(ld, 100 / std::fabs(one.readouts.beta2Ps2Km), 1e-6);
        EXPECT_NEAR(ld, 4.6, 0.05);
        // A Gaussian pulse without chirp widens by sqrt(1 + (L/L_D)²), whatever the sign of the
        // dispersion. At L = L_D that is sqrt 2, and at 9.2 km, twice that length, sqrt 5.
        EXPECT_NEAR(one.readouts.broadening, std::sqrt(1 + std::pow(s.lengthKm / ld, 2)), 0.005);
        EXPECT_NEAR(one.readouts.broadening, std::sqrt(2.0), 0.01);
        const LinkResult two = Simulated(s, [](LinkSettings& x) { x.lengthKm = 9.2; });
        EXPECT_NEAR(two.readouts.broadening, std::sqrt(5.0), 0.02);
        const LinkResult short_ = Simulated(s, [](LinkSettings& x) { x.lengthKm = 0.5; });
        // At 0.5 km the ratio L/L_D is about 0.11, so the width grows by only some 0.6 %.
        EXPECT_LT(short_.readouts.broadening, 1.01);
    }
    {  // C = 2: C beta2 < 0, about 45 % of the width at 1.8 km; wider again further; C = -2 wider
       // at once.
        const LinkSettings& s = Lesson(lessons, "chirp").settings;
        const LinkResult narrowed = Simulated(s);
        // The condition for narrowing: chirp and β₂ have opposite signs, so dispersion first
        // undoes the chirp.
        EXPECT_LT(narrowed.settings.chirp * narrowed.readouts.beta2Ps2Km, 0);
        // With x = L/L_D of about 0.39 the width is sqrt((1 - 2x)² + x²), which is about 0.45.
        EXPECT_NEAR(narrowed.readouts.broadening, 0.45, 0.02);
        EXPECT_EQ(LinkVerdictOf(narrowed), LinkVerdict::PulseNarrower);
        const LinkResult further = Simulated(s, [](LinkSettings& x) { x.lengthKm = 6; });
        // At 6 km x is about 1.3: the chirp has been undone and passed, and the same formula gives
        // about 2.
        EXPECT_GT(further.readouts.broadening, 1);
        const LinkResult opposite = Simulated(s, [](LinkSettings& x) { x.chirp = -2; });
        // With the sign of the chirp turned, the first term becomes (1 + 2x)², so the pulse widens
        // from the start.
        EXPECT_EQ(LinkVerdictOf(opposite), LinkVerdict::PulseWider);
    }
    {  // 1 Gb/s: dispersion allows over 2800 km, the 28 dB budget ends at 140 km.
        const LinkSettings& s = Lesson(lessons, "loss").settings;
        const LinkResult far = Simulated(s);
        // The limit grows with the inverse square of the bit rate: 28.8 km at 10 Gb/s becomes
        // about 2880 km at 1 Gb/s.
        EXPECT_GT(far.readouts.dispersionLimitKm, 2800);
        // A launch at 0 dBm and a sensitivity of -28 dBm leave 28 dB, which a loss of about 0.2
        // dB/km uses up in 140 km.
        EXPECT_NEAR(far.readouts.lossLimitKm, 140, 3);
        EXPECT_GT(far.readouts.eyeOpening, 0.8) << "the eye's shape is fine";
        // The eye is open in shape, so this verdict has to come from the received power and not
        // from the eye opening.
        EXPECT_EQ(LinkVerdictOf(far), LinkVerdict::Loss);
        const LinkResult shorter = Simulated(s, [](LinkSettings& x) { x.lengthKm = 120; });
        EXPECT_EQ(LinkVerdictOf(shorter), LinkVerdict::ErrorFree);
        // 5 dB more at the start is worth about 25 km at 0.2 dB/km, which moves the loss limit
        // beyond the lesson's length.
        const LinkResult louder = Simulated(s, [](LinkSettings& x) { x.launchDbm = 5; });
        EXPECT_EQ(LinkVerdictOf(louder), LinkVerdict::ErrorFree);
    }
}

}  // namespace
