/*
 * Exercises the C meter calls on real files written to a temporary directory. The usual order is
 * to probe a file for its frame and band counts, size the two buffers from them, and then call
 * la_meter_timeline with the number of frames they can hold. Both calls take a record whose size
 * field is set beforehand, and null options stand for the defaults. Since the record starts as
 * zeros, a frame count still at zero after a refusal shows that none was stored.
 */
#include "audio_fixture.h"
#include "loudness_signal.h"
#include "lumora_analysis.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace lumora::test {
namespace {

// The size has to be set before a call, because a record that claims to be too small is refused.
LaMeterInfo freshInfo() {
    LaMeterInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = la_meter_info_size();
    return info;
}

LaMeterOptions defaults() {
    LaMeterOptions options;
    la_meter_default_options(&options);
    return options;
}

class MeterExport : public testing::Test {
protected:
    // Writes a 440 Hz sine at -6 dB and returns the path in the encoded form that the C calls
    // take.
    QByteArray wav(const QString& name, double seconds, int rate, int channels = 1) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeSamples(path, toneSamples({{-6.0, seconds, 440.0}}, rate, channels), rate,
                                 channels));
        return QFile::encodeName(path);
    }

    TempDir dir_;
};

TEST(MeterOptionsExport, DefaultsAndSizes) {
    EXPECT_EQ(la_meter_options_size(), 32);
    EXPECT_EQ(la_meter_info_size(), 32);
    const LaMeterOptions o = defaults();
    EXPECT_EQ(o.size, 32);
    EXPECT_EQ(o.framesPerSecond, 30.0F);
    EXPECT_EQ(o.bands, 48);
    EXPECT_EQ(o.minHz, 20.0F);
    EXPECT_EQ(o.maxHz, 20000.0F);
    EXPECT_EQ(o.floorDb, -90.0F);
    EXPECT_EQ(o.windowMs, 93.0F);
    EXPECT_EQ(o.clipLevel, 0.99997F);
    la_meter_default_options(nullptr);  // does nothing
}

TEST_F(MeterExport, ProbeCountsFramesFromTheDeclaredLength) {
    const QByteArray threeMinutes = wav(QStringLiteral("long.wav"), 180.0, 8000);
    LaMeterInfo info = freshInfo();
    ASSERT_EQ(la_meter_probe(threeMinutes.constData(), nullptr, &info), LA_OK);
    EXPECT_EQ(info.frameCount, 5400);
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_FLOAT_EQ(info.durationSeconds, 180.0F);
    EXPECT_EQ(info.framesPerSecond, 30.0F);
    EXPECT_EQ(info.bands, 48);
    // At 8000 Hz the 93 ms window is 744 samples, for which a transform of 1024 is used.
    EXPECT_EQ(info.fftSize, 1024);
    EXPECT_EQ(info.size, 32);
}

TEST_F(MeterExport, TimelineFillsTheProbedFrames) {
    // 1001 samples make 30.03 timeline frames, so a 31st frame holds a single sample.
    const QByteArray path = wav(QStringLiteral("short.wav"), 1.001, 1000);
    LaMeterInfo info = freshInfo();
    ASSERT_EQ(la_meter_probe(path.constData(), nullptr, &info), LA_OK);
    ASSERT_EQ(info.frameCount, 31);
    std::vector<uint8_t> bands(static_cast<size_t>(info.frameCount * info.bands));
    std::vector<uint8_t> records(static_cast<size_t>(info.frameCount) * 6);
    LaMeterInfo after = freshInfo();
    ASSERT_EQ(la_meter_timeline(path.constData(), nullptr, bands.data(), records.data(),
                                info.frameCount, &after, nullptr),
              LA_OK);
    EXPECT_EQ(after.frameCount, 31);
    // The window is only 93 samples at this rate and is raised to the smallest transform length.
    EXPECT_EQ(after.fftSize, 256);
    EXPECT_GT(records[0], 0);
    EXPECT_EQ(records[0], records[1]);  // mono
}

TEST_F(MeterExport, FewerFramesWhenCapacityIsSmaller) {
    const QByteArray path = wav(QStringLiteral("a.wav"), 2.0, 44100, 2);
    // One byte more than ten frames need; it must keep its fill, which shows that the call stops
    // at the capacity.
    std::vector<uint8_t> bands(10 * 48 + 1, 0xEE);
    std::vector<uint8_t> records(10 * 6 + 1, 0xEE);
    LaMeterInfo info = freshInfo();
    ASSERT_EQ(la_meter_timeline(path.constData(), nullptr, bands.data(), records.data(), 10, &info,
                                nullptr),
              LA_OK);
    EXPECT_EQ(info.frameCount, 10);
    EXPECT_EQ(bands.back(), 0xEE);
    EXPECT_EQ(records.back(), 0xEE);

    info = freshInfo();
    // Null buffers are accepted when the capacity is zero, since there is nothing to write.
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, nullptr, nullptr, 0, &info, nullptr),
              LA_OK);
    EXPECT_EQ(info.frameCount, 0);
}

TEST_F(MeterExport, RefusesBadArgumentsAndOptions) {
    const QByteArray path = wav(QStringLiteral("a.wav"), 0.5, 8000);
    // One buffer can serve as both outputs because these calls must be refused before they write.
    uint8_t buffer[64 * 6] = {};
    LaMeterInfo info = freshInfo();
    EXPECT_EQ(la_meter_probe(nullptr, nullptr, &info), LA_BAD_ARGUMENT);
    EXPECT_EQ(la_meter_probe(path.constData(), nullptr, nullptr), LA_BAD_ARGUMENT);
    info.size = 31;
    EXPECT_EQ(la_meter_probe(path.constData(), nullptr, &info), LA_BAD_ARGUMENT);
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, buffer, buffer, 1, &info, nullptr),
              LA_BAD_ARGUMENT);
    // Restores the valid size, so that from here on only the argument under test can cause the
    // refusal.
    info = freshInfo();
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, buffer, buffer, -1, &info, nullptr),
              LA_BAD_ARGUMENT);
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, nullptr, buffer, 1, &info, nullptr),
              LA_BAD_ARGUMENT);
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, buffer, nullptr, 1, &info, nullptr),
              LA_BAD_ARGUMENT);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each entry spoils one field of otherwise default options. The references to nan and inf stay
    // valid because the list is used only within this test.
    const std::vector<std::function<void(LaMeterOptions&)>> breakers = {
        [](LaMeterOptions& o) { o.size = 31; },
        [&](LaMeterOptions& o) { o.framesPerSecond = nan; },
        [](LaMeterOptions& o) { o.bands = 65; },
        [](LaMeterOptions& o) { o.minHz = 0.0F; },
        [&](LaMeterOptions& o) { o.floorDb = -inf; },
        [](LaMeterOptions& o) { o.windowMs = 2500.0F; },
        [&](LaMeterOptions& o) { o.clipLevel = nan; },
    };
    for (size_t i = 0; i < breakers.size(); ++i) {
        LaMeterOptions options = defaults();
        breakers[i](options);
        EXPECT_EQ(la_meter_probe(path.constData(), &options, &info), LA_BAD_ARGUMENT) << i;
        EXPECT_EQ(la_meter_timeline(path.constData(), &options, buffer, buffer, 1, &info, nullptr),
                  LA_BAD_ARGUMENT)
            << i;
    }
    EXPECT_EQ(info.frameCount, 0);  // never written
}

TEST_F(MeterExport, LowestFrequencyAboveTheTopEdgeIsABadArgument) {
    const QByteArray path = wav(QStringLiteral("a.wav"), 0.5, 8000);
    uint8_t bands[48 * 15] = {};
    uint8_t records[6 * 15] = {};
    LaMeterOptions options = defaults();
    LaMeterInfo info = freshInfo();
    EXPECT_EQ(la_meter_timeline(path.constData(), &options, bands, records, 15, &info, nullptr),
              LA_OK);
    // 5000 Hz is below the default maxHz of 20000 but above 4000 Hz, half this file's rate, so the
    // conflict shows only once the file's rate is known.
    options.minHz = 5000.0F;
    EXPECT_EQ(la_meter_timeline(path.constData(), &options, bands, records, 15, &info, nullptr),
              LA_BAD_ARGUMENT);
}

TEST_F(MeterExport, CancelAndOpenFailures) {
    const QByteArray path = wav(QStringLiteral("a.wav"), 0.5, 8000);
    uint8_t bands[48 * 15] = {};
    uint8_t records[6 * 15] = {};
    LaMeterInfo info = freshInfo();
    const int32_t cancel = 1;
    EXPECT_EQ(la_meter_timeline(path.constData(), nullptr, bands, records, 15, &info, &cancel),
              LA_CANCELLED);
    const QByteArray missing = QFile::encodeName(dir_.filePath(QStringLiteral("none.flac")));
    EXPECT_EQ(la_meter_probe(missing.constData(), nullptr, &info), LA_CANNOT_OPEN);
    // The file exists, so it can be opened, but three bytes cannot hold an audio header.
    const QByteArray tiny = QFile::encodeName(dir_.write(QStringLiteral("tiny.wav"), "abc"));
    EXPECT_EQ(la_meter_probe(tiny.constData(), nullptr, &info), LA_UNSUPPORTED_FORMAT);
    EXPECT_EQ(info.frameCount, 0);
}

TEST_F(MeterExport, CraftedLengthIsRefusedInsteadOfSizingHugeBuffers) {
    // A real FLAC whose STREAMINFO claims the largest sample count it can hold (2^36 - 1,
    // about 18 days at 44.1 kHz).
    AudioSpec spec;
    spec.container = AudioContainer::Flac;
    spec.seconds = 0.5;
    const QString path = dir_.filePath(QStringLiteral("crafted.flac"));
    ASSERT_TRUE(writeAudio(path, spec));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("fLaC"));
    ASSERT_EQ(bytes[4] & 0x7F, 0);  // STREAMINFO first; total samples end at byte 25
    // The low half of byte 21 is the top four bits of the 36-bit sample count; the high half
    // belongs to the bit depth and has to stay as it is.
    bytes[21] = static_cast<char>(bytes[21] | 0x0F);
    for (int i = 22; i < 26; ++i)
        bytes[i] = static_cast<char>(0xFF);
    // readAll left the position at the end, so this goes back to overwrite the same number of
    // bytes in place.
    file.seek(0);
    file.write(bytes);
    // Closing flushes the changed bytes before the calls below open the file by name.
    file.close();

    const QByteArray name = QFile::encodeName(path);
    LaMeterInfo info = freshInfo();
    // At 44.1 kHz the claimed length means about 46.7 million timeline frames, or 2.2 GB of band
    // levels.
    const int32_t probed = la_meter_probe(name.constData(), nullptr, &info);
    EXPECT_EQ(probed, LA_DECODE_ERROR);
    EXPECT_EQ(info.frameCount, 0);
    // Room for one frame only: the declared length is refused even when the caller asks for far
    // less.
    uint8_t bands[48] = {};
    uint8_t records[6] = {};
    EXPECT_EQ(la_meter_timeline(name.constData(), nullptr, bands, records, 1, &info, nullptr),
              LA_DECODE_ERROR);
}

}  // namespace
}  // namespace lumora::test
