// The language on GTK: the catalogues are files, GTK's dialogs read the C
// library's locale, the desktop's language is in the environment.
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "gui/Language.h"
#include "gui/LanguagePlatform.h"

wxTranslationsLoader* PlatformCatalogueLoader()
{
    return nullptr;
}

// The dialogs GTK makes itself (the file chooser and its overwrite question,
// the about box, stock buttons) take their texts from GTK's catalogues
// through the C library, which reads the locale's message category and, for
// any locale but "C", the LANGUAGE variable. Only the message category is
// set: numbers keep their "." in every language.
void UseToolkitMessagesOf(UiLanguage language)
{
    if (language != UiLanguage::Czech) {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    bool czechLocale = false;
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8"})
        if (!czechLocale && std::setlocale(LC_MESSAGES, name))
            czechLocale = true;
    // Without a Czech locale on the machine, a neutral one with LANGUAGE
    // still finds the Czech catalogues; and a LANGUAGE that names another
    // language would win over the choice made in the menu.
    const char* desktop = std::getenv("LANGUAGE");
    if (!czechLocale && std::setlocale(LC_MESSAGES, "C.UTF-8"))
        setenv("LANGUAGE", "cs", 1);
    else if (desktop && *desktop && std::string(desktop).rfind("cs", 0) != 0)
        setenv("LANGUAGE", "cs", 1);
}

UiLanguage DesktopLanguage()
{
    return LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
