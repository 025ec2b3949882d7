// What must hold between any two inputs: the parameter set, the enabled
// controls and the value displays agree with the controls, and the two
// wavelength sliders keep their order and, when locked, their difference.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "GuiTestSupport.h"

struct SliderRange {
    wxSlider* TestFrame::*slider;
    int minimum, maximum;
};

extern const SliderRange kSliders[6];

// Everything that must hold between two events.
testing::AssertionResult Consistent(TestFrame* frame);

// Follows the lock box as a user sees it: the difference of the two
// wavelength sliders at the moment the lock was set is the one that has to
// hold while it stays set.
class LockWatch
{
public:
    // Call after every input; fails when a locked difference was not kept.
    testing::AssertionResult Check(TestFrame* frame);

private:
    bool m_locked = false;
    int m_difference = 0;
};

// A seeded random run: its seed (KVL_TEST_SEED, else kFixedRandomSeed; see
// tests/common/TestSeed.h) and its length (the variable named, else the
// default), printed with how to replay it and recorded in the test's report.
constexpr std::uint64_t kFixedRandomSeed = 20261215;
struct RandomRun {
    std::uint64_t seed;
    std::uint64_t length;
};
RandomRun StartRandomRun(const char* lengthVariable, std::uint64_t defaultLength, const char* what);
