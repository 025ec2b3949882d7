// How the two wavelength sliders keep their order and, when locked, their
// difference. Positions are whole nanometres within the sliders' range.
#pragma once

constexpr int kWavelengthMinPosition = 1;
constexpr int kWavelengthMaxPosition = 2000;

struct WavelengthPositions {
    int from;  // lower slider
    int to;    // upper slider
};

// The lower slider has moved to `from`. Unlocked, it may not pass the upper
// one. Locked, it goes where it was moved, however far in one step (End,
// Home, a Page key, a click in the groove, a fast drag), and the upper slider
// follows so that the difference of the previous update (previousTo -
// previousFrom, metres) is kept; at the top of the range the lower slider
// gives way instead. `to` is where the upper slider stands now, which only
// matters unlocked.
WavelengthPositions CoupleAfterLowerMoved(int from, int to, bool locked, double previousFrom,
                                          double previousTo);

// The upper slider has moved to `to`: it may not fall below the lower one.
WavelengthPositions CoupleAfterUpperMoved(int from, int to);

// Whether the user may move the upper slider: not while the difference is
// locked (the lower slider moves both).
constexpr bool UpperWavelengthAdjustable(bool locked)
{
    return !locked;
}
