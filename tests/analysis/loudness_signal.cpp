/*
 * Builds test signals in memory and writes them to WAV files. The generators return interleaved
 * floats with 1.0 as full scale, which can go through toFullScale to code that takes decoded
 * 32-bit samples or through writeSamples to a file. No state is kept between calls, so the same
 * arguments give the same signal again.
 */
#include "loudness_signal.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace lumora::test {

std::vector<float> toneSamples(const std::vector<ToneSegment>& segments, int sampleRate,
                               int channels) {
    std::vector<float> out;
    for (const ToneSegment& segment : segments) {
        // Rounds, because a product such as 1.001 * 1000 may land just below the whole number and
        // would lose a frame if cut off.
        const auto frames = static_cast<int64_t>(std::llround(segment.seconds * sampleRate));
        const double amplitude = segment.levelDb < -200.0 ? 0.0 : std::pow(10.0, segment.levelDb / 20.0);
        // The sine starts again at phase zero in each segment.
        for (int64_t i = 0; i < frames; ++i) {
            const double value = amplitude * std::sin(2.0 * std::numbers::pi *
                                                      segment.frequencyHz *
                                                      static_cast<double>(i) / sampleRate);
            for (int c = 0; c < channels; ++c)
                out.push_back(static_cast<float>(value));
        }
    }
    return out;
}

std::vector<float> musicLikeSamples(double seconds, int sampleRate, int channels,
                                    unsigned seed) {
    // The order of draws matters: chords and noise share one generator, so an added or removed
    // draw changes everything after it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto frames = static_cast<int64_t>(std::llround(seconds * sampleRate));
    std::vector<float> out(static_cast<size_t>(frames * channels));
    // A new chord every half second: four partials with their own decay.
    constexpr int kPartials = 4;
    // Used as a divisor below, so sampleRate must be at least 2.
    const auto chordFrames = static_cast<int64_t>(sampleRate / 2);
    std::vector<double> frequency(kPartials);
    std::vector<double> amplitude(kPartials);
    double lowpass = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        if (i % chordFrames == 0) {
            // Moves up from 55 Hz by 0 to 35 semitones: the root reaches about 415 Hz and the
            // fourth partial about 1666 Hz.
            const double root = 55.0 * std::pow(2.0, std::floor(unit(random) * 36.0) / 12.0);
            for (int p = 0; p < kPartials; ++p) {
                frequency[static_cast<size_t>(p)] = root * (p + 1) * (1.0 + 0.003 * unit(random));
                amplitude[static_cast<size_t>(p)] = 0.25 * unit(random) / (p + 1);
            }
        }
        const double t = static_cast<double>(i) / sampleRate;
        const double inChord = static_cast<double>(i % chordFrames) / sampleRate;
        // The level swells and falls over twenty seconds; a quiet passage now and then
        // exercises the relative gate.
        const double swell = 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * t / 20.0);
        const double section = std::fmod(t, 30.0) < 4.0 ? 0.05 : 1.0;
        lowpass += 0.2 * ((unit(random) * 2.0 - 1.0) - lowpass);
        for (int c = 0; c < channels; ++c) {
            double value = 0.08 * lowpass;
            for (int p = 0; p < kPartials; ++p) {
                const auto pi = static_cast<size_t>(p);
                // The decay runs on chord time and falls to exp(-1.5), about 0.22, by the chord's
                // end; the phase offset that grows with c makes the channels differ.
                value += amplitude[pi] * std::exp(-3.0 * inChord) *
                         std::sin(2.0 * std::numbers::pi * frequency[pi] * t + 0.7 * c * (p + 1));
            }
            out[static_cast<size_t>(i * channels + c)] =
                static_cast<float>(std::clamp(value * swell * section * (1.0 - 0.1 * c), -1.0, 1.0));
        }
    }
    return out;
}

std::vector<int32_t> toFullScale(const std::vector<float>& samples) {
    std::vector<int32_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float x) {
        const double scaled = std::clamp(static_cast<double>(x), -1.0, 1.0) * 2147483648.0;
        // 1.0 scales to 2^31, one more than int32_t holds, so it becomes INT32_MAX; -1.0 fits
        // exactly as INT32_MIN.
        return scaled >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(scaled);
    });
    return out;
}

bool writeSamples(const QString& path, const std::vector<float>& samples, int sampleRate,
                  int channels, bool asFloat) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (asFloat ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_24);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    // sf_close comes first so that the file is closed even after a short write.
    return sf_close(file) == 0 && written == frames;
}

}  // namespace lumora::test
