/*
 * Checks the C loudness call end to end: test audio is written to files in a temporary directory,
 * la_loudness reads them back, and the returned record is compared with values known in advance.
 * The caller must set the record's size before the call, so most tests start from a zeroed record
 * with that field filled in. The zeros also show whether a refused or cancelled call has stored
 * anything. The histogram in a record can be passed on to la_loudness_from_hist, which turns it
 * into a loudness again.
 */
#include "audio_fixture.h"
#include "loudness_signal.h"
#include "lumora_analysis.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace lumora::test {
namespace {

// Infinity equals itself, so this can be checked with EXPECT_EQ; a tolerance check would subtract
// two infinities and get NaN.
constexpr double kSilent = -std::numeric_limits<double>::infinity();

LaLoudnessResult freshResult() {
    LaLoudnessResult result;
    std::memset(&result, 0, sizeof result);
    result.size = la_loudness_result_size();
    return result;
}

class LoudnessExport : public testing::Test {
protected:
    // A 48 kHz stereo WAV of the segments.
    QString toneFile(const QString& name, const std::vector<ToneSegment>& segments) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeSamples(path, toneSamples(segments, 48000, 2), 48000, 2));
        return path;
    }

    TempDir dir_;
};

// A stereo 1 kHz sine peaking at -23 dBFS reads -23 LUFS: each channel's mean square is 3 dB below
// its peak, and summing two channels adds the 3 dB back.
struct FileCase {
    const char* name;
    std::vector<ToneSegment> segments;
    double expectedLufs;
};

class Tech3341Files : public LoudnessExport, public testing::WithParamInterface<FileCase> {};

TEST_P(Tech3341Files, MeasuresWithinATenthOfALoudnessUnit) {
    const QString path = toneFile(QStringLiteral("case.wav"), GetParam().segments);
    LaLoudnessResult result = freshResult();
    ASSERT_EQ(la_loudness(QFile::encodeName(path).constData(), &result, nullptr), LA_OK);
    EXPECT_NEAR(result.integratedLufs, GetParam().expectedLufs, 0.1);
    EXPECT_EQ(result.sampleRate, 48000);
    EXPECT_EQ(result.channels, 2);
    const double seconds = std::accumulate(GetParam().segments.begin(), GetParam().segments.end(),
                                           0.0, [](double s, const ToneSegment& t) { return s + t.seconds; });
    EXPECT_NEAR(result.durationSeconds, seconds, 1e-6);
    // The album formula over this one track's histogram lands close by.
    EXPECT_NEAR(la_loudness_from_hist(result.hist, LA_LOUDNESS_BINS), result.integratedLufs, 0.1);
}

// In relativeGate the ungated mean is -23 + 10 log10(0.75 + 0.25 * 0.05), about -24.2, which puts
// the gate near -34.2 and drops the -36 parts. The -72 parts of bothGates lie below the absolute
// gate at -70 LUFS.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tech3341Files,
    testing::Values(FileCase{"sine23", {{-23.0, 20.0}}, -23.0},
                    FileCase{"sine33", {{-33.0, 20.0}}, -33.0},
                    FileCase{"relativeGate", {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}}, -23.0},
                    FileCase{"bothGates",
                             {{-72.0, 10.0}, {-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0},
                              {-72.0, 10.0}},
                             -23.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoudnessExport, MeasuresFlacAndMp3Too) {
    AudioSpec spec;
    spec.seconds = 5.0;
    spec.amplitude = std::pow(10.0, -23.0 / 20.0);
    for (AudioContainer container : {AudioContainer::Flac, AudioContainer::Mp3}) {
        // A container that cannot be written here is skipped, not counted as a failure.
        if (!canWrite(container))
            continue;
        spec.container = container;
        spec.bitsPerSample = 16;
        const QString path = dir_.filePath(container == AudioContainer::Flac ? "t.flac" : "t.mp3");
        ASSERT_TRUE(writeAudio(path, spec));
        LaLoudnessResult result = freshResult();
        ASSERT_EQ(la_loudness(QFile::encodeName(path).constData(), &result, nullptr), LA_OK);
        EXPECT_NEAR(result.integratedLufs, -23.0, 0.2) << qPrintable(path);
        EXPECT_NEAR(result.samplePeak, spec.amplitude, 0.01) << qPrintable(path);
    }
}

// A gating block lasts 0.4 s, so 0.35 s fills none: the loudness is minus infinity and the
// histogram is empty, while duration and peaks are still measured.
TEST_F(LoudnessExport, TooShortForABlockStillSucceeds) {
    const QString path = toneFile(QStringLiteral("short.wav"), {{-23.0, 0.35}});
    LaLoudnessResult result = freshResult();
    ASSERT_EQ(la_loudness(QFile::encodeName(path).constData(), &result, nullptr), LA_OK);
    EXPECT_EQ(result.integratedLufs, kSilent);
    EXPECT_NEAR(result.durationSeconds, 0.35, 1e-9);
    EXPECT_GT(result.samplePeak, 0.0);
    EXPECT_GE(result.truePeak, result.samplePeak);
    EXPECT_EQ(std::accumulate(std::begin(result.hist), std::end(result.hist), 0U), 0U);
    EXPECT_EQ(la_loudness_from_hist(result.hist, LA_LOUDNESS_BINS), kSilent);
}

TEST_F(LoudnessExport, RefusesBadArgumentsWithoutWriting) {
    const QString path = toneFile(QStringLiteral("a.wav"), {{-23.0, 1.0}});
    const QByteArray name = QFile::encodeName(path);
    LaLoudnessResult result = freshResult();
    EXPECT_EQ(la_loudness(nullptr, &result, nullptr), LA_BAD_ARGUMENT);
    EXPECT_EQ(la_loudness(name.constData(), nullptr, nullptr), LA_BAD_ARGUMENT);
    // One byte less than the 1552 the record needs.
    result.size = 1551;
    EXPECT_EQ(la_loudness(name.constData(), &result, nullptr), LA_BAD_ARGUMENT);
    EXPECT_EQ(result.integratedLufs, 0.0);

    result.size = la_loudness_result_size();
    // The flag is already set when the call starts, so the record must stay as it was.
    const int32_t cancel = 1;
    EXPECT_EQ(la_loudness(name.constData(), &result, &cancel), LA_CANCELLED);
    EXPECT_EQ(result.integratedLufs, 0.0);
    EXPECT_EQ(result.sampleRate, 0);
}

TEST_F(LoudnessExport, LargerRecordsAreWrittenOnlyWithinTheKnownFields) {
    const QString path = toneFile(QStringLiteral("a.wav"), {{-23.0, 1.0}});
    std::vector<uint8_t> bytes(2000, 0xAB);
    const int32_t size = 2000;
    std::memcpy(bytes.data(), &size, sizeof size);
    auto* result = reinterpret_cast<LaLoudnessResult*>(bytes.data());
    ASSERT_EQ(la_loudness(QFile::encodeName(path).constData(), result, nullptr), LA_OK);
    int32_t sizeAfter = 0;
    std::memcpy(&sizeAfter, bytes.data(), sizeof sizeAfter);
    EXPECT_EQ(sizeAfter, 2000);
    // These bytes follow the size field and must keep the fill, so results have to be stored field
    // by field; copying a whole struct could overwrite them.
    for (size_t i = 4; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0xAB) << i;
    // The known fields end at byte 1548, so the last four bytes of the 1552-byte record must keep
    // the fill as well as everything beyond it.
    for (size_t i = 1548; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0xAB) << i;
    EXPECT_NEAR(result->integratedLufs, -23.0, 0.1);
}

TEST_F(LoudnessExport, ReportsOpenFailuresByCode) {
    LaLoudnessResult result = freshResult();
    const QString missing = dir_.filePath(QStringLiteral("missing.wav"));
    EXPECT_EQ(la_loudness(QFile::encodeName(missing).constData(), &result, nullptr),
              LA_CANNOT_OPEN);
    // The name says WAV but the content is plain text: the file exists and can be read, yet it is
    // no known format.
    const QString text = dir_.write(QStringLiteral("notes.wav"), QByteArray(4096, 'x'));
    EXPECT_EQ(la_loudness(QFile::encodeName(text).constData(), &result, nullptr),
              LA_UNSUPPORTED_FORMAT);
    EXPECT_EQ(result.sampleRate, 0);
}

TEST(LoudnessFromHistExport, OneBinAtItsCentre) {
    std::vector<uint32_t> hist(LA_LOUDNESS_BINS, 0);
    hist[100] = 3;
    // A mean over equal values does not depend on their number, so three blocks in one bin give
    // that bin's level.
    EXPECT_NEAR(la_loudness_from_hist(hist.data(), LA_LOUDNESS_BINS), -49.9, 1e-9);
    EXPECT_EQ(la_loudness_from_hist(nullptr, LA_LOUDNESS_BINS), kSilent);
    EXPECT_EQ(la_loudness_from_hist(hist.data(), 0), kSilent);
    EXPECT_EQ(la_loudness_result_size(), 1552);
}

}  // namespace
}  // namespace lumora::test
