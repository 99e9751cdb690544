#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace lumora::test {

// One stretch of a test signal: a sine at a level in dBFS (peak), or silence when
// levelDb is below -200.
struct ToneSegment {
    double levelDb = -23.0;
    double seconds = 1.0;
    double frequencyHz = 1000.0;
};

// Interleaved float samples (full scale 1.0) of the segments, the same on every channel.
std::vector<float> toneSamples(const std::vector<ToneSegment>& segments, int sampleRate,
                               int channels);

// Something closer to music: chords of decaying partials over filtered noise with a
// slowly moving level, different on every channel.
std::vector<float> musicLikeSamples(double seconds, int sampleRate, int channels,
                                    unsigned seed);

// Full-scale 32-bit samples as the decoders deliver them (2^31 is 1.0).
std::vector<int32_t> toFullScale(const std::vector<float>& samples);

// Writes interleaved float samples as a 24-bit WAV (or a float WAV when asFloat) with
// libsndfile; false when it cannot.
bool writeSamples(const QString& path, const std::vector<float>& samples, int sampleRate,
                  int channels, bool asFloat = false);

}  // namespace lumora::test
