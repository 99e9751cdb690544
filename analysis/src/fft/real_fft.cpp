#include "fft/real_fft.h"

#include <cmath>
#include <stdexcept>

namespace lumora::la {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

RealFft::RealFft(std::size_t size) : n_(size), half_(size / 2) {
    if (!isValidSize(size))
        throw std::invalid_argument("transform length must be a power of two of at least 4");
    int bits = 0;
    while ((std::size_t{1} << bits) < half_)
        ++bits;
    bitReverse_.resize(half_);
    for (std::size_t j = 0; j < half_; ++j) {
        std::size_t reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed |= ((j >> b) & 1u) << (bits - 1 - b);
        bitReverse_[j] = static_cast<int32_t>(reversed);
    }
    stageTwiddles_.assign(half_, {1.0f, 0.0f});
    for (std::size_t c = 1; c < half_; c <<= 1) {
        for (std::size_t j = 0; j < c; ++j) {
            const double angle = -kPi * static_cast<double>(j) / static_cast<double>(c);
            stageTwiddles_[c + j] = {static_cast<float>(std::cos(angle)),
                                     static_cast<float>(std::sin(angle))};
        }
    }
    splitTwiddles_.resize(half_);
    for (std::size_t j = 0; j < half_; ++j) {
        const double angle = -2.0 * kPi * static_cast<double>(j) / static_cast<double>(n_);
        splitTwiddles_[j] = {static_cast<float>(std::cos(angle)),
                             static_cast<float>(std::sin(angle))};
    }
    work_.resize(half_);
}

void RealFft::run(const float* input, float* power) noexcept {
    std::complex<float>* z = work_.data();
    for (std::size_t j = 0; j < half_; ++j)
        z[bitReverse_[j]] = {input[2 * j], input[2 * j + 1]};

    // Size-2 stage: factor 1.
    if (half_ >= 2) {
        for (std::size_t i = 0; i < half_; i += 2) {
            const std::complex<float> a = z[i];
            const std::complex<float> b = z[i + 1];
            z[i] = a + b;
            z[i + 1] = a - b;
        }
    }
    // Size-4 stage: factors 1 and -i.
    if (half_ >= 4) {
        for (std::size_t i = 0; i < half_; i += 4) {
            const std::complex<float> a0 = z[i];
            const std::complex<float> a1 = z[i + 1];
            const std::complex<float> b0 = z[i + 2];
            const std::complex<float> b1 = z[i + 3];
            const std::complex<float> t1{b1.imag(), -b1.real()};  // b1 * -i
            z[i] = a0 + b0;
            z[i + 2] = a0 - b0;
            z[i + 1] = a1 + t1;
            z[i + 3] = a1 - t1;
        }
    }
    for (std::size_t c = 4; c < half_; c <<= 1) {
        const std::complex<float>* w = stageTwiddles_.data() + c;
        for (std::size_t i = 0; i < half_; i += 2 * c) {
            std::complex<float>* lower = z + i;
            std::complex<float>* upper = z + i + c;
            for (std::size_t j = 0; j < c; ++j) {
                const float ur = upper[j].real();
                const float ui = upper[j].imag();
                const float tr = ur * w[j].real() - ui * w[j].imag();
                const float ti = ur * w[j].imag() + ui * w[j].real();
                const float lr = lower[j].real();
                const float li = lower[j].imag();
                lower[j] = {lr + tr, li + ti};
                upper[j] = {lr - tr, li - ti};
            }
        }
    }

    const float dc = z[0].real() + z[0].imag();
    power[0] = dc * dc;
    for (std::size_t k = 1; k < half_; ++k) {
        const std::complex<float> a = z[k];
        const std::complex<float> c = z[half_ - k];
        const float wr = splitTwiddles_[k].real();
        const float wi = splitTwiddles_[k].imag();
        const float h = (a.imag() + c.imag()) * 0.5f;
        const float l = -(a.real() - c.real()) * 0.5f;
        const float re = h * wr - l * wi + (a.real() + c.real()) * 0.5f;
        const float im = h * wi + l * wr + (a.imag() - c.imag()) * 0.5f;
        power[k] = re * re + im * im;
    }
}

}  // namespace lumora::la
