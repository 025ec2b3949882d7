// How the two wavelength sliders keep their order and, when locked, their
// difference. Positions are whole nanometres within the sliders' range.
#pragma once

constexpr int kWavelengthMinPosition = 1;
constexpr int kWavelengthMaxPosition = 2000;

struct WavelengthPositions {
    int from;  // lower slider
    int to;    // upper slider
};

// The lower slider has moved to `from`. Keeps it from passing the upper one
// and, when locked, moves the upper slider along so that the difference of
// the previous update (previousTo - previousFrom, metres) is kept; at the top
// of the range the lower slider gives way instead.
WavelengthPositions CoupleAfterLowerMoved(int from, int to, bool locked, double previousFrom,
                                          double previousTo);

// The upper slider has moved to `to`: it may not fall below the lower one.
WavelengthPositions CoupleAfterUpperMoved(int from, int to);
