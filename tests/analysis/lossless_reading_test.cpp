// How la_analyze reads a file: whole or in segments, progress reports, the spectrogram.
#include "audio_fixture.h"
#include "lossless_signals.h"
#include "lumora_analysis.h"
#include "temp_dir.h"

#include <QFile>

#include <cstring>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace lumora::test {
namespace {

// One row gives the length of the file, whether it should be read in segments, and how many
// seconds of it should then be analysed.
struct LengthCase {
    const char* name;
    double minutes;
    bool segmented;
    float analysedSeconds;
};

class AnalysisLength : public testing::TestWithParam<LengthCase> {};

// Long files at a low rate, mono: the plan depends only on the length in seconds, and
// this keeps a 30-minute file at 29 MB.
TEST_P(AnalysisLength, LongFilesAreSampledInTwelveSegments) {
    const LengthCase& c = GetParam();
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    AudioSpec spec;
    spec.sampleRate = 8000;
    spec.channels = 1;
    spec.signal = AudioSignal::Noise;
    spec.seconds = c.minutes * 60.0;
    ASSERT_TRUE(writeAudio(path, spec));
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_OK);
    EXPECT_EQ((result.flags & LA_FLAG_SEGMENTED) != 0, c.segmented);
    // Thirty minutes are covered by 12 segments of 20 seconds, which is 240 s. Nine minutes are
    // read whole, which is 540 s. The reported duration is that of the file in both cases.
    EXPECT_FLOAT_EQ(result.analysedSeconds, c.analysedSeconds);
    EXPECT_FLOAT_EQ(result.durationSeconds, static_cast<float>(c.minutes * 60.0));
    if (c.segmented) {
        // Twelve segments of 160000 frames, each cut into frames on its own.
        const int perSegment = (160000 - 8192) / 4096 + 1;
        // Each segment gives (160000 - 8192) / 4096 + 1 = 38 frames, so the total is 456. If the
        // segments were joined into one stream, frames would span the seams and the count would be
        // 467.
        EXPECT_EQ(result.totalFrames, 12 * perSegment);
    }
}

// The two lengths lie on either side of the default max_full_seconds of 600, which is ten minutes.
// The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisLength,
                         testing::Values(LengthCase{"ThirtyMinutes", 30, true, 240.0f},
                                         LengthCase{"NineMinutes", 9, false, 540.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProgressLog {
    std::vector<float> calls;
};

// The user pointer comes back unchanged from la_analyze and must point to a ProgressLog, since the
// cast is not checked.
void recordProgress(float fraction, void* user) {
    static_cast<ProgressLog*>(user)->calls.push_back(fraction);
}

TEST(AnalysisProgress, AtMostFiftyOneStepsThenOne) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("noise.wav"));
    AudioSpec spec;
    spec.signal = AudioSignal::Noise;
    spec.seconds = 20;
    ASSERT_TRUE(writeAudio(path, spec));
    ProgressLog log;
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr,
                         recordProgress, &log, nullptr, 0, 0),
              LA_OK);
    // This has to be an assertion that ends the test, because the last check reads the element at
    // size() - 2.
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_LE(log.calls.size(), 52u);
    EXPECT_EQ(log.calls.back(), 1.0f);
    // Fractions may repeat but must not fall. The last reading report and the final call are both
    // 1.0, for instance.
    for (std::size_t i = 1; i < log.calls.size(); ++i)
        EXPECT_LE(log.calls[i - 1], log.calls[i]);
    // The reading reports reach the end before the final call.
    EXPECT_FLOAT_EQ(log.calls[log.calls.size() - 2], 1.0f);
}

TEST(AnalysisProgress, TooShortFileGetsNoFinalCall) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("short.wav"));
    AudioSpec spec;
    spec.seconds = 0.5;
    ASSERT_TRUE(writeAudio(path, spec));
    ProgressLog log;
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr,
                         recordProgress, &log, nullptr, 0, 0),
              LA_TOO_SHORT);
    for (float call : log.calls)
        EXPECT_LE(call, 1.0f);
    // The record is filled even though the file is too short to judge: the half second that was
    // read is counted and the format is known.
    EXPECT_NEAR(result.analysedSeconds, 0.5f, 1e-4f);
    EXPECT_EQ(result.sampleRate, 44100);
}

struct CancelOnProgress {
    int32_t* flag;
    int calls = 0;
};

// The flag goes up on the third report, and the reports before it only count. A relaxed store is
// enough, because the flag's own value is the whole message and no other data is published with
// it.
void cancelAfterFirstReport(float, void* user) {
    auto* state = static_cast<CancelOnProgress*>(user);
    if (++state->calls == 3)
        __atomic_store_n(state->flag, 1, __ATOMIC_RELAXED);
}

TEST(AnalysisCancel, FlagSetDuringReadingStopsBeforeTheNextRead) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("noise.wav"));
    AudioSpec spec;
    spec.signal = AudioSignal::Noise;
    spec.seconds = 20;
    ASSERT_TRUE(writeAudio(path, spec));
    int32_t flag = 0;
    CancelOnProgress state{&flag};
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, &flag,
                         cancelAfterFirstReport, &state, nullptr, 0, 0),
              LA_CANCELLED);
    // A count of exactly 3 means that no further report followed once the flag was up.
    EXPECT_EQ(state.calls, 3);
    // A cancelled run keeps what it had gathered: some frames and less than a tenth of the 20
    // seconds. The verdict stays inconclusive, and the duration is still that of the whole file.
    EXPECT_GT(result.analysedSeconds, 0.0f);
    EXPECT_LT(result.analysedSeconds, 2.0f);
    EXPECT_GT(result.totalFrames, 0);
    EXPECT_EQ(result.verdict, LA_INCONCLUSIVE);
    EXPECT_FLOAT_EQ(result.durationSeconds, 20.0f);
}

TEST(AnalysisThreads, CallsOnSeveralThreadsAgree) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("lossy.flac"));
    ASSERT_TRUE(
        writeSamples(path, bandNoise(44100, 3, 20, 16000), 44100, 1, SampleKind::Pcm16, true));
    const QByteArray native = QFile::encodeName(path);
    // Both vectors get their final size before the threads start, so no element moves while a
    // thread writes to it. Each thread writes only to its own index.
    std::vector<LaResult> results(4);
    std::vector<int32_t> codes(4, -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs. The rest is captured by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back([&, i] {
            codes[i] = la_analyze(native.constData(), nullptr, &results[i], nullptr, nullptr,
                                  nullptr, nullptr, 0, 0);
        });
    }
    // Results may be read only after the joins, which order the writes of the threads before the
    // checks.
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < results.size(); ++i) {
        ASSERT_EQ(codes[i], LA_OK);
        // Comparing bytes asks for more than equal verdicts: each float in the record must come
        // out identical on the four threads.
        EXPECT_EQ(std::memcmp(&results[i], &results[0], sizeof(LaResult)), 0) << i;
    }
    EXPECT_EQ(results[0].verdict, LA_LOSSY_UPCONVERT);
}

TEST(AnalysisSpectrogram, LowBandNoiseLightsTheLowRowsAndSilenceStaysBlack) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("low.wav"));
    // Content up to an eighth of 44.1 kHz: the two bottom rows of eight.
    ASSERT_TRUE(writeSamples(path, bandNoise(44100, 3, 20, 5400), 44100, 1, SampleKind::Pcm16));
    constexpr int kWidth = 40;
    constexpr int kHeight = 8;
    // One byte per pixel, row after row, with row 0 at the top for the highest frequencies. Each
    // of the eight rows spans 22050 / 8 = 2756 Hz, so noise up to 5400 Hz ends just below 5512 Hz,
    // the upper edge of row 6.
    std::vector<uint8_t> pixels(kWidth * kHeight, 0xEE);
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr, nullptr,
                         nullptr, pixels.data(), kWidth, kHeight),
              LA_OK);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; };
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_GT(at(x, 7), 120) << x;
        EXPECT_GT(at(x, 6), 120) << x;
        // Row 5 is left out because it borders on the edge of the noise, where some energy can
        // spill over. The sum is computed as int, so adding 60 to a bright pixel cannot wrap
        // around at 255.
        for (int y = 0; y < 5; ++y)
            EXPECT_LT(at(x, y) + 60, at(x, 6)) << x << "," << y;
    }
    AudioSpec spec;
    spec.seconds = 3;

    const QString quiet = dir.filePath(QStringLiteral("quiet.wav"));
    spec.signal = AudioSignal::Silence;
    ASSERT_TRUE(writeAudio(quiet, spec));
    // The buffer still holds the bright rows of the first picture, so the zeros below also prove
    // that the call overwrites old pixels.
    ASSERT_EQ(la_analyze(QFile::encodeName(quiet).constData(), nullptr, &result, nullptr, nullptr,
                         nullptr, pixels.data(), kWidth, kHeight),
              LA_OK);
    for (uint8_t pixel : pixels)
        ASSERT_EQ(pixel, 0);
}

}  // namespace
}  // namespace lumora::test
