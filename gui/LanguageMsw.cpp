// The language on Windows: the catalogues are resources of the .exe, the
// desktop's language is Windows' display language.
#include <wx/translation.h>

#include <windows.h>

#include "gui/Language.h"
#include "gui/LanguagePlatform.h"

wxTranslationsLoader* PlatformCatalogueLoader()
{
    // The catalogues are built into the .exe (res/kvl.rc), so that the
    // program stays one file.
    return new wxResourceTranslationsLoader;
}

void UseToolkitMessagesOf(UiLanguage) {}

UiLanguage DesktopLanguage()
{
    // Windows' display language, the one its own menus and dialogs speak.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        return LanguageFromLocaleName(wxString(name).ToStdString());
    return UiLanguage::Czech;
}
