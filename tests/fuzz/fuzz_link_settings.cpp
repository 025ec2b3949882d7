// libFuzzer target for the link's key=value settings: any bytes give
// clamped settings and sentences for the bad pairs, never a crash; what the
// program writes reads back as written, without a problem; and the link
// computed from what was read has finite readouts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Link.h"
#include "model/LinkSettingsText.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LinkSettingsReading reading = ReadLinkSettingsText(text);
    if (size > kMaxLinkSettingsText)
        FUZZ_CHECK(reading.problems.size() == 1);
    const LinkSettings& s = reading.settings;
    FUZZ_CHECK(s.bitRateGbps >= 0.1 && s.bitRateGbps <= 100.0);
    FUZZ_CHECK(s.lengthKm >= 0.0 && s.lengthKm <= 500.0);
    FUZZ_CHECK(s.ownBits.size() >= 8 && s.ownBits.size() <= 32);

    const std::string written = LinkSettingsText(s);
    const LinkSettingsReading back = ReadLinkSettingsText(written);
    FUZZ_CHECK(back.problems.empty());
    FUZZ_CHECK(LinkSettingsText(back.settings) == written);

    // The link itself, for the short inputs (it takes milliseconds).
    if (size < 200) {
        const LinkResult result = SimulateLink(s);
        FUZZ_CHECK(std::isfinite(result.readouts.q) && std::isfinite(result.readouts.ber));
        FUZZ_CHECK(std::isfinite(result.readouts.widthOutPs));
    }
    return 0;
}
