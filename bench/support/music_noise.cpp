/*
 * Builds the whole signal in memory, then writes it through libsndfile in one call. Each channel
 * has its own noise, while the tones are common to both.
 */
#include "music_noise.h"

#include <sndfile.h>

#include <cmath>
#include <random>
#include <vector>

namespace lumora::bench {

bool writeMusicLikeNoise(const std::string& path, int seconds, unsigned seed, int sfFormat) {
    constexpr int kRate = 44100;
    const int frames = kRate * seconds;
    std::vector<double> samples(2 * static_cast<std::size_t>(frames));
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 0.1);
    double left = 0.0;
    double right = 0.0;
    for (int i = 0; i < frames; ++i) {
        left = 0.9 * left + gauss(random);
        right = 0.9 * right + gauss(random);
        // At 44,100 samples a second, 0.0627 radians a sample is about 440 Hz and 0.31 about 2,176
        // Hz.
        const double tones = 0.1 * std::sin(0.0627 * i) + 0.05 * std::sin(0.31 * i);
        samples[2 * static_cast<std::size_t>(i)] = 0.3 * left + tones;
        samples[2 * static_cast<std::size_t>(i) + 1] = 0.3 * right + tones;
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = sfFormat;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Gaussian noise has no upper bound; clipping holds a stray peak at full scale where an
    // integer format could wrap.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const bool written = sf_writef_double(file, samples.data(), frames) == frames;
    // Closing comes first so that a short write still closes the file.
    return sf_close(file) == 0 && written;
}

}  // namespace lumora::bench
