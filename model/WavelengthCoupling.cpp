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

}  // namespace

WavelengthPositions CoupleAfterLowerMoved(int from, int to, bool locked, double previousFrom,
                                          double previousTo)
{
    if (from > to)
        from = ClampToSlider(static_cast<long long>(to) - 1);
    if (!locked)
        return {from, to};

    const double target = std::round((previousTo - previousFrom) / 1e-9 + from);
    // The previous update always holds whole nanometres within the range; the
    // clamp only keeps the conversion defined whatever it holds.
    long long d = std::isnan(target) ? from : static_cast<long long>(std::clamp(target, -1e9, 1e9));
    if (d > kWavelengthMaxPosition - 1) {
        from = ClampToSlider(from - d + kWavelengthMaxPosition);
        d = kWavelengthMaxPosition;
    }
    return {from, ClampToSlider(d)};
}

WavelengthPositions CoupleAfterUpperMoved(int from, int to)
{
    if (from > to)
        to = ClampToSlider(static_cast<long long>(from) + 1);
    return {from, to};
}
