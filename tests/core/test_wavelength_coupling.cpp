// The two wavelength sliders: order, locked difference and the range limits.
#include <gtest/gtest.h>

#include <cmath>

#include "model/WavelengthCoupling.h"

namespace {

double Nm(int n)
{
    return n * 1e-9;
}

}  // namespace

TEST(WavelengthCoupling, LowerSliderMoved)
{
    const struct {
        const char* name;
        int from, to;  // positions after the move
        bool locked;
        int previousFrom, previousTo;  // nm, as left by the previous update
        int expectFrom, expectTo;
    } cases[] = {
        {"below the upper slider", 300, 500, false, 400, 500, 300, 500},
        {"equal is allowed", 500, 500, false, 400, 500, 500, 500},
        {"above snaps below", 700, 500, false, 400, 500, 499, 500},
        {"above an upper slider at 1", 2, 1, false, 1, 1, 1, 1},
        {"locked follows", 450, 500, true, 400, 500, 450, 550},
        {"locked downwards", 100, 500, true, 400, 500, 100, 200},
        {"locked at the top gives way", 1910, 1990, true, 1890, 1990, 1900, 2000},
        {"locked jump past upper", 2000, 1300, true, 1000, 1300, 1299, 1599},
        {"locked equal positions", 501, 500, true, 500, 500, 499, 499},
        {"locked widest difference", 5, 2000, true, 1, 2000, 1, 2000},
        {"locked top exactly 1999", 1899, 1990, true, 1890, 1990, 1899, 1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavelengthPositions result =
            CoupleAfterLowerMoved(c.from, c.to, c.locked, Nm(c.previousFrom), Nm(c.previousTo));
        EXPECT_EQ(result.from, c.expectFrom);
        EXPECT_EQ(result.to, c.expectTo);
    }
}

TEST(WavelengthCoupling, UpperSliderMoved)
{
    const struct {
        int from, to, expectTo;
    } cases[] = {
        {400, 500, 500}, {400, 400, 400}, {400, 300, 401}, {2000, 1999, 2000}, {1, 1, 1},
    };
    for (const auto& c : cases) {
        const WavelengthPositions result = CoupleAfterUpperMoved(c.from, c.to);
        EXPECT_EQ(result.from, c.from);
        EXPECT_EQ(result.to, c.expectTo);
    }
}

TEST(WavelengthCoupling, LockedMovesKeepTheOrderEverywhere)
{
    // Every lower position for a few locked differences: the result always
    // lies in range and in order, with the difference kept where there is room.
    for (int difference : {0, 1, 100, 1999}) {
        for (int from = 1; from <= 2000; ++from) {
            const int previousFrom = 1;
            const int previousTo = 1 + difference;
            const WavelengthPositions r =
                CoupleAfterLowerMoved(from, previousTo, true, Nm(previousFrom), Nm(previousTo));
            ASSERT_GE(r.from, 1);
            ASSERT_LE(r.to, 2000);
            ASSERT_LE(r.from, r.to);
            if (from <= previousTo && from + difference <= 1999) {
                ASSERT_EQ(r.to - r.from, difference);
            }
        }
    }
}

TEST(WavelengthCoupling, NonFiniteHistoryStaysDefined)
{
    const WavelengthPositions r = CoupleAfterLowerMoved(400, 500, true, std::nan(""), 1e300);
    EXPECT_GE(r.from, 1);
    EXPECT_LE(r.to, 2000);
}
