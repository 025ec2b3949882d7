/*
 * Builds the lessons from settings that start at the defaults of LinkSettings, with a few fields
 * changed for each story. What a lesson leaves alone is part of it too: PRBS bits at 10 Gb/s, 1550
 * nm, G.652, 0 dBm launched and a sensitivity of −28 dBm. The figures quoted in the texts are
 * fixed words, worked out for those settings, so a changed default, fibre figure or lesson setting
 * calls for new numbers in the text and its translations.
 */
#include "model/LinkLessons.h"

#include "model/TextMarks.h"

namespace {

const char kWavelengthsName[] = TRANSLATABLE("1310 nm proti 1550 nm na G.652");
const char kWavelengthsLook[] = TRANSLATABLE(
    "Při 1310 nm má standardní vlákno téměř nulovou disperzi: i s laserem DFB je oko po 50 km "
    "otevřené. Posuňte vlnovou délku na 1550 nm: D vzroste na 17 ps/(nm·km), pulzy se rozlijí do "
    "sousedních bitů a oko se zavře, ačkoli útlum je tam menší.");
const char kSourcesName[] = TRANSLATABLE("LED proti laseru");
// The spread is D L sigma: about 17 ps/(nm km) × 5 km × 20 nm = 1700 ps, against a bit of 1000 ps
// at 1 Gb/s.
const char kSourcesLook[] = TRANSLATABLE(
    "LED má spektrum široké 20 nm: každá jeho část přijde jindy, za 5 km se bit rozmaže "
    "o D·L·σλ ≈ 1.7 ns, víc, než sám trvá (1 ns), a oko je zavřené. Přepněte zdroj na úzkopásmový "
    "laser: pulzy zůstanou úzké a oko se otevře.");
const char kCompensationName[] = TRANSLATABLE("10 Gb/s přes 80 km, pak kompenzace");
// With D near 17.1 ps/(nm km), 80 km collect about 1370 ps/nm, which 13.7 km at −100 ps/(nm km)
// cancel. The limit is 0.25 / (0.01 per ps × 17.1 × 0.1 nm) = 14.6 km.
const char kCompensationLook[] = TRANSLATABLE(
    "Laser DFB má spektrum široké 0.1 nm: po 80 km standardního vlákna má trasa disperzi "
    "1370 ps/nm, daleko za mezí disperze B·L·|D|·σλ < 1/4 (14.6 km), a oko je zavřené. Nastavte "
    "délku kompenzačního vlákna na 13.7 km: jeho disperze −100 ps/(nm·km) vynuluje celkovou "
    "disperzi, mez disperze se posune na tisíce kilometrů, oko se otevře a Q vzroste "
    "mnohonásobně; zaplatíte jen útlumem kompenzačního vlákna.");
const char kDispersionLengthName[] = TRANSLATABLE("Disperzní délka pulzu 10 ps");
const char kDispersionLengthLook[] = TRANSLATABLE(
    "Pulz s T₀ = 10 ps má na 1550 nm disperzní délku L_D = T₀²/|β₂| ≈ 4.6 km. Právě tam je "
    "√2krát (1.41×) širší než na začátku; prodlužte trasu na 9.2 km (2 L_D) a bude √5krát "
    "(2.24×) širší. Na mnohem kratší trase se skoro nezmění.");
const char kChirpName[] = TRANSLATABLE("Pulz s chirpem se nejdřív zkrátí");
// At 1.8 km of a 4.6 km dispersion length z / L_D is 0.39, and the width ratio is sqrt((1 − 2 ×
// 0.39)^2 + 0.39^2), about 0.45.
const char kChirpLook[] = TRANSLATABLE(
    "S chirpem C = 2 je Cβ₂ záporné: disperze nejdřív vyrovnává jeho počáteční chirp a pulz se "
    "zužuje, "
    "po 1.8 km má necelou polovinu původní šířky (0.45×). Prodlužte trasu a pulz se začne znovu "
    "rozšiřovat; "
    "nastavte C = −2 a rozšiřuje se hned od začátku.");
const char kLossName[] = TRANSLATABLE("Kde mez určuje útlum, ne disperze");
const char kLossLook[] = TRANSLATABLE(
    "Při 1 Gb/s by disperze dovolila přes 2800 km, ale útlum 0.2 dB/km vyčerpá rozpočet 28 dB "
    "mezi vysílaným výkonem a citlivostí přijímače už po 140 km. Oko má tvar v pořádku, jen do "
    "přijímače dojde málo světla a převládne šum. Zkraťte trasu pod 140 km nebo zvyšte vysílaný "
    "výkon.");

// An empty translate leaves the Czech source text as it is.
std::string Say(const TranslateText& translate, const char* text)
{
    return translate ? translate(text) : std::string(text);
}

}  // namespace

std::vector<LinkLesson> LinkLessons(const TranslateText& translate)
{
    std::vector<LinkLesson> lessons;

    LinkSettings wavelengths;
    wavelengths.source = LinkSource::Dfb;
    wavelengths.sourceWidthNm = 0.1;
    wavelengths.wavelengthNm = 1310;
    wavelengths.lengthKm = 50;
    lessons.push_back({"wavelengths", Say(translate, kWavelengthsName), wavelengths,
                       Say(translate, kWavelengthsLook)});

    LinkSettings sources;
    sources.bitRateGbps = 1;
    sources.source = LinkSource::Led;
    sources.sourceWidthNm = 20;
    sources.lengthKm = 5;
    lessons.push_back(
        {"sources", Say(translate, kSourcesName), sources, Say(translate, kSourcesLook)});

    LinkSettings compensation;
    compensation.source = LinkSource::Dfb;
    compensation.sourceWidthNm = 0.1;
    compensation.lengthKm = 80;
    compensation.compensationKm = 0;
    lessons.push_back({"compensation", Say(translate, kCompensationName), compensation,
                       Say(translate, kCompensationLook)});

    LinkSettings dispersionLength;
    dispersionLength.pattern = LinkPattern::SinglePulse;
    dispersionLength.pulseWidthPs = 10;
    dispersionLength.lengthKm = 4.6;
    lessons.push_back({"dispersion-length", Say(translate, kDispersionLengthName), dispersionLength,
                       Say(translate, kDispersionLengthLook)});

    LinkSettings chirp;
    chirp.pattern = LinkPattern::SinglePulse;
    chirp.pulseWidthPs = 10;
    chirp.chirp = 2;
    chirp.lengthKm = 1.8;
    lessons.push_back({"chirp", Say(translate, kChirpName), chirp, Say(translate, kChirpLook)});

    // The length lies 10 km past the loss limit of 28 dB / 0.2 dB/km = 140 km, so the lesson opens
    // with the link already too weak and the learner shortens it.
    LinkSettings loss;
    loss.bitRateGbps = 1;
    loss.lengthKm = 150;
    lessons.push_back({"loss", Say(translate, kLossName), loss, Say(translate, kLossLook)});
    return lessons;
}
