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

// The same, planned for this call only.
ComplexVector ForwardFft(ComplexVector data);
ComplexVector InverseFft(ComplexVector data);

// The signed bin number of bin k of n: k for k < n/2 (rounded up), k - n
// above; multiply by 1 / (n dt) for the frequency, 2 pi / (n dt) for the
// angular frequency.
double BinFrequency(std::size_t k, std::size_t n);
