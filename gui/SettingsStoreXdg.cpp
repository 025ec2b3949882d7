// The settings file: $XDG_CONFIG_HOME/kvl-disperze/kvl-disperze.conf, with
// ~/.config for an unset XDG_CONFIG_HOME, lines "key=value" as wxFileConfig
// writes them (model/SettingsText.h).
#include "gui/SettingsStore.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "gui/FileWriting.h"
#include "model/SettingsText.h"

// Read and written by the program's own code, not wxFileConfig: that reads
// a file of any size (and waits on a pipe) and replaces a link by a file.

namespace {

const char kAppName[] = "kvl-disperze";

wxFileName SettingsFile()
{
    // The XDG layout: the configuration folder is XDG_CONFIG_HOME, read
    // anew on each call, and the file's name gets the extension ".conf".
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return wxFileName(paths.GetUserConfigDir() + "/" + kAppName,
                      paths.MakeConfigFileName(kAppName, wxStandardPaths::ConfigFileConv_Ext));
}

}  // namespace

std::vector<std::optional<std::string>> ReadStoredSettings(const std::vector<std::string>& keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    // Only a small regular file is read: anything else (junk, a device, a
    // pipe, a folder) is not the program's settings and is not used.
    const std::optional<std::string> text =
        ReadSmallFile(SettingsFile().GetFullPath(), kMaxSettingsBytes);
    if (!text)
        return values;
    for (std::size_t i = 0; i < keys.size(); ++i)
        values[i] = Setting(*text, keys[i]);
    return values;
}

bool WriteStoredSettings(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxLogNull quiet;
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
}
