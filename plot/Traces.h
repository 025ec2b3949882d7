// The traces of both demonstrations, computed from a parameter set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Demonstrations.h"
#include "model/Extended.h"
#include "model/Sampling.h"
#include "model/SimulationParameters.h"

// Output position of sample index i of a sinusoid shifted by shift samples
// in a trace of n samples: i - (shift rem n), with the truncating remainder
// (its sign follows shift). Formed in 64 bits, so no shift overflows.
std::int64_t SinusoidOutputPosition(int i, std::int32_t shift, int n);

struct SinusoidTraces {
    std::vector<double> input;        // the sum at the fibre input
    std::vector<double> output;       // the sum after the fibre
    double timeStep = 0.0;            // seconds per sample
    std::vector<double> wavelengths;  // wavelength of each summed sinusoid, m
    std::vector<int> shifts;          // sample shift of each sinusoid
};
SinusoidTraces ComputeSinusoidTraces(const ParameterSet& params);

// Computes the sinusoid traces like ComputeSinusoidTraces, keeping the
// sinusoids' samples from one computation to the next while the sample
// count, the number of sinusoids and the wavelengths stay the same (as
// while the fibre length or the glass changes): then only the sums are
// formed again, to the same bits.
class SinusoidTracer
{
public:
    SinusoidTraces Compute(const ParameterSet& params);

private:
    // Samples kept at most (16 bytes each).
    static constexpr std::size_t kMaxKeptContributions = 1u << 18;

    int m_count = -1;
    int m_n = -1;
    double m_wavelengthFrom = 0.0;
    double m_wavelengthTo = 0.0;
    std::vector<Extended> m_contributions;  // sinusoid k, sample i at [k * 2n + i + n]
};

struct BinaryTraces {
    std::vector<double> input;   // N samples of the ten slots
    std::vector<double> output;  // N * xScale samples after the fibre
    double timeStep = 0.0;       // seconds per sample
    std::vector<int> shifts;     // shift of components u = 1 .. N-1 (index u-1)
};
BinaryTraces ComputeBinaryTraces(const ParameterSet& params);

// The plain (N-1)*N loop of the binary demonstration, kept as the reference
// that the fast formulation is compared against.
std::vector<double> BinaryOutputReference(const ParameterSet& params);

// The traces of the demonstration as the drawing computes them, as the
// exports (plot/DataExport.h) and the kept reference (plot/ReferenceTrace.h)
// take them.
struct TraceData {
    double timeStep = 0.0;      // seconds per sample
    std::vector<double> input;  // may be shorter than the output
    std::vector<double> output;
    // The kept reference trace (plot/ReferenceTrace.h) on the output's time
    // axis, as the drawing shows it behind the output; may be shorter than
    // the output (it ends where the reference ends). Without a reference
    // (none kept, or one of the other demonstration) hasReference is false
    // and there is no such column.
    bool hasReference = false;
    std::vector<double> reference;
    std::string referenceLegend;  // what it is and its settings, translated
};

// The traces of the demonstration as the drawing computes them.
TraceData TracesOf(const ParameterSet& params, DemoKind demo);
