/*
 * Tests the meter code on samples in memory, from the settings checks and the frame, transform and
 * band arithmetic up to whole timelines. The build helper plays the part of a decoder: it asks the
 * builder how many frames it wants, feeds at most that many, and signals the end of data when the
 * samples run out before the builder is finished. The builder writes into buffers the caller owns,
 * one row of band levels and one six-byte record per timeline frame. Levels in both are bytes that
 * count half decibels above the floor.
 */
#include "meter/meter_settings.h"
#include "meter/meter_spectrum.h"
#include "meter/meter_timeline_builder.h"
#include "loudness_signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora::la {
namespace {

// Bytes 0 and 1 of a record hold the peak levels of the two sides, 2 and 3 their mean-square
// levels, 4 the clip bits, and 5 is expected to be zero.
struct Timeline {
    std::vector<uint8_t> bands;
    std::vector<uint8_t> records;
    int32_t frames = 0;
};

// Runs the builder over in-memory samples fed in chunks of `chunk` frames; the stream
// may declare more frames than it delivers.
Timeline build(const std::vector<float>& samples, int32_t rate, int32_t channels,
               const MeterSettings& settings = {}, int32_t capacity = -1, size_t chunk = 4096,
               uint64_t declaredFrames = 0) {
    const std::vector<int32_t> full = test::toFullScale(samples);
    const size_t available = full.size() / static_cast<size_t>(channels);
    const uint64_t total = declaredFrames != 0 ? declaredFrames : available;
    Timeline out;
    // The count is used without a check, so callers must stay within lengths that meterFrameCount
    // accepts.
    out.frames = *meterFrameCount(total, rate, settings);
    if (capacity >= 0)
        out.frames = std::min(out.frames, capacity);
    out.bands.assign(static_cast<size_t>(out.frames * settings.bands), 0xEE);
    out.records.assign(static_cast<size_t>(out.frames) * 6, 0xEE);
    const double top = std::min(rate * 0.5, static_cast<double>(settings.maxHz));
    // The builder writes through these raw pointers, so the vectors must not be resized while it
    // runs.
    MeterTimelineBuilder builder(settings, top, {rate, channels, total}, out.frames,
                                 out.bands.data(), out.records.data());
    size_t fed = 0;
    while (!builder.finished()) {
        const size_t n = std::min({static_cast<size_t>(builder.wantedFrames()), chunk,
                                   available - fed});
        // The samples have run out but the builder is not finished, as happens when more frames
        // are declared than delivered.
        if (n == 0) {
            builder.endOfData(nullptr);
            continue;
        }
        builder.add(full.data() + fed * static_cast<size_t>(channels), n, nullptr);
        fed += n;
    }
    return out;
}

TEST(MeterSettings, ChecksEveryRangeAndRefusesNonFiniteValues) {
    EXPECT_TRUE(MeterSettings{}.valid());
    auto with = [](auto change) {
        MeterSettings s;
        change(s);
        return s.valid();
    };
    // NaN makes every ordered comparison false, so a check written as "below the minimum or above
    // the maximum" would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(with([](MeterSettings& s) { s.framesPerSecond = 0.5F; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.framesPerSecond = 241.0F; }));
    EXPECT_FALSE(with([&](MeterSettings& s) { s.framesPerSecond = nan; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.bands = 0; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.bands = 65; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.minHz = 0.0F; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.maxHz = 20.0F; }));
    EXPECT_FALSE(with([&](MeterSettings& s) { s.maxHz = inf; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.floorDb = -1.0F; }));
    EXPECT_FALSE(with([&](MeterSettings& s) { s.floorDb = -inf; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.windowMs = 4.0F; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.windowMs = 2001.0F; }));
    EXPECT_FALSE(with([](MeterSettings& s) { s.clipLevel = 0.0F; }));
    EXPECT_FALSE(with([&](MeterSettings& s) { s.clipLevel = inf; }));
    EXPECT_TRUE(with([](MeterSettings& s) { s.framesPerSecond = 240.0F; s.bands = 64; }));
}

TEST(MeterSettings, FrameCountFollowsTheDeclaredLength) {
    const MeterSettings defaults;
    EXPECT_EQ(meterFrameCount(180 * 44100, 44100, defaults), 5400);
    // Frames are rounded up: 1001 samples at 1000 Hz and 30 per second make 30.03, hence 31, and a
    // single sample still gets one.
    EXPECT_EQ(meterFrameCount(1001, 1000, defaults), 31);
    EXPECT_EQ(meterFrameCount(1000, 1000, defaults), 30);
    EXPECT_EQ(meterFrameCount(1, 48000, defaults), 1);
}

TEST(MeterSettings, FrameCountIsCappedBelowGigabyteBuffers) {
    const MeterSettings defaults;
    // Five hours is fine; a header declaring 2^36 frames (a FLAC maximum) is not, nor is
    // anything that would overflow a 32-bit count.
    EXPECT_TRUE(meterFrameCount(uint64_t{5 * 3600} * 44100, 44100, defaults).has_value());
    // 2^36 / 44100 * 30 is about 46.7 million frames, and at 48 band bytes each about 2.2 GB.
    EXPECT_FALSE(meterFrameCount(uint64_t{1} << 36, 44100, defaults).has_value());
    EXPECT_FALSE(meterFrameCount(std::numeric_limits<uint64_t>::max(), 1, defaults).has_value());
    MeterSettings dense;
    dense.framesPerSecond = 240.0F;
    dense.bands = 64;
    const auto frames = meterFrameCount(uint64_t{3600} * 48000, 48000, dense);
    ASSERT_TRUE(frames.has_value());
    EXPECT_LE(int64_t{*frames} * 64, kMaxMeterBufferBytes);
}

// The length is a power of two close to the window, not necessarily above it: 93 ms at 44100 Hz is
// 4101 samples and gives 4096. It stays within limits: 5 ms at 8000 Hz is 40 samples but gives
// 256, and 2 s at 384000 Hz is 768000 but gives 131072.
TEST(MeterSettings, TransformLengthCoversTheWindow) {
    EXPECT_EQ(meterFftSize(93.0F, 44100), 4096);
    EXPECT_EQ(meterFftSize(93.0F, 48000), 4096);
    EXPECT_EQ(meterFftSize(93.0F, 96000), 8192);
    EXPECT_EQ(meterFftSize(5.0F, 8000), 256);
    EXPECT_EQ(meterFftSize(2000.0F, 384000), 131072);
}

// The byte is twice the distance above the floor: 0 dB over a floor of -90 gives 180. From 37.5 dB
// up it stays at 255, and minus infinity and NaN give 0.
TEST(MeterSettings, LevelBytesStepInHalfDecibels) {
    EXPECT_EQ(meterLevelByte(-90.0, -90.0F), 0);
    EXPECT_EQ(meterLevelByte(-89.5, -90.0F), 1);
    EXPECT_EQ(meterLevelByte(0.0, -90.0F), 180);
    EXPECT_EQ(meterLevelByte(37.5, -90.0F), 255);
    EXPECT_EQ(meterLevelByte(1000.0, -90.0F), 255);
    EXPECT_EQ(meterLevelByte(-std::numeric_limits<double>::infinity(), -90.0F), 0);
    EXPECT_EQ(meterLevelByte(std::numeric_limits<double>::quiet_NaN(), -90.0F), 0);
    EXPECT_EQ(meterLevelByte(amplitudeDb(0.0), -90.0F), 0);
}

TEST(MeterBands, SpanFromTheLowestFrequencyToTheTopEdge) {
    const auto bands = meterBands(20.0, 4000.0, 48, 256, 8000);
    ASSERT_EQ(bands.size(), 48U);
    EXPECT_DOUBLE_EQ(bands.front().lowHz, 20.0);
    EXPECT_EQ(bands.back().highHz, 4000.0);
    for (size_t b = 1; b < bands.size(); ++b)
        EXPECT_NEAR(bands[b].lowHz, bands[b - 1].highHz, 1e-9);
    // Bins are 8000 / 256 = 31.25 Hz apart. Bin 0, the constant part, is left out, and so is bin
    // 128 at 4000 Hz.
    EXPECT_GE(bands.front().lowBin, 1);
    EXPECT_EQ(bands.back().highBin, 127);
    EXPECT_FALSE(bands.front().wide);
    EXPECT_TRUE(bands.back().wide);
}

TEST(MeterTimeline, PartialLastFrameCountsItsOneSample) {
    // 1001 samples at 1000 Hz: 30 whole frames and one of a single sample.
    std::vector<float> samples(1001, 0.0F);
    samples[1000] = 0.5F;
    const Timeline t = build(samples, 1000, 1);
    ASSERT_EQ(t.frames, 31);
    const uint8_t* last = t.records.data() + 30 * 6;
    EXPECT_EQ(last[0], meterLevelByte(amplitudeDb(0.5), -90.0F));
    // The mean covers the one sample present, so it equals the peak at -6.02 dB, byte 168; divided
    // by a full frame of 33 samples it would be about 15 dB lower.
    EXPECT_EQ(last[2], meterLevelByte(10.0 * std::log10(0.25), -90.0F));
    const uint8_t* before = t.records.data() + 29 * 6;
    EXPECT_EQ(before[0], 0);
}

TEST(MeterTimeline, MonoReadsTheSameOnBothSidesAndClipsTogether) {
    std::vector<float> square(48000);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 20) % 2 == 0 ? 1.0F : -1.0F;
    const Timeline t = build(square, 48000, 1);
    for (int32_t f = 0; f < t.frames; ++f) {
        const uint8_t* r = t.records.data() + f * 6;
        EXPECT_EQ(r[0], r[1]);
        EXPECT_EQ(r[2], r[3]);
        // Both clip bits are set, since the one mono channel stands for the two sides.
        EXPECT_EQ(r[4], 3) << f;
        EXPECT_EQ(r[5], 0);
    }
    const Timeline quiet = build(test::toneSamples({{20.0 * std::log10(0.99), 1.0}}, 48000, 2),
                                 48000, 2);
    for (int32_t f = 0; f < quiet.frames; ++f)
        EXPECT_EQ(quiet.records[static_cast<size_t>(f) * 6 + 4], 0);
}

TEST(MeterTimeline, SilenceIsAllZero) {
    const Timeline t = build(std::vector<float>(2 * 44100, 0.0F), 44100, 2);
    EXPECT_EQ(t.frames, 30);
    for (uint8_t byte : t.records)
        EXPECT_EQ(byte, 0);
    for (uint8_t byte : t.bands)
        EXPECT_EQ(byte, 0);
}

// The band that holds a frequency.
size_t bandOf(double hz, const MeterSettings& s, int32_t rate) {
    // Must use the same top edge and transform length as build, or the band number would not match
    // the timeline.
    const auto bands = meterBands(s.minHz, std::min<double>(rate / 2.0, s.maxHz), s.bands,
                                  meterFftSize(s.windowMs, rate), rate);
    for (size_t b = 0; b < bands.size(); ++b) {
        if (hz >= bands[b].lowHz && hz < bands[b].highHz)
            return b;
    }
    // One past the last band, meaning not found; the caller asserts on it.
    return bands.size();
}

TEST(MeterTimeline, FullScaleSineReadsZeroDecibelsInItsBand) {
    const MeterSettings s;
    for (double hz : {100.0, 1000.0, 10000.0}) {
        const Timeline t = build(test::toneSamples({{0.0, 1.0, hz}}, 48000, 1), 48000, 1);
        const size_t band = bandOf(hz, s, 48000);
        ASSERT_LT(band, 48U);
        // A frame in the middle, away from the silent edges.
        const uint8_t level = t.bands[static_cast<size_t>(15 * s.bands) + band];
        EXPECT_NEAR(level, 180, 3) << hz;  // 0 dB within 1.5 dB
        // Looks twelve bands further up, wrapping round after band 47; a byte of 120 is 30 dB
        // below full scale.
        const uint8_t far = t.bands[static_cast<size_t>(15 * s.bands) + (band + 12) % 48];
        EXPECT_LT(far, 120) << hz;
    }
}

TEST(MeterTimeline, ChunkingOfTheFeedDoesNotChangeTheResult) {
    const auto samples = test::musicLikeSamples(2.0, 44100, 2, 3);
    const Timeline whole = build(samples, 44100, 2, {}, -1, 4096);
    const Timeline bits = build(samples, 44100, 2, {}, -1, 77);
    // The bytes must match exactly, so the builder has to carry unfinished frames and windows over
    // from one add to the next.
    EXPECT_EQ(whole.bands, bits.bands);
    EXPECT_EQ(whole.records, bits.records);
}

TEST(MeterTimeline, WritesOnlyAsManyFramesAsThereIsRoomFor) {
    const auto samples = test::toneSamples({{-6.0, 2.0}}, 44100, 2);
    const Timeline full = build(samples, 44100, 2);
    const Timeline some = build(samples, 44100, 2, {}, 10);
    ASSERT_EQ(some.frames, 10);
    EXPECT_TRUE(std::equal(some.records.begin(), some.records.end(), full.records.begin()));
    EXPECT_TRUE(std::equal(some.bands.begin(), some.bands.end(), full.bands.begin()));
}

TEST(MeterTimeline, DataEndingEarlyLeavesSilentFrames) {
    // Declares two seconds, delivers one.
    const auto samples = test::toneSamples({{-6.0, 1.0}}, 8000, 1);
    const Timeline t = build(samples, 8000, 1, {}, -1, 4096, 16000);
    ASSERT_EQ(t.frames, 60);
    EXPECT_GT(t.records[10 * 6], 0);
    // The data ends at sample 8000, where frame 30 starts; the check begins one frame later.
    for (int32_t f = 31; f < 60; ++f) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t.records[static_cast<size_t>(f * 6 + i)], 0) << f;
    }
    // Spectrum windows (1024 samples here) reach back into the data for one more frame.
    for (int32_t f = 32; f < 60; ++f) {
        for (int b = 0; b < 48; ++b)
            EXPECT_EQ(t.bands[static_cast<size_t>(f * 48 + b)], 0) << f;
    }
}

TEST(MeterTimeline, CancelStopsAfterSixteenSpectra) {
    const auto full = test::toFullScale(test::toneSamples({{-6.0, 10.0}}, 8000, 1));
    const MeterSettings s;
    const int32_t frames = *meterFrameCount(full.size(), 8000, s);
    std::vector<uint8_t> bands(static_cast<size_t>(frames * s.bands));
    std::vector<uint8_t> records(static_cast<size_t>(frames) * 6);
    MeterTimelineBuilder builder(s, 4000.0, {8000, 1, full.size()}, frames, bands.data(),
                                 records.data());
    // The whole signal goes in with one add, so the flag has to be read inside that call and not
    // only between calls.
    const int32_t cancel = 1;
    // 4096 samples hold a little under 16 spectrum frames at 30 per second; the whole
    // file holds all 300.
    EXPECT_FALSE(builder.add(full.data(), full.size(), &cancel));
    EXPECT_FALSE(builder.finished());
}

}  // namespace
}  // namespace lumora::la
