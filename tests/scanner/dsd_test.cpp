/*
 * Builds small DSF and DSDIFF files and checks the tags and audio properties that the header
 * parsers read from them. The helpers lay out the bytes, a ByteSource over the buffer hands them
 * to readDsf or readDff, and the returned RawTags are compared. Damaged input is covered too:
 * pointers past the end, sizes that are far too large, and heads that are wrong or cut short, for
 * which the result must equal dsdFallback().
 */
#include "byte_builder.h"
#include "data/local/scan/dsd_headers.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora::scan {
namespace {

using test::be32Bytes;
using test::be64Bytes;
using test::le32Bytes;
using test::le64Bytes;

// Lays out the three DSF chunk heads, little-endian, with sizes that include the chunk's own id
// and size field: 28 + 52 + 12 = 92 bytes. Sound data or a tag is appended by the caller.
QByteArray dsfHead(std::uint32_t channels, std::uint32_t rate, std::uint64_t samples,
                   std::uint64_t metadataOffset) {
    QByteArray head = "DSD " + le64Bytes(28) + le64Bytes(0) + le64Bytes(metadataOffset);
    head += "fmt " + le64Bytes(52) + le32Bytes(1) + le32Bytes(0) + le32Bytes(2);
    head += le32Bytes(channels) + le32Bytes(rate) + le32Bytes(1) + le64Bytes(samples);
    head += le32Bytes(4096) + le32Bytes(0) + "data" + le64Bytes(12);
    return head;
}

TEST(Dsf, HeaderGivesRateChannelsAndDuration) {
    const QByteArray file = dsfHead(2, 2822400, 28224000, 0) + QByteArray(1000, '\0');
    const RawTags raw = readDsf(ByteSource::ofBuffer(file));
    EXPECT_EQ(raw.codec, AudioCodec::dsd);
    EXPECT_EQ(raw.sampleRate, 2822400);
    EXPECT_EQ(raw.channels, 2);
    // 28224000 samples at 2822400 per second are 10 seconds.
    EXPECT_EQ(raw.durationMs, 10000);
    EXPECT_EQ(raw.bitsPerSample, 1);
    EXPECT_FALSE(raw.title);
    EXPECT_EQ(raw.bitrate, 1);  // 1,092 bytes over 10 s: 0.87 kbit/s rounds to 1
}

TEST(Dsf, ReadsTheTagThroughTheHeaderPointer) {
    // Built once only to learn its length, which does not depend on the offset, and then again
    // with the tag's real position.
    QByteArray file = dsfHead(2, 2822400, 28224000, 0);
    const auto tagOffset = static_cast<std::uint64_t>(file.size());
    file = dsfHead(2, 2822400, 28224000, tagOffset) +
           test::id3v23({{"TIT2", "Song"}, {"TPE2", "Band"}, {"TALB", "Record"}, {"TYER", "1999"}});
    const RawTags raw = readDsf(ByteSource::ofBuffer(file));
    EXPECT_EQ(raw.title, QStringLiteral("Song"));
    // The tag has no TPE1 frame, so the TPE2 name serves as artist as well as album artist.
    EXPECT_EQ(raw.artist, QStringLiteral("Band"));
    EXPECT_EQ(raw.albumArtist, QStringLiteral("Band"));
    EXPECT_EQ(raw.album, QStringLiteral("Record"));
    EXPECT_EQ(raw.year, 1999);
}

TEST(Dsf, PointerPastTheEndOrBadHeadGivesNoTag) {
    EXPECT_FALSE(readDsf(ByteSource::ofBuffer(dsfHead(2, 2822400, 100, 1u << 30))).title);
    // The largest 64-bit offset: adding a length to it wraps round, and as a signed number it is
    // -1, so a simple end check could let it through.
    EXPECT_FALSE(readDsf(ByteSource::ofBuffer(dsfHead(2, 2822400, 100, ~0ULL))).title);
    const RawTags bad = readDsf(ByteSource::ofBuffer("XXXX" + QByteArray(100, '\0')));
    EXPECT_EQ(bad, dsdFallback());
}

// DSDIFF sizes are big-endian and count the data only, not the 12-byte head or the pad byte. Five
// bytes of data are stored with size 5 but take 18 bytes in the file.
QByteArray chunk(const char* id, const QByteArray& data) {
    QByteArray c = QByteArray(id, 4) + be64Bytes(static_cast<std::uint64_t>(data.size())) + data;
    if (data.size() % 2 == 1)
        c += '\0';
    return c;
}

QByteArray dff(const QByteArray& chunks) {
    // The outer size covers the four-byte form type and the chunks, but not its own 12-byte head.
    return "FRM8" + be64Bytes(static_cast<std::uint64_t>(4 + chunks.size())) + "DSD " + chunks;
}

// The compression id must have four characters. The byte 0x0e is the length of "not compressed",
// 14; with the id that makes 19 bytes, so this chunk gets a pad byte too.
QByteArray prop(const char* compression) {
    return chunk("PROP", "SND " + chunk("FS  ", be32Bytes(2822400)) +
                             chunk("CHNL", test::be16Bytes(2) + "SLFTSRGT") +
                             chunk("CMPR", QByteArray(compression, 4) + "\x0e"
                                                                        "not compressed"));
}

QByteArray diin(const QByteArray& title) {
    // The title's count stands inside the chunk data, so it gives the true length even when a pad
    // byte follows.
    return chunk("DIIN",
                 chunk("DITI", be32Bytes(static_cast<std::uint32_t>(title.size())) + title));
}

TEST(Dff, PropertiesDurationAndDiinTitle) {
    // 5-byte chunk first: its pad byte must be skipped.
    const QByteArray file =
        dff(chunk("COMT", "12345") + prop("DSD ") +
            chunk("DSD ", QByteArray(705600 * 2 / 10, '\0')) + diin("  Word  "));
    const RawTags raw = readDff(ByteSource::ofBuffer(file));
    EXPECT_EQ(raw.sampleRate, 2822400);
    EXPECT_EQ(raw.channels, 2);
    // Two channels at 2822400 bits per second take 705600 bytes per second, and the sound chunk
    // holds two tenths of that.
    EXPECT_EQ(raw.durationMs, 200);
    // The spaces around the title are trimmed.
    EXPECT_EQ(raw.title, QStringLiteral("Word"));
    EXPECT_TRUE(raw.bitrate);
}

TEST(Dff, Id3TitleWinsOverDiin) {
    // The ID3 chunk comes after DIIN, so the title found first must give way to it.
    const QByteArray file =
        dff(prop("DSD ") + diin("Word") + chunk("ID3 ", test::id3v23({{"TIT2", "Tagged"}})));
    EXPECT_EQ(readDff(ByteSource::ofBuffer(file)).title, QStringLiteral("Tagged"));
}

TEST(Dff, CompressedHasNoDurationButKeepsRate) {
    // Either sign of compression is enough: the id in the properties or the kind of the sound
    // chunk. The byte count then says nothing about playing time.
    for (const QByteArray& file : {dff(prop("DST ") + chunk("DSD ", QByteArray(1000, '\0'))),
                                   dff(prop("DSD ") + chunk("DST ", QByteArray(1000, '\0')))}) {
        const RawTags raw = readDff(ByteSource::ofBuffer(file));
        EXPECT_EQ(raw.durationMs, 0);
        EXPECT_FALSE(raw.bitrate);
        EXPECT_EQ(raw.sampleRate, 2822400);
        EXPECT_EQ(raw.channels, 2);
    }
}

TEST(Dff, CraftedSizesEndTheWalk) {
    // A chunk claiming 2^64-1 bytes, and a DITI whose count runs past its parent.
    const QByteArray huge = "FRM8" + be64Bytes(0) + "DSD " + "PROP" + be64Bytes(~0ULL);
    EXPECT_EQ(readDff(ByteSource::ofBuffer(huge)).sampleRate, 0);
    const QByteArray badCount =
        dff(prop("DSD ") + chunk("DIIN", chunk("DITI", be32Bytes(0xffffffff) + "ab")));
    const RawTags raw = readDff(ByteSource::ofBuffer(badCount));
    EXPECT_FALSE(raw.title);
    // The bad title costs only the title; the properties read before it stay.
    EXPECT_EQ(raw.sampleRate, 2822400);
}

TEST(Dff, TenByteFileGivesFallback) {
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/short.dff");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because of the zero bytes. Ten bytes are fewer than the 12 of the outer
    // head.
    file.write("FRM8\0\0\0\0\0\0", 10);
    // Closing writes out the buffered bytes before the reader opens the file.
    file.close();
    EXPECT_EQ(readDsdFile(path, QStringLiteral("dff")), dsdFallback());
    // A file that cannot be opened gives the same result as one that is too short.
    EXPECT_EQ(readDsdFile(dir.path() + QStringLiteral("/missing.dsf"), QStringLiteral("dsf")),
              dsdFallback());
}

}  // namespace
}  // namespace lumora::scan
