/*
 * Composes the help on the glass models in two forms from one set of Czech source texts: plain
 * text, and an HTML page that adds the comparison of the two models, the Sellmeier coefficients,
 * the measurements and the export. The texts are held untranslated and go through the caller's
 * translator each time a form is built, so the result follows the language of that call. The
 * numbers in the glass tables are read from kMaterials and kSellmeierGlasses, while numbers within
 * sentences are fixed text and do not follow a change of the model.
 */
#include "model/ModelHelp.h"

#include <vector>

#include "model/DisplayTexts.h"
#include "model/GlassModel.h"
#include "model/Markup.h"
#include "model/NumberText.h"
#include "model/SimulationParameters.h"
#include "model/TextMarks.h"

namespace {

// The position of each entry matters. ModelHelpText writes them all in order, but ModelHelpHtml
// picks them by index: 0 and 4 are headings, 1 to 3 the paragraphs under the first, and 5
// introduces the Cauchy constants. An entry inserted or moved here needs the indices there changed
// too. The last one ends with a colon because the list of glasses follows it.
const char* const kBeforeGlasses[] = {
    TRANSLATABLE("Co program ukazuje"),
    TRANSLATABLE(
        "Světlo různých vlnových délek se ve skle šíří různou rychlostí (chromatická "
        "disperze). Signál složený z více vlnových délek se proto cestou vláknem posouvá "
        "a rozšiřuje. Horní průběh je signál na vstupu vlákna, dolní průběh signál na jeho "
        "výstupu."),
    TRANSLATABLE("„Sinusovky“: sečte se 1 až 20 sinusovek, jejichž vlnové délky "
                 "λk = λod + k·(λdo − λod)/počet (k = 0 … počet − 1) rovnoměrně vyplňují pásmo od "
                 "dolní vlnové délky nahoru; horní vlnová délka sama mezi nimi není. Na výstupu je "
                 "každá sinusovka posunuta o rozdíl své doby průchodu vláknem proti první "
                 "sinusovce."),
    TRANSLATABLE("„Binární signál“: osm bitů („1“ je jednička, každý jiný znak nula) s nulovým "
                 "bitem před a za nimi, každý bit dlouhý jednu délku pulzu T. Signál se rozloží do "
                 "511 spektrálních složek s vlnovými délkami rovnoměrně od dolní vlnové délky "
                 "nahoru. Každá složka nese kopii signálu s vahou 1/512, zpožděnou o své disperzní "
                 "zpoždění proti dolní vlnové délce; dolní průběh je součet kopií. Měřítko grafu "
                 "prodlužuje výstupní průběh tolikrát, aby se rozšířené pulzy vešly, a vstupní "
                 "průběh kreslí tolikrát užší."),
    TRANSLATABLE("Co program počítá"),
    TRANSLATABLE("Index lomu skla podle Cauchyho rovnice: n(λ) = A + B/λ², λ v metrech. Rychlost "
                 "světla c = 3·10⁸ m/s. Skla a jejich konstanty:"),
};

// Indexed by ModelHelpHtml as well: 0 to 2 explain the calculation, 3 is the heading on the limits
// of the model, 4 to 7 are the paragraphs under it.
const char* const kAfterGlasses[] = {
    TRANSLATABLE("„Sinusovky“: každá sinusovka projde vláknem délky L fázovou rychlostí c/n(λ), "
                 "za dobu t = L·n(λ)/c. Sinusovka k se na výstupu posune o tk − t0 proti první; "
                 "delší vlnová délka dorazí dříve."),
    TRANSLATABLE("„Binární signál“: složka s vlnovou délkou λ se zpozdí proti dolní vlnové délce "
                 "λod o Δt = (L/c)·[(n(λod) + 2B/λod²) − (n(λod) + 2B/λ²)] = "
                 "(L/c)·2B·(1/λod² − 1/λ²)."),
    TRANSLATABLE("Časové kroky: každý průběh má 512 vzorků. V ukázce „Sinusovky“ pokrývají 50 "
                 "period dolní vlnové délky, krok je (50·λod/c)/512. V ukázce „Binární signál“ "
                 "pokrývají deset bitů, krok je 10·T/512. Každé zpoždění se zaokrouhlí na celý "
                 "počet kroků a složka se posune o tolik celých vzorků; co se posune za konec "
                 "průběhu, vypadne."),
    TRANSLATABLE("Kde model přestává být fyzikou"),
    TRANSLATABLE("Cauchyho rovnice popisuje sklo jen ve viditelné a blízké infračervené oblasti. "
                 "Disperze skutečného křemenného skla mění znaménko u 1,27 µm: při 1550 nm má "
                 "standardní vlákno D ≈ +17 ps/(nm·km), což tento model ukázat nemůže; podle "
                 "Cauchyho rovnice je disperze při všech vlnových délkách stejného znaménka."),
    TRANSLATABLE("Skupinový index podle Cauchyho rovnice je ng = n − λ·dn/dλ = A + 3B/λ². "
                 "Zpoždění pulzů program počítá s členem 2B/λ² (to je −λ·dn/dλ) přičteným k indexu "
                 "lomu na dolní vlnové délce, takže rozšíření pulzů, které ukazuje, jsou dvě "
                 "třetiny rozšíření podle skupinového zpoždění."),
    TRANSLATABLE("Program navíc zpožďuje složky s delší vlnovou délkou, kdežto ve skle s normální "
                 "disperzí, jakou Cauchyho rovnice popisuje, mají delší vlnové délky menší "
                 "skupinový index a dorazí dříve. Rozmazání pulzů je proto v čase zrcadlově "
                 "obrácené."),
    TRANSLATABLE("Ukázka „Sinusovky“ posouvá každou složku o celé vzorky: zpoždění kratší než "
                 "polovina kroku se neprojeví a větší se zaokrouhlí."),
};

// A coefficient with as many decimals as it has: 1.458, 1.67.
std::string Coefficient(double value)
{
    // Four is the upper limit, so a constant given with more decimals would be shown rounded.
    return FormatTrimmed(value, 4);
}

}  // namespace

// Headings are paragraphs like the others here, and nothing is escaped: the result is plain text
// and must not be put into markup as it is.
std::string ModelHelpText(const TranslateText& translate)
{
    std::string text;
    auto paragraph = [&](const std::string& p) {
        // The blank line goes before each paragraph but the first, so the text neither starts nor
        // ends with one.
        if (!text.empty())
            text += "\n\n";
        text += p;
    };
    for (const char* p : kBeforeGlasses)
        paragraph(translate(p));
    // The glasses are joined by single line ends and added as one paragraph, which keeps the list
    // together. Their names are not translated.
    std::string glasses;
    for (const Material& m : kMaterials) {
        if (!glasses.empty())
            glasses += '\n';
        glasses += std::string(m.name) + ":  A = " + Coefficient(m.cauchyA) +
                   ",  B = " + FormatScientific(m.cauchyB) + " m²";
    }
    paragraph(glasses);
    for (const char* p : kAfterGlasses)
        paragraph(translate(p));
    return text;
}

namespace {

// From here to the end of the namespace come the texts and helpers of the HTML form; ModelHelpText
// uses none of them.
const char kTwoModels[] = TRANSLATABLE("Dva modely skla");
// The menu path is written out in the sentence, not taken from the menu table, so renaming that
// menu means changing this text and its translations.
const char kTwoModelsIntro[] = TRANSLATABLE(
    "Model skla se volí v nabídce Zobrazení → Model. Zjednodušený model je výchozí a počítá tak, "
    "jak program počítal vždy; realistický model počítá index lomu ze Sellmeierovy rovnice a "
    "zpoždění pulzů ze skupinového indexu.");
const char kModelColumn[] = TRANSLATABLE("Zjednodušený model (Cauchy)");
const char kRealisticColumn[] = TRANSLATABLE("Realistický model (Sellmeier)");
const char kRowIndex[] = TRANSLATABLE("Index lomu");
const char kRowPulses[] = TRANSLATABLE("Zpoždění v ukázce „Binární signál“");
const char kRowSinusoids[] = TRANSLATABLE("Zpoždění v ukázce „Sinusovky“");
const char kRowDispersion[] = TRANSLATABLE("Disperze D");
const char kRowRange[] = TRANSLATABLE("Platnost");
const char kRowRight[] = TRANSLATABLE("Co umí");
const char kRowWrong[] = TRANSLATABLE("Co neumí");
// The delay grows with the wavelength for a positive B. With λod = 400 nm and λ = 800 nm, 1/λ²
// falls to a quarter, so Δt is three quarters of (L/c)·2B/λod².
const char kCauchyPulses[] =
    TRANSLATABLE("Δt = (L/c)·2B·(1/λod² − 1/λ²) proti dolní vlnové délce, c = 3·10⁸ m/s");
// Measured from the smallest group index in the band rather than from the lower wavelength, so no
// component has a negative delay.
const char kSellmeierPulses[] = TRANSLATABLE(
    "Δt = (L/c)·(ng(λ) − ng,min), ng = n − λ·dn/dλ, c = 299 792 458 m/s; každá složka proti "
    "té, která dorazí první");
// One text for both columns: the models differ in how they get n(λ), not in this formula.
const char kSinusoidsBoth[] = TRANSLATABLE("t = L·n(λ)/c, posun tk − t0 proti první sinusovce");
const char kCauchyRange[] =
    TRANSLATABLE("Přibližně ve viditelné oblasti; mimo ni jen jako ukázka.");
// The measurement meant here is the readout Groups adds when inRange is false; it prints the same
// limits of the glass as the last column of the coefficient table.
const char kSellmeierRange[] =
    TRANSLATABLE("Rozsah, ve kterém byly koeficienty změřeny (tabulka níže). Mimo něj měření "
                 "píše, že vlnové délky leží mimo rozsah platnosti; obrázek se kreslí dál.");
const char kCauchyRight[] = TRANSLATABLE(
    "Jednoduché vzorce, které lze spočítat na papíře; větší B znamená větší disperzi.");
const char kSellmeierRight[] = TRANSLATABLE(
    "Index lomu na pět desetinných míst podle katalogu; kratší vlnové délky dorazí v normální "
    "disperzi později; křemenné sklo má nulovou disperzi u 1,27 µm a při 1550 nm D ≈ +22 "
    "ps/(nm·km).");
// The two thirds come from the formulas: the drawing uses the term 2B/λ², while the group index A
// + 3B/λ² varies with 3B/λ². The opposite end follows from the sign: the drawn delays give
// +4B/(c·λ³), the glass −6B/(c·λ³).
const char kCauchyWrong[] = TRANSLATABLE(
    "Rozšíření pulzů jsou dvě třetiny rozšíření podle skupinového zpoždění, zpožděný je opačný "
    "konec spektra a disperze nikde nemění znaménko.");
const char kSellmeierWrong[] = TRANSLATABLE(
    "Počítá jen se samotným sklem: vlnovodová disperze vlákna chybí. Standardní vlákno má "
    "při 1550 nm D ≈ +17 ps/(nm·km), ne +22 jako samotné křemenné sklo.");
const char kCauchyTable[] = TRANSLATABLE("Zjednodušený model: konstanty Cauchyho rovnice");
const char kSellmeierTable[] = TRANSLATABLE("Realistický model: koeficienty Sellmeierovy rovnice");
// λ is in micrometres here, unlike in the Cauchy equation, where it is in metres. That is why the
// C columns are headed µm² and the B of Cauchy m².
const char kSellmeierEquation[] = TRANSLATABLE(
    "n²(λ) = 1 + B1·λ²/(λ² − C1) + B2·λ²/(λ² − C2) + B3·λ²/(λ² − C3), λ v mikrometrech. "
    "Křemenné sklo podle Malitsona (1965), ostatní skla podle katalogu výrobce (SCHOTT).");
const char kGlass[] = TRANSLATABLE("Sklo");
const char kSource[] = TRANSLATABLE("Zdroj");
const char kRange[] = TRANSLATABLE("Rozsah");
const char kMeasurementsTitle[] = TRANSLATABLE("Měření");
// Describes what Measure and Groups do and has to change with them: the sign of Δt, the limit of
// half a bit (for T = 10 ps a spread of 5 ps still counts as distinct) and the second D value when
// the band crosses zero dispersion.
const char kMeasurementsText[] = TRANSLATABLE(
    "Zobrazení → Měření (Ctrl+M) ukáže pod obrázkem čísla: v ukázce „Binární signál“ "
    "rozšíření Δt (největší rozdíl zpoždění složek v pásmu, jak je počítá obrázek; kladné, "
    "přichází-li delší vlnová délka později), délku bitu T, jejich poměr a zda lze bity "
    "rozlišit. Kritérium je |Δt| ≤ T/2: rozšíří-li se pulz o víc než polovinu bitu, splývá se "
    "sousedním. V ukázce „Sinusovky“ zpoždění poslední sinusovky proti první v čase a ve "
    "vzorcích. V obou disperzi skla D na dolní vlnové délce podle zvoleného modelu; prochází-li "
    "pásmo nulovou disperzí, i na horní vlnové délce a kde je disperze nulová.");
const char kExportTitle[] = TRANSLATABLE("Export dat");
const char kExportText[] = TRANSLATABLE(
    "Soubor → Exportovat data (Ctrl+E) zapíše průběhy z obrázku jako sešit XLSX nebo jako CSV "
    "(podle přípony jména). Sešit otevře tabulkový procesor v každém jazyce. Má dva listy: "
    "Přehled (nastavení, model, měření a graf průběhů s časovou osou v µs, ns, ps nebo fs; "
    "vytiskne se na jednu stranu A4) a Data (tabulka čísel: čas v sekundách, vstupní a "
    "výstupní průběh). CSV je pro programy: řádky s # nesou nastavení a měření, pak následuje "
    "hlavička a pro každý vzorek čas, vstupní a výstupní průběh; kódování UTF-8 se značkou "
    "BOM, desetinná značka je tečka, oddělovač čárka.");

// Makes one table row, with tag choosing header or data cells. The cell texts are escaped here, so
// callers pass them raw; escaping them beforehand would show the references as text. The tag goes
// in unescaped and must be a plain element name. An empty string still gives a cell, which keeps
// the columns aligned.
std::string Cells(const char* tag, const std::vector<std::string>& cells)
{
    std::string row = "<tr>";
    for (const std::string& cell : cells)
        row += "<" + std::string(tag) + " align=\"left\" valign=\"top\">" + HtmlEscaped(cell) +
               "</" + tag + ">";
    return row + "</tr>\n";
}

// A coefficient with up to `digits` decimals, trailing zeros dropped.
std::string Number(double value, int digits)
{
    return FormatTrimmed(value, digits);
}

}  // namespace

// The sections come in another order than in the plain text: the comparison of the models and both
// tables stand before the explanation of the calculation, which is why the shared arrays are read
// by index.
std::string ModelHelpHtml(const TranslateText& translate)
{
    auto t = [&](const char* text) { return translate(text); };
    std::string page = "<html><body>\n";
    // Takes the source text and translates it itself, whereas paragraph below expects text already
    // translated. Both escape what they are given.
    auto heading = [&](const char* text) { page += "<h3>" + HtmlEscaped(t(text)) + "</h3>\n"; };
    auto paragraph = [&](const std::string& text) { page += "<p>" + HtmlEscaped(text) + "</p>\n"; };
    // Only the opening tag; each of the three tables is closed by hand after its last row.
    const std::string table = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";

    heading(kBeforeGlasses[0]);
    // Stops before entry 4, which is the heading used further down.
    for (int i = 1; i < 4; ++i)
        paragraph(t(kBeforeGlasses[i]));

    heading(kTwoModels);
    paragraph(t(kTwoModelsIntro));
    page += table;
    // The empty first header stands above the column of row labels; each row below has three cells
    // to match.
    page += Cells("th", {"", t(kModelColumn), t(kRealisticColumn)});
    page += Cells("td", {t(kRowIndex), "n(λ) = A + B/λ²", "n²(λ) = 1 + Σ Bi·λ²/(λ² − Ci)"});
    page += Cells("td", {t(kRowPulses), t(kCauchyPulses), t(kSellmeierPulses)});
    page += Cells("td", {t(kRowSinusoids), t(kSinusoidsBoth), t(kSinusoidsBoth)});
    // The simplified column carries the derivative through: n = A + B/λ² gives d²n/dλ² = 6B/λ⁴,
    // and times −λ/c that is −6B/(c·λ³), negative at every wavelength for a positive B.
    page +=
        Cells("td", {t(kRowDispersion), "D = −(λ/c)·d²n/dλ² = −6B/(c·λ³)", "D = −(λ/c)·d²n/dλ²"});
    page += Cells("td", {t(kRowRange), t(kCauchyRange), t(kSellmeierRange)});
    page += Cells("td", {t(kRowRight), t(kCauchyRight), t(kSellmeierRight)});
    page += Cells("td", {t(kRowWrong), t(kCauchyWrong), t(kSellmeierWrong)});
    page += "</table>\n";

    heading(kCauchyTable);
    paragraph(t(kBeforeGlasses[5]));
    page += table + Cells("th", {t(kGlass), "A", "B [m²]"});
    for (const Material& m : kMaterials)
        page += Cells("td", {m.name, Coefficient(m.cauchyA), FormatScientific(m.cauchyB)});
    page += "</table>\n";

    heading(kSellmeierTable);
    paragraph(t(kSellmeierEquation));
    // Nine headers, matched by the nine cells of each row in the loop below; a column added here
    // needs its cell there.
    page += table + Cells("th", {t(kGlass), t(kSource), "B1", "B2", "B3", "C1 [µm²]", "C2 [µm²]",
                                 "C3 [µm²]", t(kRange)});
    // The name comes from kMaterials and the coefficients from kSellmeierGlasses under the same
    // index, so both tables must list the glasses in the same order.
    for (int i = 0; i < kMaterialCount; ++i) {
        const SellmeierGlass& g = kSellmeierGlasses[i];
        // The coefficients are printed as stored, with up to eight decimals and up to six for C3.
        // The range is stored in metres and converted: 3.8e-7 becomes 0.38 µm.
        page +=
            Cells("td", {kMaterials[i].name, g.source, Number(g.b[0], 8), Number(g.b[1], 8),
                         Number(g.b[2], 8), Number(g.c[0], 8), Number(g.c[1], 8), Number(g.c[2], 6),
                         Number(g.minWavelength * 1e6, 3) + "–" + Number(g.maxWavelength * 1e6, 3) +
                             " µm"});
    }
    page += "</table>\n";

    // Returns to the entry left out above; its text on the index of refraction already stands over
    // the Cauchy table, so the formulas for the delays and the time steps follow directly.
    heading(kBeforeGlasses[4]);
    for (int i = 0; i < 3; ++i)
        paragraph(t(kAfterGlasses[i]));
    heading(kAfterGlasses[3]);
    // The bound is the length of kAfterGlasses written as a number: a paragraph appended to the
    // array appears in the plain text, but here only once the bound is raised.
    for (int i = 4; i < 8; ++i)
        paragraph(t(kAfterGlasses[i]));
    heading(kMeasurementsTitle);
    paragraph(t(kMeasurementsText));
    heading(kExportTitle);
    paragraph(t(kExportText));
    return page + "</body></html>\n";
}
