/*
 * Checks the folding of text for search, the sorting of tracks by folded or numeric keys, and two
 * ways of reusing earlier sorting work. Folding comes first because the title, artist and album
 * orders rest on it. Kept sort keys are compared with a plain sort written out in this test, which
 * recomputes its keys at each comparison. An order moved on by an edit is compared with a whole
 * sort of the edited list. Ties get most of the attention, since a faster path can easily settle
 * them differently.
 */
#include "domain/text.h"

#include "qt_printers.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace std::chrono_literals;

// Case and accents go, runs of white space become one space, and the ends are trimmed. Letters
// with no accent to split off keep their shape: Æ only becomes æ, Ł becomes ł, and ß stays. Đ is
// the exception and becomes a plain d. Hangul must come out composed, and a character outside the
// basic plane must keep both its halves.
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
    // Unicode gives Đ no decomposition, so it is still one character in form D, while the accents
    // on the other letters become separate marks. Both spellings have to reach the same folded
    // text.
    EXPECT_EQ(foldForSearch(word.normalized(QString::NormalizationForm_D)), foldForSearch(word));
}

// Every letter of the Latin blocks folds inside a text as the whole fold folds it: a text
// ending in a letter of another script takes the whole fold, the same text without it the
// fold letter by letter.
TEST(FoldForSearch, LatinLettersFoldInATextAsTheWholeFoldFoldsThem) {
    const QString other = QStringLiteral("夜");
    // The tested character stands between letters, so a white space character is not trimmed away
    // at an end: a no-break space gives "ba c" on both sides. The added letter folds to itself,
    // which is why it can simply be appended to the expected text.
    const auto check = [&](char16_t u) {
        const QString text = QStringLiteral("Ba") + QChar(u) + QStringLiteral("c");
        EXPECT_EQ(foldForSearch(text + other), foldForSearch(text) + other)
            << "U+" << QString::number(u, 16).toStdString();
    };
    // The first range runs from the control characters through Latin Extended-B. The second is
    // Latin Extended Additional, which holds many of the Vietnamese letters with two marks.
    for (char16_t u = 0; u < 0x0250; ++u)
        check(u);
    for (char16_t u = 0x1E00; u < 0x1F00; ++u)
        check(u);
    // Mixes doubled marks, Đ, a no-break space, a tab and outer spaces in a text with no letter of
    // another script.
    const QString words = QStringLiteral("  Ngưỡng   Cửa Đêm\u00A0Trăng\tƯớc  ");
    EXPECT_EQ(foldForSearch(words), QStringLiteral("nguong cua dem trang uoc"));
    EXPECT_EQ(foldForSearch(QStringLiteral("Cửa") + other), QStringLiteral("cua") + other);
}

// Defaults let a test give just the fields its sort reads. Titles are read as UTF-8 because they
// carry accents, while ids are plain Latin-1.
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

// Tracks 1 and 3 both fold to "bai ca". Descending order is therefore not ascending order
// reversed: it gives 2, 1, 3, because the direction turns the keys round and leaves ties alone.
TEST(SortTracks, EqualKeysKeepInputOrderInBothDirections) {
    const QList<Track> in{track("1", "Bài ca"), track("2", "zebra"), track("3", "bai CA")};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::title, {}, {}, false)), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(ids(sortTracks(in, TrackSort::title, {}, {}, true)), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(ids(in), (QStringList{"1", "2", "3"}));  // input untouched
}

// The key is the name of the first artist only, so track 3 sorts under Ant. An id with no known
// name and a track with no artist both get an empty key, so 2 and 4 tie ahead of the named ones
// and keep their input order.
TEST(SortTracks, MissingArtistsSortFirstAscending) {
    const QHash<QString, QString> artists{{"ar_b", "Bee"}, {"ar_a", "Ant"}};
    const QList<Track> in{track("1", "x", {"ar_b"}), track("2", "x", {"ar_unknown"}),
                          track("3", "x", {"ar_a", "ar_b"}), track("4", "x")};
    EXPECT_EQ(ids(sortTracks(in, TrackSort::artist, {}, artists, true)),
              (QStringList{"2", "4", "3", "1"}));
}

// Étude and etude become the same key, so tracks 1 and 2 stay as listed. Compared unfolded, the
// plain e would come before É and put 2 ahead of 1.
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

// The order a plain sort gives: every key folded and compared as text, ties by the
// track's last position in the list, then as listed.
QStringList sortedPlainly(const QList<Track>& tracks, TrackSort sort,
                          const QHash<QString, QString>& albums,
                          const QHash<QString, QString>& artists, bool ascending) {
    QHash<QString, qsizetype> last;
    // Inserting an id again replaces its value, so a track listed twice ends up with its later
    // position.
    for (qsizetype i = 0; i < tracks.size(); ++i)
        last.insert(tracks[i].id, i);
    // An unknown id looks up an empty string, so missing names and names made only of spaces share
    // one empty key.
    const auto textOf = [&](const Track& t) {
        if (sort == TrackSort::title)
            return foldForSearch(t.title);
        if (sort == TrackSort::album)
            return foldForSearch(albums.value(t.albumId));
        return t.artistIds.isEmpty() ? QString() : foldForSearch(artists.value(t.artistIds[0]));
    };
    const auto compare = [&](const Track& a, const Track& b) {
        switch (sort) {
            case TrackSort::added:
                return a.addedAt.msecs() < b.addedAt.msecs()   ? -1
                       : a.addedAt.msecs() > b.addedAt.msecs() ? 1
                                                               : 0;
            case TrackSort::duration:
                return a.duration < b.duration ? -1 : a.duration > b.duration ? 1 : 0;
            default:
                return textOf(a).compare(textOf(b));
        }
    };
    QList<Track> sorted = tracks;
    // The direction applies to unequal keys only, and ties go by last position both ways. In the
    // list of the next test the 9 s tracks stand at places 1, 4 and 5 with ids 2, 5 and 2. Track 5
    // has last place 4 and track 2 has last place 5, so the result is 5, 2, 2. The two copies of
    // track 2 compare equal, and the stable sort keeps them as listed.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Track& a, const Track& b) {
        const int c = compare(a, b);
        if (c == 0)
            return last.value(a.id) < last.value(b.id);
        return ascending ? c < 0 : c > 0;
    });
    return ids(sorted);
}

// The keys of one list, kept through a run of orders, give each order as a plain sort
// gives it (ties, a track listed twice and missing names included), and names given anew
// are ranked anew.
TEST(SortTracks, KeysKeptForAListGiveEveryOrderAsAPlainSort) {
    const QHash<QString, QString> albums{{"al_1", "Étude"}, {"al_2", "etude"}, {"al_3", "Adagio"}};
    // Renaming al_3 from Adagio to Zeta moves it from before the études to after them, so ranks
    // left over from the old names would show up as a wrong order.
    QHash<QString, QString> renamed = albums;
    renamed.insert(QStringLiteral("al_3"), QStringLiteral("Zeta"));
    const QHash<QString, QString> artists{{"ar_a", "Ant"}, {"ar_b", "Bee"}, {"ar_c", "  "}};
    const QList<Track> tracks{track("1", "Bài ca", {"ar_b"}, "al_1", 300, 5s),
                              track("2", "zebra", {"ar_a"}, "al_3", 100, 9s),
                              track("3", "bai CA", {}, "al_2", 300, 5s),
                              track("4", "Mango", {"ar_c"}, "al_1", 200, 1s),
                              track("5", "apple", {"ar_b"}, "", 100, 9s),
                              track("2", "zebra", {"ar_a"}, "al_3", 100, 9s),
                              track("6", "Mango", {"ar_x"}, "al_x", 200, 5s),
                              track("7", "Đêm", {"ar_a"}, "al_2", 50, 2s),
                              track("8", "dem", {"ar_b"}, "al_1", 50, 2s)};
    // One set of keys serves the whole run, so the order of the steps matters. Album is sorted
    // both ways under the first names, then under the changed ones, and the last step goes back to
    // the first names. Keys remembered from an earlier step must not leak into a later one.
    const struct {
        TrackSort sort;
        bool ascending;
        const QHash<QString, QString>* albums;
    } steps[] = {
        {TrackSort::title, true, &albums},     {TrackSort::album, true, &albums},
        {TrackSort::album, false, &albums},    {TrackSort::artist, true, &albums},
        {TrackSort::title, false, &albums},    {TrackSort::album, true, &renamed},
        {TrackSort::added, false, &renamed},   {TrackSort::duration, true, &renamed},
        {TrackSort::artist, false, &renamed},  {TrackSort::album, false, &albums},
    };
    TrackSortKeys keys(tracks);
    EXPECT_TRUE(keys.of(tracks));
    // A list built from the same elements has storage of its own and is not taken for the list the
    // keys belong to, equal as it is.
    EXPECT_FALSE(keys.of(QList<Track>(tracks.cbegin(), tracks.cend())));
    int step = 0;
    for (const auto& s : steps) {
        QStringList got;
        // The keys give positions in the list, so they are turned into ids before they can be
        // compared with the plain sort.
        for (const qsizetype at : keys.order(s.sort, *s.albums, artists, s.ascending))
            got << tracks[at].id;
        EXPECT_EQ(got, sortedPlainly(tracks, s.sort, *s.albums, artists, s.ascending))
            << "step " << step;
        ++step;
    }
}

// The edit that makes after from before, with the records of rewritten written again.
ListEdit editOf(const QList<Track>& before, const QList<Track>& after,
                const QStringList& rewritten = {}) {
    ListEdit edit;
    QHash<QString, qsizetype> was;
    for (qsizetype i = 0; i < before.size(); ++i)
        was.insert(before[i].id, i);
    QSet<QString> stays;
    for (qsizetype i = 0; i < after.size(); ++i) {
        stays.insert(after[i].id);
        if (!was.contains(after[i].id))
            edit.written.emplace_back(-1, i);
        else if (rewritten.contains(after[i].id))
            edit.written.emplace_back(was.value(after[i].id), i);
    }
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!stays.contains(before[i].id))
            edit.removed.push_back(i);
    }
    return edit;
}

// Moving a sorted order on by an edit gives the order a whole sort gives the list the edit
// made, ties (equal folded titles, lengths, times, names) included, for every sort in both
// directions.
TEST(SortTracks, AnOrderMovedOnByAnEditIsTheOrderSortedAnew) {
    // The two Étude spellings fold alike, and ar_x, used by track 6, has no name. The artist and
    // album sorts thus have ties and a missing name to settle, besides the repeated titles, times
    // and lengths among the tracks.
    const QHash<QString, QString> albums{{"al_1", "Étude"}, {"al_2", "etude"}, {"al_3", "Adagio"}};
    const QHash<QString, QString> artists{{"ar_a", "Ant"}, {"ar_b", "Bee"}};
    const QList<Track> before{track("1", "Bài ca", {"ar_b"}, "al_1", 300, 5s),
                              track("2", "zebra", {"ar_a"}, "al_3", 100, 9s),
                              track("3", "bai CA", {}, "al_2", 300, 5s),
                              track("4", "Mango", {"ar_a"}, "al_1", 200, 1s),
                              track("5", "apple", {"ar_b"}, "", 100, 9s),
                              track("6", "Mango", {"ar_x"}, "al_3", 200, 5s),
                              track("7", "Đêm", {"ar_a"}, "al_2", 50, 2s),
                              track("8", "dem", {"ar_b"}, "al_1", 50, 2s)};
    // The list is taken by value, so before stays as it was for the other cases.
    const auto with = [&](QList<Track> list, qsizetype at, const Track& t) {
        list.insert(at, t);
        return list;
    };
    const auto without = [](QList<Track> list, std::initializer_list<qsizetype> at) {
        // Positions are removed from the last to the first, because each removal shifts the
        // records after it. The caller must give them in rising order.
        for (auto i = std::rbegin(at); i != std::rend(at); ++i)
            list.removeAt(*i);
        return list;
    };
    QList<Track> renamed = before;
    // Title, length and time all change, so the record has to move in three of the sorts: as
    // Aardvark it leads the ascending titles. Its artist and album stay, and there it must keep
    // its place.
    renamed[3].title = QStringLiteral("Aardvark");
    renamed[3].duration = 7s;
    renamed[3].addedAt = Instant::fromUtcMsecs(400);
    // Removing places 0 and 6 leaves 2, 3, 4, 5, 6, 8, and the insertions make it 2, n1, 3, 4, 5,
    // 6, 8, n2. Track 4 is at place 3 both before and after, so the edit removes 0 and 6 and
    // writes (-1, 1), (3, 3) and (-1, 7).
    QList<Track> mixed =
        with(with(without(before, {0, 6}), 1, track("n1", "bai ca", {"ar_a"}, "al_3", 300, 5s)), 7,
             track("n2", "Mango", {"ar_b"}, "al_2", 200, 1s));
    mixed[3].title = QStringLiteral("Zulu");
    // The new records are chosen to tie with old ones: "Bai Ca" folds like tracks 1 and 3, and
    // "mango" like 4 and 6. Their place among equals then depends on their position in the new
    // list. The two cases with an empty list cover having nothing left and having nothing to start
    // from.
    const struct {
        const char* name;
        QList<Track> before;
        QList<Track> after;
        QStringList rewritten;
    } cases[] = {
        {"a new record last",
         before,
         with(before, 8, track("n", "Bai Ca", {"ar_a"}, "al_1", 300, 5s)),
         {}},
        {"a new record among the others",
         before,
         with(before, 3, track("n", "mango", {"ar_b"}, "al_3", 200, 5s)),
         {}},
        {"a record removed", before, without(before, {2}), {}},
        {"a record rewritten changed", before, renamed, {"4"}},
        {"a record rewritten as it was", before, before, {"5"}},
        {"removed, rewritten and new records", before, mixed, {"4"}},
        {"every record removed", before, {}, {}},
        {"records into an empty list", {}, without(before, {1, 2}), {}},
    };
    for (const auto& c : cases) {
        const ListEdit edit = editOf(c.before, c.after, c.rewritten);
        for (const TrackSort sort : {TrackSort::title, TrackSort::artist, TrackSort::album,
                                     TrackSort::added, TrackSort::duration}) {
            for (const bool ascending : {true, false}) {
                // The order handed on must have been made from the list before, with the same
                // sort, names and direction as the one asked for.
                const auto order = trackSortOrder(c.before, sort, albums, artists, ascending);
                const auto moved = trackSortOrderAfter(c.after, sort, albums, artists, ascending,
                                                       c.before, order, edit);
                // Stops the test when no order came back, since the next line reads the result.
                ASSERT_TRUE(moved) << c.name;
                EXPECT_EQ(*moved, trackSortOrder(c.after, sort, albums, artists, ascending))
                    << c.name << ", sort " << static_cast<int>(sort) << ", ascending " << ascending;
            }
        }
    }
}

// An edit that does not lead from the list before to the list now moves nothing on.
TEST(SortTracks, AnEditThatDoesNotLeadToTheListMovesNoOrderOn) {
    // The true edit would remove place 1. Each edit below differs from that in its own way, and
    // the result must be empty rather than a wrong order.
    const QList<Track> before{track("1", "a"), track("2", "b"), track("3", "c")};
    const QList<Track> after{track("1", "a"), track("3", "c")};
    const auto order = trackSortOrder(before, TrackSort::title, {}, {}, true);
    // The list before has places 0 to 2, so 3 is just past its end.
    ListEdit outOfRange;
    outOfRange.removed = {3};
    ListEdit unsaid;  // record 2's removal is not told
    // Here the count fits, as three records less one leaves two. Only the records themselves show
    // the mismatch: removing place 0 leaves 2 and 3, while the list now holds 1 and 3.
    ListEdit wrong;   // the record told removed is not the one gone
    wrong.removed = {0};
    for (const ListEdit& edit : {outOfRange, unsaid, wrong}) {
        EXPECT_FALSE(
            trackSortOrderAfter(after, TrackSort::title, {}, {}, true, before, order, edit));
    }
    // An order that is not one of the list before.
    EXPECT_FALSE(trackSortOrderAfter(after, TrackSort::title, {}, {}, true, before, {0, 1},
                                     editOf(before, after)));
}

}  // namespace
}  // namespace lumora
