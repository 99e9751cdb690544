/*
 * Makes test signals and stores them as audio files. Noise is built as a spectrum with conjugate
 * halves, turned into real samples by an inverse transform and scaled to the wanted peak. The
 * writer takes interleaved doubles, with 1.0 as full scale, and hands libsndfile either floats or
 * rounded 32-bit integers. A fixed seed makes repeated calls in one build give the same noise.
 */
#include "lossless_signals.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace lumora::test {

namespace {

// In-place inverse complex transform (unscaled), radix 2.
void inverseTransform(std::vector<std::complex<double>>& a) {
    // The size must be a power of two. This loop puts the elements in bit-reversed order, with j
    // as the reversed i; for n = 8 it swaps 1 with 4 and 3 with 6.
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

std::vector<double> bandNoise(int sampleRate, double seconds, double loHz, double hiHz, double peak,
                              unsigned seed) {
    // One second at 48000 Hz gives 65536 samples, about 1.37 s, with bins 0.73 Hz apart.
    std::size_t n = 1;
    while (static_cast<double>(n) < seconds * sampleRate)
        n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(n);
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz < loHz || hz > hiHz)
            continue;
        spectrum[k] = {gauss(random), gauss(random)};
        // The mirrored conjugate cancels the imaginary parts, so reading only real() below loses
        // nothing.
        spectrum[n - k] = std::conj(spectrum[k]);
    }
    inverseTransform(spectrum);
    std::vector<double> samples(n);
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = spectrum[i].real();
        largest = std::max(largest, std::abs(samples[i]));
    }
    // A band that holds no bin gives silence; dividing by its zero peak would give NaN.
    if (largest > 0.0) {
        for (double& s : samples)
            s *= peak / largest;
    }
    return samples;
}

bool writeSamples(const QString& path, const std::vector<double>& interleaved, int sampleRate,
                  int channels, SampleKind kind, bool flac, int usedBits) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    int bits = 32;
    switch (kind) {
        case SampleKind::Pcm16:
            info.format = SF_FORMAT_PCM_16;
            bits = 16;
            break;
        case SampleKind::Pcm24:
            info.format = SF_FORMAT_PCM_24;
            bits = 24;
            break;
        case SampleKind::Float32:
            info.format = SF_FORMAT_FLOAT;
            break;
    }
    info.format |= flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(interleaved.size() / std::size_t(channels));
    sf_count_t written = 0;
    if (kind == SampleKind::Float32) {
        std::vector<float> floats(interleaved.begin(), interleaved.end());
        written = sf_writef_float(file, floats.data(), frames);
    } else {
        // Full-scale ints with everything below the used bits cleared.
        const int keep = usedBits > 0 ? std::min(usedBits, bits) : bits;
        // With 16 bits kept, step is 65536: 0.5 becomes 1073741824, a multiple of it. An input of
        // 1.0 would overflow int, so it is clamped to 2147418112, the highest multiple that fits.
        const double step = std::ldexp(1.0, 32 - keep);
        std::vector<int> ints(interleaved.size());
        for (std::size_t i = 0; i < interleaved.size(); ++i) {
            const double scaled = std::round(interleaved[i] * 2147483648.0 / step) * step;
            ints[i] = static_cast<int>(std::clamp(scaled, -2147483648.0, 2147483648.0 - step));
        }
        written = sf_writef_int(file, ints.data(), frames);
    }
    // Closing comes first in the test, so the file is closed even after a short write.
    return sf_close(file) == 0 && written == frames;
}

}  // namespace lumora::test
