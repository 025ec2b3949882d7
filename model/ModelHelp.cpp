#include "model/ModelHelp.h"

#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"
#include "model/TextMarks.h"

namespace {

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
    std::string text = FormatFixed(value, 4);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

std::string ModelHelpText(const TranslateText& translate)
{
    std::string text;
    auto paragraph = [&](const std::string& p) {
        if (!text.empty())
            text += "\n\n";
        text += p;
    };
    for (const char* p : kBeforeGlasses)
        paragraph(translate(p));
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
