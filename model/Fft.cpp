/*
 * Runs kissfft's out-of-place transforms behind plans that own both directions and their work
 * buffers. The complex transform writes into scratch and swaps it with the caller's vector,
 * replanning when the length differs. The real transform packs neighbouring points into complex
 * numbers, transforms half as many, and separates or recombines the spectra; its length stays as
 * planned. Calls on one object share its buffers, so they must not overlap.
 */
#include "model/Fft.h"

#include <kissfft.hh>
#include <utility>

struct Fft::Plans {
    explicit Plans(std::size_t size) : forward(size, false), inverse(size, true), scratch(size) {}
    kissfft<double> forward;
    kissfft<double> inverse;
    ComplexVector scratch;
};

Fft::Fft(std::size_t size) : plans_(std::make_unique<Plans>(size)) {}
// Defaulted here, where Plans is complete, because unique_ptr needs the full type to delete it.
Fft::~Fft() = default;
Fft::Fft(Fft&&) noexcept = default;
Fft& Fft::operator=(Fft&&) noexcept = default;

std::size_t Fft::Size() const
{
    // A moved-from object holds no plans and reports 0; its next transform plans afresh.
    return plans_ ? plans_->scratch.size() : 0;
}

void Fft::Forward(ComplexVector& data)
{
    if (!plans_ || data.size() != plans_->scratch.size())
        plans_ = std::make_unique<Plans>(data.size());
    if (data.empty())
        return;
    plans_->forward.transform(data.data(), plans_->scratch.data());
    // Both vectors have the same length, so the swap copies nothing and keeps scratch the right
    // size. Pointers taken into data before the call now point into scratch.
    data.swap(plans_->scratch);
}

void Fft::Inverse(ComplexVector& data)
{
    if (!plans_ || data.size() != plans_->scratch.size())
        plans_ = std::make_unique<Plans>(data.size());
    if (data.empty())
        return;
    plans_->inverse.transform(data.data(), plans_->scratch.data());
    data.swap(plans_->scratch);
    // kissfft leaves the inverse unscaled, so the 1/N is applied here.
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
}

struct RealFft::Plans {
    // An odd count is rounded down: 7 points give size 6 and buffers of 3. The member size must
    // stay declared first, since the later initialisers read it.
    explicit Plans(std::size_t points)
        : size(points - points % 2), forward(size / 2, false), inverse(size / 2, true),
          turns(size / 2), scratch(size / 2), out(size / 2)
    {
        // e^(+2 pi i k / size), the odd points' turns of the inverse.
        constexpr double kPi = 3.14159265358979323846;
        for (std::size_t k = 0; k < turns.size(); ++k)
            turns[k] =
                std::polar(1.0, 2.0 * kPi * static_cast<double>(k) / static_cast<double>(size));
    }
    std::size_t size;
    kissfft<double> forward;
    kissfft<double> inverse;
    ComplexVector turns;
    ComplexVector scratch;
    ComplexVector out;
};

RealFft::RealFft(std::size_t size) : plans_(std::make_unique<Plans>(size)) {}
RealFft::~RealFft() = default;
RealFft::RealFft(RealFft&&) noexcept = default;
RealFft& RealFft::operator=(RealFft&&) noexcept = default;

std::size_t RealFft::Size() const
{
    return plans_ ? plans_->size : 0;
}

void RealFft::Forward(const std::vector<double>& data, ComplexVector& bins)
{
    const std::size_t half = Size() / 2;
    bins.assign(half + 1, 0.0);
    // Also covers a moved-from object, whose plans_ is null: bins is then a single 0.
    if (half == 0)
        return;
    // The even points as the real parts, the odd ones as the imaginary.
    ComplexVector& packed = plans_->scratch;
    for (std::size_t m = 0; m < half; ++m) {
        const std::size_t i = 2 * m;
        // Missing points count as 0 and surplus ones are ignored: with size 4, {a, b, c} packs as
        // (a, b), (c, 0).
        packed[m] = {i < data.size() ? data[i] : 0.0, i + 1 < data.size() ? data[i + 1] : 0.0};
    }
    // transform_real reads the points as pairs itself; given the pairs
    // already made, its complex transform and its unpacking are the same.
    plans_->forward.transform_real(reinterpret_cast<const double*>(packed.data()), bins.data());
    // It keeps bin size/2 (real) in bin 0's imaginary part.
    bins[half] = bins[0].imag();
    // Must follow the copy above, as it clears the imaginary part.
    bins[0] = bins[0].real();
}

void RealFft::Inverse(const ComplexVector& bins, std::vector<double>& data)
{
    const std::size_t half = Size() / 2;
    data.assign(2 * half, 0.0);
    if (half == 0)
        return;
    const auto bin = [&bins, half](std::size_t k) {
        const std::complex<double> value = k < bins.size() ? bins[k] : 0.0;
        return k == 0 || k == half ? std::complex<double>(value.real(), 0.0) : value;
    };
    // E[k] = (X[k] + X*[half - k]) / 2 is the even points' transform,
    // O[k] = (X[k] - X*[half - k]) e^(2 pi i k / size) / 2 the odd ones'.
    ComplexVector& packed = plans_->scratch;
    for (std::size_t k = 0; k < half; ++k) {
        const std::complex<double> x = bin(k);
        // At k = 0 this reads bin half, which is why bin() accepts that index.
        const std::complex<double> mirror = std::conj(bin(half - k));
        const std::complex<double> even = 0.5 * (x + mirror);
        const std::complex<double> odd = 0.5 * (x - mirror) * plans_->turns[k];
        // Adds i times odd. The inverse is linear and both point sequences are real, so the even
        // points come out as real parts and the odd ones as imaginary.
        packed[k] = even + std::complex<double>(-odd.imag(), odd.real());
    }
    plans_->inverse.transform(packed.data(), plans_->out.data());
    const double scale = 1.0 / static_cast<double>(half);
    for (std::size_t m = 0; m < half; ++m) {
        data[2 * m] = plans_->out[m].real() * scale;
        data[2 * m + 1] = plans_->out[m].imag() * scale;
    }
}

ComplexVector ForwardFft(ComplexVector data)
{
    Fft fft(data.size());
    fft.Forward(data);
    return data;
}

ComplexVector InverseFft(ComplexVector data)
{
    Fft fft(data.size());
    fft.Inverse(data);
    return data;
}

double BinFrequency(std::size_t k, std::size_t n)
{
    // Rounding up keeps the middle bin of an odd n positive: n = 5 gives 0, 1, 2, -2, -1, while n
    // = 4 gives 0, 1, -2, -1.
    const std::size_t half = (n + 1) / 2;
    return k < half ? static_cast<double>(k) : static_cast<double>(k) - static_cast<double>(n);
}
