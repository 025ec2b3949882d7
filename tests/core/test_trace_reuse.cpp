// The sinusoid traces computed with the sinusoids' samples kept from one
// setting to the next are the traces computed afresh, to the last bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/SimulationParameters.h"
#include "plot/Traces.h"

namespace {

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST(SinusoidTracerTest, KeptSamplesGiveTheSameTracesAsAFreshComputation)
{
    // A drag of the fibre slider, a change of glass, of the sinusoid count,
    // of each wavelength, of the sample count, and back: every step's traces
    // equal a fresh computation bit for bit.
    struct Step {
        int count, exponent;
        double from, to, fibre;
        int material;
    };
    std::vector<Step> steps;
    for (int f = 0; f <= 951; f += 37)
        steps.push_back({2, 9, 400e-9, 500e-9, f * 1e-6, 0});
    for (int m = 0; m < kMaterialCount; ++m)
        steps.push_back({2, 9, 400e-9, 500e-9, 300e-6, m});
    for (int count : {20, 20, 7, 1, 0, 3})
        steps.push_back({count, 9, 400e-9, 500e-9, 951e-6, 5});
    steps.push_back({3, 9, 401e-9, 500e-9, 951e-6, 5});
    steps.push_back({3, 9, 401e-9, 1600e-9, 951e-6, 5});
    steps.push_back({3, 8, 401e-9, 1600e-9, 951e-6, 5});
    steps.push_back({3, 12, 1e-9, 2000e-9, 951e-6, 5});
    steps.push_back({100, 12, 1e-9, 2000e-9, 951e-6, 5});  // too many samples to keep
    steps.push_back({100, 12, 1e-9, 2000e-9, 0.0, 5});
    steps.push_back({2, 9, 400e-9, 500e-9, 0.0, 0});

    SinusoidTracer tracer;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        ParameterSet p;
        p.sinusoidCount = s.count;
        p.sampleExponent = s.exponent;
        p.wavelengthFrom = s.from;
        p.wavelengthTo = s.to;
        p.fibreLength = s.fibre;
        p.cauchyA = kMaterials[s.material].cauchyA;
        p.cauchyB = kMaterials[s.material].cauchyB;
        const SinusoidTraces kept = tracer.Compute(p);
        const SinusoidTraces fresh = ComputeSinusoidTraces(p);
        EXPECT_TRUE(SameBits(kept.input, fresh.input)) << "step " << i;
        EXPECT_TRUE(SameBits(kept.output, fresh.output)) << "step " << i;
        EXPECT_EQ(kept.shifts, fresh.shifts) << "step " << i;
        EXPECT_TRUE(SameBits(kept.wavelengths, fresh.wavelengths)) << "step " << i;
        EXPECT_EQ(kept.timeStep, fresh.timeStep) << "step " << i;
    }
}

}  // namespace
