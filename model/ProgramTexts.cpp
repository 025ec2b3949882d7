/*
 * Holds the Czech wording of the window's labels and menus, together with lookup tables built on
 * it. NamedTexts pairs each constant with its identifier, taking in the web page's texts and the
 * demonstrations' names, and NameOfText searches it. MenuCommandKeys gives the shortcuts of menu
 * commands and KeysOfMenuItem searches that, while OtherKeys lists the keys that belong to no menu
 * command. Each table is built on the first call and then shared by reference.
 */
#include "model/ProgramTexts.h"

#include "model/Demonstrations.h"
#include "model/LinkPageTexts.h"
#include "model/PageTexts.h"
#include "model/TextMarks.h"

namespace texts {
const char kTitle[] = TRANSLATABLE("Projekt KVL - disperze v optickém vlákně");
// OtherKeys quotes this label, colon included, so a change of wording has to be made there too.
const char kModeBox[] = TRANSLATABLE("Demonstrace posunu:");
const char kSinusoidCount[] = TRANSLATABLE("Počet sinusovek:");
const char kSignal[] = TRANSLATABLE("Binární signál (8 bitů):");
const char kFibreLength[] = TRANSLATABLE("Délka optického vlákna:");
const char kWavelengthFrom[] = TRANSLATABLE("Vlnová délka od:");
const char kWavelengthTo[] = TRANSLATABLE("Vlnová délka do:");
// Also quoted in OtherKeys, in the entry for the space bar.
const char kLockDifference[] = TRANSLATABLE("Zablokovat rozdíl");
const char kMaterial[] = TRANSLATABLE("Materiálová konstanta B:");
const char kPulseLength[] = TRANSLATABLE("Délka pulzu:");
const char kGraphScale[] = TRANSLATABLE("Měřítko grafu (osa x):");
// In the menu texts, & stands before the letter to be underlined, so K&onec is reached by its o.
// The mark is part of the constant, and the tables below hold the text with it.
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
const char kTimeAxis[] = TRANSLATABLE("Č&asová osa");
const char kLinkView[] = TRANSLATABLE("Optická &trasa…");
const char kModelMenu[] = TRANSLATABLE("M&odel");
const char kModelCauchy[] = TRANSLATABLE("Zjednodušený model (Cauchy)");
const char kModelSellmeier[] = TRANSLATABLE("Realistický model (Sellmeier)");
const char kHelpMenu[] = TRANSLATABLE("&Nápověda");
const char kHelpModel[] = TRANSLATABLE("O &modelu…");
const char kHelpShortcuts[] = TRANSLATABLE("&Klávesové zkratky…");
const char kAbout[] = TRANSLATABLE("O &programu…");
// The language names are left unmarked: each is written in its own language, so that a reader
// finds it whichever language is set.
const char kCzech[] = "Čeština";
const char kEnglish[] = "English";
const char kShortcutsTitle[] = TRANSLATABLE("Klávesové zkratky");
const char kProgramPurpose[] =
    TRANSLATABLE("Interaktivní ukázka chromatické disperze v optickém vlákně pro výuku optiky a "
                 "optických komunikací.");
}  // namespace texts

namespace {

// The texts with the demonstrations' names, from their descriptors.
std::vector<NamedText> WithDemonstrationNames(std::vector<NamedText> named)
{
    // Names come from the descriptors, so a demonstration added to kDemonstrations gets its entry
    // without an edit to the list below. These entries follow the fixed ones.
    for (const DemoDescriptor& demo : kDemonstrations)
        named.push_back({demo.textName, demo.name});
    return named;
}

}  // namespace

// The list is kept by hand: a constant added to texts or page_texts needs a line here as well, or
// NameOfText returns null for it.
const std::vector<NamedText>& NamedTexts()
{
    static const std::vector<NamedText> table = WithDemonstrationNames({
        {"kTitle", texts::kTitle},
        {"kModeBox", texts::kModeBox},
        {"kSinusoidCount", texts::kSinusoidCount},
        {"kSignal", texts::kSignal},
        {"kFibreLength", texts::kFibreLength},
        {"kWavelengthFrom", texts::kWavelengthFrom},
        {"kWavelengthTo", texts::kWavelengthTo},
        {"kLockDifference", texts::kLockDifference},
        {"kMaterial", texts::kMaterial},
        {"kPulseLength", texts::kPulseLength},
        {"kGraphScale", texts::kGraphScale},
        {"kLanguageMenu", texts::kLanguageMenu},
        {"kFileMenu", texts::kFileMenu},
        {"kSaveImage", texts::kSaveImage},
        {"kCopyImage", texts::kCopyImage},
        {"kExportData", texts::kExportData},
        {"kQuit", texts::kQuit},
        {"kScenesMenu", texts::kScenesMenu},
        {"kReset", texts::kReset},
        {"kViewMenu", texts::kViewMenu},
        {"kFullScreen", texts::kFullScreen},
        {"kMeasurements", texts::kMeasurements},
        {"kReference", texts::kReference},
        {"kTimeAxis", texts::kTimeAxis},
        {"kLinkView", texts::kLinkView},
        {"kModelMenu", texts::kModelMenu},
        {"kModelCauchy", texts::kModelCauchy},
        {"kModelSellmeier", texts::kModelSellmeier},
        {"kHelpMenu", texts::kHelpMenu},
        {"kHelpModel", texts::kHelpModel},
        {"kHelpShortcuts", texts::kHelpShortcuts},
        {"kAbout", texts::kAbout},
        {"kCzech", texts::kCzech},
        {"kEnglish", texts::kEnglish},
        {"kShortcutsTitle", texts::kShortcutsTitle},
        {"kProgramPurpose", texts::kProgramPurpose},
        {"kSavePng", page_texts::kSavePng},
        {"kSaveSvg", page_texts::kSaveSvg},
        {"kCopyLink", page_texts::kCopyLink},
        {"kLinkCopied", page_texts::kLinkCopied},
        {"kClose", page_texts::kClose},
        {"kLinkViewMenu", link_page_texts::kLinkViewMenu},
        {"kLinkBack", link_page_texts::kLinkBack},
        {"kLinkTitle", link_page_texts::kLinkTitle},
        {"kLinkLessons", link_page_texts::kLinkLessons},
        {"kLinkReadouts", link_page_texts::kLinkReadouts},
        {"kLinkControls", link_page_texts::kLinkControls},
        {"kStepDown", page_texts::kStepDown},
        {"kStepUp", page_texts::kStepUp},
        {"kPictureCopied", page_texts::kPictureCopied},
        {"kCopyFailed", page_texts::kCopyFailed},
        {"kCopyNotAllowed", page_texts::kCopyNotAllowed},
        {"kLinkCopyFailed", page_texts::kLinkCopyFailed},
        {"kLinkField", page_texts::kLinkField},
        {"kMenuKeys", page_texts::kMenuKeys},
        {"kMenuKeysAction", page_texts::kMenuKeysAction},
    });
    return table;
}

// Goes through the table from the start and returns the first match, so texts::kQuit gives
// "kQuit". It expects the Czech constant, with its & if it has one; a translated text is not
// found. The result is null when nothing matches, which the caller has to check before using it as
// a string.
const char* NameOfText(const char* text)
{
    for (const NamedText& named : NamedTexts())
        if (named.text == text)
            return named.name;
    return nullptr;
}

// Commands without a shortcut, such as kTimeAxis or kAbout, have no entry here.
const std::vector<MenuKeys>& MenuCommandKeys()
{
    // The shortcut is independent of the underlined letter: kQuit underlines o but answers to
    // Ctrl+Q. The key names are not marked for translation.
    static const std::vector<MenuKeys> table = {
        {texts::kSaveImage, "Ctrl+S"},    {texts::kCopyImage, "Ctrl+Shift+C"},
        {texts::kExportData, "Ctrl+E"},   {texts::kQuit, "Ctrl+Q"},
        {texts::kReset, "Ctrl+R"},        {texts::kFullScreen, "F11"},
        {texts::kMeasurements, "Ctrl+M"}, {texts::kReference, "Ctrl+K"},
        {texts::kLinkView, "Ctrl+L"},     {texts::kHelpModel, "F1"},
    };
    return table;
}

// For texts::kSaveImage this gives "Ctrl+S". Null means that the item has no entry in
// MenuCommandKeys, which is an ordinary case and not an error.
const char* KeysOfMenuItem(const char* text)
{
    for (const MenuKeys& item : MenuCommandKeys())
        if (item.text == text)
            return item.keys;
    return nullptr;
}

// Pairs of a key description and what the key does, in a fixed order. Unlike the menu commands,
// these texts are written in place and have no entry in NamedTexts.
const std::vector<KeyAction>& OtherKeys()
{
    // Key descriptions with Czech words in them, such as the one for the arrows, are marked for
    // translation; "F10" and "Home, End" are left as they are. Two entries quote kModeBox and
    // kLockDifference word for word.
    static const std::vector<KeyAction> table = {
        {TRANSLATABLE("Esc"), TRANSLATABLE("Ukončí celou obrazovku; zavře okno nápovědy")},
        {"F10", TRANSLATABLE("Otevře nabídku")},
        {TRANSLATABLE("Alt + podtržené písmeno"), TRANSLATABLE("Otevře nabídku s tímto písmenem")},
        {TRANSLATABLE("Tab, Shift+Tab"), TRANSLATABLE("Další, předchozí ovládací prvek")},
        {TRANSLATABLE("Šipky"), TRANSLATABLE("Posuvník o jednu polohu: nahoru a vpravo výš, dolů a "
                                             "vlevo níž")},
        {"Page Up, Page Down",
         TRANSLATABLE("Posuvník o desetinu rozsahu: Page Up výš, Page Down níž")},
        {TRANSLATABLE("Šipky v „Demonstrace posunu:“"), TRANSLATABLE("Vyberou druhou ukázku")},
        {"Home, End", TRANSLATABLE("Posuvník na začátek, na konec")},
        {TRANSLATABLE("Mezerník"), TRANSLATABLE("Zaškrtne nebo zruší „Zablokovat rozdíl“")},
    };
    return table;
}
