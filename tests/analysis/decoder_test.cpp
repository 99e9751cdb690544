/*
 * Checks how audio files are recognised, opened, read and seeked. The first tests feed bytes,
 * floats and status codes straight to small functions; the others write real files into a
 * temporary folder and open them through openDecoder() with or without the fallback. The last ones
 * also call FfmpegDecoder directly and gather FFmpeg's error messages through a process-wide log
 * callback. Expected samples are 32-bit full-scale integers with the channels interleaved, so
 * frame f of a stereo file starts at index 2 * f.
 */
#include "decode/decoder.h"

#include "decode/ffmpeg_decoder.h"

#include "audio_fixture.h"
#include "ffmpeg_files.h"
#include "temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sndfile.h>

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace lumora::la {
namespace {

using test::TempDir;

// The result is a temporary. Callers use constData() within the same full expression, since the
// pointer dies with the array at its end.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Writes a ramp of 16-bit or float samples through libsndfile.
bool writeWav(const QString& path, int format, const std::vector<float>& samples, int channels,
              int rate = 44100) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(native(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT)
        sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // A frame is one sample for each channel, so 4000 samples in 2 channels are 2000 frames.
    // Samples that do not fill a last frame are left out.
    const auto frames = static_cast<sf_count_t>(samples.size() / std::size_t(channels));
    sf_count_t written = 0;
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16) {
        // Exact 16-bit values: libsndfile's float scaling would map 1.0 to 32767.
        std::vector<short> shorts(samples.size());
        // A sample of -2000 / 32768 becomes exactly -2000. The input must stay below 1.0, since
        // 32768 does not fit a 16-bit short.
        for (std::size_t i = 0; i < samples.size(); ++i)
            shorts[i] = static_cast<short>(std::lround(samples[i] * 32768.0f));
        written = sf_writef_short(file, shorts.data(), frames);
    } else {
        written = sf_writef_float(file, samples.data(), frames);
    }
    // sf_close() stands first so that the file is closed after a short write too; the other way
    // round, && would skip it.
    return sf_close(file) == 0 && written == frames;
}

// The lengths are given by hand because most rows contain zero bytes, where a string length would
// stop. An MPEG sync needs eleven set bits: 0xFF 0xFB has them, while 0xFF 0xDF lacks the third
// bit of its second byte. "fLa" is one byte short of the FLAC marker and must match nothing.
TEST(DecoderHeader, ClassifiesTheFirstBytes) {
    struct Row {
        const char* bytes;
        std::size_t count;
        bool flac, id3, riff, sync;
    } rows[] = {
        {"fLaC\0\0\0\x22", 8, true, false, false, false},
        {"ID3\x03\0\0\0\0", 8, false, true, false, false},
        {"RIFF\0\0\0\0WAVE", 12, false, false, true, false},
        {"RF64\0\0\0\0WAVE", 12, false, false, true, false},
        {"riff.\x91\xCF\x11", 8, false, false, true, false},
        {"FORM\0\0\0\0AIFF", 12, false, false, true, false},
        {"\xFF\xFB\x90\x00", 4, false, false, false, true},
        {"\xFF\xDF\x90\x00", 4, false, false, false, false},
        {"fLa", 3, false, false, false, false},
        {"OggS\0\x02", 6, false, false, false, false},
    };
    for (const Row& row : rows) {
        const HeaderKind kind =
            classifyHeader(reinterpret_cast<const uint8_t*>(row.bytes), row.count);
        EXPECT_EQ(kind.flac, row.flac) << row.bytes;
        EXPECT_EQ(kind.id3, row.id3) << row.bytes;
        EXPECT_EQ(kind.riff, row.riff) << row.bytes;
        EXPECT_EQ(kind.sync, row.sync) << row.bytes;
    }
}

// The scale is 2^31, so 0.5 gives 1073741824. 1.0 would give 2147483648, one more than an int32_t
// holds, and is clamped to 2147483647, whereas -1.0 fits exactly. Values beyond the range and
// infinity are clamped as well, and NaN becomes silence. The lowest value is written as
// -2147483647 - 1 because 2147483648 is no int literal.
TEST(DecoderSamples, FloatRule) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        float in;
        int32_t out;
    } rows[] = {
        {0.0f, 0},
        {1.0f, 2147483647},
        {-1.0f, -2147483647 - 1},
        {2.5f, 2147483647},
        {-7.0f, -2147483647 - 1},
        {0.5f, 1073741824},
        {-0.5f, -1073741824},
        {nan, 0},
        {std::numeric_limits<float>::infinity(), 2147483647},
    };
    for (const Row& row : rows)
        EXPECT_EQ(floatToFullScale(row.in), row.out) << row.in;
}

// The codes are written out as numbers, so a change in the mapping fails here.
TEST(DecoderStatus, OpenCodesMapToResultCodes) {
    EXPECT_EQ(resultCodeFor(OpenStatus::Opened), 0);
    EXPECT_EQ(resultCodeFor(OpenStatus::CannotOpen), 3);
    EXPECT_EQ(resultCodeFor(OpenStatus::Unsupported), 2);
    EXPECT_EQ(resultCodeFor(OpenStatus::BadHeader), 4);
}

TEST(Decoder, PcmArrivesAtFullScaleAndSeeks) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("ramp.wav"));
    std::vector<float> ramp(4000);
    // In 16 bits sample i holds i - 2000. The index is made an int before the subtraction, as an
    // unsigned one would wrap around for i below 2000.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(static_cast<int>(i) - 2000) / 32768.0f;
    // The largest 16-bit value, to show that the top of the range arrives unchanged.
    ramp[10] = 32767.0f / 32768.0f;
    ASSERT_TRUE(writeWav(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, ramp, 2));
    OpenedDecoder opened = openDecoder(native(path).constData(), false);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    const StreamFormat& format = opened.decoder->format();
    EXPECT_EQ(format.sampleRate, 44100);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.totalFrames, 2000u);
    EXPECT_FALSE(format.isFloat);
    std::vector<int32_t> samples(2 * 2000);
    // Asking for 3000 frames yields the 2000 the file has; the next read, at the end, gives 0.
    ASSERT_EQ(opened.decoder->read(samples.data(), 3000), 2000u);
    // A 16-bit value arrives in the upper half of the 32 bits, that is multiplied by 65536: 32767
    // becomes 2147418112 and -2000 becomes -131072000.
    EXPECT_EQ(samples[10], 32767 * 65536);
    EXPECT_EQ(samples[0], -2000 * 65536);
    EXPECT_EQ(opened.decoder->read(samples.data(), 10), 0u);
    ASSERT_TRUE(opened.decoder->seek(1500));
    ASSERT_EQ(opened.decoder->read(samples.data(), 1), 1u);
    // Frame 1500 of a stereo file starts at sample 3000, which the ramp gave the value 1000.
    EXPECT_EQ(samples[0], (3000 - 2000) * 65536);
    std::vector<float> floats(2);
    // The read above moved on to frame 1501, so the same frame has to be sought again.
    ASSERT_TRUE(opened.decoder->seek(1500));
    ASSERT_EQ(opened.decoder->readFloat(floats.data(), 1), 1u);
    EXPECT_FLOAT_EQ(floats[0], 1000.0f / 32768.0f);
}

TEST(Decoder, OpensEveryWavFamilyContainerAndFlac) {
    TempDir dir;
    struct Row {
        const char* name;
        int format;
        int bits;
        bool isFloat;
    } rows[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8, false},
        {"b.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 24, false},
        {"c.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_32, 32, false},
        {"d.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 16, false},
        {"e.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 24, false},
        {"f.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 32, true},
        {"g.w64", SF_FORMAT_W64 | SF_FORMAT_DOUBLE, 64, true},
        {"h.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 24, false},
        {"i.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_S8, 8, false},
    };
    // Six samples in two channels make the three frames expected below.
    const std::vector<float> samples{0.5f, -0.25f, 0.125f, 0.0f, -0.5f, 0.25f};
    for (const Row& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        ASSERT_TRUE(writeWav(path, row.format, samples, 2, 48000)) << row.name;
        OpenedDecoder opened = openDecoder(native(path).constData(), false);
        ASSERT_EQ(opened.status, OpenStatus::Opened) << row.name;
        const StreamFormat& format = opened.decoder->format();
        EXPECT_EQ(format.sampleRate, 48000) << row.name;
        EXPECT_EQ(format.channels, 2) << row.name;
        EXPECT_EQ(format.bitsPerSample, row.bits) << row.name;
        EXPECT_EQ(format.isFloat, row.isFloat) << row.name;
        EXPECT_EQ(format.totalFrames, 3u) << row.name;
        std::vector<int32_t> out(6);
        ASSERT_EQ(opened.decoder->read(out.data(), 3), 3u) << row.name;
        // An 8-bit file has steps of 1/128, about 0.008, so 0.01 allows an error of one step and
        // the same check serves every row.
        EXPECT_NEAR(out[0] / 2147483648.0, 0.5, 0.01) << row.name;
        EXPECT_NEAR(out[1] / 2147483648.0, -0.25, 0.01) << row.name;
    }
}

// A float file can hold 3.0, so the clamping seen here takes place on reading. 0.25 becomes
// 536870912, a quarter of 2^31.
TEST(Decoder, FloatWavFollowsTheFloatRule) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("float.wav"));
    ASSERT_TRUE(writeWav(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, {1.0f, -1.0f, 0.25f, 3.0f}, 1));
    OpenedDecoder opened = openDecoder(native(path).constData(), false);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_TRUE(opened.decoder->format().isFloat);
    EXPECT_EQ(opened.decoder->format().bitsPerSample, 32);
    std::vector<int32_t> samples(4);
    ASSERT_EQ(opened.decoder->read(samples.data(), 4), 4u);
    EXPECT_EQ(samples[0], 2147483647);
    EXPECT_EQ(samples[1], -2147483647 - 1);
    EXPECT_EQ(samples[2], 536870912);
    EXPECT_EQ(samples[3], 2147483647);
}

TEST(Decoder, FlacBehindAnId3TagOpensAsFlac) {
    TempDir dir;
    const QString flac = dir.filePath(QStringLiteral("plain.flac"));
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.bitsPerSample = 24;
    ASSERT_TRUE(test::writeAudio(flac, spec));
    QFile plain(flac);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // ID3v2.3 header with 32 bytes of padding as its body.
    QByteArray tagged("ID3\x03\x00\x00\x00\x00\x00\x20", 10);
    // The header's size field ends in 0x20, which is 32, so the body must be just as long for the
    // FLAC marker to follow directly. With the 10 header bytes the FLAC data starts at byte 42.
    tagged.append(QByteArray(32, '\0'));
    tagged.append(plain.readAll());
    const QString path = dir.write(QStringLiteral("tagged.flac"), tagged);
    // ID3 tags are common in front of MP3 data, so the tag alone must not decide: the result has
    // to be FLAC with the fallback allowed and without it.
    for (bool fallback : {false, true}) {
        OpenedDecoder opened = openDecoder(native(path).constData(), fallback);
        ASSERT_EQ(opened.status, OpenStatus::Opened) << fallback;
        EXPECT_EQ(opened.decoder->format().bitsPerSample, 24);
        // The length comes from the defaults of AudioSpec; this test sets only the container and
        // the bits.
        EXPECT_EQ(opened.decoder->format().totalFrames, 44100u);
    }
}

TEST(Decoder, Mp3NeedsTheFallback) {
    if (!test::canWrite(test::AudioContainer::Mp3))
        GTEST_SKIP() << "this libsndfile writes no MP3";
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Mp3;
    spec.seconds = 2;
    ASSERT_TRUE(test::writeAudio(path, spec));
    // The same file is refused first, so the success on the next line is owed to the fallback.
    EXPECT_EQ(openDecoder(native(path).constData(), false).status, OpenStatus::Unsupported);
    OpenedDecoder opened = openDecoder(native(path).constData(), true);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(opened.decoder->format().bitsPerSample, 16);
    EXPECT_EQ(opened.decoder->format().channels, 2);
    EXPECT_FALSE(opened.decoder->format().isFloat);
    std::vector<int32_t> samples(2 * 4096);
    uint64_t total = 0;
    int32_t peak = 0;
    // read() returns 0 at the end of the file, which ends the loop. Each block overwrites the one
    // before, so total and peak are gathered as it runs.
    while (const uint64_t got = opened.decoder->read(samples.data(), 4096)) {
        total += got;
        // Halved before std::abs, because the lowest int32_t has no positive counterpart. A sine
        // of 0.5 then peaks near 2^29, twice the limit below; samples left at 16-bit scale would
        // stay under 2^14.
        for (std::size_t i = 0; i < got * 2; ++i)
            peak = std::max(peak, std::abs(samples[i] / 2));
    }
    // Two seconds at 44100 Hz are 88200 frames. MP3 works in whole frames of 1152 samples and adds
    // delay and padding, so the count is only near that.
    EXPECT_NEAR(static_cast<double>(total), 88200.0, 3000.0);
    EXPECT_GT(peak, 1 << 28);  // the 0.5 sine arrives at full scale
}

TEST(Decoder, OtherFormatsOnlyThroughTheFallback) {
    TempDir dir;
    struct Row {
        const char* name;
        int format;
    } rows[] = {
        {"alaw.wav", SF_FORMAT_WAV | SF_FORMAT_ALAW},
        {"adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    };
    // Half a second of stereo at 44100 Hz: 22050 frames.
    std::vector<float> tone(2 * 22050);
    // i / 2 is the frame number, so both channels carry the same sine. 0.05 radians a frame make
    // about 351 Hz.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i / 2)));
    for (const Row& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        ASSERT_TRUE(writeWav(path, row.format, tone, 2)) << row.name;
        // Two of the rows are WAV files, so it is the coding inside and not the container that
        // calls for the fallback.
        EXPECT_EQ(openDecoder(native(path).constData(), false).status, OpenStatus::Unsupported)
            << row.name;
        OpenedDecoder opened = openDecoder(native(path).constData(), true);
        ASSERT_EQ(opened.status, OpenStatus::Opened) << row.name;
        EXPECT_EQ(opened.decoder->format().sampleRate, 44100);
        EXPECT_EQ(opened.decoder->format().channels, 2);
        EXPECT_EQ(opened.decoder->format().bitsPerSample, 16);
        // Coded blocks need not end where the tone does, so the declared length, and the counts
        // read below, may differ a little from 22050.
        EXPECT_NEAR(static_cast<double>(opened.decoder->format().totalFrames), 22050.0, 1200.0)
            << row.name;
        std::vector<int32_t> samples(2 * 1000);
        uint64_t total = 0;
        while (const uint64_t got = opened.decoder->read(samples.data(), 1000))
            total += got;
        EXPECT_NEAR(static_cast<double>(total), 22050.0, 1200.0) << row.name;
        // Seeking to the middle leaves 22050 - 11025 = 11025 frames, which shows that the position
        // really moved.
        ASSERT_TRUE(opened.decoder->seek(11025)) << row.name;
        total = 0;
        while (const uint64_t got = opened.decoder->read(samples.data(), 1000))
            total += got;
        EXPECT_NEAR(static_cast<double>(total), 11025.0, 1200.0) << row.name;
    }
}

TEST(Decoder, UnopenableAndBrokenFiles) {
    TempDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.flac"));
    // Three bytes are too few for a RIFF marker, so the file counts as unknown and not as a broken
    // WAV.
    const QString tiny = dir.write(QStringLiteral("tiny.wav"), QByteArray("RIF"));
    // Recognised as a WAV, but the data ends right after a format chunk that declares 2 bytes, so
    // the header cannot be read. The length of 20 is given because the text contains zeros.
    const QString broken =
        dir.write(QStringLiteral("broken.wav"), QByteArray("RIFF\x24\0\0\0WAVEfmt \x02\0\0\0", 20));
    // Starts with the FLAC marker, yet nothing usable follows. The expected status is Unsupported,
    // unlike the broken WAV's BadHeader.
    const QString fakeFlac =
        dir.write(QStringLiteral("fake.flac"), QByteArray("fLaC0000000000000"));
    const QString text = dir.write(QStringLiteral("notes.txt"), QByteArray("just some words\n"));
    struct Row {
        QString path;
        bool fallback;
        OpenStatus status;
    } rows[] = {
        {missing, false, OpenStatus::CannotOpen},    {missing, true, OpenStatus::CannotOpen},
        {dir.path(), false, OpenStatus::CannotOpen}, {QString(), false, OpenStatus::CannotOpen},
        {tiny, false, OpenStatus::Unsupported},      {tiny, true, OpenStatus::Unsupported},
        {broken, false, OpenStatus::BadHeader},      {fakeFlac, false, OpenStatus::Unsupported},
        {text, false, OpenStatus::Unsupported},      {text, true, OpenStatus::Unsupported},
    };
    for (const Row& row : rows) {
        // The row with QString() passes an empty path, not a null pointer, since
        // QByteArray::constData() still points at a terminating zero. The null pointer has its own
        // check after the loop.
        const OpenedDecoder opened = openDecoder(native(row.path).constData(), row.fallback);
        EXPECT_EQ(opened.status, row.status) << row.path.toStdString() << " " << row.fallback;
        // A decoder is handed over exactly when the status is Opened.
        EXPECT_EQ(opened.decoder == nullptr, row.status != OpenStatus::Opened);
    }
    EXPECT_EQ(openDecoder(nullptr, true).status, OpenStatus::CannotOpen);
}

// What FFmpeg logs at error level meanwhile, kept instead of printed.
class FfmpegLog {
public:
    // The callback belongs to the whole process, so only one FfmpegLog may live at a time: the
    // destructor of any of them puts the default back. Lines are cleared before the callback is
    // set, so nothing left by an earlier test shows up.
    FfmpegLog() {
        lines().clear();
        av_log_set_callback(&FfmpegLog::record);
    }
    ~FfmpegLog() { av_log_set_callback(av_log_default_callback); }
    // A copy going out of scope would end the recording for the original too.
    FfmpegLog(const FfmpegLog&) = delete;
    FfmpegLog& operator=(const FfmpegLog&) = delete;

    // Empties the store as it returns it, so each call gives only what was logged since the last
    // one.
    static QStringList take() {
        std::lock_guard lock(mutex());
        return std::exchange(lines(), {});
    }

private:
    static void record(void*, int level, const char* format, va_list arguments) {
        // FFmpeg's levels grow as messages matter less, so this keeps errors and the graver levels
        // below them.
        if (level > AV_LOG_ERROR)
            return;
        char line[512];
        // Cuts a message after 511 characters; vsnprintf always ends the text with a zero here.
        std::vsnprintf(line, sizeof line, format, arguments);
        // FFmpeg may log from threads of its own, so the list is changed only under the lock.
        std::lock_guard lock(mutex());
        lines().append(QString::fromUtf8(line).trimmed());
    }
    // FFmpeg takes a plain function pointer that carries no object, so the mutex and the list are
    // static. As function locals they are made on first use.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
};

// Every kind of file the library scans, as FFmpeg writes it (DSF and DFF byte by byte;
// nothing here writes Monkey's Audio), opens through the fallback decoder and gives sound.
TEST(Decoder, EveryScannedFormatOpensThroughTheFallback) {
    TempDir dir;
    struct Row {
        const char* name;
        const char* muxer;  // none: written byte by byte
        const char* encoder;
        int rate;
        bool cover;
    } rows[] = {
        {"tone.flac", "flac", "flac", 44100, false},
        {"tone.oga", "ogg", "flac", 44100, false},
        {"tone.mp3", "mp3", "libmp3lame", 44100, false},
        {"cover.mp3", "mp3", "libmp3lame", 44100, true},
        {"tone.m4a", "ipod", "aac", 44100, false},
        {"cover.m4a", "ipod", "aac", 44100, true},
        {"tone.alac", "ipod", "alac", 44100, false},
        {"tone.mp4", "mp4", "aac", 48000, false},
        {"tone.aac", "adts", "aac", 44100, false},
        {"tone.wav", "wav", "pcm_s24le", 96000, false},
        {"tone.aiff", "aiff", "pcm_s16be", 44100, false},
        {"tone.aif", "aiff", "pcm_s24be", 48000, false},
        {"tone.ogg", "ogg", "libvorbis", 44100, false},
        {"tone.opus", "opus", "libopus", 48000, false},
        {"tone.wv", "wv", "wavpack", 44100, false},
        {"silence.dsf", nullptr, "dsf", 352800, false},
        {"silence.dff", nullptr, "dff", 352800, false},
    };
    // Not read in this test; it keeps FFmpeg's messages out of the output while it lives.
    const FfmpegLog log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        if (!row.muxer) {
            ASSERT_TRUE(QLatin1String(row.encoder) == QLatin1String("dsf")
                            ? test::writeDsfFile(path)
                            : test::writeDffFile(path));
        } else {
            // A missing encoder fails the test instead of skipping it, so no row can drop out
            // unnoticed.
            ASSERT_TRUE(test::hasEncoder(row.encoder)) << row.encoder;
            ASSERT_TRUE(test::writeToneFile(path, row.muxer, row.encoder, row.rate, 0.5, row.cover));
        }
        // Opened directly as well, because rows such as FLAC, WAV and AIFF are formats
        // openDecoder() can open without the fallback; this way FfmpegDecoder has to cope with
        // them too.
        std::unique_ptr<Decoder> direct;
        ASSERT_EQ(FfmpegDecoder::open(native(path).constData(), direct), OpenStatus::Opened);
        OpenedDecoder opened = openDecoder(native(path).constData(), true);
        ASSERT_EQ(opened.status, OpenStatus::Opened);
        for (Decoder* decoder : {direct.get(), opened.decoder.get()}) {
            EXPECT_EQ(decoder->format().channels, 2);
            EXPECT_EQ(decoder->format().sampleRate, row.rate);
            std::vector<int32_t> samples(2 * 1024);
            // Only the number of frames is checked, as two of the files hold nothing but silence.
            EXPECT_GT(decoder->read(samples.data(), 1024), 0u);
        }
    }
}

// A picture, bare or in one of the audio containers, is refused by the lists FFmpeg is
// given, before any picture decoder runs on it.
TEST(Decoder, PicturesAreRefusedBeforeAnyPictureDecoderRuns) {
    const FfmpegLog log;
    TempDir dir;
    const QString inMp4 = dir.filePath(QStringLiteral("picture.m4a"));
    ASSERT_TRUE(test::writePictureFile(inMp4, "mov", "png"));
    const QString inMov = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(test::writePictureFile(inMov, "mp4", "mjpeg"));
    // A bare PNG under an audio file's name: the refusal must come from the content, not the
    // extension.
    const QString bare = dir.write(QStringLiteral("photo.flac"), test::encodePicture("png"));
    QStringList paths{inMp4, inMov, bare};
    // JPEG XL joins only where this FFmpeg build can encode it; the other three pictures are
    // tested in any case.
    if (test::hasEncoder("libjxl"))
        paths << dir.write(QStringLiteral("photo.mp3"), test::encodePicture("libjxl"));
    // Drops what writing the pictures logged, so the first round sees only messages from opening
    // its file.
    FfmpegLog::take();
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // An empty file would be refused as well, but for another reason.
        ASSERT_GT(QFileInfo(path).size(), 0);
        std::unique_ptr<Decoder> decoder;
        EXPECT_EQ(FfmpegDecoder::open(native(path).constData(), decoder), OpenStatus::Unsupported);
        EXPECT_EQ(decoder, nullptr);
        EXPECT_EQ(openDecoder(native(path).constData(), true).status, OpenStatus::Unsupported);
        // Holds the messages of both attempts above, and leaves the store empty for the next file.
        const QStringList lines = FfmpegLog::take();
        // Unsupported alone could also follow from a picture decoder that ran and failed. FFmpeg's
        // own whitelist message shows that the format or codec was turned away beforehand.
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                                [](const QString& l) { return l.contains(u"not on whitelist"); }))
            << lines.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace lumora::la
