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
        {"locked jump past upper", 2000, 1300, true, 1000, 1300, 1700, 2000},
        {"locked equal positions", 501, 500, true, 500, 500, 501, 501},
        // Jumps of any length in one step, as End, Home, the Page keys, a
        // click in the groove or a fast drag make them.
        {"locked End from the start", 2000, 500, true, 400, 500, 1900, 2000},
        {"locked Home", 1, 2000, true, 1800, 1900, 1, 101},
        {"locked Page Down at the bottom", 201, 101, true, 1, 101, 201, 301},
        {"locked click far right", 1500, 500, true, 400, 500, 1500, 1600},
        {"locked drag beyond the top", 1990, 500, true, 400, 500, 1900, 2000},
        {"locked jump without a difference", 1234, 400, true, 400, 400, 1234, 1234},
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
    // Every lower position for a few locked differences, wherever the upper
    // slider stood: the result always lies in range and in order, keeps the
    // difference and follows the move unless the top stops it.
    for (int difference : {0, 1, 100, 1999}) {
        for (int from = 1; from <= 2000; ++from) {
            const int previousFrom = 1;
            const int previousTo = 1 + difference;
            const WavelengthPositions r =
                CoupleAfterLowerMoved(from, previousTo, true, Nm(previousFrom), Nm(previousTo));
            ASSERT_GE(r.from, 1);
            ASSERT_LE(r.to, 2000);
            ASSERT_EQ(r.to - r.from, difference) << from;
            if (from + difference <= 2000)
                ASSERT_EQ(r.from, from);
            else
                ASSERT_EQ(r.to, 2000);
        }
    }
}

TEST(WavelengthCoupling, NonFiniteHistoryStaysDefined)
{
    const WavelengthPositions r = CoupleAfterLowerMoved(400, 500, true, std::nan(""), 1e300);
    EXPECT_GE(r.from, 1);
    EXPECT_LE(r.to, 2000);
}
