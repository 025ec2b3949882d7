// The settings on Windows: the registry, through the toolkit's wxConfig
// (HKEY_CURRENT_USER\Software\kvl-disperze).
#include "gui/SettingsStore.h"

#include <wx/config.h>
#include <wx/log.h>

#include <memory>

namespace {

const char kAppName[] = "kvl-disperze";

std::unique_ptr<wxConfigBase> OpenSettings()
{
    return std::make_unique<wxConfig>(kAppName, wxEmptyString);
}

}  // namespace

std::vector<std::optional<std::string>> ReadStoredSettings(const std::vector<std::string>& keys)
{
    // Declared before the config object, so it is destroyed after it and logging stays off while
    // the config closes.
    wxLogNull quiet;
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    std::vector<std::optional<std::string>> values;
    for (const std::string& key : keys) {
        wxString value;
        // The leading slash makes the path absolute within the program's settings. A missing key
        // still adds an empty element, which keeps the values in step with the keys.
        if (settings->Read("/" + wxString(key), &value))
            values.emplace_back(value.utf8_str().data());
        else
            values.emplace_back();
    }
    return values;
}

bool WriteStoredSettings(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxLogNull quiet;
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    bool written = true;
    // Write stands before the && so that one failed entry does not stop the later ones from being
    // written. Values whose keys are not among the entries stay in the registry.
    for (const auto& [key, value] : entries)
        written = settings->Write("/" + wxString(key), wxString::FromUTF8(value)) && written;
    return settings->Flush() && written;
}
