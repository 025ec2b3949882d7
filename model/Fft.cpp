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
Fft::~Fft() = default;
Fft::Fft(Fft&&) noexcept = default;
Fft& Fft::operator=(Fft&&) noexcept = default;

std::size_t Fft::Size() const
{
    return plans_ ? plans_->scratch.size() : 0;
}

void Fft::Forward(ComplexVector& data)
{
    if (!plans_ || data.size() != plans_->scratch.size())
        plans_ = std::make_unique<Plans>(data.size());
    if (data.empty())
        return;
    plans_->forward.transform(data.data(), plans_->scratch.data());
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
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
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
    const std::size_t half = (n + 1) / 2;
    return k < half ? static_cast<double>(k) : static_cast<double>(k) - static_cast<double>(n);
}
