/*
 * Pins the exact text of digests and identifiers, so that a change in how they are made shows up
 * as a changed value. Artist and album ids hash normalised names, track ids hash the location
 * untouched, and each puts a prefix before 16 hex digits. Playlist ids are not hashes but join a
 * time and a random number.
 */
#include "domain/identifiers.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace lumora {
namespace {

// SHA-1 works on 64-byte blocks and ends the input with one marker byte and an 8-byte length. 55
// bytes therefore still fit in one block (55 + 9 = 64), while 56 need a second.
TEST(Sha1, MatchesKnownDigestsAroundBlockBoundaries) {
    const struct {
        QByteArray input;
        const char* digest;
    } cases[] = {
        {QByteArray(), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {QByteArrayLiteral("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {QByteArrayLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QByteArray(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {QByteArray(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {QByteArray(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {QByteArray(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {QByteArray(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sha1Hex(c.input), QString::fromLatin1(c.digest)) << c.input.size();
}

TEST(Sha1, LoneSurrogatesHashAsReplacementCharacters) {
    // A high surrogate without its low half is no valid character, so it has to be replaced before
    // the text can be hashed.
    const QString text = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    EXPECT_EQ(sha1OfString(text), QStringLiteral("419cc488e3cd672a7d886103f20bfe21ebc0c5a4"));
}

TEST(IdFactory, NormalisesCaseAndWhiteSpace) {
    EXPECT_EQ(id_factory::normalize(QStringLiteral("  Sơn Tùng \t  M-TP\u00A0 ")),
              QStringLiteral("sơn tùng m-tp"));
    // The ideographic space and the byte order mark count as white space too, so nothing is left.
    EXPECT_EQ(id_factory::normalize(QStringLiteral(" \t\u3000\uFEFF")), QString());
    EXPECT_EQ(id_factory::artistId(QStringLiteral("SƠN   TÙNG\tm-tp")),
              id_factory::artistId(QStringLiteral("sơn tùng m-tp")));
    EXPECT_EQ(id_factory::artistId(QStringLiteral("sơn tùng m-tp")),
              QStringLiteral("ar_51780b10c0804d94"));
}

TEST(IdFactory, BlankArtistHashesTheEmptyText) {
    // The digits are the first 16 of the SHA-1 of empty input, the first digest in the table
    // above.
    EXPECT_EQ(id_factory::artistId(QStringLiteral("   ")), QStringLiteral("ar_da39a3ee5e6b4b0d"));
    EXPECT_EQ(id_factory::artistId(QString()), QStringLiteral("ar_da39a3ee5e6b4b0d"));
}

TEST(IdFactory, AlbumPartsStaySeparated) {
    // Joined without a separator, the first two pairs would both hash "a" and share an id.
    const QString emptyArtist = id_factory::albumId(QString(), QStringLiteral("A"));
    const QString emptyTitle = id_factory::albumId(QStringLiteral("A"), QString());
    const QString both = id_factory::albumId(QStringLiteral(" a "), QStringLiteral("A"));
    EXPECT_EQ(emptyArtist, QStringLiteral("al_3106600e0327ca77"));
    EXPECT_EQ(emptyTitle, QStringLiteral("al_0a04b971b03da607"));
    EXPECT_EQ(both, QStringLiteral("al_41044546d3f9511d"));
}

TEST(IdFactory, TrackIdsTakeTheLocationExactly) {
    EXPECT_EQ(id_factory::trackId(QStringLiteral("/Music/A.flac")),
              QStringLiteral("tr_2abde0a6f485644f"));
    // Locations that differ only in case or separator are different tracks, unlike names of
    // artists.
    EXPECT_NE(id_factory::trackId(QStringLiteral("/Music/A.flac")),
              id_factory::trackId(QStringLiteral("/music/a.flac")));
    EXPECT_NE(id_factory::trackId(QStringLiteral("C:\\M\\a.flac")),
              id_factory::trackId(QStringLiteral("C:/M/a.flac")));
}

TEST(IdFactory, IdentifiersHaveTheirFixedShape) {
    const QRegularExpression shape(QStringLiteral("^(tr|ar|al)_[0-9a-f]{16}$"));
    for (const QString& id : {id_factory::trackId(QStringLiteral("x")),
                              id_factory::artistId(QStringLiteral("Ünïcödé 夜曲")),
                              id_factory::albumId(QStringLiteral("a"), QStringLiteral("b"))})
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
}

TEST(PlaylistId, JoinsBase36TimeAndRandomNumber) {
    // The time comes first, then the number, both in base 36 without padding: 35 gives "z" and the
    // largest 32-bit number "1z141z3". The length of the id therefore varies, and two zeros give
    // "00".
    EXPECT_EQ(playlistId(1'700'000'000'000, 123'456'789), QStringLiteral("pl_loyw3v2821i3v9"));
    EXPECT_EQ(playlistId(0, 0), QStringLiteral("pl_00"));
    EXPECT_EQ(playlistId(35, 4'294'967'295u), QStringLiteral("pl_z1z141z3"));
}

}  // namespace
}  // namespace lumora
