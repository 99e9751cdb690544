/*
 * Checks the generated audio files that other tests build on, by reading them back with libraries
 * of their own. The parameterised test writes each requested format and compares container, rate,
 * channels, length and peak as libsndfile reports them. The second test writes tags and reads them
 * through TagLib. A format that the installed libsndfile cannot write is left out and does not
 * fail the run.
 */
#include "audio_fixture.h"
#include "temp_dir.h"

#include <QFile>

#include <sndfile.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumora::test {
namespace {

// One row of the format table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct Case {
    const char* name;
    AudioSpec spec;
    const char* extension;
    int majorFormat;
};

class AudioFixture : public ::testing::TestWithParam<Case> {};

TEST_P(AudioFixture, WritesWhatWasAskedFor) {
    const Case& c = GetParam();
    if (!canWrite(c.spec.container))
        GTEST_SKIP() << "this libsndfile cannot write " << c.name;
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("x.") + QLatin1String(c.extension));
    QString error;
    ASSERT_TRUE(writeAudio(path, c.spec, &error)) << error.toStdString();

    // Zeroed because libsndfile expects the format field to be 0 when a file is opened for
    // reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // With no handle to ask, sf_strerror(nullptr) gives the reason of the last failed open.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The mask keeps only the container type, so the sample encoding is not compared: wav16 and
    // wav24_mono both give SF_FORMAT_WAV.
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.majorFormat);
    EXPECT_EQ(info.samplerate, c.spec.sampleRate);
    EXPECT_EQ(info.channels, c.spec.channels);
    // MP3 adds encoder delay and padding; the others are sample-exact.
    const auto expectedFrames = static_cast<sf_count_t>(c.spec.seconds * c.spec.sampleRate);
    // At 44100 Hz and 0.5 seconds 22050 frames are expected, and an MP3 may be off by up to 3000
    // of them.
    if (c.spec.container == AudioContainer::Mp3)
        EXPECT_NEAR(static_cast<double>(info.frames), static_cast<double>(expectedFrames), 3000);
    else
        EXPECT_EQ(info.frames, expectedFrames);

    // The channels are interleaved, so the buffer holds frames times channels values, while the
    // read call below counts in frames.
    std::vector<double> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_double(file, samples.data(), info.frames);
    sf_close(file);
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    // The peak is taken over all channels together. Silence is allowed a small remainder below
    // 0.001, and other signals must come within 0.1 of the requested amplitude.
    if (c.spec.signal == AudioSignal::Silence)
        EXPECT_LT(peak, 1e-3);
    else
        EXPECT_NEAR(peak, c.spec.amplitude, 0.1);
}

// Half a second gives a whole number of frames at each rate in the table, such as 96000 at 192000
// Hz. The exact length comparison relies on that.
AudioSpec spec(AudioContainer container, int rate, int bits, int channels, AudioSignal signal) {
    AudioSpec s;
    s.container = container;
    s.sampleRate = rate;
    s.bitsPerSample = bits;
    s.channels = channels;
    s.signal = signal;
    s.seconds = 0.5;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioFixture,
    ::testing::Values(
        Case{"wav16", spec(AudioContainer::Wav, 44100, 16, 2, AudioSignal::Sine), "wav", SF_FORMAT_WAV},
        Case{"wav24_mono", spec(AudioContainer::Wav, 96000, 24, 1, AudioSignal::Noise), "wav", SF_FORMAT_WAV},
        Case{"wav_float", spec(AudioContainer::Wav, 48000, 32, 2, AudioSignal::Sine), "wav", SF_FORMAT_WAV},
        Case{"flac16", spec(AudioContainer::Flac, 44100, 16, 2, AudioSignal::Sine), "flac", SF_FORMAT_FLAC},
        Case{"flac24_silence", spec(AudioContainer::Flac, 192000, 24, 2, AudioSignal::Silence), "flac", SF_FORMAT_FLAC},
        Case{"mp3", spec(AudioContainer::Mp3, 44100, 16, 2, AudioSignal::Sine), "mp3", SF_FORMAT_MPEG}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioFixtureTags, TagsReadBackThroughTagLib) {
    TempDir dir;
    for (const char* extension : {"flac", "mp3", "wav"}) {
        SCOPED_TRACE(extension);
        AudioSpec s;
        // Anything that is neither flac nor mp3 becomes a Wav file, so a new extension in the loop
        // needs its own branch here.
        s.container = QLatin1String(extension) == QLatin1String("flac") ? AudioContainer::Flac
                      : QLatin1String(extension) == QLatin1String("mp3") ? AudioContainer::Mp3
                                                                         : AudioContainer::Wav;
        if (!canWrite(s.container))
            continue;
        s.seconds = 0.3;
        const QString path = dir.filePath(QStringLiteral("t.") + QLatin1String(extension));
        ASSERT_TRUE(writeAudio(path, s));
        AudioTags tags;
        // Letters outside ASCII show whether the text survives each tag format; a conversion
        // through Latin-1 would lose some of them.
        tags.title = QStringLiteral("Chiều Hà Nội");
        tags.artist = QStringLiteral("Nhóm A");
        tags.album = QStringLiteral("Đà Lạt");
        tags.trackNumber = 3;
        tags.extra.insert(QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-6.50 dB"));
        ASSERT_TRUE(writeTags(path, tags));

        // Opens the file anew, so the values come from disk and not from the object that was
        // written.
        TagLib::FileRef file(QFile::encodeName(path).constData());
        ASSERT_FALSE(file.isNull());
        // The argument true asks TagLib for UTF-8, which is what fromStdString() expects.
        EXPECT_EQ(QString::fromStdString(file.tag()->title().to8Bit(true)), tags.title);
        EXPECT_EQ(QString::fromStdString(file.tag()->album().to8Bit(true)), tags.album);
        EXPECT_EQ(file.tag()->track(), 3u);
        const auto props = file.file()->properties();
        ASSERT_TRUE(props.contains("REPLAYGAIN_TRACK_GAIN"));
        EXPECT_EQ(props["REPLAYGAIN_TRACK_GAIN"].front().to8Bit(true), "-6.50 dB");
    }
}

}  // namespace
}  // namespace lumora::test
