#include "domain/text.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace std::chrono_literals;

TEST(FoldForSearch, FoldsCaseAccentsAndWhiteSpace) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("  Sơn   Tùng  "), QStringLiteral("son tung")},
        {QStringLiteral("ĐÀ LẠT"), QStringLiteral("da lat")},
        {QStringLiteral("Đà Lạt"), QStringLiteral("da lat")},
        {QStringLiteral("Hà Nội"), QStringLiteral("ha noi")},
        // The same words typed with combining marks.
        {QStringLiteral("Ha\u0300 No\u0323\u0302i"), QStringLiteral("ha noi")},
        {QStringLiteral("D\u0300a\u0300"), QStringLiteral("da")},
        {QStringLiteral("e\u0301"), QStringLiteral("e")},
        {QStringLiteral("Æther"), QStringLiteral("æther")},
        {QStringLiteral("Straße Łódź Øresund"), QStringLiteral("straße łodz øresund")},
        {QStringLiteral("Ça Ñandú Åse Ÿ"), QStringLiteral("ca nandu ase y")},
        {QStringLiteral("\t a\u00A0\u3000b\u2028c \uFEFF"), QStringLiteral("a b c")},
        {QStringLiteral("\u0085x\u0085"), QStringLiteral("x")},
        {QStringLiteral("한국 夜曲 \U0001F3B5"), QStringLiteral("한국 夜曲 \U0001F3B5")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldForSearch(c.in), c.out) << c.in.toStdString();
}

TEST(FoldForSearch, PrecomposedAndDecomposedFormsFoldAlike) {
    const QString word = QStringLiteral("Nguyễn Đức Phương");
    EXPECT_EQ(foldForSearch(word), QStringLiteral("nguyen duc phuong"));
    EXPECT_EQ(foldForSearch(word.normalized(QString::NormalizationForm_D)), foldForSearch(word));
}

Track track(const char* id, const char* title, QStringList artists = {}, const char* album = "",
            qint64 addedMs = 0, std::chrono::milliseconds duration = 0ms) {
    Track t;
    t.id = QString::fromLatin1(id);
    t.title = QString::fromUtf8(title);
    t.artistIds = std::move(artists);
    t.albumId = QString::fromLatin1(album);
    t.addedAt = Instant::fromUtcMsecs(addedMs);
    t.duration = duration;
    return t;
}

QStringList ids(const QList<Track>& tracks) {
    QStringList out;
    for (const auto& t : tracks)
        out << t.id;
    return out;
}

TEST(SortTracks, EqualKeysKeepInputOrderInBothDirections) {
    const QList<Track> in{track("1", "Bài ca"), track("2", "zebra"), track("3", "bai CA")};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::title, {}, {}, false)), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(ids(sortTracks(in, TrackSort::title, {}, {}, true)), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(ids(in), (QStringList{"1", "2", "3"}));  // input untouched
}

TEST(SortTracks, MissingArtistsSortFirstAscending) {
    const QHash<QString, QString> artists{{"ar_b", "Bee"}, {"ar_a", "Ant"}};
    const QList<Track> in{track("1", "x", {"ar_b"}), track("2", "x", {"ar_unknown"}),
                          track("3", "x", {"ar_a", "ar_b"}), track("4", "x")};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::artist, {}, artists, true)),
              (QStringList{"2", "4", "3", "1"}));
}

TEST(SortTracks, AlbumTitlesFoldBeforeComparing) {
    const QHash<QString, QString> albums{{"al_1", "Étude"}, {"al_2", "etude"}, {"al_3", "Adagio"}};
    const QList<Track> in{track("1", "x", {}, "al_1"), track("2", "x", {}, "al_2"),
                          track("3", "x", {}, "al_3")};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::album, albums, {}, true)),
              (QStringList{"3", "1", "2"}));
}

TEST(SortTracks, AddedAndDurationCompareValues) {
    const QList<Track> in{track("1", "x", {}, "", 300, 5s), track("2", "x", {}, "", 100, 9s),
                          track("3", "x", {}, "", 200, 1s)};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::added, {}, {}, true)), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(ids(sortTracks(in, TrackSort::duration, {}, {}, false)),
              (QStringList{"2", "1", "3"}));
}

}  // namespace
}  // namespace lumora
