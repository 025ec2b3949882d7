// The sampling rules that the traces and the measurements share.
#include <gtest/gtest.h>

#include "model/Measurements.h"
#include "model/Sampling.h"
#include "model/Scenes.h"
#include "plot/Traces.h"

TEST(SamplingTest, TimeStepAndWavelengthsAreThoseOfTheTraces)
{
    ParameterSet p = ParametersOf(kStartSettings);
    // 50 periods of 400 nm light at 3e8 m/s over 512 samples.
    EXPECT_DOUBLE_EQ(SinusoidTimeStep(p), 400e-9 / 3e8 * 50 / 512);
    for (const int count : {1, 2, 7, 20}) {
        p.sinusoidCount = count;
        const SinusoidTraces traces = ComputeSinusoidTraces(p);
        EXPECT_EQ(traces.timeStep, SinusoidTimeStep(p));
        ASSERT_EQ(traces.wavelengths.size(), static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(traces.wavelengths[static_cast<std::size_t>(k)],
                      SinusoidWavelength(p, k, count));
        // Evenly spread from the lower wavelength; the upper one never reached.
        EXPECT_EQ(SinusoidWavelength(p, 0, count), p.wavelengthFrom);
        EXPECT_LT(SinusoidWavelength(p, count - 1, count), p.wavelengthTo);
    }
    // The count the measurements use is clamped as the traces' is.
    EXPECT_EQ(EffectiveSinusoidCount(150, 200), kMaxSinusoidCount);
    EXPECT_EQ(EffectiveSinusoidCount(30, 20), 20);
    EXPECT_EQ(EffectiveSinusoidCount(-3, 20), 0);
    p.sinusoidCount = 150;
    p.sinusoidCapacity = 200;
    p.fibreLength = 0.005;
    const SinusoidTraces traces = ComputeSinusoidTraces(p);
    ASSERT_EQ(traces.shifts.size(), static_cast<std::size_t>(kMaxSinusoidCount));
    EXPECT_EQ(Measure(p, DemoKind::Sinusoids).sinusoidShift, traces.shifts.back());
}
