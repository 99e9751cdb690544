/*
 * Checks loudness measurement from the filter coefficients up to the gated result, on signals
 * whose loudness can be worked out by hand. Most tests build float samples, pass them through
 * measure(), which feeds a meter block by block and finishes it, and then look at loudness, peaks
 * and the histogram of blocks. The gating functions are also called directly with chosen block
 * energies or hand-filled histograms, which pins down the bin limits and both gates. No loudness
 * is expressed as minus infinity throughout.
 */
#include "loudness/k_weighting.h"
#include "loudness/loudness_gating.h"
#include "loudness/loudness_meter.h"
#include "loudness_signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace lumora::la {
namespace {

using test::ToneSegment;

// Converts the samples to integer full scale and feeds them as a player or decoder would, in runs
// of blockFrames, before closing the meter with finish(). The sample count should be a multiple of
// the channel count, since a remainder is dropped, and blockFrames must not be 0, or the loop
// would not advance.
LoudnessMeasurement measure(const std::vector<float>& samples, int sampleRate, int channels,
                            size_t blockFrames = 8192) {
    const std::vector<int32_t> full = test::toFullScale(samples);
    LoudnessMeter meter(sampleRate, channels);
    const size_t frames = full.size() / static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; f += blockFrames) {
        // The last run is usually shorter. Lengths are in frames while the pointer moves in
        // samples, hence the factor of channels in the offset.
        const size_t n = std::min(blockFrames, frames - f);
        meter.addFrames(full.data() + f * static_cast<size_t>(channels), n);
    }
    return meter.finish();
}

uint64_t blockCount(const LoudnessHistogram& hist) {
    // The start value sets the type of the running sum. A plain 0 would add the counts up as int.
    return std::accumulate(hist.begin(), hist.end(), uint64_t{0});
}

TEST(KWeighting, MatchesThePublishedCoefficientsAt48k) {
    const KWeighting k = KWeighting::forSampleRate(48000.0);
    EXPECT_NEAR(k.shelf.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(k.shelf.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(k.shelf.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(k.shelf.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(k.shelf.a2, 0.73248077421585, 1e-9);
    EXPECT_NEAR(k.highPass.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(k.highPass.a2, 0.99007225036621, 1e-9);
}

// Each segment is a level in dB and a length in seconds, played one after the other.
struct TechCase {
    const char* name;
    std::vector<ToneSegment> segments;
    double expectedLufs;
};

class Tech3341 : public testing::TestWithParam<TechCase> {};

// At 44.1 kHz here; the file tests run the same cases at 48 kHz.
TEST_P(Tech3341, MeasuresWithinATenthOfALoudnessUnit) {
    const auto result = measure(test::toneSamples(GetParam().segments, 44100, 2), 44100, 2);
    EXPECT_NEAR(result.integratedLufs, GetParam().expectedLufs, 0.1);
}

// The relativeGate row fails without its gate. Averaging 60 s at -23 with 20 s at -36 gives about
// -24.2, well outside the tolerance. The gate sits 10 below that average, at -34.2, which drops
// the -36 parts and leaves -23. In bothGates the parts at -72 must fall to the absolute gate at
// -70 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tech3341,
    testing::Values(TechCase{"sine23", {{-23.0, 20.0}}, -23.0},
                    TechCase{"sine33", {{-33.0, 20.0}}, -33.0},
                    TechCase{"relativeGate", {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}}, -23.0},
                    TechCase{"bothGates",
                             {{-72.0, 10.0}, {-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0},
                              {-72.0, 10.0}},
                             -23.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoudnessMeter, ReadsTheSameWhateverTheBlockSizeOfTheFeed) {
    const auto samples = test::musicLikeSamples(3.0, 44100, 2, 7);
    // One run of 1 << 20 frames holds the whole signal of 132300 frames. The other run length,
    // 333, does not divide the 100 ms step of 4410 frames, so block limits fall in the middle of a
    // feed.
    const auto whole = measure(samples, 44100, 2, 1 << 20);
    const auto bits = measure(samples, 44100, 2, 333);
    // Only the loudness is given a tolerance. The peaks and the histogram must agree exactly, so
    // filter and interpolation state has to carry over between calls.
    EXPECT_NEAR(bits.integratedLufs, whole.integratedLufs, 1e-9);
    EXPECT_DOUBLE_EQ(bits.truePeak, whole.truePeak);
    EXPECT_DOUBLE_EQ(bits.samplePeak, whole.samplePeak);
    EXPECT_EQ(bits.hist, whole.hist);
}

TEST(LoudnessMeter, BlocksNeedFourHundredMilliseconds) {
    // 0.35 s is 16800 frames, short of the 19200 that one block needs. There is no loudness then,
    // but the frame count and the sample peak are still reported.
    const auto tooShort = measure(test::toneSamples({{-23.0, 0.35}}, 48000, 2), 48000, 2);
    EXPECT_EQ(tooShort.integratedLufs, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(blockCount(tooShort.hist), 0U);
    EXPECT_EQ(tooShort.frames, 16800U);
    EXPECT_NEAR(tooShort.samplePeak, std::pow(10.0, -23.0 / 20.0), 1e-4);

    const auto oneBlock = measure(test::toneSamples({{-23.0, 0.4}}, 48000, 2), 48000, 2);
    EXPECT_EQ(blockCount(oneBlock.hist), 1U);
    // Every further 100 ms adds a block; a sample rate that tenths do not divide
    // alternates step lengths and keeps in time.
    const auto longer = measure(test::toneSamples({{-23.0, 1.0}}, 11025, 1), 11025, 1);
    // The first block is complete at 0.4 s and six more follow up to 1.0 s, which makes 7. A tenth
    // of a second is 1102.5 frames at this rate, so a step always rounded the same way would
    // drift.
    EXPECT_EQ(blockCount(longer.hist), 7U);
}

TEST(LoudnessMeter, SilenceHasNoLoudnessAndNoPeak) {
    const auto result = measure(std::vector<float>(48000 * 2 * 2, 0.0F), 48000, 2);
    EXPECT_EQ(result.integratedLufs, -std::numeric_limits<double>::infinity());
    // The peak of silence is exactly 0 on the linear scale, so no tolerance is needed.
    EXPECT_EQ(result.truePeak, 0.0);
    EXPECT_EQ(blockCount(result.hist), 0U);
}

TEST(LoudnessMeter, DualMonoIsThreeLoudnessUnitsAboveMono) {
    const auto mono = measure(test::toneSamples({{-20.0, 5.0}}, 48000, 1), 48000, 1);
    const auto dual = measure(test::toneSamples({{-20.0, 5.0}}, 48000, 2), 48000, 2);
    // The energies of the channels are added and not averaged, so the same tone on two channels
    // has twice the energy, which is 3.01 dB.
    EXPECT_NEAR(dual.integratedLufs - mono.integratedLufs, 10.0 * std::log10(2.0), 0.01);
}

// Surround channels weigh 1.41 and front channels 1.0. The layout follows from the channel count
// alone: position 3 is a surround with four or five channels, but the low frequency channel with
// weight 0 from six channels on, as the rows for 6 and 8 show.
TEST(LoudnessMeter, WeightsChannelsByLayout) {
    EXPECT_EQ(loudnessChannelWeights(1), (std::vector<double>{1.0}));
    EXPECT_EQ(loudnessChannelWeights(3), (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(loudnessChannelWeights(4), (std::vector<double>{1.0, 1.0, 1.41, 1.41}));
    EXPECT_EQ(loudnessChannelWeights(5), (std::vector<double>{1.0, 1.0, 1.0, 1.41, 1.41}));
    EXPECT_EQ(loudnessChannelWeights(6), (std::vector<double>{1.0, 1.0, 1.0, 0.0, 1.41, 1.41}));
    EXPECT_EQ(loudnessChannelWeights(8),
              (std::vector<double>{1.0, 1.0, 1.0, 0.0, 1.41, 1.41, 1.41, 1.41}));
}

// The tone on one channel only of a multichannel stream.
std::vector<float> toneOnChannel(int channel, int channels) {
    const auto mono = test::toneSamples({{-20.0, 3.0}}, 48000, 1);
    std::vector<float> out(mono.size() * static_cast<size_t>(channels), 0.0F);
    for (size_t f = 0; f < mono.size(); ++f)
        out[f * static_cast<size_t>(channels) + static_cast<size_t>(channel)] = mono[f];
    return out;
}

TEST(LoudnessMeter, SurroundsCountMoreAndTheLowFrequencyChannelNothing) {
    const double front = measure(toneOnChannel(0, 6), 48000, 6).integratedLufs;
    // Channel 4 of six has weight 1.41, so the same tone should read 10 * log10(1.41) = 1.49 dB
    // louder than on a front channel.
    const double surround = measure(toneOnChannel(4, 6), 48000, 6).integratedLufs;
    const auto lfe = measure(toneOnChannel(3, 6), 48000, 6);
    EXPECT_NEAR(surround - front, 10.0 * std::log10(1.41), 0.01);
    EXPECT_EQ(lfe.integratedLufs, -std::numeric_limits<double>::infinity());
    EXPECT_GT(lfe.samplePeak, 0.0);  // the peaks still see it
    // Five channels carry no LFE: channel 3 is a surround.
    const double fiveSurround = measure(toneOnChannel(3, 5), 48000, 5).integratedLufs;
    // Comparing a five-channel stream with a six-channel one is fair, because silent channels add
    // no energy and the front weight is 1.0 in both.
    EXPECT_NEAR(fiveSurround - front, 10.0 * std::log10(1.41), 0.01);
}

TEST(LoudnessMeter, TruePeakSeesOvershootBetweenSamples) {
    // A full-scale square wave never exceeds 1.0 in its samples; between them the
    // reconstructed waveform rings above full scale.
    std::vector<float> square(48000);
    // The sign flips after 12 samples, so a period is 24 samples, or 2 kHz at this rate.
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 12) % 2 == 0 ? 1.0F : -1.0F;
    const auto result = measure(square, 48000, 1);
    EXPECT_LE(result.samplePeak, 1.0);
    EXPECT_GT(result.truePeak, 1.0);

    // A sine at a quarter of the sample rate, sampled at +-45 degrees: samples reach
    // 0.707 of the true peak.
    std::vector<float> quarter(48000);
    // With steps of 90 degrees starting at 45, each sample is plus or minus 0.5 * 0.707 = 0.354,
    // while the wave itself reaches 0.5. The sample peak must report the first value and the true
    // peak the second, within 0.1 dB.
    for (size_t i = 0; i < quarter.size(); ++i)
        quarter[i] = static_cast<float>(
            0.5 * std::sin(std::numbers::pi / 2.0 * static_cast<double>(i) + std::numbers::pi / 4.0));
    const auto tone = measure(quarter, 48000, 1);
    EXPECT_NEAR(tone.samplePeak, 0.5 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(20.0 * std::log10(tone.truePeak / 0.5), 0.0, 0.1);
}

TEST(LoudnessMeter, LastSamplesAreInterpolatedToo) {
    // The only loud moment is the very last sample pair: the flush must reach it.
    std::vector<float> samples(4800, 0.0F);
    samples[samples.size() - 2] = 0.9F;
    samples[samples.size() - 1] = 0.9F;
    // An interpolating filter needs samples after the one it works on, so the peak between the
    // last two can appear only once finish() has pushed the remainder through. The result has to
    // exceed the 0.9 of the samples themselves.
    const auto result = measure(samples, 48000, 1);
    EXPECT_GT(result.truePeak, 0.9);
}

TEST(LoudnessGating, HistogramHoldsBlocksAboveTheAbsoluteGate) {
    // Mean squares for blocks of -80, -70, -40 LUFS and one far above the top bin.
    auto energy = [](double lufs) { return std::pow(10.0, (lufs + 0.691) / 10.0); };
    // Rounding in the power and the logarithm can leave the value a hair below -70, where the gate
    // would drop it. The loop moves it up by the smallest possible steps until it reads as at
    // least -70.
    double atGate = energy(-70.0);
    while (loudnessOf(atGate) < -70.0)
        atGate = std::nextafter(atGate, 1.0);
    // Of the five blocks, the one at -80 and the one with no energy are dropped, which leaves
    // three in the histogram. Bins are 0.2 wide from -70 up, so -40 lands in bin 30 / 0.2 = 150,
    // and +10 lies beyond the top at +5 and is counted in the last bin, 374.
    const GatedLoudness gated = gateBlocks({energy(-80.0), atGate, energy(-40.0), energy(10.0), 0.0});
    EXPECT_EQ(gated.hist[0], 1U);
    EXPECT_EQ(gated.hist[150], 1U);
    EXPECT_EQ(gated.hist[374], 1U);
    EXPECT_EQ(blockCount(gated.hist), 3U);
    // The relative threshold (from -70, -40 and +10 LUFS, about -4.8) leaves the loud one.
    EXPECT_NEAR(gated.integratedLufs, 10.0, 1e-9);
    // The three average about -23.5, which puts the relative gate near -33.5. The block at -40
    // drops out and the other two are averaged by energy, not by their LUFS values.
    const GatedLoudness close = gateBlocks({energy(-20.0), energy(-25.0), energy(-40.0)});
    EXPECT_NEAR(close.integratedLufs, loudnessOf((energy(-20.0) + energy(-25.0)) / 2.0), 1e-9);
}

TEST(LoudnessFromHistogram, TakesBlocksAtTheirBinCentres) {
    LoudnessHistogram hist{};
    hist[100] = 1;
    // The centre of bin 100 is -70 + 100.5 * 0.2 = -49.9. Fifty blocks in the same bin read the
    // same as one, because the count is only a weight.
    EXPECT_NEAR(loudnessFromHistogram(hist.data(), kLoudnessBins), -49.9, 1e-9);
    hist[100] = 50;
    EXPECT_NEAR(loudnessFromHistogram(hist.data(), kLoudnessBins), -49.9, 1e-9);
}

// A null pointer, a bin count of zero or below and a histogram without blocks give the same
// answer, so a caller needs to test for one value only.
TEST(LoudnessFromHistogram, EmptyOrMissingHistogramsHaveNoLoudness) {
    constexpr double kSilent = -std::numeric_limits<double>::infinity();
    LoudnessHistogram hist{};
    EXPECT_EQ(loudnessFromHistogram(nullptr, kLoudnessBins), kSilent);
    EXPECT_EQ(loudnessFromHistogram(hist.data(), 0), kSilent);
    EXPECT_EQ(loudnessFromHistogram(hist.data(), -5), kSilent);
    EXPECT_EQ(loudnessFromHistogram(hist.data(), kLoudnessBins), kSilent);
}

TEST(LoudnessFromHistogram, SummedTracksGateOverTheWholeSet) {
    // Two tracks, one loud and one 20 LU quieter: over the set, the quiet one falls
    // below the relative gate, so the album reads as the loud one.
    const auto loud = measure(test::toneSamples({{-14.0, 5.0}}, 44100, 2), 44100, 2);
    const auto quiet = measure(test::toneSamples({{-34.0, 5.0}}, 44100, 2), 44100, 2);
    // Must start at zero, since the counts of both tracks are added into it. Adding bins works
    // because each block has equal weight, whichever track it comes from.
    LoudnessHistogram sum{};
    for (int i = 0; i < kLoudnessBins; ++i)
        sum[static_cast<size_t>(i)] = loud.hist[static_cast<size_t>(i)] + quiet.hist[static_cast<size_t>(i)];
    // The two tones average about -17, so the relative gate lies near -27 and the blocks at -34
    // drop out. The tolerance of 0.1 is half a bin, the most by which a bin centre can differ from
    // a block inside that bin.
    EXPECT_NEAR(loudnessFromHistogram(sum.data(), kLoudnessBins), loud.integratedLufs, 0.1);
    EXPECT_NEAR(loudnessFromHistogram(loud.hist.data(), kLoudnessBins), loud.integratedLufs, 0.1);
}

}  // namespace
}  // namespace lumora::la
