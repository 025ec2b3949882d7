// The window's own texts. They are written in UTF-8 in the sources and are
// converted from UTF-8 explicitly, so that they read the same in every locale
// (a narrow literal converted through the C library's locale comes out empty
// in the C locale). Czech is the language they are written in; the English
// catalogue (po/en.po) translates them.
#pragma once

#include <string>

#include <wx/string.h>

#include "model/DisplayTexts.h"

// The translation of a UTF-8 text in the current language.
wxString Tr(const char* utf8);

// The same, as UTF-8: the translator the core's text functions take
// (TranslateText).
std::string TrUtf8(const char* utf8);

// A text with a count in the current language, as UTF-8 (TranslatePlural):
// the catalogue's form for the count where it has the text, else the Czech
// form.
std::string TrPluralUtf8(const CzechPlural& text, long long count);

// A value display's text in the current language: the fixed sentence and the
// time units are translated, the numbers and unit symbols stay as written.
wxString TrDisplay(const std::string& utf8);

namespace texts {
extern const char kTitle[];
extern const char kModeBox[];
extern const char kModeSinusoids[];
extern const char kModeBinary[];
extern const char kSinusoidCount[];
extern const char kSignal[];
extern const char kFibreLength[];
extern const char kWavelengthFrom[];
extern const char kWavelengthTo[];
extern const char kLockDifference[];
extern const char kMaterial[];
extern const char kPulseLength[];
extern const char kGraphScale[];
extern const char kLanguageMenu[];
// The menus and their items.
extern const char kFileMenu[];
extern const char kSaveImage[];
extern const char kCopyImage[];
extern const char kExportData[];
extern const char kQuit[];
extern const char kScenesMenu[];
extern const char kReset[];
extern const char kViewMenu[];
extern const char kFullScreen[];
extern const char kMeasurements[];
extern const char kReference[];
extern const char kLinkView[];
extern const char kModelMenu[];
extern const char kModelCauchy[];
extern const char kModelSellmeier[];
extern const char kHelpMenu[];
extern const char kHelpModel[];
extern const char kHelpShortcuts[];
extern const char kAbout[];
// The languages in the language menu, each in its own language: they are
// not translated.
extern const char kCzech[];
extern const char kEnglish[];
}  // namespace texts
