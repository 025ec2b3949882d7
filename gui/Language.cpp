#include "Language.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char kAppName[] = "kvl-disperze";
const char kLanguageKey[] = "/Language";

UiLanguage g_language = UiLanguage::Czech;

void AddStandardFolders()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    // Uninstalled: the build puts the catalogues beside the program.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executable.GetPath() + "/locale");
    // Installed: <prefix>/bin/kvl-disperze and <prefix>/share/locale.
    wxFileName shareLocale(executable.GetPath(), wxEmptyString);
    shareLocale.RemoveLastDir();
    shareLocale.AppendDir("share");
    shareLocale.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(shareLocale.GetPath());
}

#ifdef __UNIX__
// The settings file: $XDG_CONFIG_HOME/kvl-disperze/kvl-disperze.conf, with
// ~/.config for an unset XDG_CONFIG_HOME.
wxFileName SettingsFile()
{
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || folder.empty())
        folder = wxFileName::GetHomeDir() + "/.config";
    return wxFileName(folder + "/" + kAppName, wxString(kAppName) + ".conf");
}
#endif

// The settings: the file above on Linux, the registry on Windows.
std::unique_ptr<wxConfigBase> OpenSettings()
{
#ifdef __UNIX__
    return std::make_unique<wxFileConfig>(kAppName, wxEmptyString, SettingsFile().GetFullPath(),
                                          wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
#else
    return std::make_unique<wxConfig>(kAppName, wxEmptyString);
#endif
}

// The dialogs GTK makes itself (the file chooser and its overwrite question,
// the about box, stock buttons) take their texts from GTK's catalogues
// through the C library, which reads the locale's message category and, for
// any locale but "C", the LANGUAGE variable. Only the message category is
// set: numbers keep their "." in every language.
void UseToolkitMessagesOf(UiLanguage language)
{
#ifdef __UNIX__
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
#else
    (void)language;
#endif
}

}  // namespace

void AddCatalogFolder(const wxString& folder)
{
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
    translations->SetLanguage(LanguageCode(language));
    if (language != UiLanguage::Czech)
        translations->AddCatalog(kAppName);
    wxTranslations::Set(translations);
    UseToolkitMessagesOf(language);
    g_language = language;
}

void AddToolkitTexts()
{
    wxTranslations* translations = wxTranslations::Get();
    if (!translations || translations->IsLoaded("wxstd-3.2") || translations->IsLoaded("wxstd"))
        return;
    wxLogNull quiet;
    translations->AddStdCatalog();
}

UiLanguage CurrentLanguage()
{
    return g_language;
}

UiLanguage DesktopLanguage()
{
    return LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::optional<UiLanguage> SavedLanguage()
{
    // A corrupt file makes the configuration log its complaints and fail its
    // own checks (a line "=" names an entry without a name); none of that is
    // shown, what cannot be read is simply not used.
    wxLogNull quiet;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    wxSetAssertHandler(assertHandler);
    wxString code;
    if (!settings->Read(kLanguageKey, &code))
        return std::nullopt;
    return LanguageFromCode(code.utf8_str().data());
}

bool SaveLanguage(UiLanguage language)
{
    wxLogNull quiet;
#ifdef __UNIX__
    // The settings file lives in a folder of its own, which the first choice
    // creates.
    // The language is the only setting: a file that holds anything else
    // (a corrupt one) is not read again but written anew.
    const wxFileName file = SettingsFile();
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    if (file.FileExists() && !wxRemoveFile(file.GetFullPath()))
        return false;
#endif
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    return settings->Write(kLanguageKey, wxString(LanguageCode(language))) && settings->Flush();
}

UiLanguage StartLanguage()
{
    return SavedLanguage().value_or(DesktopLanguage());
}
