#include "Language.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gui/FileWriting.h"
#include "model/SettingsText.h"

namespace {

const char kAppName[] = "kvl-disperze";
#ifndef __UNIX__
const char kLanguageKey[] = "/Language";
#endif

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

#ifndef __UNIX__
// The settings on Windows: the registry.
std::unique_ptr<wxConfigBase> OpenSettings()
{
    return std::make_unique<wxConfig>(kAppName, wxEmptyString);
}
#endif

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
#ifdef __UNIX__
    // Only a small regular file is read: anything else (junk, a device, a
    // pipe, a folder) is not the program's settings and is not used.
    const std::optional<std::string> text =
        ReadSmallFile(SettingsFile().GetFullPath(), kMaxSettingsBytes);
    const std::optional<std::string> code = text ? LanguageSetting(*text) : std::nullopt;
    if (!code)
        return std::nullopt;
    return LanguageFromCode(*code);
#else
    wxLogNull quiet;
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    wxString code;
    if (!settings->Read(kLanguageKey, &code))
        return std::nullopt;
    return LanguageFromCode(code.utf8_str().data());
#endif
}

bool SaveLanguage(UiLanguage language)
{
#ifdef __UNIX__
    // The settings file lives in a folder of its own, which the first choice
    // creates, for the user alone. The language is the only setting: the
    // file is written anew, whatever it held, readable by the user alone.
    // It replaces the old one only once it is whole (a link is followed to
    // the file it names; a folder, a device or a pipe in its place is left
    // alone and nothing is kept).
    wxLogNull quiet;
    const wxFileName file = SettingsFile();
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string text = SettingsText(LanguageCode(language));
    WriteMode mode;
    mode.keepTargetMode = false;
    mode.permissions = 0600;
    return ReplaceFileWith(file.GetFullPath(), text.data(), text.size(), mode).failure ==
           WriteFailure::None;
#else
    wxLogNull quiet;
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    return settings->Write(kLanguageKey, wxString(LanguageCode(language))) && settings->Flush();
#endif
}

UiLanguage StartLanguage()
{
    return SavedLanguage().value_or(DesktopLanguage());
}
