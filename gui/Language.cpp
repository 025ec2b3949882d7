/*
 * Chooses the language of the texts and installs the catalogues for it. UseOwnTextsOfLanguage
 * builds a fresh wxTranslations, makes it the global one and records the language in g_language;
 * AddToolkitTexts then adds wxWidgets' texts to that same object, so it has to run second. At the
 * start the saved setting decides, or else the desktop.
 */
#include "Language.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "gui/LanguagePlatform.h"
#include "gui/Settings.h"

namespace {

const char kAppName[] = "kvl-disperze";

UiLanguage g_language = UiLanguage::Czech;

void AddStandardFolders()
{
    // Guards against adding the folders again at each change of language.
    static bool added = false;
    if (added)
        return;
    added = true;
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    // Uninstalled: the build puts the catalogues beside the program.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executable.GetPath() + "/locale");
    // Installed: <prefix>/bin/kvl-disperze and <prefix>/share/locale.
    wxFileName shareLocale(executable.GetPath(), wxEmptyString);
    // From /usr/bin this goes up to /usr and then down to /usr/share/locale.
    shareLocale.RemoveLastDir();
    shareLocale.AppendDir("share");
    shareLocale.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(shareLocale.GetPath());
}

}  // namespace

void AddCatalogFolder(const wxString& folder)
{
    // Prefixes are searched in the order added, so call this before the first UseLanguage to come
    // ahead of the standard folders.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
}

void UseLanguage(UiLanguage language)
{
    UseOwnTextsOfLanguage(language);
    AddToolkitTexts();
}

void UseOwnTextsOfLanguage(UiLanguage language)
{
    AddStandardFolders();
    // A catalogue that cannot be read leaves the texts as written; the
    // loader's complaints are no business of the user.
    wxLogNull quiet;
    auto* translations = new wxTranslations;
    if (wxTranslationsLoader* loader = PlatformCatalogueLoader())
        translations->SetLoader(loader);
    // Set before AddCatalog, which picks the file by this language.
    translations->SetLanguage(LanguageCode(language));
    if (language != UiLanguage::Czech)
        translations->AddCatalog(kAppName);
    // Takes ownership and deletes the previous object, with the toolkit's texts loaded into it.
    wxTranslations::Set(translations);
    g_language = language;
}

void AddToolkitTexts()
{
    UseToolkitMessagesOf(g_language);
    wxTranslations* translations = wxTranslations::Get();
    // Makes a repeated call harmless: the catalogue is loaded once per translations object.
    if (!translations || translations->IsLoaded("wxstd-3.2") || translations->IsLoaded("wxstd"))
        return;
    wxLogNull quiet;
    translations->AddStdCatalog();
}

UiLanguage CurrentLanguage()
{
    return g_language;
}

std::optional<UiLanguage> SavedLanguage()
{
    return settings::kLanguage.Stored();
}

bool SaveLanguage(UiLanguage language)
{
    return settings::kLanguage.Write(language);
}

UiLanguage StartLanguage()
{
    return SavedLanguage().value_or(DesktopLanguage());
}
