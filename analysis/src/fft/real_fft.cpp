#include "fft/real_fft.h"

#include <cmath>
#include <stdexcept>

namespace lumora::la {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Paired stages touch fourteen arrays at once; at large power-of-two strides those map
// to the same cache sets and evict each other, so the large stages run one by one.
constexpr std::size_t kPairedStageLimit = 512;

// One run of c butterflies. The halves never overlap; saying so lets the loop vectorise
// without a run-time overlap check.
void butterflies(float* __restrict lr, float* __restrict li, float* __restrict ur,
                 float* __restrict ui, const float* __restrict wr, const float* __restrict wi,
                 std::size_t c) noexcept {
    for (std::size_t j = 0; j < c; ++j) {
        const float tr = ur[j] * wr[j] - ui[j] * wi[j];
        const float ti = ur[j] * wi[j] + ui[j] * wr[j];
        const float ar = lr[j];
        const float ai = li[j];
        lr[j] = ar + tr;
        li[j] = ai + ti;
        ur[j] = ar - tr;
        ui[j] = ai - ti;
    }
}
// Two radix-2 stages in one pass over 4c values: stage c on the pairs (0, 1) and (2, 3)
// of every quarter, then stage 2c on (0, 2) and (1, 3). The arithmetic is exactly that of
// the two stages run one after the other; only the memory traffic halves.
void butterflyPair(float* __restrict r0, float* __restrict i0, float* __restrict r1,
                   float* __restrict i1, float* __restrict r2, float* __restrict i2,
                   float* __restrict r3, float* __restrict i3, const float* __restrict wr,
                   const float* __restrict wi, const float* __restrict vr,
                   const float* __restrict vi, const float* __restrict xr,
                   const float* __restrict xi, std::size_t c) noexcept {
    for (std::size_t j = 0; j < c; ++j) {
        // Stage c.
        const float t1r = r1[j] * wr[j] - i1[j] * wi[j];
        const float t1i = r1[j] * wi[j] + i1[j] * wr[j];
        const float b0r = r0[j] + t1r, b0i = i0[j] + t1i;
        const float b1r = r0[j] - t1r, b1i = i0[j] - t1i;
        const float t3r = r3[j] * wr[j] - i3[j] * wi[j];
        const float t3i = r3[j] * wi[j] + i3[j] * wr[j];
        const float b2r = r2[j] + t3r, b2i = i2[j] + t3i;
        const float b3r = r2[j] - t3r, b3i = i2[j] - t3i;
        // Stage 2c: twiddle j for (0, 2), twiddle c + j for (1, 3).
        const float u2r = b2r * vr[j] - b2i * vi[j];
        const float u2i = b2r * vi[j] + b2i * vr[j];
        const float u3r = b3r * xr[j] - b3i * xi[j];
        const float u3i = b3r * xi[j] + b3i * xr[j];
        r0[j] = b0r + u2r;
        i0[j] = b0i + u2i;
        r2[j] = b0r - u2r;
        i2[j] = b0i - u2i;
        r1[j] = b1r + u3r;
        i1[j] = b1i + u3i;
        r3[j] = b1r - u3r;
        i3[j] = b1i - u3i;
    }
}

}  // namespace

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
    stageRe_.assign(half_, 1.0f);
    stageIm_.assign(half_, 0.0f);
    for (std::size_t c = 1; c < half_; c <<= 1) {
        for (std::size_t j = 0; j < c; ++j) {
            const double angle = -kPi * static_cast<double>(j) / static_cast<double>(c);
            stageRe_[c + j] = static_cast<float>(std::cos(angle));
            stageIm_[c + j] = static_cast<float>(std::sin(angle));
        }
    }
    splitRe_.resize(half_);
    splitIm_.resize(half_);
    for (std::size_t j = 0; j < half_; ++j) {
        const double angle = -2.0 * kPi * static_cast<double>(j) / static_cast<double>(n_);
        splitRe_[j] = static_cast<float>(std::cos(angle));
        splitIm_[j] = static_cast<float>(std::sin(angle));
    }
    re_.resize(half_);
    im_.resize(half_);
}

void RealFft::run(const float* input, float* power) noexcept {
    float* __restrict re = re_.data();
    float* __restrict im = im_.data();
    const std::size_t h = half_;
    // Bit reversal is its own inverse: gathering is the same permutation as scattering,
    // and sequential writes are cheaper.
    for (std::size_t j = 0; j < h; ++j) {
        const auto from = static_cast<std::size_t>(bitReverse_[j]);
        re[j] = input[2 * from];
        im[j] = input[2 * from + 1];
    }

    // Stages of size 2 and 4 together: factors 1 and -i only.
    if (h >= 4) {
        for (std::size_t i = 0; i < h; i += 4) {
            const float r0 = re[i] + re[i + 1], i0 = im[i] + im[i + 1];
            const float r1 = re[i] - re[i + 1], i1 = im[i] - im[i + 1];
            const float r2 = re[i + 2] + re[i + 3], i2 = im[i + 2] + im[i + 3];
            const float r3 = re[i + 2] - re[i + 3], i3 = im[i + 2] - im[i + 3];
            // (r3, i3) * -i = (i3, -r3)
            re[i] = r0 + r2;
            im[i] = i0 + i2;
            re[i + 2] = r0 - r2;
            im[i + 2] = i0 - i2;
            re[i + 1] = r1 + i3;
            im[i + 1] = i1 - r3;
            re[i + 3] = r1 - i3;
            im[i + 3] = i1 + r3;
        }
    } else if (h == 2) {
        const float r0 = re[0], i0 = im[0];
        re[0] = r0 + re[1];
        im[0] = i0 + im[1];
        re[1] = r0 - re[1];
        im[1] = i0 - im[1];
    }

    std::size_t c = 4;
    for (; 4 * c <= h && c < kPairedStageLimit; c <<= 2) {
        const float* wr = stageRe_.data() + c;
        const float* wi = stageIm_.data() + c;
        const float* vr = stageRe_.data() + 2 * c;
        const float* vi = stageIm_.data() + 2 * c;
        for (std::size_t i = 0; i < h; i += 4 * c) {
            butterflyPair(re + i, im + i, re + i + c, im + i + c, re + i + 2 * c, im + i + 2 * c,
                          re + i + 3 * c, im + i + 3 * c, wr, wi, vr, vi, vr + c, vi + c, c);
        }
    }
    for (; c < h; c <<= 1) {
        for (std::size_t i = 0; i < h; i += 2 * c) {
            butterflies(re + i, im + i, re + i + c, im + i + c, stageRe_.data() + c,
                        stageIm_.data() + c, c);
        }
    }

    const float dc = re[0] + im[0];
    power[0] = dc * dc;
    const float* __restrict sr = splitRe_.data();
    const float* __restrict si = splitIm_.data();
    for (std::size_t k = 1; k < h; ++k) {
        const float ar = re[k], ai = im[k];
        const float cr = re[h - k], ci = im[h - k];
        const float hh = (ai + ci) * 0.5f;
        const float l = -(ar - cr) * 0.5f;
        const float outRe = hh * sr[k] - l * si[k] + (ar + cr) * 0.5f;
        const float outIm = hh * si[k] + l * sr[k] + (ai - ci) * 0.5f;
        power[k] = outRe * outRe + outIm * outIm;
    }
}

}  // namespace lumora::la
