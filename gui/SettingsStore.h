// Where the program's settings are kept and how they are read and written:
// a small text file in the XDG configuration folder on Linux
// (gui/SettingsStoreXdg.cpp), the registry on Windows
// (gui/SettingsStoreMsw.cpp). The settings by type are gui/Settings.h.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The stored text of each key, where the store holds one; none at all when
// the store cannot be read (on Linux a file that is not a small regular
// file: junk, a device, a pipe, a folder). Logs nothing.
std::vector<std::optional<std::string>> ReadStoredSettings(const std::vector<std::string>& keys);

// Keeps the entries (key, text) as the program's settings. False when they
// could not be written. Logs nothing.
bool WriteStoredSettings(const std::vector<std::pair<std::string, std::string>>& entries);
