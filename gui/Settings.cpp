/*
 * Converts typed settings to the text kept in the store and back. A read asks the store for one
 * key and parses what it finds, so a missing and an unreadable text look the same to the caller. A
 * write gathers the known settings first, because the store is handed a full list of entries, not
 * a single change. A new setting therefore needs a line in KnownSettings as well as its
 * definition, and a new type also needs a SettingText specialization and an instantiation at the
 * end.
 */
#include "gui/Settings.h"

#include <string>
#include <utility>
#include <vector>

#include "gui/SettingsStore.h"

namespace settings {

const Setting<UiLanguage> kLanguage{"Language", UiLanguage::Czech};
const Setting<GlassModel> kGlassModel{"GlassModel", GlassModel::Cauchy};
const Setting<bool> kMeasurementsShown{"Measurements", false};
const Setting<bool> kTimeAxisShown{"TimeAxis", false};

}  // namespace settings

namespace {

// Each type's text in the store.
template <typename T>
struct SettingText;

template <>
struct SettingText<bool> {
    static std::string Of(bool value) { return value ? "1" : "0"; }
    static std::optional<bool> Read(const std::string& text)
    {
        if (text == "1" || text == "0")
            return text == "1";
        return std::nullopt;
    }
};

template <>
struct SettingText<GlassModel> {
    // These digits are what users' stores already hold: swapping them would turn a kept Cauchy
    // ("0") into Sellmeier.
    static std::string Of(GlassModel model) { return model == GlassModel::Sellmeier ? "1" : "0"; }
    static std::optional<GlassModel> Read(const std::string& text)
    {
        if (text == "1" || text == "0")
            return text == "1" ? GlassModel::Sellmeier : GlassModel::Cauchy;
        return std::nullopt;
    }
};

template <>
struct SettingText<UiLanguage> {
    static std::string Of(UiLanguage language) { return LanguageCode(language); }
    static std::optional<UiLanguage> Read(const std::string& text)
    {
        return LanguageFromCode(text);
    }
};

// Every setting: its key and whether a stored text reads as its type.
struct KnownSetting {
    const char* key;
    bool (*reads)(const std::string& text);
};

template <typename T>
KnownSetting Known(const Setting<T>& setting)
{
    // The lambda captures nothing, so it converts to a plain function pointer, and settings of
    // different types fit in one vector.
    return {setting.Key(),
            [](const std::string& text) { return SettingText<T>::Read(text).has_value(); }};
}

std::vector<KnownSetting> KnownSettings()
{
    // Write walks this list alone: the value of a setting left out of it would never be stored,
    // not even by its own Write.
    return {Known(settings::kLanguage), Known(settings::kGlassModel),
            Known(settings::kMeasurementsShown), Known(settings::kTimeAxisShown)};
}

}  // namespace

template <typename T>
std::optional<T> Setting<T>::Stored() const
{
    // The store answers with one element per key asked for, so front() exists even when nothing is
    // stored.
    const std::optional<std::string> text = ReadStoredSettings({m_key}).front();
    return text ? SettingText<T>::Read(*text) : std::nullopt;
}

template <typename T>
bool Setting<T>::Write(T value) const
{
    // The store is written anew with this value and every other setting
    // that could be read.
    const std::vector<KnownSetting> known = KnownSettings();
    std::vector<std::string> keys;
    for (const KnownSetting& setting : known)
        keys.emplace_back(setting.key);
    // The answers come in the order of the keys, so index i means the same setting in known, keys
    // and stored.
    const std::vector<std::optional<std::string>> stored = ReadStoredSettings(keys);
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (keys[i] == m_key)
            entries.emplace_back(keys[i], SettingText<T>::Of(value));
        else if (stored[i] && known[i].reads(*stored[i]))
            entries.emplace_back(keys[i], *stored[i]);
    }
    return WriteStoredSettings(entries);
}

// The member templates are defined in this file, so other files can link only against the types
// instantiated here.
template class Setting<UiLanguage>;
template class Setting<GlassModel>;
template class Setting<bool>;
