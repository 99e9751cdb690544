/*
 * Covers playlists in a local database: creating and renaming, editing the track order, and
 * playlists linked to music folders. The fixture wraps the asynchronous calls so that they finish
 * before the next step, and reads entries back with SQL to check stored positions as well as
 * order. Folder tests insert tracks with chosen file locations and no real files, since matching
 * works on the stored paths. A linked playlist also records the tracks it has seen, and a later
 * sync relies on that record to decide what to append.
 */
#include "repository_fixture.h"

#include "core/platform/file_names.h"
#include "data/local/repositories/local_playlist_repository.h"

namespace lumora::test {
namespace {

using db::Connection;

class PlaylistTest : public RepositoryTest {
protected:
    PlaylistTest() : repository_(queries_) {
        write([](Connection& c) {
            // Tests add entries by these ids; an id outside this set stands for a track that the
            // library does not have.
            for (const char* id : {"a", "b", "c", "d"})
                addTrack(c, {.id = QString::fromLatin1(id)});
        });
    }

    Playlist create(const QString& name) {
        return awaitOk<Playlist>(
            [&](QObject* r, auto done) { repository_.createPlaylist(name, r, done); });
    }
    // Gives entries as "track@position" in position order, so gaps and wrong numbering show up
    // along with wrong order. A failed query also yields an empty list.
    QStringList items(const QString& id) {
        auto result = runOk(*database_, [id](Connection& c) {
            QStringList out;
            c.query(
                "SELECT track_id || '@' || position FROM playlist_tracks "
                "WHERE playlist_id = ? ORDER BY position",
                {id}, [&](const SQLite::Statement& s) { out << db::columnText(s, 0); });
            return out;
        });
        return result.ok() ? result.value() : QStringList{};
    }
    void add(const QString& id, const QStringList& tracks) {
        awaitOk<void>(
            [&](QObject* r, auto done) { repository_.addTracksToPlaylist(id, tracks, r, done); });
    }
    // The result tells whether an entry was removed; finding nothing to remove is a successful
    // call that answers false.
    bool remove(const QString& id, int index, const QString& trackId) {
        return awaitOk<bool>([&](QObject* r, auto done) {
            repository_.removeFromPlaylist(id, index, trackId, r, done);
        });
    }
    void move(const QString& id, int from, int to) {
        awaitOk<void>(
            [&](QObject* r, auto done) { repository_.movePlaylistTrack(id, from, to, r, done); });
    }
    QList<Playlist> folderPlaylists(const QString& folder, FolderPlaylistMode mode,
                                    const QString& name = {}) {
        return awaitOk<QList<Playlist>>([&](QObject* r, auto done) {
            repository_.createFolderPlaylists(folder, mode, name, r, done);
        });
    }
    // Adds a track row only; the location is a string and nothing is created on disk.
    void addFile(const QString& id, const QString& location) {
        write([&](Connection& c) { addTrack(c, {.id = id, .location = location}); });
    }
    void sync() {
        awaitOk<void>([&](QObject* r, auto done) { repository_.syncFolderPlaylists(r, done); });
    }

    LocalPlaylistRepository repository_;
};

TEST_F(PlaylistTest, CreatesWithTrimmedNameAndFoldedSearchText) {
    const Playlist p = create(QStringLiteral("  Road trip \t"));
    EXPECT_TRUE(p.id.startsWith(QStringLiteral("pl_")));
    EXPECT_EQ(p.name, QStringLiteral("Road trip"));
    EXPECT_EQ(p.createdAt, p.updatedAt);
    EXPECT_EQ(p.createdAt.msecs(), now_);
    EXPECT_EQ(scalar<QString>("SELECT search_text FROM playlists"),
              foldForSearch(QStringLiteral("Road trip")));
    EXPECT_EQ(scalar<int>("SELECT created_at = updated_at FROM playlists"), 1);

    now_ += 10;
    awaitOk<void>([&](QObject* r, auto done) {
        // A name that trims to nothing is ignored: the call succeeds and the old name stays.
        repository_.renamePlaylist(p.id, QStringLiteral("  "), r, done);
    });
    EXPECT_EQ(scalar<QString>("SELECT name FROM playlists"), QStringLiteral("Road trip"));
    awaitOk<void>([&](QObject* r, auto done) {
        repository_.renamePlaylist(p.id, QStringLiteral(" Đi xa "), r, done);
    });
    EXPECT_EQ(scalar<QString>("SELECT name FROM playlists"), QStringLiteral("Đi xa"));
    EXPECT_EQ(scalar<std::int64_t>("SELECT updated_at FROM playlists"), now_);
}

TEST_F(PlaylistTest, AddRemoveAndMoveKeepPositionsInOrder) {
    const QString id = create(QStringLiteral("List")).id;
    add(id, {QStringLiteral("a")});
    // The unknown id is skipped without using up a position, so b@2 is followed by a@3. Repeated
    // tracks are kept as separate entries.
    add(id,
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("missing"), QStringLiteral("a")});
    EXPECT_EQ(items(id), (QStringList{"a@0", "a@1", "b@2", "a@3"}));
    // Adding to a playlist that does not exist succeeds and stores nothing, so the count stays at
    // 4.
    add(QStringLiteral("pl_missing"), {QStringLiteral("a")});
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlist_tracks"), 4);

    struct Case {
        int from;
        int to;
        QStringList after;
    };
    // The target is the index the track has after the move: taking a from 0 to 2 in a, b, c gives
    // b, c, a. Index 3 is past the end of three entries, so that move does nothing.
    const Case moves[] = {
        {0, 2, {"b@0", "c@1", "a@2"}},
        {2, 0, {"c@0", "a@1", "b@2"}},
        {1, 1, {"a@0", "b@1", "c@2"}},
        {0, 3, {"a@0", "b@1", "c@2"}},
    };
    for (const Case& m : moves) {
        write([&](Connection& c) {
            c.execute("DELETE FROM playlist_tracks");
            c.execute("UPDATE playlists SET updated_at = 1");
        });
        add(id, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Adding tracks may stamp the playlist too, so the time is set back to 1 here to leave the
        // move as the sole cause of a change.
        write([](Connection& c) { c.execute("UPDATE playlists SET updated_at = 1"); });
        move(id, m.from, m.to);
        EXPECT_EQ(items(id), m.after) << m.from << "->" << m.to;
        // Moving to the same place or out of range must leave updated_at at 1, not just the order
        // intact.
        const bool changed = m.from != m.to && m.to < 3;
        EXPECT_EQ(scalar<std::int64_t>("SELECT updated_at FROM playlists"), changed ? now_ : 1);
    }

    // Gaps left by the scanner: append after the highest position, then renumber.
    write([&](Connection& c) { c.execute("DELETE FROM playlist_tracks WHERE position = 1"); });
    // The last case left a, b, c in order, so the list now holds a@0 and c@2. The new track goes
    // to 3; counting the entries instead would give 2 and collide with c.
    add(id, {QStringLiteral("d")});
    EXPECT_EQ(items(id), (QStringList{"a@0", "c@2", "d@3"}));
    // The index counts entries in list order, so 1 means c although its stored position is 2. The
    // removal then closes the gap, moving d from 3 to 1.
    EXPECT_TRUE(remove(id, 1, QStringLiteral("c")));
    EXPECT_EQ(items(id), (QStringList{"a@0", "d@1"}));
    // No entry holds c any more, so nothing is removed, and d is not taken in its place.
    EXPECT_FALSE(remove(id, 2, QStringLiteral("c")));
    EXPECT_EQ(items(id), (QStringList{"a@0", "d@1"}));

    awaitOk<void>([&](QObject* r, auto done) { repository_.deletePlaylist(id, r, done); });
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlists"), 0);
    // Deleting a playlist takes its entries along.
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlist_tracks"), 0);
}

TEST_F(PlaylistTest, RemovesTheRowsTrackEvenAfterTheListShifted) {
    const QString id = create(QStringLiteral("List")).id;
    // Track a sits at 0, 2 and 5, which gives the repeated-track cases several candidates.
    const QStringList start{"a", "b", "a", "c", "d", "a"};
    struct Case {
        const char* what;
        int index;
        const char* track;
        bool removed;
        QStringList after;
    };
    // The track id decides what goes and the index only picks among its entries. For a at index 4
    // the distances are 4, 2 and 1, so the one at 5 goes. At index 1 the entries at 0 and 2 are
    // equally near, and the lower one goes.
    const Case cases[] = {
        {"index still holds the track", 3, "c", true, {"a", "b", "a", "d", "a"}},
        {"an earlier removal shifted it down", 4, "c", true, {"a", "b", "a", "d", "a"}},
        {"a rescan dropped the entry before it", 2, "c", true, {"a", "b", "a", "d", "a"}},
        {"repeated track: the nearest entry", 4, "a", true, {"a", "b", "a", "c", "d"}},
        {"repeated track: a tie takes the lower", 1, "a", true, {"b", "a", "c", "d", "a"}},
        {"repeated track: index past the end", 9, "a", true, {"a", "b", "a", "c", "d"}},
        {"the track is gone", 3, "x", false, start},
        {"negative index", -1, "b", true, {"a", "a", "c", "d", "a"}},
    };
    for (const Case& t : cases) {
        write([&](Connection& c) { c.execute("DELETE FROM playlist_tracks"); });
        add(id, start);
        EXPECT_EQ(remove(id, t.index, QString::fromLatin1(t.track)), t.removed) << t.what;
        QStringList after;
        // Drops the position after the "@", so this compares order alone.
        for (const QString& item : items(id))
            after << item.section(QLatin1Char('@'), 0, 0);
        EXPECT_EQ(after, t.after) << t.what;
    }
    EXPECT_FALSE(remove(QStringLiteral("pl_missing"), 0, QStringLiteral("a")));
}

TEST_F(PlaylistTest, UniqueNamesCountFromTwoOnTheBaseName) {
    // The set holds lowercase names, and uniqueName adds its result to it. The first call takes
    // "Rock (3)", which is why "ROCK" gets 4 in the next one.
    QSet<QString> taken{QStringLiteral("rock"), QStringLiteral("rock (2)")};
    EXPECT_EQ(LocalPlaylistRepository::uniqueName(QStringLiteral("Rock"), taken),
              QStringLiteral("Rock (3)"));
    EXPECT_EQ(LocalPlaylistRepository::uniqueName(QStringLiteral("ROCK"), taken),
              QStringLiteral("ROCK (4)"));
    EXPECT_EQ(LocalPlaylistRepository::uniqueName(QStringLiteral("Jazz"), taken),
              QStringLiteral("Jazz"));

    struct Case {
        const char* in;
        const char* out;
    };
    // Trailing and doubled slashes go and ".." is resolved, but the root keeps its single slash.
    for (const Case& c : {Case{"/music/Live/", "/music/Live"},
                          Case{"/music//a/../Live", "/music/Live"}, Case{"/", "/"}}) {
        EXPECT_EQ(LocalPlaylistRepository::normalizeFolder(QString::fromUtf8(c.in)),
                  QString::fromUtf8(c.out));
    }
}

TEST_F(PlaylistTest, SingleFolderPlaylistIsNamedAfterTheFolder) {
    // Occupies the folder's name, so the folder playlist has to become "Live (2)".
    create(QStringLiteral("Live"));
    // Files are inserted out of order to show that the playlist sorts by path. Live2 shares the
    // leading text of Live but is a different folder, so its track must stay out.
    addFile(QStringLiteral("l2"), QStringLiteral("/m/Live/b.flac"));
    addFile(QStringLiteral("l1"), QStringLiteral("/m/Live/A.flac"));
    addFile(QStringLiteral("l3"), QStringLiteral("/m/Live/cd/a.flac"));
    addFile(QStringLiteral("x"), QStringLiteral("/m/Live2/a.flac"));
    const auto made = folderPlaylists(QStringLiteral("/m/Live/"), FolderPlaylistMode::single,
                                      QStringLiteral("  "));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].name, QStringLiteral("Live (2)"));
    EXPECT_EQ(made[0].linkedFolder, QStringLiteral("/m/Live"));
    EXPECT_TRUE(made[0].linkedRecursive);
    EXPECT_EQ(made[0].trackIds,
              (QStringList{QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")}));
    // The three tracks are also recorded as seen, so a later sync will not append them again.
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlist_folder_seen"), 3);
}

TEST_F(PlaylistTest, PerSubfolderMakesOnePlaylistPerSubfolderAndOneForLooseFiles) {
    addFile(QStringLiteral("t2"), QStringLiteral("/m/Album/cd2/01.flac"));
    addFile(QStringLiteral("t1"), QStringLiteral("/m/Album/CD1/01.flac"));
    addFile(QStringLiteral("s1"), QStringLiteral("/m/Album/scan.flac"));
    addFile(QStringLiteral("s2"), QStringLiteral("/m/Album/bonus.flac"));
    const auto made = folderPlaylists(QStringLiteral("/m/Album"), FolderPlaylistMode::perSubfolder);
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made[0].name, QStringLiteral("CD1"));
    EXPECT_EQ(made[0].linkedFolder, QStringLiteral("/m/Album/CD1"));
    EXPECT_EQ(made[1].name, QStringLiteral("cd2"));
    // Loose files come last, in a playlist named after the folder itself. It is linked without
    // recursion, because the files in CD1 and cd2 belong to the other two.
    EXPECT_EQ(made[2].name, QStringLiteral("Album"));
    EXPECT_FALSE(made[2].linkedRecursive);
    EXPECT_EQ(made[2].trackIds, (QStringList{QStringLiteral("s2"), QStringLiteral("s1")}));
    EXPECT_TRUE(
        folderPlaylists(QStringLiteral("/empty"), FolderPlaylistMode::perSubfolder).isEmpty());
}

TEST_F(PlaylistTest, PrefixMatchCountsCharactersBeyondTheBasicPlane) {
    // "🎵" is one character to SQLite but two UTF-16 units.
    const QString folder = QStringLiteral("/m/🎵 Mix");
    addFile(QStringLiteral("in"), folder + QStringLiteral("/a.flac"));
    addFile(QStringLiteral("deep"), folder + QStringLiteral("/Live/a.flac"));
    addFile(QStringLiteral("sibling"), folder + QStringLiteral("2/a.flac"));
    auto ids = [&](bool recursive) {
        auto result = runOk(*database_, [&](Connection& c) {
            QStringList out;
            for (const auto& t : LocalPlaylistRepository::tracksIn(c, folder, recursive))
                out << t.id;
            return out;
        });
        return result.ok() ? result.value() : QStringList{};
    };
    EXPECT_EQ(ids(true), (QStringList{QStringLiteral("in"), QStringLiteral("deep")}));
    EXPECT_EQ(ids(false), QStringList{QStringLiteral("in")});
}

// A folder whose name is not UTF-8 (Latin-1 "£" and "é": a lone continuation byte, and a
// lead byte without its continuation) holds its own tracks and no sibling's.
TEST_F(PlaylistTest, PrefixMatchKeepsTheBytesOfNamesThatAreNotUtf8) {
    // The space after \xa3 also ends the escape: a hex digit directly behind it would be read as
    // part of the same number.
    const QString folder = platform::decodeFileName("/m/\xa3 5 caf\xe9");
    addFile(QStringLiteral("in"), folder + QStringLiteral("/a.flac"));
    addFile(QStringLiteral("deep"), folder + QStringLiteral("/Live/a.flac"));
    addFile(QStringLiteral("sibling"), folder + QStringLiteral("2/a.flac"));
    // Lies under the display form of the folder name, which is a different path from the one
    // holding the original bytes, so it must not match.
    addFile(QStringLiteral("replaced"),
            platform::displayFileName(folder) + QStringLiteral("/a.flac"));
    auto ids = [&](bool recursive) {
        auto result = runOk(*database_, [&](Connection& c) {
            QStringList out;
            for (const auto& t : LocalPlaylistRepository::tracksIn(c, folder, recursive))
                out << t.id;
            return out;
        });
        return result.ok() ? result.value() : QStringList{};
    };
    EXPECT_EQ(ids(true), (QStringList{QStringLiteral("in"), QStringLiteral("deep")}));
    EXPECT_EQ(ids(false), QStringList{QStringLiteral("in")});
}

TEST_F(PlaylistTest, SyncAppendsOnlyUnseenTracksAndUnlinkForgetsTheFolder) {
    addFile(QStringLiteral("f1"), QStringLiteral("/m/Rock/1.flac"));
    addFile(QStringLiteral("f2"), QStringLiteral("/m/Rock/2.flac"));
    const QString id = folderPlaylists(QStringLiteral("/m/Rock"), FolderPlaylistMode::single)[0].id;
    // The entry goes, but f1 stays recorded as seen, so the sync below does not bring it back.
    EXPECT_TRUE(remove(id, 0, QStringLiteral("f1")));  // the user drops f1
    addFile(QStringLiteral("f3"), QStringLiteral("/m/Rock/3.flac"));
    sync();
    EXPECT_EQ(items(id), (QStringList{"f2@0", "f3@1"}));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlist_folder_seen"), 3);

    // Single mode makes a playlist even when the folder has no tracks, unlike the per-subfolder
    // mode, which returns none.
    const QString live =
        folderPlaylists(QStringLiteral("/m/Rock/Live"), FolderPlaylistMode::single)[0].id;
    // Rock2 begins with the text "/m/Rock" but does not lie under that folder, so its link has to
    // survive.
    const QString other =
        folderPlaylists(QStringLiteral("/m/Rock2"), FolderPlaylistMode::single)[0].id;
    awaitOk<void>([&](QObject* r, auto done) {
        // Unlinks the folder itself and the ones below it, here Rock and Rock/Live; the trailing
        // slash makes no difference.
        repository_.unlinkFoldersUnder(QStringLiteral("/m/Rock/"), r, done);
    });
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlists WHERE linked_folder IS NOT NULL"), 1);
    EXPECT_EQ(scalar<QString>("SELECT id FROM playlists WHERE linked_folder IS NOT NULL"), other);
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM playlist_folder_seen"), 0);
    (void)live;
    addFile(QStringLiteral("f4"), QStringLiteral("/m/Rock/4.flac"));
    sync();
    // The unlinked playlist keeps its entries but no longer takes in new files such as f4.
    EXPECT_EQ(items(id), (QStringList{"f2@0", "f3@1"}));
}

}  // namespace
}  // namespace lumora::test
