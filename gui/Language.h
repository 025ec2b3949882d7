// The language of the window's texts: the catalogues, the desktop's choice
// and the language picked in the menu, kept as a setting (gui/Settings.h).
#pragma once

#include <wx/string.h>

#include <optional>

#include "model/LanguageChoice.h"

// Makes every text looked up from now on come in `language`: the program's
// own catalogue (kvl-disperze.mo) and wxWidgets' own texts (wxstd-3.2.mo),
// files on Linux, resources of the .exe on Windows.
// Czech needs no catalogue of the program's: its texts are written in Czech.
void UseLanguage(UiLanguage language);
// The same in two steps: the program's own texts, then the toolkit's in the
// language of the first step. The toolkit's texts (wxWidgets' catalogue, and
// on Linux GTK's, which the C library reads by the message locale) appear
// only in dialogs that the toolkit makes, never in the main window, and
// reading their catalogues is most of the work, so the start leaves them
// until the window is painted.
void UseOwnTextsOfLanguage(UiLanguage language);
void AddToolkitTexts();
UiLanguage CurrentLanguage();

// A folder that holds catalogues as <folder>/<code>/LC_MESSAGES/<name>.mo,
// searched before the usual places: beside the executable (locale/, as in
// the build tree) and <prefix>/share/locale relative to it are always
// searched.
void AddCatalogFolder(const wxString& folder);

// The language the desktop asks for: LANGUAGE, LC_ALL, LC_MESSAGES, LANG on
// Linux, the display language on Windows.
UiLanguage DesktopLanguage();
// The language picked in the menu earlier, if the settings hold one that can
// be read; an unreadable or corrupt settings file gives nothing.
std::optional<UiLanguage> SavedLanguage();
// Keeps the language picked in the menu. False when it could not be written.
bool SaveLanguage(UiLanguage language);
// The language to start in: the one picked earlier, else the desktop's.
UiLanguage StartLanguage();
