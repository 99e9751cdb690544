/*
 * Tests the entries that hold library data in memory: lists watched from the database, the map of
 * tracks by id that follows such a list, and families with one entry per id. Tests over a database
 * write rows in a job and then poll with waitUntil(), because the watched value arrives some time
 * after the write. The others hand values to an entry directly and check the outcome as soon as
 * the call returns. Besides the values they check how these were reached, through wholeBuilds(),
 * editsTaken() and the changes recorded with a publication. Those changes can be read only while
 * listeners are being told, so the tests collect them inside a listener.
 */
#include "database_fixture.h"
#include "library_builder.h"

#include "core/service_container.h"
#include "data/local/catalog_search_index.h"
#include "data/local/local_queries.h"
#include "data/providers/data_entries.h"
#include "wait.h"

#include <algorithm>
#include <array>

namespace lumora::test {
namespace {

using db::Connection;

// Gives each test its own container, whose database lies in a temporary directory. Entries come
// into being when a test asks the container for them, so rows written before that are part of the
// first list they load.
class EntriesTest : public ::testing::Test {
protected:
    EntriesTest() {
        declareLibraryDataEntries(container_);
        // The same entries over a file of the test's own.
        container_.declare<AppDatabase>(
            [dir = dir_.path()](ServiceContainer&) { return AppDatabase::inDirectory(dir); });
    }

    // Returns once the job has run, but the watched entries may still hold their old values, so
    // callers wait for those separately. A failed job is reported as a fatal failure, yet
    // ASSERT_TRUE leaves only this function and the calling test goes on.
    template <class F>
    void write(F job) {
        ASSERT_TRUE(runOk(container_.get<AppDatabase>(), std::move(job)).ok());
    }

    // Declared before the container and so destroyed after it: the directory is still there while
    // the container and its database go away.
    TempDir dir_;
    ServiceContainer container_;
};

TEST_F(EntriesTest, RepositoriesShareOneDatabaseAndMapsFollowTheLists) {
    EXPECT_EQ(&container_.get<CatalogRepository>(), &container_.get<CatalogRepository>());
    write([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        return 0;
    });
    auto& byId = container_.get<TracksByIdEntry>();
    // The row of tr_1 is already written, yet the map starts out empty, since the list is
    // delivered only later. A test that read the value here without waiting would take "not
    // loaded" for "no tracks".
    EXPECT_TRUE(byId.value().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return byId.value().size() == 1; }));
    write([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_2")});
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return byId.value().size() == 2; }));
    // addTrack() derives the location from the id when the spec leaves it empty, which gives this
    // path for tr_2.
    EXPECT_EQ(byId.value().value(QStringLiteral("tr_2")).location(),
              QStringLiteral("/music/tr_2.flac"));
}

TEST(StreamEntryTest, AnEmptyFirstValueIsToldSoReadersLearnItLoaded) {
    StreamSink<QList<int>> sink;
    // The entry hands its sink to the start function, which passes it out to the test. From then
    // on the test plays the source and decides when a value or an error arrives. The empty
    // Subscription stands for a source with nothing to stop.
    StreamEntry<QList<int>> entry([&sink](QObject*, StreamSink<QList<int>> s) {
        sink = std::move(s);
        return Subscription();
    });
    QObject context;
    int told = 0;
    entry.holder().listen(&context, [&](const QList<int>&) { ++told; });
    EXPECT_FALSE(entry.loaded());

    sink(QList<int>{});  // equal to the value before loading, yet news
    EXPECT_TRUE(entry.loaded());
    EXPECT_EQ(told, 1);
    // The same empty list once more: the entry has loaded by now, so an equal value is no news and
    // the count stays at 1.
    sink(QList<int>{});
    EXPECT_EQ(told, 1);
    // An error does not reach the listeners of the value. It shows in error() alone, and the next
    // good value clears it again.
    sink(Error{QStringLiteral("gone")});
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(entry.error().has_value());
    sink(QList<int>{3});
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(entry.error().has_value());
}

TEST_F(EntriesTest, FamilyMembersAreSharedAndRebuiltAfterRelease) {
    write([](Connection& c) {
        addAlbum(c, QStringLiteral("al_1"));
        return 0;
    });
    auto& family = container_.get<AlbumByIdFamily>();
    // Both handles are kept, since the member lives only as long as somebody holds it. Equal
    // handles show that the second read found the first one's member instead of building another.
    auto first = family.read(QStringLiteral("al_1"));
    auto second = family.read(QStringLiteral("al_1"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(family.describe(QStringLiteral("al_1")), QStringLiteral("albumByIdProvider(al_1)"));
    // The state has layers: it is empty until something has loaded, then holds a result that may
    // be an error, and only a good result leads to the album. Each layer is checked before the
    // next is opened.
    ASSERT_TRUE(waitUntil([&] { return first->state().has_value(); }));
    ASSERT_TRUE(first->state()->ok());
    EXPECT_EQ(first->state()->value()->title, QStringLiteral("Album al_1"));

    // Both handles have to go before the member is released. The rename below then happens while
    // nobody watches the album.
    first.reset();
    second.reset();
    write([](Connection& c) {
        db::AlbumsCompanion change;
        change.title = QStringLiteral("Renamed");
        // No condition is given, so the change is not limited to one id; al_1 is the only album
        // here.
        return db::updateRows<db::AlbumsTable>(c, change);
    });
    auto again = family.read(QStringLiteral("al_1"));
    // A rebuilt member starts without a state, so this waits for a new reading. One kept from
    // before could pass the wait at once and still show "Album al_1".
    ASSERT_TRUE(waitUntil([&] { return again->state().has_value(); }));
    EXPECT_EQ(again->state()->value()->title, QStringLiteral("Renamed"));
}

TEST_F(EntriesTest, PlaylistMemberTurnsAbsentWhenDeleted) {
    write([](Connection& c) {
        addPlaylist(c, QStringLiteral("pl_1"), {});
        return 0;
    });
    auto member = container_.get<PlaylistByIdFamily>().read(QStringLiteral("pl_1"));
    // Waiting for loaded() matters, as an absent value before loading looks the same as a playlist
    // that does not exist.
    ASSERT_TRUE(waitUntil([&] { return member->loaded(); }));
    EXPECT_TRUE(member->value().has_value());
    write([](Connection& c) {
        return db::deleteRows<db::PlaylistsTable>(c, "id = ?", {QStringLiteral("pl_1")});
    });
    // The handle is held across the deletion: the member stays usable and its value becomes empty.
    ASSERT_TRUE(waitUntil([&] { return !member->value().has_value(); }));
}

// A list of every track that the test hands over, as the database would deliver it.
class FedTracks final : public WatchedEntry<QList<Track>> {
public:
    // The start function ignores its sink, so nothing arrives by itself and deliver() is the one
    // source of lists.
    FedTracks() : WatchedEntry([](QObject*, StreamSink<QList<Track>>) { return Subscription(); }) {}
    void deliver(const QList<Track>& list) { holder().set(list); }
};

// Fields other than id and title keep their defaults, so two tracks made from the same arguments
// compare equal.
Track track(const QString& id, const QString& title) {
    Track t;
    t.id = id;
    t.title = title;
    return t;
}

// Tracks "a" to "e", titled "A" to "E".
std::array<Track, 5> letters() {
    std::array<Track, 5> tracks;
    // The index shifts both letters alike: i = 1 gives the id "b" with the title "B".
    for (int i = 0; i < 5; ++i)
        tracks[static_cast<std::size_t>(i)] =
            track(QString(QChar(u'a' + i)), QString(QChar(u'A' + i)));
    return tracks;
}

// Builds the map that the entries are measured against. insert() replaces an earlier record, so
// for a repeated id the later one wins: from {c, a, d, a2} the key "a" leads to a2.
QHash<QString, Track> byIdOf(const QList<Track>& list) {
    QHash<QString, Track> map;
    for (const Track& t : list)
        map.insert(t.id, t);
    return map;
}

// The keys sorted, as one readable text.
std::string listed(const QSet<QString>& keys) {
    // A QSet has no fixed order, so the keys are sorted to make two equal sets give the same text.
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    return sorted.join(QStringLiteral(", ")).toStdString();
}

// The keys that the publications of a tracks-by-id entry named, since clear().
class NamedKeys {
public:
    // The listener keeps a pointer to this object. The QObject member rules out copying and
    // moving, so that pointer stays good for as long as the object lives.
    explicit NamedKeys(TracksByIdEntry& entry) {
        entry.holder().listen(&context_, [this, &entry](const TracksByIdEntry::Map&) {
            // The revision has already gone up when listeners are told, so asking for the changes
            // after revision() - 1 yields just those of the current publication. The question has
            // to be put here, because the answer is gone once the publication is over.
            const auto* changes = entry.changes().changesAfter(entry.changes().revision() - 1);
            ASSERT_NE(changes, nullptr);
            for (const auto& change : *changes)
                keys_.insert(change.key);
        });
    }
    std::string listed() const { return lumora::test::listed(keys_); }
    void clear() { keys_.clear(); }

private:
    QObject context_;
    // Keys of several publications gather in one set, so a key named twice shows once. Callers use
    // clear() to start a new count.
    QSet<QString> keys_;
};

// The ids whose records differ between two lists: added, removed or changed.
QSet<QString> changedKeys(const QList<Track>& before, const QList<Track>& after) {
    // Compares by id, so a mere change of order gives no keys. The first loop finds the removed
    // and the changed, the second the added: from {tr_0, tr_1} to {a retitled tr_1, tr_2} it
    // returns tr_0, tr_1 and tr_2.
    const QHash<QString, Track> was = byIdOf(before);
    const QHash<QString, Track> now = byIdOf(after);
    QSet<QString> keys;
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        if (!now.contains(it.key()) || !(now.value(it.key()) == *it))
            keys.insert(it.key());
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!was.contains(it.key()))
            keys.insert(it.key());
    }
    return keys;
}

// A list of every track with its generation and the edit that led to it, handed over as
// the database would deliver it.
class FedEditedTracks final : public WatchedEntry<QList<Track>> {
public:
    FedEditedTracks()
        : WatchedEntry([](QObject*, StreamSink<QList<Track>>) { return Subscription(); }) {}
    void deliver(const QList<Track>& list, std::uint64_t generation,
                 std::optional<ListEdit> edit) {
        // The generation and the edit are set before the list, because set() tells the by-id entry
        // at once and it looks at them during that call. The other way round, a new list would be
        // judged by the edit of the one before.
        edits.generation = generation;
        edits.edit = edit ? std::make_shared<const ListEdit>(*edit) : nullptr;
        holder().set(list);
    }
    // The by-id entry is given the address of this state, so the source has to outlive the entry;
    // the test declares it first for that reason.
    ListEditState edits;
};

TEST(ByIdEntryTest, AnEditThatLeadsFromTheListHeldNamesTheChangesElseTheListsAreCompared) {
    FedEditedTracks source;
    TracksByIdEntry entry(source, &source.edits);
    QObject context;
    QStringList heard;  // the keys of the last publication, sorted; "?" when not recorded
    entry.holder().listen(&context, [&](const TracksByIdEntry::Map&) {
        heard.clear();
        const auto* changes = entry.changes().changesAfter(entry.changes().revision() - 1);
        // No step expects "?", so a publication without recorded changes makes the comparison of
        // keys fail.
        if (!changes) {
            heard << QStringLiteral("?");
            return;
        }
        for (const auto& change : *changes)
            heard << change.key;
        heard.sort();
    });
    const auto [a, b, c, d, e] = letters();
    Track b2 = b;
    b2.title = QStringLiteral("B2");
    Track c2 = c;
    c2.title = QStringLiteral("C2");

    // How the entry reached its new map, as the counters tell it: whole raises wholeBuilds(), edit
    // raises editsTaken(), and compared, where the two lists are held against each other, raises
    // neither.
    enum class Way { whole, edit, compared };
    struct Step {
        const char* name;
        QList<Track> list;
        // Need not be one more than in the step before. A gap, or a list that was not published,
        // leaves the entry at an older generation than the one an edit starts from.
        std::uint64_t generation;
        std::optional<ListEdit> edit;
        Way way;
        QStringList keys;  // empty: nothing published
    };
    // An edit holds the generation it starts from, pairs of old and new position with -1 for a
    // record the old list lacked, and the old positions removed. In the third step {a, b2, c}
    // becomes {b2, c2, d}: {2, 1} says that c, once at 2, is now c2 at 1, {-1, 2} that d is new at
    // 2, and {0} that a went. The edit that does not fit names position 3 in a list of three
    // records.
    const Step steps[] = {
        {"first list", {a, b, c}, 1, std::nullopt, Way::whole, {"a", "b", "c"}},
        {"a record rewritten", {a, b2, c}, 2, ListEdit{1, {{1, 1}}, {}}, Way::edit, {"b"}},
        {"one gone, one rewritten, one new",
         {b2, c2, d},
         3,
         ListEdit{2, {{2, 1}, {-1, 2}}, {0}},
         Way::edit,
         {"a", "c", "d"}},
        {"a record written as it was beside one changed", {b, c2, d}, 4,
         ListEdit{3, {{0, 0}, {1, 1}}, {}}, Way::edit, {"b"}},
        {"an edit from a list not held", {b, c, d}, 6, ListEdit{5, {{1, 1}}, {}}, Way::compared,
         {"c"}},
        {"a new record among the kept", {b, a, c, d}, 7, ListEdit{6, {{-1, 1}}, {}}, Way::whole,
         {"a"}},
        {"a new record with a key the map holds", {b, a, c, d, a}, 8,
         ListEdit{7, {{-1, 4}}, {}}, Way::whole, {}},
        // The map holds fewer keys than the list before had records.
        {"no edit", {a, d}, 9, std::nullopt, Way::whole, {"b", "c"}},
        {"an edit that does not fit the list", {a, d, b}, 10, ListEdit{9, {{-1, 2}, {-1, 3}}, {}},
         Way::whole, {"b"}},
        {"the same again by its edit", {a, d, b2}, 11, ListEdit{10, {{2, 2}}, {}}, Way::edit,
         {"b"}},
        // Equal to the list held, so not published: the entry stays at generation 11.
        {"the same list under a new generation", {a, d, b2}, 12, std::nullopt, Way::compared,
         {}},
        {"an edit from the generation not published", {a, d, b}, 13, ListEdit{12, {{2, 2}}, {}},
         Way::compared, {"b"}},
    };
    for (const Step& step : steps) {
        // The counters run on for the life of the entry, so each step looks at the difference.
        const int whole = entry.wholeBuilds();
        const int edits = entry.editsTaken();
        // Emptied first, so that a step that publishes nothing leaves it empty and matches its
        // empty list of keys.
        heard.clear();
        source.deliver(step.list, step.generation, step.edit);
        // Whichever way was taken, the map has to equal one built from the list alone.
        EXPECT_EQ(entry.value(), byIdOf(step.list)) << step.name;
        EXPECT_EQ(heard, step.keys) << step.name;
        EXPECT_EQ(entry.wholeBuilds() - whole, step.way == Way::whole ? 1 : 0) << step.name;
        EXPECT_EQ(entry.editsTaken() - edits, step.way == Way::edit ? 1 : 0) << step.name;
    }
}

// What each publication of a by-id entry recorded while its listeners heard it.
struct Heard {
    bool recorded = false;
    QStringList keys;  // sorted
    // The record a key had before the publication, or nullopt for a key that was not in the map.
    QHash<QString, std::optional<Track>> before;
};

TEST(ByIdEntryTest, NamesWhatEachListChangedAndKeepsEarlierCopies) {
    FedTracks source;
    // No edit state is passed here, so the entry has only the lists themselves to work from.
    TracksByIdEntry entry(source);
    QObject context;
    std::vector<Heard> heard;
    entry.holder().listen(&context, [&](const TracksByIdEntry::Map&) {
        const auto* changes = entry.changes().changesAfter(entry.changes().revision() - 1);
        Heard h;
        h.recorded = changes != nullptr;
        if (!changes) {
            heard.push_back(h);
            return;
        }
        for (const auto& change : *changes) {
            h.keys << change.key;
            // The record is copied, since the recorded changes are no longer available when the
            // test examines them after the delivery.
            h.before.insert(change.key,
                            change.before ? std::optional<Track>(*change.before) : std::nullopt);
        }
        h.keys.sort();
        heard.push_back(h);
    });
    const auto [a, b, c, d, e] = letters();
    Track b2 = b;
    b2.title = QStringLiteral("B2");
    Track a2 = a;
    a2.setLocation(QStringLiteral("/moved/a.flac"));

    Track d2 = d;
    d2.title = QStringLiteral("D2");

    struct Step {
        const char* name;
        QList<Track> list;
        QStringList keys;  // empty: nothing published
        QStringList added;
        bool whole;  // the map built anew rather than changed by the records that changed
    };
    // Building anew and publishing are separate matters. With {c, a, d} the order differs, so the
    // map is built again, but it equals the old one and nobody is told. In the step from {c, a, d}
    // to {a, d2, e}, c is removed, d changed and e added: all three are named, while only e has no
    // earlier record.
    const Step steps[] = {
        {"first list", {a, b, c}, {"a", "b", "c"}, {"a", "b", "c"}, true},
        {"one record changed", {a, b2, c}, {"b"}, {}, false},
        {"a record added last", {a, b2, c, d}, {"d"}, {"d"}, false},
        {"the same list again", {a, b2, c, d}, {}, {}, false},
        {"a record in the middle removed", {a, c, d}, {"b"}, {}, false},
        {"the same records in another order", {c, a, d}, {}, {}, true},
        {"a repeated id: the later record wins", {c, a, d, a2}, {"a"}, {}, true},
        {"the repeat goes", {c, a2, d}, {}, {}, true},
        {"a moved file", {c, a, d}, {"a"}, {}, true},  // the map holds an earlier list's records
        {"removed, changed and added at once", {a, d2, e}, {"c", "d", "e"}, {"e"}, false},
        {"the last records removed", {a}, {"d", "e"}, {}, false},
        {"a removed record back", {a, e}, {"e"}, {"e"}, false},
    };
    TracksByIdEntry::Map before = entry.value();
    for (const Step& step : steps) {
        // Stands for a reader that took the map before this delivery. Its copy must stay as it
        // was, even where the entry changes just a few records of its own map.
        const TracksByIdEntry::Map copy = entry.value();
        const std::uint64_t revision = entry.changes().revision();
        const int wholeBuilds = entry.wholeBuilds();
        heard.clear();
        source.deliver(step.list);
        EXPECT_EQ(entry.wholeBuilds(), wholeBuilds + (step.whole ? 1 : 0)) << step.name;
        EXPECT_EQ(entry.value(), byIdOf(step.list)) << step.name;
        EXPECT_EQ(copy, before) << step.name << ": an earlier copy changed";
        if (step.keys.isEmpty()) {
            // This also holds for steps that build the map anew, as an equal result is neither
            // published nor given a new revision.
            EXPECT_TRUE(heard.empty()) << step.name;
            EXPECT_EQ(entry.changes().revision(), revision) << step.name;
        } else {
            // Fatal on purpose, because the lines below read heard[0].
            ASSERT_EQ(heard.size(), 1u) << step.name;
            EXPECT_TRUE(heard[0].recorded) << step.name;
            EXPECT_EQ(heard[0].keys, step.keys) << step.name;
            EXPECT_EQ(entry.changes().revision(), revision + 1) << step.name;
            for (const QString& key : step.keys) {
                // For a changed or removed key the record told has to be the one the map held
                // after the previous step. In the first step the map was empty, so its keys are
                // listed as added.
                const std::optional<Track> was = heard[0].before.value(key);
                if (step.added.contains(key))
                    EXPECT_FALSE(was.has_value()) << step.name << " " << key.toStdString();
                else
                    EXPECT_EQ(was, before.value(key)) << step.name << " " << key.toStdString();
            }
        }
        // Heard only while the publication is told.
        EXPECT_EQ(entry.changes().changesAfter(entry.changes().revision() - 1), nullptr);
        before = entry.value();
    }

    // A map someone else published is compared whole with the next list.
    TracksByIdEntry::Map other;
    other.insert(a.id, a);
    heard.clear();
    // The last step left {a, e}, and this puts a map with a alone in its place. The entry did not
    // derive it from a list, so no changes are recorded. The next list {a, b, c} is then compared
    // with this map: b and c are named, and e is not.
    entry.holder().set(other);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].recorded);
    heard.clear();
    source.deliver({a, b, c});
    EXPECT_EQ(entry.value(), byIdOf({a, b, c}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].recorded);
    EXPECT_EQ(heard[0].keys, (QStringList{"b", "c"}));
}

TEST_F(EntriesTest, WatchedTracksFollowWritesReadingOnlyTheRowsWritten) {
    write([](Connection& c) {
        for (int i = 0; i < 20; ++i) {
            // Credits go round three artists: tr_2 gets ar_2, so replacing that with ar_1 and ar_0
            // further down is a real change.
            addTrack(c, {.id = QStringLiteral("tr_%1").arg(i),
                         .artists = {QStringLiteral("ar_%1").arg(i % 3)}});
        }
        return 0;
    });
    auto& tracks = container_.get<TracksEntry>();
    auto& byId = container_.get<TracksByIdEntry>();
    ASSERT_TRUE(waitUntil([&] { return tracks.value().size() == 20; }));
    AppDatabase& database = container_.get<AppDatabase>();
    // The index is reached through a connection, so its counters are read by a job on the
    // database.
    auto refreshes = [&] {
        return runOk(database,
                     [](Connection& c) { return CatalogSearchIndex::of(c).trackRefreshes(); })
            .value();
    };
    struct Write {
        const char* name;
        // The statements of one write run in a single job, and the map is expected to take them in
        // as one step.
        std::vector<std::string> sql;
        bool byEdit = true;  // the map follows the list by the edit alone
        // The tracks read through the index after each statement, as a search or a
        // folder page between two writes reads them, before the watched list runs.
        bool readBetween = false;
    };
    // The writes build on each other, so their order matters. The tracks went into an empty table
    // in order, which gives tr_4 rowid 5 and tr_5 rowid 6. An earlier write deletes tr_5, so the
    // last one can insert at 5 + 1 = 6, in the middle of the list.
    const Write writes[] = {
        {"a title", {"UPDATE tracks SET title = 'Renamed' WHERE id = 'tr_4'"}},
        {"a measured gain",
         {"UPDATE tracks SET rg_track_gain = -7.5, rg_source = 'measured' WHERE id = 'tr_9'"}},
        {"a new track",
         {"INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
          "added_at) VALUES ('tr_new', '/n.flac', 1, 2, 'New', 'al_1', 'mp3', 3)",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_new', 'ar_2', "
          "0)"}},
        {"a deleted track",
         {"DELETE FROM track_artists WHERE track_id = 'tr_11'",
          "DELETE FROM tracks WHERE id = 'tr_11'"}},
        {"credits replaced",
         {"DELETE FROM track_artists WHERE track_id = 'tr_2'",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_2', 'ar_1', 0)",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_2', 'ar_0', 1)"}},
        {"a track deleted, one rewritten as it was and one added at once",
         {"DELETE FROM track_artists WHERE track_id = 'tr_5'",
          "DELETE FROM tracks WHERE id = 'tr_5'",
          "UPDATE tracks SET title = title WHERE id = 'tr_7'",
          "UPDATE tracks SET title = 'Retitled' WHERE id = 'tr_8'",
          "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
          "added_at) VALUES ('tr_late', '/l.flac', 1, 2, 'Late', 'al_1', 'mp3', 3)"}},
        {"writes with reads between: one changed, one gone, one changed then gone, one new "
         "then changed",
         {"UPDATE tracks SET title = 'First' WHERE id = 'tr_12'",
          "DELETE FROM track_artists WHERE track_id = 'tr_13'",
          "DELETE FROM tracks WHERE id = 'tr_13'",
          "UPDATE tracks SET title = 'Doomed' WHERE id = 'tr_14'",
          "DELETE FROM track_artists WHERE track_id = 'tr_14'",
          "DELETE FROM tracks WHERE id = 'tr_14'",
          "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
          "added_at) VALUES ('tr_after', '/a.flac', 1, 2, 'After', 'al_1', 'mp3', 3)",
          "UPDATE tracks SET title = 'After, retitled' WHERE id = 'tr_after'"},
         true,
         true},
        // Rowid order puts it among the others, not last: the map is built anew.
        {"a new track in the rowid of a deleted one",
         {"INSERT INTO tracks (rowid, id, location, file_size, file_mtime, title, album_id, "
          "codec, added_at) SELECT min(rowid) + 1, 'tr_between', '/b.flac', 1, 2, 'Between', "
          "'al_1', 'mp3', 3 FROM tracks WHERE id = 'tr_4'"},
         false},
    };
    // Created after the first list has loaded, so it hears only what the writes below publish.
    NamedKeys named(byId);
    for (const Write& w : writes) {
        named.clear();
        const CatalogSearchIndex::Refreshes before = refreshes();
        const int wholeBuilds = byId.wholeBuilds();
        const int editsTaken = byId.editsTaken();
        // Kept for two uses: the wait below ends when the list differs from it, and changedKeys()
        // works out from it which keys should be named. Each write therefore has to change the
        // list in some way.
        const QList<Track> was = tracks.value();
        write([&w](Connection& c) {
            for (const std::string& sql : w.sql) {
                // With readBetween the index takes in each statement by itself. The list still has
                // to arrive with one edit that covers them together, in which tr_14 is simply gone
                // and its title 'Doomed' never appears.
                c.execute(sql);
                if (w.readBetween)
                    CatalogSearchIndex::of(c).tracks(c);
            }
            return 0;
        });
        const QList<Track> fresh =
            runOk(database, [](Connection& c) { return LocalQueries::allTracks(c); }).value();
        ASSERT_TRUE(waitUntil([&] { return tracks.value() != was; })) << w.name;
        EXPECT_EQ(tracks.value(), fresh) << w.name;
        // Needs no wait of its own, as the map is updated while the new list is being published.
        EXPECT_EQ(byId.value(), byIdOf(fresh)) << w.name;
        EXPECT_EQ(byId.editsTaken(), editsTaken + (w.byEdit ? 1 : 0)) << w.name;
        EXPECT_EQ(byId.wholeBuilds(), wholeBuilds + (w.byEdit ? 0 : 1)) << w.name;
        // Just the records that really differ may be named. tr_7, written with its own title, is
        // rewritten in the table but must not appear.
        EXPECT_EQ(named.listed(), listed(changedKeys(was, fresh))) << w.name;
        const CatalogSearchIndex::Refreshes after = refreshes();
        // Even the write that makes the map build anew reads only part of the rows: the index and
        // the map keep separate counts.
        EXPECT_EQ(after.whole, before.whole) << w.name;
        EXPECT_GT(after.partial, before.partial) << w.name;
    }
}

TEST_F(EntriesTest, AListPublishedByAnotherIsComparedWithTheNextListOfTheDatabase) {
    write([](Connection& c) {
        for (int i = 0; i < 5; ++i)
            addTrack(c, {.id = QStringLiteral("tr_%1").arg(i)});
        return 0;
    });
    auto& tracks = container_.get<TracksEntry>();
    auto& byId = container_.get<TracksByIdEntry>();
    ASSERT_TRUE(waitUntil([&] { return tracks.value().size() == 5; }));
    // Another list where the first track lives elsewhere, not from the database.
    QList<Track> moved = tracks.value();
    // Changes the local copy alone; the list held by the entry is untouched until replace() is
    // called.
    moved[0].setLocation(QStringLiteral("/elsewhere/tr_0.flac"));
    tracks.holder().replace(moved);
    ASSERT_EQ(byId.value().value(QStringLiteral("tr_0")).location(),
              QStringLiteral("/elsewhere/tr_0.flac"));

    // Starts listening after the replacement, so tr_0 can be named only by the publication that
    // the write causes.
    NamedKeys named(byId);
    write([](Connection& c) {
        c.execute("UPDATE tracks SET title = 'Renamed' WHERE id = 'tr_3'");
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return byId.value().value(QStringLiteral("tr_3")).title ==
                                       QStringLiteral("Renamed"); }));
    // The database's list puts the first track back where it is: that is a change too.
    EXPECT_EQ(byId.value().value(QStringLiteral("tr_0")).location(),
              QStringLiteral("/music/tr_0.flac"));
    // The statement touched tr_3 alone. tr_0 is named as well because the map held the replaced
    // list, not the one that the database last delivered, and the comparison finds its location
    // different.
    EXPECT_EQ(named.listed(), "tr_0, tr_3");
}

TEST_F(EntriesTest, WritesThatUndoEachOtherBeforeTheListRunsPublishNoNewList) {
    write([](Connection& c) {
        for (int i = 0; i < 5; ++i)
            addTrack(c, {.id = QStringLiteral("tr_%1").arg(i)});
        return 0;
    });
    auto& tracks = container_.get<TracksEntry>();
    ASSERT_TRUE(waitUntil([&] { return tracks.value().size() == 5; }));
    int published = 0;
    QObject context;
    // Listening starts after the first list, so the count covers only what the two writes publish.
    tracks.holder().listen(&context, [&](const QList<Track>&) { ++published; });
    // A title changed and changed back, a track added and deleted, each read between.
    write([](Connection& c) {
        // "Title tr_2" becomes "Title tr_2!" and then loses its last character again, while
        // tr_brief comes and goes. The end state equals the start, although the index has seen
        // each state between.
        for (const char* sql :
             {"UPDATE tracks SET title = title || '!' WHERE id = 'tr_2'",
              "UPDATE tracks SET title = substr(title, 1, length(title) - 1) WHERE id = 'tr_2'",
              "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
              "added_at) VALUES ('tr_brief', '/b.flac', 1, 2, 'Brief', 'al_1', 'mp3', 3)",
              "DELETE FROM tracks WHERE id = 'tr_brief'"}) {
            c.execute(sql);
            CatalogSearchIndex::of(c).tracks(c);
        }
        return 0;
    });
    ASSERT_EQ(tracks.value(),
              runOk(container_.get<AppDatabase>(), [](Connection& c) {
                  return LocalQueries::allTracks(c);
              }).value());
    // The list those writes left is handed over before the next write's.
    write([](Connection& c) {
        c.execute("UPDATE tracks SET title = 'Later' WHERE id = 'tr_4'");
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return tracks.value()[4].title == QStringLiteral("Later"); }));
    // The later title accounts for the one publication. A count of 2 would mean that the list
    // equal to the old one had been told too.
    EXPECT_EQ(published, 1);
}

TEST_F(EntriesTest, AlbumsAndArtistsANewListLeftEqualAreTheListBeforesOwnRecords) {
    write([](Connection& c) {
        for (const char* id : {"al_1", "al_2", "al_3"})
            addAlbum(c, QString::fromLatin1(id));
        for (const char* id : {"ar_1", "ar_2"})
            addArtist(c, QString::fromLatin1(id));
        return 0;
    });
    auto& albums = container_.get<AlbumsEntry>();
    auto& artists = container_.get<ArtistsEntry>();
    ASSERT_TRUE(waitUntil([&] { return albums.value().size() == 3 && artists.value().size() == 2; }));
    // These copies keep the earlier strings alive to compare with. isSharedWith() asks whether two
    // strings use the same data, so equal text read afresh from the database would not pass.
    const QList<Album> albumsBefore = albums.value();
    const QList<Artist> artistsBefore = artists.value();
    write([](Connection& c) {
        c.execute("UPDATE albums SET title = 'Renamed' WHERE id = 'al_2'");
        c.execute("DELETE FROM albums WHERE id = 'al_1'");
        addAlbum(c, QStringLiteral("al_4"));
        addArtist(c, QStringLiteral("ar_3"));
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return albums.value().size() == 3 && artists.value().size() == 3; }));
    // Removing al_1 moves the others up: {al_1, al_2, al_3} becomes {al_2, al_3, al_4}. al_3 was
    // at 2 and is now at 1, which is why different positions are compared below.
    const QList<Album>& albumsNow = albums.value();
    ASSERT_EQ(albumsNow[0].id, QStringLiteral("al_2"));
    EXPECT_EQ(albumsNow[0].title, QStringLiteral("Renamed"));
    // Unmoved or moved up by a removal, an equal record is the one read before.
    EXPECT_TRUE(albumsNow[1].title.isSharedWith(albumsBefore[2].title));
    EXPECT_TRUE(albumsNow[1].id.isSharedWith(albumsBefore[2].id));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(artists.value()[i].name.isSharedWith(artistsBefore[i].name)) << i;
    // The added artist comes last and leaves the first two in their places.
    EXPECT_EQ(artists.value()[2].id, QStringLiteral("ar_3"));
}

}  // namespace
}  // namespace lumora::test
