// The discrete Fourier transform of complex doubles, of any length (fastest
// for products of 2, 3 and 5), over kissfft in double precision. Nothing
// else in the program includes kissfft: the link's physics goes through here.
//
//   forward:  X[k] = sum_n x[n] exp(-2 pi i k n / N)
//   inverse:  x[n] = (1/N) sum_k X[k] exp(+2 pi i k n / N)
//
// so Inverse(Forward(x)) == x. Bin k stands for the frequency k / (N dt) for
// k < N/2 and (k - N) / (N dt) above (BinFrequency).
#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

using ComplexVector = std::vector<std::complex<double>>;

class Fft
{
public:
    // Plans the transforms of `size` points (0 is allowed: nothing to do).
    explicit Fft(std::size_t size);
    ~Fft();
    Fft(Fft&&) noexcept;
    Fft& operator=(Fft&&) noexcept;
    Fft(const Fft&) = delete;
    Fft& operator=(const Fft&) = delete;

    std::size_t Size() const;

    // In place. A vector of another length is first planned for (slower:
    // keep one Fft per length).
    void Forward(ComplexVector& data);
    void Inverse(ComplexVector& data);

private:
    struct Plans;
    std::unique_ptr<Plans> plans_;
};

// The transform of `size` real points (size even, or 0), over a complex
// transform of size / 2 points: half the work of Fft on the same data.
// Forward gives bins 0 .. size/2, the others being their conjugates
// (X[size - k] == conj(X[k])); Inverse takes those bins back to the real
// points (with the 1/size of Fft::Inverse), the imaginary parts of bins 0
// and size/2 taken as 0, so that it gives the real part of Fft::Inverse of
// the whole spectrum.
class RealFft
{
public:
    explicit RealFft(std::size_t size);
    ~RealFft();
    RealFft(RealFft&&) noexcept;
    RealFft& operator=(RealFft&&) noexcept;
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    std::size_t Size() const;

    // `data` of Size() points into `bins` (resized to Size() / 2 + 1), and
    // back into `data` (resized to Size()); `bins` of another length than
    // Size() / 2 + 1 is read as far as it goes, the rest taken as 0.
    void Forward(const std::vector<double>& data, ComplexVector& bins);
    void Inverse(const ComplexVector& bins, std::vector<double>& data);

private:
    struct Plans;
    std::unique_ptr<Plans> plans_;
};

// The same, planned for this call only.
ComplexVector ForwardFft(ComplexVector data);
ComplexVector InverseFft(ComplexVector data);

// The signed bin number of bin k of n: k for k < n/2 (rounded up), k - n
// above; multiply by 1 / (n dt) for the frequency, 2 pi / (n dt) for the
// angular frequency.
double BinFrequency(std::size_t k, std::size_t n);
