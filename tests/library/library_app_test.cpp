// The library's view models over a library scanned from generated files: the like order,
// the entries of each filter, playing an entry, the now-playing mark, and the songs view.
#include "features/library/library_entry_actions.h"
#include "features/library/library_entry_card.h"
#include "test_strings.h"
#include "features/library/songs_view.h"

#include "app_fixture.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/layout_prefs_controller.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "l10n/language_controller.h"
#include "ui/library/library_entries.h"
#include "ui/library/library_entries_model.h"
#include "ui/player/player_state_bridge.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace lumora::library {
namespace {

using settings::LibraryFilter;
using settings::LibrarySort;

using lumora::test::qs;

// Gives each test the real services over a freshly built demo library: 12 tracks in 4 albums, one
// playlist and 3 liked tracks. The helpers read the player's queue and the library entries in the
// forms the tests compare.
class LibraryApp : public ::testing::Test {
protected:
    void SetUp() override {
        demo_ = test::buildDemoLibrary(app_, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        // These entries are filled separately, so all four are awaited. Otherwise a test could
        // find the tracks loaded and still read an empty list of likes.
        ASSERT_TRUE(test::waitUntil([&] {
            return services().get<TracksByIdEntry>().value().size() == 12 &&
                   services().get<AlbumsByIdEntry>().value().size() == 4 &&
                   services().get<PlaylistsEntry>().value().size() == 1 &&
                   services().get<LikedTrackIdsEntry>().ordered().size() == 3;
        }));
    }

    ServiceContainer& services() { return app_.services(); }
    player::QueueingPlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }
    // The track ids in the order the player will play them, which is what the tests compare after
    // starting something.
    QStringList queued() {
        QStringList ids;
        for (const auto& item : player().state().queue)
            ids << item.trackId;
        return ids;
    }
    QString id(int i) const { return demo_.trackIds[i]; }
    // Waits until the repository has called back. The liked entry may follow later, so callers
    // also wait for its size to change before they read it.
    void toggleLike(const QString& track) {
        bool done = false;
        QObject receiver;
        services().get<ListeningRepository>().toggleLike(track, &receiver,
                                                         [&](Result<void>) { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }
    const QList<ui::LibraryEntry>& entries() {
        return services().get<ui::LibraryEntriesEntry>().value();
    }
    // A key is the kind, a colon and the id, such as "playlist:" with the playlist's id. The liked
    // entry has no id, so its key is just "liked:".
    QStringList entryKeys() {
        QStringList keys;
        for (const auto& e : entries())
            keys << e.key();
        return keys;
    }

    test::AppServices app_;
    test::TempDir music_;
    test::DemoLibrary demo_;
};

TEST_F(LibraryApp, TheLikedEntryKeepsTheLikeOrderBesideItsSet) {
    auto& liked = services().get<LikedTrackIdsEntry>();
    EXPECT_EQ(liked.ordered(), (QStringList{id(0), id(4), id(7)}));
    QStringList orderSeenBySetListeners;
    QObject context;
    // The listener hears of the set but reads the order, so the order has to be up to date before
    // the set's listeners are told.
    liked.holder().listen(&context,
                          [&](const QSet<QString>&) { orderSeenBySetListeners = liked.ordered(); });
    toggleLike(id(2));
    ASSERT_TRUE(test::waitUntil([&] { return liked.value().size() == 4; }));
    // A new like goes to the end.
    EXPECT_EQ(liked.ordered(), (QStringList{id(0), id(4), id(7), id(2)}));
    EXPECT_EQ(orderSeenBySetListeners, liked.ordered());
    toggleLike(id(4));
    ASSERT_TRUE(test::waitUntil([&] { return liked.value().size() == 3; }));
    // Taking a like away closes the gap and leaves the others in their order.
    EXPECT_EQ(liked.ordered(), (QStringList{id(0), id(7), id(2)}));
    EXPECT_FALSE(liked.value().contains(id(4)));
}

// Under "all" there are the liked entry, one playlist, 4 albums and 4 artists, 10 in all. The
// liked entry counts among the playlists, so that filter gives 2, and wherever it is shown it
// comes first.
TEST_F(LibraryApp, EntriesOfEachFilterOverTheScannedLibrary) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    const QString playlist = qs("playlist:") + demo_.playlistId;
    const struct {
        LibraryFilter filter;
        int count;
        bool liked;
    } cases[] = {
        {LibraryFilter::all, 1 + 1 + 4 + 4, true},
        {LibraryFilter::playlists, 2, true},
        {LibraryFilter::albums, 4, false},
        {LibraryFilter::artists, 4, false},
        // The library page shows songs and folders itself; the entries stay whole.
        {LibraryFilter::songs, 1 + 1 + 4 + 4, true},
        {LibraryFilter::folders, 1 + 1 + 4 + 4, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(prefs.setLibraryFilter(c.filter).ok());
        // The entries follow the preference with a delay, so the size is awaited and not read at
        // once.
        ASSERT_TRUE(test::waitUntil([&] { return entries().size() == c.count; }))
            << settings::enumName(c.filter).toStdString();
        EXPECT_EQ(!entries().isEmpty() && entries().first()->kind == ui::LibraryEntryKind::liked,
                  c.liked);
        if (c.liked) {
            EXPECT_EQ(entries().first()->count, 3);
            EXPECT_TRUE(entryKeys().contains(playlist));
        }
    }
    // Alphabetical albums: folded titles, code unit order.
    ASSERT_TRUE(prefs.setLibraryFilter(LibraryFilter::albums).ok());
    ASSERT_TRUE(prefs.setLibrarySort(LibrarySort::alphabetical).ok());
    ASSERT_TRUE(test::waitUntil([&] { return entries().size() == 4; }));
    QStringList titles;
    for (const auto& e : entries())
        titles << e->title;
    // Latin titles go by their first letters, b, m and n; the Chinese title comes last because its
    // code units lie above the Latin ones.
    EXPECT_EQ(titles, (QStringList{qs("Bản nháp"), qs("Mùa thu phố cũ"), qs("Northern Lights"),
                                   qs("月亮之歌")}));
}

// Writes to the library move the entries on by what they changed: under each sort, after
// an album and an artist come, tracks come and go (one the latest of an album whose
// record stays as it was) and an album is renamed, the entries are the list made anew
// from the library as it now is, and none was made anew.
TEST_F(LibraryApp, WritesMoveTheEntriesOnByWhatTheyChanged) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& entriesEntry = services().get<ui::LibraryEntriesEntry>();
    auto& database = services().get<AppDatabase>();
    const auto& tracksById = services().get<TracksByIdEntry>();
    const auto& albumsById = services().get<AlbumsByIdEntry>();
    const auto& artistsById = services().get<ArtistsByIdEntry>();
    // Picked before any write, since the new albums change the list. One album is renamed in each
    // round; the other just gains tracks, and its own row is not touched.
    const QString renamed = services().get<AlbumsEntry>().value().first().id;
    const QString older = services().get<AlbumsEntry>().value().last().id;
    // The plays rank the entries under "recent"; they load once the entries are first made.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !services().get<ui::LibraryRecentTracksEntry>().value().isEmpty(); }));

    // The list to compare with, built in one go from what the library's entries hold now. It asks
    // for all kinds, so the filter preference has to stay at its default while this test runs.
    const auto madeAnew = [&] {
        ui::LibraryEntryInputs in;
        in.filter = LibraryFilter::all;
        in.sort = prefs.value().librarySort;
        in.tracks = services().get<TracksEntry>().value();
        in.albums = services().get<AlbumsEntry>().value();
        in.artists = services().get<ArtistsEntry>().value();
        in.playlists = services().get<PlaylistsEntry>().value();
        in.likedCount = static_cast<int>(services().get<LikedTrackIdsEntry>().value().size());
        in.recentTracks = services().get<ui::LibraryRecentTracksEntry>().value();
        return ui::buildLibraryEntries(in);
    };

    // The new album's track from the round before, which the next round deletes.
    QString lastTrack;
    // Counts on across the three sorts, from 0 to 5, so that no id is used twice.
    int round = 0;
    for (auto sort : {LibrarySort::recent, LibrarySort::added, LibrarySort::alphabetical}) {
        ASSERT_TRUE(prefs.setLibrarySort(sort).ok());
        // Waits until the list for the new sort has arrived. Changing the sort may build the whole
        // list, so the counter is read only after this and covers the writes alone.
        ASSERT_TRUE(test::waitUntil([&] { return entries() == madeAnew(); }));
        const int anew = entriesEntry.madeAnew();
        for (int r = 0; r < 2; ++r, ++round) {
            const QString n = QString::number(round);
            const QString artist = qs("ar_new") + n;
            const QString album = qs("al_new") + n;
            const QString title = qs("Tên ") + n;
            const QString newest = qs("tr_new") + n;
            const QString later = qs("tr_later") + n;
            // Copied before lastTrack moves on to this round's track.
            const QString gone = lastTrack;
            const auto wrote = database.runAndWait([&](db::Connection& c) {
                // Rows go in before the rows that name them: artist, album, track, then the link
                // between track and artist. The deletions below run the other way, link first.
                db::insertRow<db::ArtistsTable>(
                    c, db::ArtistsCompanion::insert(artist, qs("Nghệ sĩ ") + n, artist));
                auto albumRow = db::AlbumsCompanion::insert(album, qs("Album ") + n);
                albumRow.albumArtistId = artist;
                db::insertRow<db::AlbumsTable>(c, albumRow);
                const struct {
                    const QString& id;
                    const QString& album;
                    // Within a round the new album's track is the later one, and each round's
                    // values are above those of the round before. Both albums therefore move up
                    // when sorted by date added.
                    std::int64_t addedAt;
                } tracks[] = {{newest, album, 4'000'000'000'000 + round},
                              {later, older, 3'000'000'000'000 + round}};
                // Each round adds two tracks and, from the second on, deletes one, so six rounds
                // take the library from 12 tracks to 12 + 12 - 5 = 19.
                for (const auto& t : tracks) {
                    db::insertRow<db::TracksTable>(
                        c, db::TracksCompanion::insert(t.id, qs("/elsewhere/") + t.id + qs(".flac"),
                                                       1, 1, t.id, t.album, qs("flac"), t.addedAt));
                    db::insertRow<db::TrackArtistsTable>(
                        c, db::TrackArtistsCompanion::insert(t.id, artist, 0));
                }
                db::AlbumsCompanion change;
                // Only the title is set; the album's other values are not part of the change.
                change.title = title;
                db::updateRows<db::AlbumsTable>(c, change, "id = ?", {renamed});
                // The first round has nothing to delete. Later ones remove the only track of the
                // album added in the round before, so the entries must also cope with an album
                // left without tracks.
                if (!gone.isEmpty()) {
                    db::deleteRows<db::TrackArtistsTable>(c, "track_id = ?", {gone});
                    db::deleteRows<db::TracksTable>(c, "id = ?", {gone});
                }
                return true;
            });
            ASSERT_TRUE(wrote.ok());
            lastTrack = newest;
            // Tracks, albums and artists arrive in entries of their own. The comparison makes
            // sense once all three show this write, including the new title and the missing track.
            ASSERT_TRUE(test::waitUntil([&] {
                return tracksById.value().contains(newest) && tracksById.value().contains(later) &&
                       (gone.isEmpty() || !tracksById.value().contains(gone)) &&
                       albumsById.value().value(renamed).title == title &&
                       albumsById.value().contains(album) && artistsById.value().contains(artist);
            })) << n.toStdString();
            EXPECT_EQ(entries(), madeAnew()) << settings::enumName(sort).toStdString() << " " << r;
        }
        // An unchanged counter shows that both writes were worked into the existing list. The
        // comparison above could not tell, as a rebuilt list would be equal too.
        EXPECT_EQ(entriesEntry.madeAnew(), anew) << settings::enumName(sort).toStdString();
    }
}

TEST_F(LibraryApp, PlayingEachKindOfEntry) {
    auto& actions = services().get<LibraryEntryActions>();

    actions.play(qs("liked"), {}, {});
    // The likes were made in the order 0, 4, 7 and play with the latest first.
    EXPECT_EQ(queued(), (QStringList{id(7), id(4), id(0)}));
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Liked);
    EXPECT_EQ(player().state().playContext->label, qs("Favorites"));

    actions.play(qs("playlist"), demo_.playlistId, {});
    // A playlist plays in its own order, which here runs across albums.
    EXPECT_EQ(queued(), (QStringList{id(1), id(4), id(7), id(8)}));
    EXPECT_EQ(player().state().playContext->id, demo_.playlistId);

    const Track first = services().get<TracksByIdEntry>().value().value(id(0));
    actions.play(qs("album"), first.albumId, {});
    // Playing an album may take effect after the call returns, so the context is awaited before
    // the queue is read.
    ASSERT_TRUE(test::waitUntil([&] { return player().state().playContext->id == first.albumId; }));
    EXPECT_EQ(queued(), (QStringList{id(0), id(1), id(2), id(3)}));
    EXPECT_EQ(player().state().playContext->id, first.albumId);
    // No name was passed for the album, so the label is the title the library holds.
    EXPECT_EQ(player().state().playContext->label, qs("Mùa thu phố cũ"));

    const Track moon = services().get<TracksByIdEntry>().value().value(id(4));
    // Here the caller gives the name; the tracks are found by the artist's id.
    actions.play(qs("artist"), moon.artistIds.first(), qs("林小雨"));
    EXPECT_EQ(queued(), (QStringList{id(4), id(5), id(6)}));
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Artist);

    // Nothing to play: nothing changes.
    actions.play(qs("album"), qs("al_missing"), {});
    actions.play(qs("playlist"), qs("pl_missing"), {});
    actions.play(qs("artist"), qs("ar_missing"), {});
    EXPECT_EQ(queued(), (QStringList{id(4), id(5), id(6)}));
}

TEST_F(LibraryApp, TheRowOfTheCollectionThatPlaysIsMarked) {
    ui::LibraryEntriesModel model;
    // Attached before the model is bound, so that it also watches the rows arrive. In fatal mode a
    // broken model rule ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.bind(services().get<ui::LibraryEntriesEntry>());
    model.bindPlayer(services().get<ui::PlayerStateBridge>());
    // Reads the mark through the role, as a view would, and returns every marked row, so that a
    // second mark left behind is noticed.
    const auto playingRows = [&] {
        QList<int> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.data(model.index(r), ui::LibraryEntriesModel::PlayingRole).toBool())
                rows << r;
        }
        return rows;
    };
    // Gives -1 for an unknown key. No marked row has that number, so a missing entry fails the
    // comparison instead of passing unseen.
    const auto rowOf = [&](const QString& key) {
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.entryAt(r).key() == key)
                return r;
        }
        return -1;
    };
    EXPECT_TRUE(playingRows().isEmpty());
    services().get<LibraryEntryActions>().play(qs("playlist"), demo_.playlistId, {});
    EXPECT_EQ(playingRows(), QList<int>{rowOf(qs("playlist:") + demo_.playlistId)});
    services().get<LibraryEntryActions>().play(qs("liked"), {}, {});
    // The mark moves: the playlist's row has to lose it when the liked entry gets it.
    EXPECT_EQ(playingRows(), QList<int>{rowOf(qs("liked:"))});
    // Started from the songs list: no entry.
    player().playTracks(demo_.trackIds,
                        player::PlayContext{player::PlayContextType::Queue, qs("songs"), {}}, 0);
    EXPECT_TRUE(playingRows().isEmpty());
}

TEST_F(LibraryApp, TheSongsViewFollowsItsOrderAndPlaysTheShownOrder) {
    SongsView view;
    // Watches the sectioned rows from before they are bound, through filling and the change of
    // direction.
    QAbstractItemModelTester tester(view.rows(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto sources = ui::TrackViewSources::from(services());
    view.bind(services().get<SongsOrderController>(), services().get<SortedSongsEntry>(),
              services().get<l10n::LanguageController>(), &sources);
    ASSERT_TRUE(test::waitUntil([&] { return view.count() == 12; }));
    EXPECT_EQ(view.sortName(), qs("title"));
    EXPECT_EQ(view.sortLabel(), qs("Title"));
    EXPECT_TRUE(view.ascending());
    EXPECT_EQ(view.directionTooltip(), qs("Ascending"));
    // The sort bar, the songs, the end.
    ASSERT_EQ(view.rows()->rowCount(), 14);
    EXPECT_EQ(view.rows()->data(view.rows()->index(0), ui::SectionListModel::RowKindRole),
              qs("sortBar"));
    EXPECT_EQ(view.rows()->data(view.rows()->index(13), ui::SectionListModel::RowKindRole),
              qs("gap"));

    // Descending titles: the list arrives in the new order; row 4 of the whole list is
    // song 3 of the section.
    const QString firstByTitle = view.tracks()->trackIds().value(0);
    // The direction and its tooltip change at once, while the list in the new order arrives later
    // and has to be awaited.
    view.toggleDirection();
    EXPECT_FALSE(view.ascending());
    EXPECT_EQ(view.directionTooltip(), qs("Descending"));
    ASSERT_TRUE(
        test::waitUntil([&] { return view.tracks()->trackIds().value(0) != firstByTitle; }));
    EXPECT_EQ(view.tracks()->trackIds().last(), firstByTitle);
    // Taken before a song is started, so that the queue is compared with what was shown at that
    // moment.
    const QStringList shown = view.tracks()->trackIds();
    view.rows()->activate(4);
    // The whole list is queued, not just the songs from the chosen row on; the index alone says
    // where to start.
    EXPECT_EQ(queued(), shown);
    EXPECT_EQ(player().state().currentIndex, 3);
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Queue);
    EXPECT_EQ(player().state().playContext->id, qs("songs"));

    view.chooseSort(qs("duration"));
    EXPECT_EQ(view.sortLabel(), qs("Duration"));
    // Choosing another sort keeps the direction, so the order is still descending.
    EXPECT_EQ(services().get<SongsOrderController>().value(),
              (SongsOrder{false, TrackSort::duration}));
    view.chooseSort(qs("unknown"));
    // An unknown name is ignored and the previous sort stays.
    EXPECT_EQ(view.sortName(), qs("duration"));

    const QVariantList options = view.sortOptions();
    ASSERT_EQ(options.size(), 5);
    EXPECT_EQ(options[3].toMap().value(qs("label")).toString(), qs("Date added"));
}

// A write of a few rows moves the sorted songs on by those rows: the new, rewritten and
// deleted tracks of each write leave the order a whole sort of the library gives, in each
// order that reads no names, and no list after the order's first is sorted whole.
TEST_F(LibraryApp, WritesMoveTheSortedSongsOnByTheirRows) {
    auto& songs = services().get<SortedSongsEntry>();
    auto& order = services().get<SongsOrderController>();
    auto& database = services().get<AppDatabase>();
    const auto& tracks = services().get<TracksEntry>();
    // The entry can be without a list at first. The result is then empty, so a wait that compares
    // it with the full order goes on.
    const auto shown = [&] {
        QStringList ids;
        if (const auto& list = songs.value()) {
            for (qsizetype row = 0; row < list->size(); ++row)
                ids << list->at(row).id;
        }
        return ids;
    };
    // The order to compare with: a whole sort of the tracks as they are now, by the order in
    // force. The two empty arguments suffice because no order in this test sorts by names.
    const auto sortedAnew = [&] {
        QStringList ids;
        for (const Track& t :
             sortTracks(tracks.value(), order.value().sort, {}, {}, order.value().ascending))
            ids << t.id;
        return ids;
    };

    QString lastTrack;
    int round = 0;
    // Both directions are covered, and the rewritten row is tested in two ways: its title and
    // duration change, which moves it under those sorts, while under date added it has to stay
    // where it is.
    for (const SongsOrder by : {SongsOrder{true, TrackSort::title}, SongsOrder{false, TrackSort::added},
                                SongsOrder{true, TrackSort::duration}}) {
        order.set(by);
        ASSERT_TRUE(test::waitUntil([&] { return shown() == sortedAnew(); }));
        // Read once the order's first list is there, since that one may be sorted whole.
        const int whole = songs.wholeSorts();
        for (int r = 0; r < 2; ++r, ++round) {
            const QString n = QString::number(round);
            const QString added = qs("tr_added") + n;
            // The round runs from 0 to 5, so a different demo track is rewritten each time.
            const QString rewritten = id(round % 12);
            // The track added in the round before; empty in the first round, when there is none to
            // delete.
            const QString gone = lastTrack;
            const auto wrote = database.runAndWait([&](db::Connection& c) {
                auto row = db::TracksCompanion::insert(
                    added, qs("/elsewhere/") + added + qs(".flac"), 1, 1, qs("Mango ") + n,
                    services().get<AlbumsEntry>().value().first().id, qs("flac"),
                    1'000'000'000'000 + round * 1000);
                // The product and remainder are taken before the sum: round 1 gives 1000 + 7919 =
                // 8919. The remainder has no effect for these few rounds.
                row.durationMs = std::int64_t{1000 + round * 7919 % 300000};
                db::insertRow<db::TracksTable>(c, row);
                db::TracksCompanion change;
                change.title = qs("Đêm ") + n;
                // A larger factor spreads the rewritten durations: round 1 gives 105729, while
                // round 3 passes the limit and gives 1000 + 314187 - 300000 = 15187. Rows thus
                // move both up and down the list.
                change.durationMs = std::int64_t{1000 + round * 104729 % 300000};
                db::updateRows<db::TracksTable>(c, change, "id = ?", {rewritten});
                // From the second round on, one track comes and one goes in the same write, so the
                // list stays at 13 and its length alone would not show a missed change.
                if (!gone.isEmpty())
                    db::deleteRows<db::TracksTable>(c, "id = ?", {gone});
                return true;
            });
            ASSERT_TRUE(wrote.ok());
            lastTrack = added;
            // The shown list is awaited rather than the tracks, as it follows them. The rewritten
            // row needs no condition of its own because it belongs to the same write.
            ASSERT_TRUE(test::waitUntil([&] {
                return shown().contains(added) && (gone.isEmpty() || !shown().contains(gone));
            })) << n.toStdString();
            EXPECT_EQ(shown(), sortedAnew()) << static_cast<int>(by.sort) << " " << r;
        }
        // No further whole sort has taken place, so both lists compared above were reached by
        // moving rows.
        EXPECT_EQ(songs.wholeSorts(), whole) << static_cast<int>(by.sort);
    }
}

// The card of an entry follows the library: an album that leaves it falls back to the
// entry's own card, and has its card again when it returns.
TEST_F(LibraryApp, TheCardOfAnEntryFollowsTheAlbums) {
    auto& albums = services().get<AlbumsEntry>();
    // A copy of the list, kept so that the album can be put back later.
    const QList<Album> all = albums.value();
    LibraryEntryCardChoice choice;
    choice.setEntryKind(qs("album"));
    choice.setEntryId(all.front().id);
    choice.bind(services());
    EXPECT_EQ(choice.card(), LibraryEntryCardChoice::Album);

    // Puts the shortened list straight into the entry, without a database write. Dropping the
    // first element removes the chosen album, and the card is read without waiting, so it has to
    // follow at once.
    albums.holder().set(all.mid(1));
    EXPECT_EQ(choice.card(), LibraryEntryCardChoice::Entry);
    albums.holder().set(all);
    EXPECT_EQ(choice.card(), LibraryEntryCardChoice::Album);

    // The id is still that of an album in the library, but the kind decides: an artist entry gets
    // the entry's own card.
    choice.setEntryKind(qs("artist"));
    EXPECT_EQ(choice.card(), LibraryEntryCardChoice::Entry);
}

}  // namespace
}  // namespace lumora::library
