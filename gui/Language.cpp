#include "Language.h"

#include <wx/config.h>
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
#include <utility>
#include <vector>

#include "gui/FileWriting.h"
#include "model/SettingsText.h"

#ifdef __WXMSW__
#include <windows.h>
#endif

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
#ifdef __WXMSW__
    // The catalogues are built into the .exe (res/kvl.rc), so that the
    // program stays one file.
    translations->SetLoader(new wxResourceTranslationsLoader);
#endif
    translations->SetLanguage(LanguageCode(language));
    if (language != UiLanguage::Czech)
        translations->AddCatalog(kAppName);
    wxTranslations::Set(translations);
    g_language = language;
}

void AddToolkitTexts()
{
    UseToolkitMessagesOf(g_language);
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
#ifdef __WXMSW__
    // Windows' display language, the one its own menus and dialogs speak.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        return LanguageFromLocaleName(wxString(name).ToStdString());
    return UiLanguage::Czech;
#else
    return LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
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

namespace {

// Every setting the program keeps, read as far as it can be read.
struct KeptSettings {
    std::optional<std::string> language;
    std::optional<std::string> glassModel;
    std::optional<std::string> measurements;
};

const char kGlassModelKey[] = "GlassModel";
const char kMeasurementsKey[] = "Measurements";

KeptSettings ReadKeptSettings()
{
    KeptSettings kept;
#ifdef __UNIX__
    const std::optional<std::string> text =
        ReadSmallFile(SettingsFile().GetFullPath(), kMaxSettingsBytes);
    if (!text)
        return kept;
    kept.language = LanguageSetting(*text);
    kept.glassModel = Setting(*text, kGlassModelKey);
    kept.measurements = Setting(*text, kMeasurementsKey);
#else
    wxLogNull quiet;
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    auto read = [&](const wxString& key) -> std::optional<std::string> {
        wxString value;
        if (!settings->Read("/" + key, &value))
            return std::nullopt;
        return std::string(value.utf8_str().data());
    };
    kept.language = read("Language");
    kept.glassModel = read(kGlassModelKey);
    kept.measurements = read(kMeasurementsKey);
#endif
    if (kept.language && !LanguageFromCode(*kept.language))
        kept.language.reset();
    return kept;
}

bool WriteKeptSettings(const KeptSettings& kept)
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (kept.language)
        entries.emplace_back("Language", *kept.language);
    if (kept.glassModel)
        entries.emplace_back(kGlassModelKey, *kept.glassModel);
    if (kept.measurements)
        entries.emplace_back(kMeasurementsKey, *kept.measurements);
    wxLogNull quiet;
#ifdef __UNIX__
    // The settings file lives in a folder of its own, which the first choice
    // creates, for the user alone. The file is written anew with the
    // settings that could be read, readable by the user alone. It replaces
    // the old one only once it is whole (a link is followed to the file it
    // names; a folder, a device or a pipe in its place is left alone and
    // nothing is kept).
    const wxFileName file = SettingsFile();
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string text = SettingsText(entries);
    WriteMode mode;
    mode.keepTargetMode = false;
    mode.permissions = 0600;
    return ReplaceFileWith(file.GetFullPath(), text.data(), text.size(), mode).failure ==
           WriteFailure::None;
#else
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    bool written = true;
    for (const auto& [key, value] : entries)
        written = settings->Write("/" + wxString(key), wxString::FromUTF8(value)) && written;
    return settings->Flush() && written;
#endif
}

}  // namespace

bool SaveLanguage(UiLanguage language)
{
    KeptSettings kept = ReadKeptSettings();
    kept.language = LanguageCode(language);
    return WriteKeptSettings(kept);
}

std::optional<int> SavedGlassModel()
{
    const std::optional<std::string> value = ReadKeptSettings().glassModel;
    if (value && (*value == "0" || *value == "1"))
        return *value == "1" ? 1 : 0;
    return std::nullopt;
}

bool SaveGlassModel(int model)
{
    KeptSettings kept = ReadKeptSettings();
    kept.glassModel = model == 1 ? "1" : "0";
    return WriteKeptSettings(kept);
}

bool SavedMeasurementsShown()
{
    const std::optional<std::string> value = ReadKeptSettings().measurements;
    return value && *value == "1";
}

bool SaveMeasurementsShown(bool shown)
{
    KeptSettings kept = ReadKeptSettings();
    kept.measurements = shown ? "1" : "0";
    return WriteKeptSettings(kept);
}

UiLanguage StartLanguage()
{
    return SavedLanguage().value_or(DesktopLanguage());
}
