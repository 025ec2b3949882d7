// libFuzzer target for the settings file's reader: any bytes, of any length,
// give either nothing or the value of the first top-level "Language" entry,
// and what the program writes reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/LanguageChoice.h"
#include "model/SettingsText.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> value = LanguageSetting(text);
    if (size > kMaxSettingsBytes)
        FUZZ_CHECK(!value);
    if (value) {
        // A value is a part of one line of the text.
        FUZZ_CHECK(text.find(*value) != std::string_view::npos);
        FUZZ_CHECK(value->find('\n') == std::string::npos);
        (void)LanguageFromCode(*value);
    }
    // What the program writes, the language first, wins over what follows.
    for (UiLanguage language : {UiLanguage::Czech, UiLanguage::English}) {
        const std::string written = SettingsText(LanguageCode(language)) + std::string(text);
        const std::optional<std::string> read = LanguageSetting(written);
        if (written.size() <= kMaxSettingsBytes) {
            FUZZ_CHECK(read && LanguageFromCode(*read) == language);
        } else {
            FUZZ_CHECK(!read);
        }
    }
    return 0;
}
