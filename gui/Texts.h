// The window's own texts. They are written in UTF-8 in the sources and are
// converted from UTF-8 explicitly, so that they read the same in every locale
// (a narrow literal converted through the C library's locale comes out empty
// in the C locale). Czech is the language they are written in; the English
// catalogue (po/en.po) translates them.
#pragma once

#include <string>

#include <wx/string.h>

#include "model/DisplayTexts.h"
#include "model/ProgramTexts.h"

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
