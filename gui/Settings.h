// The settings the program keeps, each with its key and its default written
// once (gui/Settings.cpp) and read and written as its type. They live in the
// platform's store (gui/SettingsStore.h); writing one keeps every other one
// that the store held and that reads as its type.
#pragma once

#include <optional>

#include "model/GlassModel.h"
#include "model/LanguageChoice.h"

template <typename T>
class Setting
{
public:
    constexpr Setting(const char* key, T defaultValue) : m_key(key), m_default(defaultValue) {}

    const char* Key() const { return m_key; }
    T Default() const { return m_default; }
    // The value kept, where the store holds one that reads as a T.
    std::optional<T> Stored() const;
    // The value kept, else the default.
    T Read() const { return Stored().value_or(m_default); }
    // Keeps the value. False when it could not be written.
    bool Write(T value) const;

private:
    const char* m_key;
    T m_default;
};

namespace settings {

// The language picked in the menu (where none is kept, the program starts in
// the desktop's: StartLanguage in gui/Language.h).
extern const Setting<UiLanguage> kLanguage;
// The glass model picked in the menu.
extern const Setting<GlassModel> kGlassModel;
// Whether the measurements row was shown when last switched.
extern const Setting<bool> kMeasurementsShown;
// Whether the drawing's time axis was shown when last switched.
extern const Setting<bool> kTimeAxisShown;

}  // namespace settings
