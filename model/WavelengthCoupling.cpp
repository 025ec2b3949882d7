#include "WavelengthCoupling.h"

#include <algorithm>
#include <cmath>

namespace {

// A slider clamps every value it is given to its range.
int ClampToSlider(long long position)
{
    return static_cast<int>(
        std::clamp<long long>(position, kWavelengthMinPosition, kWavelengthMaxPosition));
}

// The difference of the previous update in whole nanometres, within what the
// two sliders can hold. The previous update always holds whole nanometres in
// order within the range; the clamp only keeps the conversion defined
// whatever it holds.
long long LockedDifference(double previousFrom, double previousTo)
{
    const double difference = std::round((previousTo - previousFrom) / 1e-9);
    if (std::isnan(difference))
        return 0;
    return static_cast<long long>(
        std::clamp(difference, 0.0, double(kWavelengthMaxPosition - kWavelengthMinPosition)));
}

}  // namespace

WavelengthPositions CoupleAfterLowerMoved(int from, int to, bool locked, double previousFrom,
                                          double previousTo)
{
    if (!locked) {
        if (from > to)
            from = ClampToSlider(static_cast<long long>(to) - 1);
        return {from, to};
    }

    // Locked: the lower slider goes wherever it was moved, however far, and
    // the upper one follows at the same distance. Where that would take the
    // upper slider past the top, it stops there and the lower one gives way.
    const long long difference = LockedDifference(previousFrom, previousTo);
    long long lower = ClampToSlider(from);
    long long upper = lower + difference;
    if (upper > kWavelengthMaxPosition) {
        upper = kWavelengthMaxPosition;
        lower = upper - difference;
    }
    return {ClampToSlider(lower), ClampToSlider(upper)};
}

WavelengthPositions CoupleAfterUpperMoved(int from, int to)
{
    if (from > to)
        to = ClampToSlider(static_cast<long long>(from) + 1);
    return {from, to};
}
