/*
 * Writes the state of the controls as a line of key=value pairs joined by '&', and reads such a
 * line back. On the way out, SituationOf copies the settings into a Situation and SituationLink
 * prints it. On the way in, SituationFromLink starts from a base Situation and overwrites just
 * what it can read, so a damaged or partial link still gives a complete result. The keys and value
 * words of the writer and the reader have to stay the same.
 */
#include "model/SituationLink.h"

#include <algorithm>
#include <optional>

#include "model/DisplayTexts.h"
#include "model/WavelengthCoupling.h"

namespace {

// A link longer than this is not read at all.
constexpr std::size_t kMaxLinkLength = 512;

// A whole number of at most six digits, with an optional '-'.
std::optional<int> Number(std::string_view text)
{
    // A lone "-" is empty once the sign is removed and so is refused, as are "+5" and "4.5".
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Six digits give at most 999999, so the sum below cannot overflow an int.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The signal field's text as its bits: '1' for a one, '0' for anything else.
std::string Bits(const std::string& signal)
{
    // A signal shorter than kSignalBits stays short. Since other characters become '0', "01x1" is
    // written as "0101", and an '&' in the field cannot split the link.
    std::string bits = signal.substr(0, static_cast<std::size_t>(kSignalBits));
    for (char& c : bits)
        c = c == '1' ? '1' : '0';
    return bits;
}

void SetClamped(int& target, std::string_view text, int low, int high)
{
    // Text that is no number leaves the target as it was, while a number out of range moves to the
    // nearest bound: "glass=9" selects row 5.
    if (const std::optional<int> value = Number(text))
        target = std::clamp(*value, low, high);
}

}  // namespace

ControlSettings Situation::Settings() const
{
    // The signal is a pointer into this Situation's own string, so the result must not be used
    // after the Situation is destroyed or its signal changed. The values follow the field order of
    // ControlSettings.
    return {mode,
            sinusoidCount,
            signal.c_str(),
            fibrePosition,
            wavelengthFromPosition,
            wavelengthToPosition,
            lockDifference,
            material,
            pulsePosition,
            graphScalePosition,
            glassModel};
}

Situation SituationOf(const ControlSettings& settings, int glassModel)
{
    Situation s;
    s.mode = settings.mode;
    s.sinusoidCount = settings.sinusoidCount;
    // A std::string must not be built from a null pointer, so a missing signal becomes an empty
    // one.
    s.signal = settings.signal ? settings.signal : "";
    s.fibrePosition = settings.fibrePosition;
    s.wavelengthFromPosition = settings.wavelengthFromPosition;
    s.wavelengthToPosition = settings.wavelengthToPosition;
    s.lockDifference = settings.lockDifference;
    s.material = settings.material;
    s.pulsePosition = settings.pulsePosition;
    s.graphScalePosition = settings.graphScalePosition;
    // A negative model means "keep the one in use"; the caller's model replaces it, as a link has
    // no word for that.
    s.glassModel = settings.glassModel >= 0 ? settings.glassModel : glassModel;
    return s;
}

std::string SituationLink(const Situation& s)
{
    return std::string("demo=") + Describe(DemoKindOfMode(s.mode)).linkKey +
           "&count=" + std::to_string(s.sinusoidCount) + "&signal=" + Bits(s.signal) +
           "&fibre=" + std::to_string(s.fibrePosition) +
           "&from=" + std::to_string(s.wavelengthFromPosition) +
           "&to=" + std::to_string(s.wavelengthToPosition) +
           "&lock=" + (s.lockDifference ? "1" : "0") + "&glass=" + std::to_string(s.material) +
           "&pulse=" + std::to_string(s.pulsePosition) +
           "&scale=" + std::to_string(s.graphScalePosition) +
           "&model=" + (s.glassModel == 1 ? "sellmeier" : "cauchy");
}

Situation SituationFromLink(std::string_view link, const Situation& base)
{
    // Pairs are applied in turn, so of a repeated key the last readable value counts; unknown keys
    // are passed over.
    Situation s = base;
    if (link.size() > kMaxLinkLength)
        return s;
    while (!link.empty()) {
        // For "lock=1&glass=5" the first end is 6 and 7 characters go; then find gives npos, end
        // becomes 7, and the second min stops remove_prefix from going past the end.
        const std::size_t end = std::min(link.find('&'), link.size());
        const std::string_view pair = link.substr(0, end);
        link.remove_prefix(std::min(end + 1, link.size()));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = pair.substr(0, equals);
        const std::string_view value = pair.substr(equals + 1);
        if (key == "demo") {
            for (const DemoDescriptor& demo : kDemonstrations)
                if (value == demo.linkKey)
                    s.mode = ModeOf(demo.kind);
        } else if (key == "count") {
            SetClamped(s.sinusoidCount, value, kSinusoidCountMinPosition,
                       kSinusoidCountMaxPosition);
        } else if (key == "signal") {
            // A signal that is too long or holds another character is ignored whole, not cut; an
            // empty one is accepted.
            if (value.size() <= static_cast<std::size_t>(kSignalBits) &&
                value.find_first_not_of("01") == std::string_view::npos)
                s.signal = std::string(value);
        } else if (key == "fibre") {
            SetClamped(s.fibrePosition, value, 0, kFibreMaxPosition);
        } else if (key == "from") {
            SetClamped(s.wavelengthFromPosition, value, kWavelengthMinPosition,
                       kWavelengthMaxPosition);
        } else if (key == "to") {
            SetClamped(s.wavelengthToPosition, value, kWavelengthMinPosition,
                       kWavelengthMaxPosition);
        } else if (key == "lock") {
            if (value == "0" || value == "1")
                s.lockDifference = value == "1";
        } else if (key == "glass") {
            SetClamped(s.material, value, 0, kMaterialCount - 1);
        } else if (key == "pulse") {
            SetClamped(s.pulsePosition, value, kPulseMinPosition, kPulseMaxPosition);
        } else if (key == "scale") {
            SetClamped(s.graphScalePosition, value, kGraphScaleMinPosition, kGraphScaleMaxPosition);
        } else if (key == "model") {
            if (value == "cauchy" || value == "sellmeier")
                s.glassModel = value == "sellmeier" ? 1 : 0;
        }
    }
    // This waits until the loop is done because "from" and "to" may come in either order, or one
    // may be absent and still hold the base's value.
    const WavelengthPositions w =
        CoupleAfterUpperMoved(s.wavelengthFromPosition, s.wavelengthToPosition);
    s.wavelengthFromPosition = w.from;
    s.wavelengthToPosition = w.to;
    return s;
}
