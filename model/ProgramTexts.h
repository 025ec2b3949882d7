// The program's texts, for the window and the web page alike: written in
// UTF-8 and in Czech, the language they are written in; the English
// catalogue (po/en.po) translates them where they are shown. Also the tables
// that go with them: the menu commands' keys and the keys that work without
// the menu. No toolkit here.
#pragma once

#include <vector>

namespace texts {
extern const char kTitle[];
extern const char kModeBox[];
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
extern const char kTimeAxis[];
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
// The key list's title and the about box's sentence.
extern const char kShortcutsTitle[];
extern const char kProgramPurpose[];
}  // namespace texts

// A text and the name it has in the sources ("kTitle"): the page names its
// texts so (data-text="kTitle").
struct NamedText {
    const char* name;
    const char* text;
};

// Every named text of texts:: and page_texts:: (model/PageTexts.h), in the
// order of their declarations.
const std::vector<NamedText>& NamedTexts();

// The name of a text of NamedTexts (the same pointer), or nullptr.
const char* NameOfText(const char* text);

// A menu command and the keys that reach it ("Ctrl+Shift+C"; the keys are
// not translated), in the order of the menus. The window writes them after
// its items' labels; the page beside its items of the same commands.
struct MenuKeys {
    const char* text;  // one of texts::, the item's label
    const char* keys;
};
const std::vector<MenuKeys>& MenuCommandKeys();

// The keys of the menu item with the label `text` (texts::), or nullptr.
const char* KeysOfMenuItem(const char* text);

// The keys that work without the menu (the toolkit's own, and those of the
// sliders and the full screen) and what they do: the end of the key list.
struct KeyAction {
    const char* keys;
    const char* action;
};
const std::vector<KeyAction>& OtherKeys();
