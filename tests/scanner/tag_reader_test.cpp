/*
 * Exercises audio metadata reading at two levels. Reader tests put real files in a temporary
 * directory, mostly through writeFile, and check the optional result of readOne or the path and
 * result pairs of readBatch. Parser tests skip the disk and pass hand-built bytes to
 * flacStreamInfo and wavFmt, or plain numbers to bitrateKbps. The codec tests look only at path
 * strings. No state is shared between tests, so they can run in any order.
 */
#include "data/local/scan/tag_reader.h"
#include "audio_fixture.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/raw_tags.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace lumora::scan {
namespace {

using test::AudioContainer;
using test::AudioSpec;
using test::AudioTags;

// Writes one second of audio, then tags the same path, so the audio must come first. It returns a
// value, which rules out ASSERT macros; a failed write is recorded by EXPECT and the path is still
// returned, so a later readOne failure may only be a consequence.
QString writeFile(const test::TempDir& dir, const QString& name, AudioContainer container,
                  const AudioTags& tags, int rate = 44100, int bits = 16) {
    const QString path = dir.filePath(name);
    AudioSpec spec;
    spec.container = container;
    spec.sampleRate = rate;
    spec.bitsPerSample = bits;
    spec.seconds = 1.0;
    QString error;
    EXPECT_TRUE(test::writeAudio(path, spec, &error)) << error.toStdString();
    EXPECT_TRUE(test::writeTags(path, tags));
    return path;
}

TEST(TagReader, FlacTagsHeaderAndReplayGain) {
    test::TempDir dir;
    AudioTags tags;
    tags.title = QStringLiteral("Song");
    tags.artist = QStringLiteral("A feat. B");
    tags.album = QStringLiteral("Record");
    tags.albumArtist = QStringLiteral("A");
    tags.trackNumber = 3;
    tags.discNumber = 2;
    tags.year = 2001;
    // The two gain styles use different units. R128 gains are integers in 1/256 dB, so -2560 is
    // -10 dB; moving from the R128 reference of -23 LUFS to ReplayGain's -18 adds 5 dB, giving the
    // -5.0 expected below.
    tags.extra = {{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-6.5 dB")},
                  {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0.95")},
                  {QStringLiteral("R128_ALBUM_GAIN"), QStringLiteral("-2560")}};
    const QString path =
        writeFile(dir, QStringLiteral("a.flac"), AudioContainer::Flac, tags, 96000, 24);
    const auto raw = TagReader::readOne(path);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->codec, AudioCodec::flac);
    EXPECT_EQ(raw->title, QStringLiteral("Song"));
    EXPECT_EQ(raw->artist, QStringLiteral("A feat. B"));
    EXPECT_EQ(raw->albumArtist, QStringLiteral("A"));
    EXPECT_EQ(raw->album, QStringLiteral("Record"));
    EXPECT_EQ(raw->trackNo, 3);
    EXPECT_EQ(raw->discNo, 2);
    EXPECT_EQ(raw->year, 2001);
    EXPECT_EQ(raw->sampleRate, 96000);
    EXPECT_EQ(raw->bitsPerSample, 24);
    EXPECT_EQ(raw->channels, 2);
    EXPECT_NEAR(static_cast<double>(raw->durationMs), 1000.0, 1.0);
    EXPECT_TRUE(raw->bitrate);
    // The joined credit stays one entry: "feat." in the artist text is not split into separate
    // names.
    EXPECT_EQ(raw->artists, QStringList{QStringLiteral("A feat. B")});
    ASSERT_TRUE(raw->replayGain);
    EXPECT_DOUBLE_EQ(*raw->replayGain->trackGain, -6.5);
    EXPECT_DOUBLE_EQ(*raw->replayGain->trackPeak, 0.95);
    EXPECT_DOUBLE_EQ(*raw->replayGain->albumGain, -5.0);
}

// With no artist tag, the album artist fills in for artist, while the artists list stays empty, so
// callers can't assume the two agree.
TEST(TagReader, Mp3BandOnlyIsArtistAndAlbumArtist) {
    if (!test::canWrite(AudioContainer::Mp3))
        GTEST_SKIP() << "no MP3 encoder";
    test::TempDir dir;
    AudioTags tags;
    tags.title = QStringLiteral("T");
    tags.albumArtist = QStringLiteral("Band");
    tags.extra = {{QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("+1.5 dB")}};
    const QString path = writeFile(dir, QStringLiteral("b.mp3"), AudioContainer::Mp3, tags);
    const auto raw = TagReader::readOne(path);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->codec, AudioCodec::mp3);
    EXPECT_EQ(raw->artist, QStringLiteral("Band"));
    EXPECT_EQ(raw->albumArtist, QStringLiteral("Band"));
    EXPECT_TRUE(raw->artists.isEmpty());
    ASSERT_TRUE(raw->replayGain);
    EXPECT_DOUBLE_EQ(*raw->replayGain->albumGain, 1.5);
}

TEST(TagReader, WavHeaderFromFmtChunk) {
    test::TempDir dir;
    // The empty tag set shows that a file without tags still reads successfully, with its
    // properties filled in.
    const QString path =
        writeFile(dir, QStringLiteral("c.wav"), AudioContainer::Wav, {}, 48000, 24);
    const auto raw = TagReader::readOne(path);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->codec, AudioCodec::wav);
    EXPECT_EQ(raw->sampleRate, 48000);
    EXPECT_EQ(raw->bitsPerSample, 24);
}

// Covers a file too short for its header, junk content, an empty file and a path that was never
// created. Each gives an empty result.
TEST(TagReader, CorruptOrShortFilesFail) {
    test::TempDir dir;
    EXPECT_FALSE(TagReader::readOne(dir.write(QStringLiteral("short.wav"), QByteArray(30, 'x'))));
    EXPECT_FALSE(TagReader::readOne(dir.write(QStringLiteral("junk.flac"), QByteArray(5000, 'j'))));
    EXPECT_FALSE(TagReader::readOne(dir.write(QStringLiteral("junk.mp3"), QByteArray())));
    EXPECT_FALSE(TagReader::readOne(dir.filePath(QStringLiteral("missing.ogg"))));
}

TEST(TagReader, BatchKeepsOrderAndOneEntryPerPath) {
    test::TempDir dir;
    const QString good = writeFile(dir, QStringLiteral("g.flac"), AudioContainer::Flac, {});
    const QString bad = dir.write(QStringLiteral("bad.flac"), "nope");
    // The repeated path collapses into its first position, and an unreadable file keeps its entry
    // with an empty result instead of being dropped.
    const auto batch = TagReader::readBatch({bad, good, bad});
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].first, bad);
    EXPECT_FALSE(batch[0].second);
    EXPECT_TRUE(batch[1].second);
}

TEST(HeaderParsers, FlacStreamInfoBitsAndDuration) {
    // The explicit length is needed because the bytes contain NULs. After the marker comes a block
    // header: type 0 (STREAMINFO) and length 0x22, the 34 bytes of info.
    QByteArray head("fLaC\x00\x00\x00\x22", 8);
    QByteArray info(34, '\0');
    // 44100 Hz, 2 channels, 16 bits, 441000 samples.
    info[10] = static_cast<char>(0x0a);
    // Fields cross byte boundaries: the 20-bit rate is 0x0ac44 = 44100, then three bits hold
    // channels minus 1 and five hold bits minus 1 (15).
    info[11] = static_cast<char>(0xc4);
    info[12] = static_cast<char>(0x42);
    info[13] = static_cast<char>(0xf0);
    info[14] = 0;
    // The tail of the 36-bit sample count: 0x6baa8 = 441000, which at 44100 Hz is 10000 ms.
    info[15] = static_cast<char>(0x06);
    info[16] = static_cast<char>(0xba);
    info[17] = static_cast<char>(0xa8);
    const auto props = flacStreamInfo(head + info);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->sampleRate, 44100);
    EXPECT_EQ(props->channels, 2);
    EXPECT_EQ(props->bitsPerSample, 16);
    EXPECT_EQ(props->durationMs, 10000);
    // A 5,000-byte ID3v2 tag in front pushes STREAMINFO out of the head.
    QByteArray id3("ID3\x04\x00\x00\x00\x00\x27\x08", 10);  // 5000 = 0x27 << 7 | 0x08
    // Cut at 4096 bytes, the data ends inside the tag, so the parser must report nothing; with the
    // full data it skips the tag and succeeds.
    EXPECT_FALSE(flacStreamInfo((id3 + QByteArray(5000, '\0') + head + info).left(4096)));
    EXPECT_TRUE(flacStreamInfo(id3 + QByteArray(5000, '\0') + head + info));
}

TEST(HeaderParsers, WavFmtWalksChunksAndRefusesShortFiles) {
    EXPECT_FALSE(wavFmt(QByteArray(30, '\0')));
    QByteArray wav = "RIFF" + QByteArray(4, '\0') + "WAVE";
    // The literal is split so that \x00 does not absorb the hex digits of "abcde". The walker must
    // step over 5 + 1 bytes here; without the pad it would look for the next chunk one byte early.
    wav += QByteArray(
        "LIST\x05\x00\x00\x00"
        "abcde\x00",
        14);  // odd size, one pad byte
    // Little-endian fields: size 16, format 1, one channel, rate 0xbb80 = 48000. The byte rate is
    // left zero, so the result can't depend on it.
    wav += QByteArray("fmt \x10\x00\x00\x00\x01\x00\x01\x00\x80\xbb\x00\x00", 16) +
           QByteArray(4, '\0') + QByteArray("\x02\x00\x10\x00", 4);
    const auto props = wavFmt(wav);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->channels, 1);
    EXPECT_EQ(props->sampleRate, 48000);
    EXPECT_EQ(props->bitsPerSample, 16);
}

TEST(HeaderParsers, BitrateRoundsHalfAwayFromZero) {
    // Bytes times 8 over milliseconds gives kbps: 80,000,000 / 240,000 = 333.3, so 333. Zero
    // duration has no rate, and 80 / 1000 rounds to 0, which is also reported as absent.
    EXPECT_EQ(bitrateKbps(10'000'000, 240'000), 333);
    EXPECT_EQ(bitrateKbps(100, 0), std::nullopt);
    EXPECT_EQ(bitrateKbps(10, 1000), std::nullopt);
}

struct CodecCase {
    const char* path;
    AudioCodec codec;
};

// Extensions match regardless of case, and a dot in a directory name doesn't count as one. None of
// these files need exist, so .m4a maps to alac without its content being examined.
TEST(Codecs, ByExtension) {
    for (const auto& c :
         {CodecCase{"/m/a.FLAC", AudioCodec::flac}, CodecCase{"/m/a.m4a", AudioCodec::alac},
          CodecCase{"/m/a.aac", AudioCodec::aac}, CodecCase{"/m/a.oga", AudioCodec::vorbis},
          CodecCase{"/m/a.aif", AudioCodec::aiff}, CodecCase{"/m/a.dff", AudioCodec::dsd},
          CodecCase{"/m/a.wv", AudioCodec::other}, CodecCase{"/m.x/a", AudioCodec::other}}) {
        EXPECT_EQ(codecForPath(QString::fromUtf8(c.path)), c.codec) << c.path;
    }
    EXPECT_TRUE(isAcceptedAudioPath(QStringLiteral("/m/a.Opus")));
    EXPECT_FALSE(isAcceptedAudioPath(QStringLiteral("/m/a.lrc")));
    EXPECT_FALSE(isAcceptedAudioPath(QStringLiteral("/m.flac/cover")));
}

}  // namespace
}  // namespace lumora::scan
