/*
 * Looks texts up in the current catalogue, with the Czech source text as the key. Tr does the
 * plain lookup, and TrUtf8 wraps it for the core's text functions, which work on UTF-8 strings;
 * TrDisplay hands it to them as a callback. Plurals go to the catalogue directly, since they need
 * the count to choose a form. The constants are only keys: a caller gets the current language by
 * passing them through Tr, again after each change of language.
 */
#include "Texts.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "model/ScreenReaderTexts.h"
#include "model/TextMarks.h"

wxString Tr(const char* utf8)
{
    // A text the catalogue does not have comes back unchanged, so it shows in Czech.
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

std::string TrUtf8(const char* utf8)
{
    return Tr(utf8).utf8_string();
}

std::string TrPluralUtf8(const CzechPlural& text, long long count)
{
    if (const wxTranslations* translations = wxTranslations::Get()) {
        // The negation is done in unsigned arithmetic because the smallest long long has no
        // positive counterpart and negating it would overflow. A count of -3 gives 3.
        const unsigned long long magnitude = count < 0
                                                 ? 0ULL - static_cast<unsigned long long>(count)
                                                 : static_cast<unsigned long long>(count);
        // Counts past the catalogue's unsigned take the form of 5.
        const unsigned n = magnitude > 1000000 ? 5u : static_cast<unsigned>(magnitude);
        // The lookup goes by the singular form and gives a null pointer when no catalogue has the
        // text, which leads to the Czech form below.
        if (const wxString* translated =
                translations->GetTranslatedString(wxString::FromUTF8(text.one), n))
            return translated->utf8_string();
    }
    // Reached without a translations object or without an entry for the text; it gets the count as
    // passed in, sign included.
    return CzechPluralForm(text, count);
}

wxString TrDisplay(const std::string& utf8)
{
    return wxString::FromUTF8(TranslateDisplayText(utf8, TrUtf8));
}

namespace texts {
// Each literal is also its catalogue key, so any edit, even to an ampersand or the ellipsis
// character, loses the translation until po/en.po has the same text.
const char kTitle[] = TRANSLATABLE("Projekt KVL - disperze v optickém vlákně");
const char kModeBox[] = TRANSLATABLE("Demonstrace posunu:");
const char kModeSinusoids[] = TRANSLATABLE("Sinusovky");
const char kModeBinary[] = TRANSLATABLE("Binární signál");
const char kSinusoidCount[] = TRANSLATABLE("Počet sinusovek:");
const char kSignal[] = TRANSLATABLE("Binární signál (8 bitů):");
const char kFibreLength[] = TRANSLATABLE("Délka optického vlákna:");
const char kWavelengthFrom[] = TRANSLATABLE("Vlnová délka od:");
const char kWavelengthTo[] = TRANSLATABLE("Vlnová délka do:");
const char kLockDifference[] = TRANSLATABLE("Zablokovat rozdíl");
const char kMaterial[] = TRANSLATABLE("Materiálová konstanta B:");
const char kPulseLength[] = TRANSLATABLE("Délka pulzu:");
const char kGraphScale[] = TRANSLATABLE("Měřítko grafu (osa x):");
// In the menu texts the ampersand marks the letter that follows it as the access key.
const char kLanguageMenu[] = TRANSLATABLE("&Jazyk");
const char kFileMenu[] = TRANSLATABLE("&Soubor");
const char kSaveImage[] = TRANSLATABLE("&Uložit obrázek…");
const char kCopyImage[] = TRANSLATABLE("&Kopírovat obrázek");
const char kExportData[] = TRANSLATABLE("&Exportovat data…");
const char kQuit[] = TRANSLATABLE("K&onec");
const char kScenesMenu[] = TRANSLATABLE("&Ukázky");
const char kReset[] = TRANSLATABLE("&Výchozí nastavení");
const char kViewMenu[] = TRANSLATABLE("&Zobrazení");
const char kFullScreen[] = TRANSLATABLE("&Celá obrazovka");
const char kMeasurements[] = TRANSLATABLE("&Měření");
const char kReference[] = TRANSLATABLE("&Připnout výstup jako referenci");
const char kLinkView[] = TRANSLATABLE("Optická &trasa…");
const char kModelMenu[] = TRANSLATABLE("M&odel");
const char kModelCauchy[] = TRANSLATABLE("Zjednodušený model (Cauchy)");
const char kModelSellmeier[] = TRANSLATABLE("Realistický model (Sellmeier)");
const char kHelpMenu[] = TRANSLATABLE("&Nápověda");
const char kHelpModel[] = TRANSLATABLE("O &modelu…");
const char kHelpShortcuts[] = TRANSLATABLE("&Klávesové zkratky…");
const char kAbout[] = TRANSLATABLE("O &programu…");
const char kCzech[] = "Čeština";
const char kEnglish[] = "English";
}  // namespace texts
