// Cross-check against an independent implementation of the same standard.
#include "loudness/loudness_meter.h"
#include "loudness_signal.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace lumora::la {
namespace {

struct Reference {
    double integratedLufs = 0.0;
    double truePeak = 0.0;
};

// Feeds the whole buffer to libebur128 in one call and returns the global loudness with the
// highest of the per-channel true peaks, as a linear amplitude.
Reference referenceOf(const std::vector<int32_t>& samples, int sampleRate, int channels) {
    // ebur128_destroy takes the address of the pointer, so the deleter passes the address of its
    // own parameter.
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate),
                     EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    EXPECT_NE(state, nullptr);
    // Channels 3 and 4 count as surrounds, which the standard weights about 1.5 dB higher than the
    // front channels.
    if (channels == 5) {
        ebur128_set_channel(state.get(), 3, EBUR128_LEFT_SURROUND);
        ebur128_set_channel(state.get(), 4, EBUR128_RIGHT_SURROUND);
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    EXPECT_EQ(ebur128_add_frames_int(state.get(), samples.data(), frames), EBUR128_SUCCESS);
    Reference reference;
    ebur128_loudness_global(state.get(), &reference.integratedLufs);
    for (int c = 0; c < channels; ++c) {
        double peak = 0.0;
        ebur128_true_peak(state.get(), static_cast<unsigned>(c), &peak);
        reference.truePeak = std::max(reference.truePeak, peak);
    }
    return reference;
}

struct Material {
    int sampleRate;
    int channels;
    unsigned seed;
};

class AgainstLibebur128 : public testing::TestWithParam<Material> {};

TEST_P(AgainstLibebur128, AgreesOnMusicLikeMaterial) {
    const Material m = GetParam();
    // Forty seconds include the passages at 0 to 4 s and 30 to 34 s that are 26 dB down, so the
    // relative gate has blocks to drop.
    const auto samples = test::toFullScale(test::musicLikeSamples(40.0, m.sampleRate, m.channels, m.seed));
    LoudnessMeter meter(m.sampleRate, m.channels);
    constexpr size_t kBlock = 8192;
    const size_t frames = samples.size() / static_cast<size_t>(m.channels);
    // The last block may be short: 1764000 frames at 44.1 kHz make 215 full blocks and one of
    // 2720.
    for (size_t f = 0; f < frames; f += kBlock)
        meter.addFrames(samples.data() + f * static_cast<size_t>(m.channels),
                        std::min(kBlock, frames - f));
    const LoudnessMeasurement ours = meter.finish();
    const Reference reference = referenceOf(samples, m.sampleRate, m.channels);

    ASSERT_TRUE(std::isfinite(reference.integratedLufs));
    EXPECT_NEAR(ours.integratedLufs, reference.integratedLufs, 0.1);
    // Both peaks are linear, so they are compared in decibels; 0.2 dB is a ratio of about 1.023.
    EXPECT_NEAR(20.0 * std::log10(ours.truePeak), 20.0 * std::log10(reference.truePeak), 0.2);
}

INSTANTIATE_TEST_SUITE_P(Materials, AgainstLibebur128,
                         testing::Values(Material{44100, 2, 1}, Material{48000, 2, 2},
                                         Material{96000, 2, 3}, Material{44100, 1, 4},
                                         Material{48000, 5, 5}));

}  // namespace
}  // namespace lumora::la
