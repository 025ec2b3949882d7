// What the language choice (gui/Language.cpp) asks of the platform: where
// the catalogues come from, the toolkit's own dialogs' texts and the
// desktop's language (DesktopLanguage, declared in gui/Language.h). On GTK
// gui/LanguageGtk.cpp, on Windows gui/LanguageMsw.cpp.
#pragma once

#include "model/LanguageChoice.h"

class wxTranslationsLoader;

// The loader of the program's catalogues, owned by the translations it is
// given to; nullptr for the toolkit's own, which reads the files.
wxTranslationsLoader* PlatformCatalogueLoader();

// Makes the dialogs the platform's toolkit makes itself speak `language`.
void UseToolkitMessagesOf(UiLanguage language);
