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

#include <cstdlib>
#include <memory>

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

namespace {

// Every setting the program keeps, read as far as it can be read.
struct KeptSettings {
    std::optional<wxString> language;
    std::optional<long> glassModel;
    std::optional<long> measurements;
};

const char kGlassModelKey[] = "/GlassModel";
const char kMeasurementsKey[] = "/Measurements";

std::optional<long> ReadNumber(wxConfigBase& settings, const char* key)
{
    long value = 0;
    if (!settings.Read(key, &value))
        return std::nullopt;
    return value;
}

KeptSettings ReadKeptSettings()
{
    wxLogNull quiet;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    wxSetAssertHandler(assertHandler);
    KeptSettings kept;
    wxString code;
    if (settings->Read(kLanguageKey, &code) && LanguageFromCode(code.utf8_str().data()))
        kept.language = code;
    kept.glassModel = ReadNumber(*settings, kGlassModelKey);
    kept.measurements = ReadNumber(*settings, kMeasurementsKey);
    return kept;
}

bool WriteKeptSettings(const KeptSettings& kept)
{
    wxLogNull quiet;
#ifdef __UNIX__
    // The settings file lives in a folder of its own, which the first choice
    // creates. The file is written anew with the settings that could be
    // read: a corrupt one is not read again.
    const wxFileName file = SettingsFile();
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    if (file.FileExists() && !wxRemoveFile(file.GetFullPath()))
        return false;
#endif
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    bool written = true;
    if (kept.language)
        written = settings->Write(kLanguageKey, *kept.language) && written;
    if (kept.glassModel)
        written = settings->Write(kGlassModelKey, *kept.glassModel) && written;
    if (kept.measurements)
        written = settings->Write(kMeasurementsKey, *kept.measurements) && written;
    return settings->Flush() && written;
}

}  // namespace

bool SaveLanguage(UiLanguage language)
{
    KeptSettings kept = ReadKeptSettings();
    kept.language = wxString(LanguageCode(language));
    return WriteKeptSettings(kept);
}

std::optional<int> SavedGlassModel()
{
    const std::optional<long> value = ReadKeptSettings().glassModel;
    if (value && (*value == 0 || *value == 1))
        return static_cast<int>(*value);
    return std::nullopt;
}

bool SaveGlassModel(int model)
{
    KeptSettings kept = ReadKeptSettings();
    kept.glassModel = model;
    return WriteKeptSettings(kept);
}

bool SavedMeasurementsShown()
{
    const std::optional<long> value = ReadKeptSettings().measurements;
    return value && *value == 1;
}

bool SaveMeasurementsShown(bool shown)
{
    KeptSettings kept = ReadKeptSettings();
    kept.measurements = shown ? 1 : 0;
    return WriteKeptSettings(kept);
}

UiLanguage StartLanguage()
{
    return SavedLanguage().value_or(DesktopLanguage());
}
