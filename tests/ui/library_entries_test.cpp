// The library's entries: their keys, paths and open test, the list for each filter and
// sort, and the list model that follows new lists by ranges and moves the selection.
#include "ui/library/library_entries.h"
#include "ui/library/library_entries_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace lumora::ui {
namespace {

using settings::LibraryFilter;
using settings::LibrarySort;

LibraryEntry entry(LibraryEntryKind kind, const char* id, const char* title = "") {
    LibraryEntryData e;
    e.kind = kind;
    e.id = QString::fromUtf8(id);
    e.title = QString::fromUtf8(title);
    e.artwork.seed = e.id;
    return LibraryEntry(std::move(e));
}

Track track(const char* id, const char* album, QStringList artists, qint64 addedAt) {
    Track t;
    t.id = QString::fromUtf8(id);
    t.albumId = QString::fromUtf8(album);
    t.artistIds = std::move(artists);
    t.addedAt = Instant::fromUtcMsecs(addedAt);
    return t;
}

QStringList keysOf(const QList<LibraryEntry>& entries) {
    QStringList keys;
    for (const LibraryEntry& e : entries)
        keys << e.key();
    return keys;
}

TEST(LibraryEntry, KeysAndPaths) {
    const LibraryEntry liked = entry(LibraryEntryKind::liked, "");
    EXPECT_EQ(liked.key(), QStringLiteral("liked:"));
    EXPECT_EQ(liked.relativePath(), QStringLiteral("/liked"));
    const LibraryEntry album = entry(LibraryEntryKind::album, "al 1/2");
    EXPECT_EQ(album.key(), QStringLiteral("album:al 1/2"));
    EXPECT_EQ(album.relativePath(), QStringLiteral("/album/al%201%2F2"));
    EXPECT_EQ(entry(LibraryEntryKind::playlist, "pl_x").relativePath(),
              QStringLiteral("/playlist/pl_x"));
    EXPECT_EQ(entry(LibraryEntryKind::artist, "ar_1").relativePath(),
              QStringLiteral("/artist/ar_1"));
}

TEST(LibraryEntry, IsOpenAtItsPageUnderAnyTab) {
    const LibraryEntry album = entry(LibraryEntryKind::album, "al_1");
    const LibraryEntry liked = entry(LibraryEntryKind::liked, "");
    const struct {
        const LibraryEntry* e;
        const char* location;
        bool open;
    } cases[] = {
        {&album, "/library/album/al_1", true},
        {&album, "/album/al_1", true},
        {&album, "/search/album/al_1?q=mua", true},
        {&album, "/lum/album/al_1", true},
        {&album, "/library/album/al_1/spectrum/tr_1", false},  // a page below it
        {&album, "/library/artist/ar_1", false},
        {&album, "/library/album/al_12", false},
        {&album, "/library", false},
        {&album, "", false},
        {&liked, "/liked", true},
        {&liked, "/search/liked", true},
        {&liked, "/", false},
        {&liked, "/library/likedx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.e->isOpenAt(QString::fromUtf8(c.location)), c.open)
            << c.e->key().toStdString() << " at " << c.location;
}

TEST(LibraryEntry, KeyAtARelativePathNamesTheOnlyEntryThatCanBeOpenThere) {
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"/liked", "liked:"},
        {"/album/al%201%2F2", "album:al 1/2"},
        {"/playlist/pl_x", "playlist:pl_x"},
        {"/artist/ar_1", "artist:ar_1"},
        {"/album/al_1/spectrum/tr_1", ""},  // a page below the album's
        {"/likedx", ""},
        {"/albums/al_1", ""},
        {"/track/tr_1", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(libraryEntryKeyAt(QString::fromUtf8(c.path)), QString::fromUtf8(c.key)) << c.path;
}

// A small library: two albums (one without tracks), three artists, two playlists.
LibraryEntryInputs smallLibrary() {
    LibraryEntryInputs in;
    in.tracks = {
        track("tr_1", "al_old", {QStringLiteral("ar_b")}, 1000),
        track("tr_2", "al_new", {QStringLiteral("ar_a"), QStringLiteral("ar_b")}, 3000),
        track("tr_3", "al_old", {QStringLiteral("ar_a")}, 2000),
    };
    in.albums = {Album{QStringLiteral("al_old"), QStringLiteral("Ánh sáng"), {}, {}, 1, {}},
                 Album{QStringLiteral("al_new"), QStringLiteral("bầu trời"), {}, {}, 1, {}},
                 Album{QStringLiteral("al_empty"), QStringLiteral("Zephyr"), {}, {}, 1, {}}};
    in.artists = {Artist{QStringLiteral("ar_a"), QStringLiteral("An"), {}},
                  Artist{QStringLiteral("ar_b"), QStringLiteral("Bình"), {}},
                  Artist{QStringLiteral("ar_c"), QStringLiteral("Ca"), {}}};
    Playlist mix;
    mix.id = QStringLiteral("pl_mix");
    mix.name = QStringLiteral("Mix");
    mix.trackIds = {QStringLiteral("tr_3"), QStringLiteral("tr_3")};
    mix.createdAt = Instant::fromUtcMsecs(2500);
    mix.linkedFolder = QStringLiteral("/music");
    Playlist quiet;
    quiet.id = QStringLiteral("pl_quiet");
    quiet.name = QStringLiteral("Á quiet one");
    quiet.createdAt = Instant::fromUtcMsecs(500);
    in.playlists = {mix, quiet};
    in.likedCount = 4;
    return in;
}

TEST(LibraryEntries, FiltersPickTheirKindsAndOnlyPlaylistFiltersHaveTheLikedEntry) {
    const struct {
        LibraryFilter filter;
        QStringList keys;
    } cases[] = {
        {LibraryFilter::playlists, {"liked:", "playlist:pl_mix", "playlist:pl_quiet"}},
        {LibraryFilter::albums, {"album:al_new", "album:al_old", "album:al_empty"}},
        // ar_a and ar_b share tr_2's time: equal times stand by title.
        {LibraryFilter::artists, {"artist:ar_a", "artist:ar_b", "artist:ar_c"}},
        {LibraryFilter::songs, {}},
        {LibraryFilter::folders, {}},
    };
    for (const auto& c : cases) {
        LibraryEntryInputs in = smallLibrary();
        in.filter = c.filter;
        in.sort = LibrarySort::added;
        EXPECT_EQ(keysOf(buildLibraryEntries(in)), c.keys)
            << settings::enumName(c.filter).toStdString();
    }
}

TEST(LibraryEntries, FieldsOfEachKind) {
    LibraryEntryInputs in = smallLibrary();
    in.sort = LibrarySort::added;
    const QList<LibraryEntry> all = buildLibraryEntries(in);
    ASSERT_EQ(all.size(), 9);
    const LibraryEntry& liked = all[0];
    EXPECT_EQ(liked->kind, LibraryEntryKind::liked);
    EXPECT_EQ(liked->count, 4);
    EXPECT_EQ(liked->artwork.seed, QStringLiteral("liked"));
    EXPECT_FALSE(liked->addedAt.has_value());
    auto find = [&](const char* key) {
        for (const LibraryEntry& e : all)
            if (e.key() == QString::fromUtf8(key))
                return e;
        return LibraryEntry{};
    };
    EXPECT_EQ(find("playlist:pl_mix")->count, 2);
    EXPECT_TRUE(find("playlist:pl_mix")->folderLinked);
    EXPECT_FALSE(find("playlist:pl_quiet")->folderLinked);
    EXPECT_EQ(find("album:al_old")->addedAt->msecs(), 2000);  // its latest track
    EXPECT_FALSE(find("album:al_empty")->addedAt.has_value());
    EXPECT_EQ(find("artist:ar_a")->addedAt->msecs(), 3000);
    EXPECT_FALSE(find("artist:ar_c")->addedAt.has_value());
}

TEST(LibraryEntries, Sorts) {
    LibraryEntryInputs in = smallLibrary();
    in.sort = LibrarySort::added;
    // Later first; an artist takes the time of the latest track crediting it among
    // others; entries without a time after every entry with one.
    EXPECT_EQ(
        keysOf(buildLibraryEntries(in)),
        (QStringList{"liked:", "album:al_new", "artist:ar_a", "artist:ar_b", "playlist:pl_mix",
                     "album:al_old", "playlist:pl_quiet", "album:al_empty", "artist:ar_c"}));

    // Folded titles, code unit by code unit; the liked entry stays first.
    in.sort = LibrarySort::alphabetical;
    EXPECT_EQ(
        keysOf(buildLibraryEntries(in)),
        (QStringList{"liked:", "playlist:pl_quiet", "artist:ar_a", "album:al_old", "album:al_new",
                     "artist:ar_b", "artist:ar_c", "playlist:pl_mix", "album:al_empty"}));

    // Without plays "recent" is "added".
    in.sort = LibrarySort::recent;
    in.filter = LibraryFilter::all;
    LibraryEntryInputs added = in;
    added.sort = LibrarySort::added;
    EXPECT_EQ(keysOf(buildLibraryEntries(in)), keysOf(buildLibraryEntries(added)));

    // The newest play ranks its album, its artists and the playlists holding it first;
    // entries of one rank stand by kind (playlists, albums, artists), then by title.
    in.recentTracks = {smallLibrary().tracks[0], smallLibrary().tracks[2]};  // tr_1, then tr_3
    EXPECT_EQ(
        keysOf(buildLibraryEntries(in)),
        (QStringList{"liked:", "album:al_old", "artist:ar_b", "playlist:pl_mix", "artist:ar_a",
                     "album:al_new", "playlist:pl_quiet", "album:al_empty", "artist:ar_c"}));
}

TEST(LibraryEntries, TimesKeptForTheTracksGiveTheSameList) {
    LibraryEntryInputs in = smallLibrary();
    in.recentTracks = {in.tracks[2]};
    LibraryEntryInputs kept = in;
    kept.addedTimes = std::make_shared<const TrackAddedTimes>(in.tracks);
    kept.tracks.clear();  // the kept times stand for them
    for (auto filter : {LibraryFilter::all, LibraryFilter::albums, LibraryFilter::artists}) {
        for (auto sort : {LibrarySort::recent, LibrarySort::added, LibrarySort::alphabetical}) {
            in.filter = kept.filter = filter;
            in.sort = kept.sort = sort;
            const QList<LibraryEntry> a = buildLibraryEntries(in);
            const QList<LibraryEntry> b = buildLibraryEntries(kept);
            EXPECT_EQ(a, b) << settings::enumName(filter).toStdString() << " "
                            << settings::enumName(sort).toStdString();
        }
    }
    EXPECT_EQ(kept.addedTimes->ofAlbum(u"al_old"), 2000);
    EXPECT_EQ(kept.addedTimes->ofArtist(u"ar_b"), 3000);
    EXPECT_FALSE(kept.addedTimes->ofAlbum(u"al_empty").has_value());
}

// Times moved on by each change of a few tracks read as times made anew from the tracks
// after it, whether the change raises a latest time, takes one of several tracks at the
// latest time, the only one (an earlier time becomes the latest), an album's last track,
// or moves a track to another album.
TEST(LibraryEntries, AddedTimesMovedOnByChangesEqualTimesMadeAnew) {
    QList<Track> tracks = smallLibrary().tracks;  // tr_1 .. tr_3
    TrackAddedTimes moved(tracks);
    const QStringList albums{"al_old", "al_new", "al_other"};
    const QStringList artists{"ar_a", "ar_b", "ar_c"};
    const auto expectSame = [&](const char* step) {
        const TrackAddedTimes anew(tracks);
        for (const QString& id : albums)
            EXPECT_EQ(moved.ofAlbum(id), anew.ofAlbum(id)) << step << " " << id.toStdString();
        for (const QString& id : artists)
            EXPECT_EQ(moved.ofArtist(id), anew.ofArtist(id)) << step << " " << id.toStdString();
    };
    const auto indexOf = [&](const char* id) {
        for (qsizetype i = 0; i < tracks.size(); ++i)
            if (tracks[i].id == QLatin1String(id))
                return i;
        return qsizetype{-1};
    };
    const auto add = [&](const Track& t) {
        tracks.append(t);
        moved.change(tracks, {}, {&tracks.back()});
    };
    const auto remove = [&](const char* id) {
        const Track gone = tracks.takeAt(indexOf(id));
        moved.change(tracks, {&gone}, {});
    };
    expectSame("start");  // both tables made

    add(track("tr_4", "al_old", {QStringLiteral("ar_c")}, 4000));
    expectSame("a newer track");
    add(track("tr_5", "al_new", {QStringLiteral("ar_a")}, 3000));
    remove("tr_2");
    expectSame("one of two at the latest time");
    remove("tr_4");
    expectSame("the only one at the latest time");
    remove("tr_5");
    expectSame("an album's last track");

    const Track before = tracks[indexOf("tr_1")];
    tracks[indexOf("tr_1")] = track("tr_1", "al_other", {QStringLiteral("ar_a")}, 5000);
    moved.change(tracks, {&before}, {&tracks[indexOf("tr_1")]});
    expectSame("a track moved to another album");
}

// A list moved on by the albums and artists a change names equals the list made anew
// from the inputs after it, under every filter and sort: whether an entry comes, goes,
// changes its record or its time, ties another entry's time, or is not listed under the
// filter; a change that leaves the listed entries as they were gives the list before
// itself.
TEST(LibraryEntries, AListMovedOnByWhatAChangeNamedIsTheListMadeAnew) {
    struct Library {
        QList<Track> tracks;
        QList<Album> albums;
        QList<Artist> artists;
    };
    const auto album = [](const char* id, const char* title, QStringList artists = {}) {
        return Album{QString::fromUtf8(id), QString::fromUtf8(title), std::move(artists), {}, 1,
                     {}};
    };
    const auto artist = [](const char* id, const char* name) {
        return Artist{QString::fromUtf8(id), QString::fromUtf8(name), {}};
    };
    const QStringList a{QStringLiteral("ar_a")};
    const QStringList b{QStringLiteral("ar_b")};
    const QStringList c{QStringLiteral("ar_c")};
    Library start;
    start.tracks = {track("tr_1", "al_1", a, 1000),       track("tr_2", "al_2", b, 3000),
                    track("tr_3", "al_2", {"ar_a", "ar_c"}, 3000), track("tr_4", "al_3", c, 2000),
                    track("tr_5", "al_4", b, 2000),       track("tr_6", "al_5", a, 500)};
    start.albums = {album("al_1", "Mưa", a),  album("al_2", "Bầu trời", b),
                    album("al_3", "Đêm", c),  album("al_4", "bầu trời", b),
                    album("al_5", "Zero", a), album("al_6", "Chưa có bài", c)};
    start.artists = {artist("ar_a", "An"), artist("ar_b", "Bình"), artist("ar_c", "Ca"),
                     artist("ar_d", "Dung")};

    const auto at = [](auto& list, const char* id) -> auto& {
        for (auto& item : list)
            if (item.id == QLatin1String(id))
                return item;
        ADD_FAILURE() << "no " << id;
        return list.front();
    };
    const auto erase = [](auto& list, const char* id) {
        list.removeIf([id](const auto& item) { return item.id == QLatin1String(id); });
    };

    const struct Change {
        const char* name;
        std::function<void(Library&)> make;
        QStringList albums;  // named
        QStringList artists;
    } changes[] = {
        {"a newest track on a new album by a new artist",
         [&](Library& l) {
             l.tracks.append(track("tr_7", "al_7", {"ar_e"}, 9000));
             l.albums.append(album("al_7", "Mới", {"ar_e"}));
             l.artists.append(artist("ar_e", "Em"));
         },
         {"al_7"},
         {"ar_e"}},
        {"an older track on an album that has a later one",
         [&](Library& l) { l.tracks.append(track("tr_7", "al_2", b, 100)); },
         {"al_2"},
         {"ar_b"}},
        {"an album renamed",
         [&](Library& l) { at(l.albums, "al_3").title = QStringLiteral("Ánh"); },
         {"al_3"},
         {}},
        {"an album's only track gone, the album kept",
         [&](Library& l) { erase(l.tracks, "tr_1"); },
         {"al_1"},
         {"ar_a"}},
        {"an album, its track and an artist gone",
         [&](Library& l) {
             erase(l.tracks, "tr_4");
             erase(l.albums, "al_3");
             erase(l.artists, "ar_d");
         },
         {"al_3"},
         {"ar_c", "ar_d"}},
        {"a track moved to an album that had none",
         [&](Library& l) { at(l.tracks, "tr_6").albumId = QStringLiteral("al_6"); },
         {"al_5", "al_6"},
         {"ar_a"}},
        {"an artist's name changed, and one named that never was",
         [&](Library& l) { at(l.artists, "ar_b").name = QStringLiteral("Bảo"); },
         {"al_9"},
         {"ar_b", "ar_z"}},
        {"an album and its only track gone, a later album written again as it was",
         [&](Library& l) {
             erase(l.tracks, "tr_1");
             erase(l.albums, "al_1");
         },
         {"al_1", "al_5"},
         {"ar_a"}},
        {"records written again as they were",
         [](Library&) {},
         {"al_2", "al_6"},
         {"ar_a"}},
    };

    // Plays are read apart from a scan: before and after a change they are the same.
    const QList<Track> plays{at(start.tracks, "tr_6"), at(start.tracks, "tr_3"),
                             at(start.tracks, "tr_5")};
    const auto inputsOf = [&](const Library& l, LibraryFilter filter, LibrarySort sort) {
        LibraryEntryInputs in = smallLibrary();  // its playlists and liked count
        in.filter = filter;
        in.sort = sort;
        in.tracks = l.tracks;
        in.albums = l.albums;
        in.artists = l.artists;
        in.recentTracks = plays;
        return in;
    };
    const auto mapOf = [](const auto& list) {
        QHash<QString, std::decay_t<decltype(list.front())>> map;
        for (const auto& item : list)
            map.insert(item.id, item);
        return map;
    };
    const auto setOf = [](const QStringList& ids) { return QSet<QString>(ids.begin(), ids.end()); };

    for (const Change& change : changes) {
        Library after = start;
        change.make(after);
        for (auto filter : {LibraryFilter::all, LibraryFilter::playlists, LibraryFilter::albums,
                            LibraryFilter::artists}) {
            for (auto sort : {LibrarySort::recent, LibrarySort::added, LibrarySort::alphabetical}) {
                const QList<LibraryEntry> before = buildLibraryEntries(inputsOf(start, filter, sort));
                LibraryEntryInputs in = inputsOf(after, filter, sort);
                const QList<LibraryEntry> anew = buildLibraryEntries(in);
                // What the entries entry keeps: times of the tracks now, ranks of the plays
                // (or none, and they are made from the plays).
                in.addedTimes = std::make_shared<const TrackAddedTimes>(after.tracks);
                in.tracks.clear();
                in.albums.clear();
                in.artists.clear();
                for (const bool ranksKept : {true, false}) {
                    in.recentRanks =
                        ranksKept ? makeRecentRanks(in.recentTracks, in.playlists) : nullptr;
                    const QList<LibraryEntry> moved =
                        patchLibraryEntries(before, in, mapOf(after.albums), setOf(change.albums),
                                            mapOf(after.artists), setOf(change.artists));
                    const std::string what = std::string(change.name) + ", " +
                                             settings::enumName(filter).toStdString() + ", " +
                                             settings::enumName(sort).toStdString() +
                                             (ranksKept ? "" : ", ranks made");
                    EXPECT_EQ(keysOf(moved), keysOf(anew)) << what;
                    EXPECT_EQ(moved, anew) << what;
                    EXPECT_EQ(moved.isSharedWith(before), anew == before) << what;
                    // Entries the change left as they were are the list before's own, so that
                    // the views showing both lists need not read them to compare them.
                    for (const LibraryEntry& e : moved) {
                        const auto kept = std::find(before.cbegin(), before.cend(), e);
                        if (kept != before.cend()) {
                            EXPECT_TRUE(e.isSharedWith(*kept))
                                << what << ", " << e.key().toStdString();
                        }
                    }
                }
            }
        }
    }
}

// -- The list model -------------------------------------------------------------------

struct ModelFixture : ::testing::Test {
    ModelFixture() {
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QStringList keys() const {
        QStringList out;
        for (int r = 0; r < model.count(); ++r)
            out << model.entryAt(r).key();
        return out;
    }

    static QList<LibraryEntry> albums(std::initializer_list<const char*> ids) {
        QList<LibraryEntry> out;
        for (const char* id : ids)
            out << entry(LibraryEntryKind::album, id, id);
        return out;
    }

    LibraryEntriesModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ModelFixture, NewListsArriveByRangesAndNeverReset) {
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setEntries(albums({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(keys(), (QStringList{"album:a", "album:b", "album:c", "album:d", "album:e"}));
    EXPECT_EQ(inserted.count(), 1);  // a first fill is one range

    // c leaves, x arrives between a and b, f at the end: two insertions, one removal.
    inserted.clear();
    model.setEntries(albums({"a", "x", "b", "d", "e", "f"}));
    EXPECT_EQ(keys(),
              (QStringList{"album:a", "album:x", "album:b", "album:d", "album:e", "album:f"}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(changed.count(), 0);

    // A reversal keeps one row and moves the rest in as few ranges as it can.
    removed.clear();
    inserted.clear();
    model.setEntries(albums({"f", "e", "d", "b", "x", "a"}));
    EXPECT_EQ(keys(),
              (QStringList{"album:f", "album:e", "album:d", "album:b", "album:x", "album:a"}));
    EXPECT_LE(removed.count() + inserted.count(), 4);

    // A changed field of a kept row is told to that row alone.
    QList<LibraryEntry> renamed = albums({"f", "e", "d", "b", "x", "a"});
    LibraryEntryData third = *renamed[2];
    third.title = QStringLiteral("Renamed");
    renamed[2] = LibraryEntry(std::move(third));
    removed.clear();
    inserted.clear();
    model.setEntries(renamed);
    EXPECT_EQ(removed.count() + inserted.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(model.data(model.index(2), LibraryEntriesModel::TitleRole).toString(),
              QStringLiteral("Renamed"));

    // A repeated key shows twice; emptying removes everything.
    model.setEntries(albums({"a", "a", "b"}));
    EXPECT_EQ(keys(), (QStringList{"album:a", "album:a", "album:b"}));
    model.setEntries({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(ModelFixture, AListOfManyRunsArrivesWhole) {
    // From every kind interleaved to the albums alone, and back: a range per run, the
    // rows in the new order, the open entry still marked.
    QList<LibraryEntry> mixed{entry(LibraryEntryKind::liked, "")};
    QList<LibraryEntry> albumsOnly;
    for (int i = 0; i < 300; ++i) {
        const QByteArray n = QByteArray::number(i);
        mixed << entry(LibraryEntryKind::album, ("al_" + n).constData())
              << entry(LibraryEntryKind::artist, ("ar_" + n).constData());
        if (i % 7 == 0)
            mixed << entry(LibraryEntryKind::playlist, ("pl_" + n).constData());
    }
    for (const LibraryEntry& e : mixed)
        if (e->kind == LibraryEntryKind::album)
            albumsOnly.prepend(e);
    model.setLocation(QStringLiteral("/library/album/al_5"));
    model.setEntries(mixed);
    EXPECT_EQ(keys(), keysOf(mixed));
    EXPECT_EQ(model.selectedRows(), (QList<int>{12}));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.setEntries(albumsOnly);
    EXPECT_EQ(keys(), keysOf(albumsOnly));
    EXPECT_EQ(model.selectedRows(), (QList<int>{294}));
    EXPECT_GT(removed.count(), 1);

    model.setEntries(mixed);
    EXPECT_EQ(keys(), keysOf(mixed));
    EXPECT_EQ(model.selectedRows(), (QList<int>{12}));
    for (int r = 0; r < model.count(); ++r)
        ASSERT_EQ(model.data(model.index(r), LibraryEntriesModel::KeyRole).toString(),
                  mixed[r].key());
}

// A scan adds or removes a few albums among thousands: the rows around them stay, and
// only what changed moves, whether it lies at an end, in the middle, or its key repeats.
TEST_F(ModelFixture, AFewChangedEntriesMoveOnlyTheirRows) {
    const auto ids = [](const char* prefix, int from, int to) {
        QList<LibraryEntry> out;
        for (int i = from; i < to; ++i)
            out << entry(LibraryEntryKind::album,
                         (QByteArray(prefix) + QByteArray::number(i)).constData());
        return out;
    };
    const QList<LibraryEntry> base = ids("al_", 0, 400);
    struct Case {
        const char* what;
        QList<LibraryEntry> after;
        int inserted;  // ranges
        int removed;   // ranges
    };
    QList<LibraryEntry> inMiddle = base;
    inMiddle.insert(200, entry(LibraryEntryKind::album, "new"));
    inMiddle.removeAt(100);
    QList<LibraryEntry> moved = base;
    moved.move(399, 0);
    QList<LibraryEntry> repeated = base;
    repeated.insert(1, base[0]);  // a key of the unchanged head, again between
    repeated.insert(300, base[399]);
    const std::vector<Case> cases{
        {"new entries first", ids("new_", 0, 3) + base, 1, 0},
        {"new entries last", base + ids("new_", 0, 3), 1, 0},
        {"entries gone from the front", base.mid(5), 0, 1},
        {"entries gone from the end", base.first(390), 0, 1},
        {"one gone and one come between", inMiddle, 1, 1},
        {"the last moved first", moved, 1, 1},
        {"keys repeated", repeated, 2, 0},
        {"the same list", base, 0, 0},
    };
    // The lists above share their entries with the list before, as a list moved on does;
    // made anew (equal, not shared), they are matched by key to the same rows.
    const auto madeAnew = [](const QList<LibraryEntry>& list) {
        QList<LibraryEntry> out;
        for (const LibraryEntry& e : list)
            out << LibraryEntry(LibraryEntryData(*e));
        return out;
    };
    for (const bool shared : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shared ? ", shared" : ", made anew"));
            model.setEntries(base);
            const QList<LibraryEntry> after = shared ? c.after : madeAnew(c.after);
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            model.setEntries(after);
            EXPECT_EQ(keys(), keysOf(after));
            EXPECT_EQ(inserted.count(), c.inserted);
            EXPECT_EQ(removed.count(), c.removed);
            EXPECT_EQ(changed.count(), 0);
        }
    }

    // Among shared entries, one changed in place (a new entry of the same key) is told to
    // its row alone.
    model.setEntries(base);
    QList<LibraryEntry> renamed = base;
    LibraryEntryData data = *renamed[250];
    data.title = QStringLiteral("Renamed");
    renamed[250] = LibraryEntry(std::move(data));
    renamed.insert(100, entry(LibraryEntryKind::album, "new"));
    renamed.removeAt(300);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setEntries(renamed);
    EXPECT_EQ(keys(), keysOf(renamed));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 251);
    EXPECT_EQ(model.data(model.index(251), LibraryEntriesModel::TitleRole).toString(),
              QStringLiteral("Renamed"));

    // A second entry of a kept entry's key, not shared, leaves; the shared one keeps its row.
    QList<LibraryEntry> twice = base;
    twice.insert(201, LibraryEntry(LibraryEntryData(*base[200])));
    model.setEntries(twice);
    const QPersistentModelIndex sharedRow = model.index(200);
    const QList<LibraryEntry> framed = ids("first_", 0, 1) + base + ids("last_", 0, 1);
    inserted.clear();
    removed.clear();
    changed.clear();
    model.setEntries(framed);
    EXPECT_EQ(keys(), keysOf(framed));
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(sharedRow.isValid());
    EXPECT_EQ(sharedRow.row(), 201);
    EXPECT_TRUE(model.entryAt(201).isSharedWith(base[200]));
}

TEST_F(ModelFixture, ALocationChangeTellsOnlyTheTwoRowsWhoseMarkMoves) {
    QList<LibraryEntry> entries{entry(LibraryEntryKind::liked, "")};
    for (int i = 0; i < 50; ++i)
        entries << entry(LibraryEntryKind::album,
                         QStringLiteral("al_%1").arg(i).toUtf8().constData());
    model.setEntries(entries);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setLocation(QStringLiteral("/library/album/al_7"));
    EXPECT_EQ(model.selectedRows(), (QList<int>{8}));
    ASSERT_EQ(changed.count(), 1);

    changed.clear();
    model.setLocation(QStringLiteral("/search/album/al_30?q=x"));
    EXPECT_EQ(model.selectedRows(), (QList<int>{31}));
    ASSERT_EQ(changed.count(), 2);
    QList<int> rows{changed.at(0).at(0).toModelIndex().row(),
                    changed.at(1).at(0).toModelIndex().row()};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{8, 31}));
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(),
              (QList<int>{LibraryEntriesModel::SelectedRole}));

    changed.clear();
    model.setLocation(QStringLiteral("/liked"));
    EXPECT_EQ(model.selectedRows(), (QList<int>{0}));
    EXPECT_EQ(changed.count(), 2);
    changed.clear();
    model.setLocation(QStringLiteral("/library"));
    EXPECT_TRUE(model.selectedRows().isEmpty());
    EXPECT_EQ(changed.count(), 1);

    // The mark follows its entry through a new list, and lands on a new row at once.
    model.setLocation(QStringLiteral("/album/al_2"));
    QList<LibraryEntry> reordered = entries;
    std::reverse(reordered.begin(), reordered.end());
    model.setEntries(reordered);
    EXPECT_EQ(model.selectedRows(), (QList<int>{47}));  // row 3 of 51, reversed
    EXPECT_TRUE(model.data(model.index(47), LibraryEntriesModel::SelectedRole).toBool());
    EXPECT_EQ(model.selectedRows().size(), 1);
}

}  // namespace
}  // namespace lumora::ui
