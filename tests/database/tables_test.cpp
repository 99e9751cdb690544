/*
 * Exercises the typed table layer on a database in a temporary folder: defaults, refused values,
 * row mapping and the record of changed rows. Companions carry slots that may be absent;
 * insertRow, updateRows and upsertRow write the slots that are set, and selectRows or a RowMapper
 * turns result rows back into structs. The database tests send a lambda to the database as one
 * job, so its statements see each other's effects, and check what it returns afterwards. An
 * exception that escapes a job comes back as a failed Result, which the refusal tests read. The
 * text test at the end needs no database.
 */
#include "database_fixture.h"

namespace lumora::test {
namespace {

using db::Connection;

// GoogleTest builds a new fixture for each test, so every test starts with empty tables and can
// rely on rowids counting from 1.
class TablesTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Uses the path of dir_, so dir_ must stay declared above it: members are built in this order
    // and destroyed in reverse, which ends the database before its folder.
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
};

// Fills the slots an insert cannot do without and leaves the rest absent. The location is derived
// from the id, so tr_1 gets /m/tr_1 and tracks with different ids never share one.
db::TracksCompanion requiredTrack(const QString& id) {
    return db::TracksCompanion::insert(id, QStringLiteral("/m/") + id, 10, 20, QStringLiteral("T"),
                                       QStringLiteral("al_1"), QStringLiteral("flac"), 30);
}

TEST_F(TablesTest, InsertOfRequiredSlotsOnlyTakesTheDefaults) {
    auto row = runOk(*database_, [](Connection& c) {
        // The slots checked below are absent from this companion, so the values read back come
        // from the table's own defaults.
        db::insertRow<db::TracksTable>(c, requiredTrack(QStringLiteral("tr_1")));
        return db::selectRows<db::TracksTable>(c).at(0);
    });
    ASSERT_TRUE(row.ok());
    const db::TrackRow& t = row.value();
    EXPECT_EQ(t.discNo, 1);
    EXPECT_EQ(t.trackNo, 0);
    EXPECT_EQ(t.durationMs, 0);
    EXPECT_EQ(t.sampleRate, 0);
    EXPECT_EQ(t.channels, 2);
    EXPECT_EQ(t.searchText, QString());
    EXPECT_EQ(t.tagVersion, 0);
    // Nullable columns have no default and must read back as empty optionals; one that holds a
    // value, even 0, makes the whole expression true.
    EXPECT_FALSE(t.bitDepth || t.bitrateKbps || t.year || t.artworkPath || t.rgTrackGain ||
                 t.rgTrackPeak || t.rgAlbumGain || t.rgAlbumPeak || t.rgSource);
}

TEST_F(TablesTest, MissingRequiredSlotIsRefusedBeforeTheDatabase) {
    db::TracksCompanion track = requiredTrack(QStringLiteral("tr_1"));
    track.codec.reset();
    // With true, as for an insert, an absent required slot is an error. With false, as for an
    // update, an absent slot means the column is left alone, so the same companion passes.
    EXPECT_EQ(db::validateIntegrity<db::TracksTable>(track, true),
              QStringList{QStringLiteral("codec: is required")});
    EXPECT_TRUE(db::validateIntegrity<db::TracksTable>(track, false).isEmpty());

    db::PlaylistsCompanion nullName;
    // The slot itself is set here and holds an empty optional, which means writing NULL; an absent
    // slot would mean not writing the column.
    nullName.description = std::optional<QString>();  // NULL is fine where nullable
    EXPECT_TRUE(db::validateIntegrity<db::PlaylistsTable>(nullName, false).isEmpty());

    auto result = database_->runAndWait(
        [&](Connection& c) { return db::insertRow<db::TracksTable>(c, track); });
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.indexOf(QStringLiteral("codec")), -1);
    // The refused insert must leave no row behind. The fallback of 99 keeps a failed read from
    // passing as an empty table.
    auto count =
        runOk(*database_, [](Connection& c) { return db::selectRows<db::TracksTable>(c).size(); });
    EXPECT_EQ(count.valueOr(99), 0u);
}

TEST_F(TablesTest, UpdateChangesOnlyPresentSlots) {
    auto row = runOk(*database_, [](Connection& c) {
        db::insertRow<db::TracksTable>(c, requiredTrack(QStringLiteral("tr_1")));
        db::TracksCompanion change;
        change.searchText = QStringLiteral("new words");
        // The change carries searchText alone, so the row's other columns must come through
        // untouched. The list supplies the value for the placeholder in the condition.
        db::updateRows<db::TracksTable>(c, change, "id = ?", {QStringLiteral("tr_1")});
        return db::selectRows<db::TracksTable>(c).at(0);
    });
    ASSERT_TRUE(row.ok());
    db::TrackRow expected = row.value();
    expected.searchText = QStringLiteral("new words");
    EXPECT_EQ(row.value(), expected);
    // T is the title given by requiredTrack and is not part of the change, so it shows that an
    // absent slot was not written as empty or NULL.
    EXPECT_EQ(row.value().title, QStringLiteral("T"));
    EXPECT_EQ(row.value().searchText, QStringLiteral("new words"));
}

TEST_F(TablesTest, MappingWithAPrefixReadsOnlyPrefixedColumns) {
    auto rows = runOk(*database_, [](Connection& c) {
        c.execute("INSERT INTO albums (id, title, album_artist_id) VALUES ('al_1', 'A', NULL)");
        std::vector<db::AlbumRow> out;
        // The result holds two candidates for the id: a plain column with the value other, placed
        // first, and the prefixed one of the albums table. A mapper that ignored its prefix would
        // return other instead of al_1.
        c.query(
            "SELECT 'other' AS id, " + db::prefixedColumns<db::AlbumsTable>("a") + " FROM albums a",
            {}, [&](const SQLite::Statement& s) {
                out.push_back(db::RowMapper<db::AlbumsTable>(s, "a").map(s));
            });
        return out;
    });
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1u);
    EXPECT_EQ(rows.value()[0].id, QStringLiteral("al_1"));
    EXPECT_FALSE(rows.value()[0].albumArtistId.has_value());
    db::AlbumRow other = rows.value()[0];
    other.artworkPath = QStringLiteral("/x.jpg");
    // Row comparison has to take nullable fields into account: the two rows differ only in
    // artworkPath, which is null in one and set in the other.
    EXPECT_NE(other, rows.value()[0]);
}

TEST_F(TablesTest, NullInANotNullColumnFailsTheMapping) {
    auto result = database_->runAndWait([](Connection& c) {
        std::vector<db::ArtistRow> out;
        // The artists table itself would not hold such a row, so the result is built from
        // constants under the column names the mapper looks up. The mapper must throw on the NULL
        // name instead of returning an empty string, and the error must name the column.
        c.query(
            "SELECT 'ar_1' AS id, NULL AS name, 'k' AS name_key, '' AS search_text, NULL AS "
            "artwork_path",
            {}, [&](const SQLite::Statement& s) {
                out.push_back(db::RowMapper<db::ArtistsTable>(s).map(s));
            });
        return out.size();
    });
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.indexOf(QStringLiteral("name")), -1);
}

TEST_F(TablesTest, ConstraintsOfKeysAndBooleansAreEnforced) {
    auto outcomes = runOk(*database_, [](Connection& c) {
        std::vector<bool> ok;
        // Notes success or failure and swallows the exception, so a refused statement does not end
        // the job and the later attempts still run. The position in ok is the order of the calls.
        auto attempt = [&](auto f) {
            try {
                f();
                ok.push_back(true);
            } catch (const std::exception&) {
                ok.push_back(false);
            }
        };
        const auto entry = [](qint64 position, const char* track) {
            return db::TrackArtistsCompanion::insert(QStringLiteral("tr_1"),
                                                     QString::fromLatin1(track), position);
        };
        // The first two entries give the same artist positions 0 and 1 of one track, which is
        // allowed. The third puts another artist at position 1, which is already taken, and is
        // refused.
        attempt([&] { db::insertRow<db::TrackArtistsTable>(c, entry(0, "ar_1")); });
        attempt([&] { db::insertRow<db::TrackArtistsTable>(c, entry(1, "ar_1")); });
        attempt([&] { db::insertRow<db::TrackArtistsTable>(c, entry(1, "ar_2")); });
        attempt([&] {
            // Plain SQL goes past the typed companion, so it is the table's own constraint that
            // has to refuse 2 in a boolean column.
            c.execute(
                "INSERT INTO playlists (id, name, created_at, updated_at, linked_recursive) "
                "VALUES ('pl_1', 'x', 1, 1, 2)");
        });
        auto seen =
            db::PlaylistFolderSeenCompanion::insert(QStringLiteral("pl_1"), QStringLiteral("tr_1"));
        // The playlist pl_1 was refused just above and no track tr_1 was inserted, yet this row is
        // expected to be accepted: it does not depend on either of them.
        attempt([&] { db::insertRow<db::PlaylistFolderSeenTable>(c, seen); });
        // The same key a second time. With orIgnore the duplicate is skipped without an exception,
        // so it counts as a success.
        attempt(
            [&] { db::insertRow<db::PlaylistFolderSeenTable>(c, seen, db::InsertMode::orIgnore); });
        return ok;
    });
    EXPECT_EQ(outcomes.value(), (std::vector<bool>{true, true, false, false, true, true}));
}

TEST_F(TablesTest, PlaysStartAtZeroAndNumbersAreNeverReused) {
    auto result = runOk(*database_, [](Connection& c) {
        const auto first =
            db::insertRow<db::PlaysTable>(c, db::PlaysCompanion::insert(QStringLiteral("tr_1"), 5));
        // Empties the table before the second insert. A plain SQLite rowid would start again at 1
        // here; the expected 2 shows that numbers of deleted plays stay used up.
        db::deleteRows<db::PlaysTable>(c);
        const auto second =
            db::insertRow<db::PlaysTable>(c, db::PlaysCompanion::insert(QStringLiteral("tr_1"), 6));
        const auto rows = db::selectRows<db::PlaysTable>(c);
        return std::make_tuple(first, second, rows.at(0).listenedMs);
    });
    const auto [first, second, listened] = result.value();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The field is optional, but an insert that leaves it out must give 0 and not null.
    EXPECT_EQ(listened, std::optional<std::int64_t>(0));
}

// The rowids of the rows written since a stamp, as derived data reads them to refresh
// only those rows; a whole-table delete has none and shows as unattributed instead, and a
// long run of writes leaves the oldest ones dropped.
TEST_F(TablesTest, ChangedRowidsFollowTheWritesSinceAStamp) {
    using Rowids = std::optional<std::vector<std::int64_t>>;
    // Keeps two answers apart: an empty list means nothing was written since the stamp, while
    // nullopt means the connection can no longer tell. Index 0 is the count for tracks, the only
    // table asked for in the stamps.
    auto changed = [](Connection& c, const Connection::ChangeStamp& since) -> Rowids {
        const auto span = c.changedRowids("tracks", since.tableWrites.at(0));
        if (!span)
            return std::nullopt;
        return std::vector<std::int64_t>(span->begin(), span->end());
    };
    const auto result = runOk(*database_, [&](Connection& c) {
        const Rowids untouched = changed(c, c.changeStamp({"tracks"}));
        for (const char* id : {"tr_1", "tr_2", "tr_3"})
            db::insertRow<db::TracksTable>(c, requiredTrack(QString::fromLatin1(id)));
        const Connection::ChangeStamp stamp = c.changeStamp({"tracks"});
        c.execute("UPDATE tracks SET title = 'U' WHERE id = 'tr_2'");
        c.execute("DELETE FROM tracks WHERE id = 'tr_3'");
        c.execute("UPDATE tracks SET title = 'V' WHERE id = 'tr_2'");
        // The three inserts got rowids 1 to 3, so the writes after the stamp read 2, 3, 2: in
        // order of writing, with a repeated row listed again and the deleted one included.
        const Rowids written = changed(c, stamp);
        const Connection::ChangeStamp beforeTruncate = c.changeStamp({"tracks"});
        // SQLite does not report single rows for a DELETE without a condition. Two rows are left
        // at this point, tr_1 and tr_2, so the unattributed count must grow by 2 while the list of
        // rowids stays empty.
        c.execute("DELETE FROM tracks");
        const Connection::ChangeStamp afterTruncate = c.changeStamp({"tracks"});
        const Rowids truncated = changed(c, beforeTruncate);
        // Writes 40000 rows in one statement, more than the connection keeps rowids for. The ids
        // can start from tr_1 again because the table was just emptied.
        c.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
            "added_at) SELECT 'tr_' || i, '/m/' || i, 1, 2, 'T', 'al_1', 'flac', 3 FROM n");
        const Connection::ChangeStamp afterRun = c.changeStamp({"tracks"});
        const Rowids sinceRun = changed(c, afterTruncate);
        // Steps back one write from the newest count, so exactly one rowid should come back even
        // though the older ones were dropped. Anything else gives -1, which cannot match the last
        // inserted rowid.
        const auto lastOnly = c.changedRowids("tracks", afterRun.tableWrites.at(0) - 1);
        const std::int64_t last = lastOnly && lastOnly->size() == 1 ? lastOnly->front() : -1;
        return std::make_tuple(untouched, written, truncated,
                               afterTruncate.unattributed - beforeTruncate.unattributed, sinceRun,
                               last, c.lastInsertRowid());
    });
    const auto [untouched, written, truncated, unattributed, sinceRun, last, lastRowid] =
        result.value();
    EXPECT_EQ(untouched, Rowids(std::vector<std::int64_t>{}));
    EXPECT_EQ(written, Rowids((std::vector<std::int64_t>{2, 3, 2})));
    EXPECT_EQ(truncated, Rowids(std::vector<std::int64_t>{}));
    EXPECT_EQ(unattributed, 2);
    EXPECT_EQ(sinceRun, std::nullopt);
    EXPECT_EQ(last, lastRowid);
}

TEST_F(TablesTest, UpsertReplacesTheRowAndToCompanionClearsAbsentFields) {
    auto rows = runOk(*database_, [](Connection& c) {
        db::NameOverrideRow row;
        row.entityType = QStringLiteral("track");
        row.entityKey = QStringLiteral("tr_1");
        row.altName = QStringLiteral("Alt");
        // toCompanion sets a slot for each empty field too, as NULL. That is why the second upsert
        // clears altName instead of keeping Alt from the first.
        db::upsertRow<db::NameOverridesTable>(c, db::toCompanion<db::NameOverridesTable>(row));
        row.altName.reset();
        row.hanViet = QStringLiteral("reading");
        db::upsertRow<db::NameOverridesTable>(c, db::toCompanion<db::NameOverridesTable>(row));
        // A new entityType with the same entityKey is a different key, so this adds a second row.
        // It is written last, so ordering by rowid keeps the track's row at index 0.
        row.entityType = QStringLiteral("album");
        db::upsertRow<db::NameOverridesTable>(c, db::toCompanion<db::NameOverridesTable>(row));
        return db::selectRows<db::NameOverridesTable>(c, "ORDER BY rowid");
    });
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_FALSE(rows.value()[0].altName.has_value());
    EXPECT_EQ(rows.value()[0].hanViet, QStringLiteral("reading"));
    EXPECT_FALSE(rows.value()[0].hanVietEdited);
}

TEST_F(TablesTest, LoudnessAndQualityRowsKeepBlobsByContent) {
    auto rows = runOk(*database_, [](Connection& c) {
        db::insertRow<db::TrackLoudnessTable>(
            c, db::TrackLoudnessCompanion::insert(QStringLiteral("tr_1"), QByteArray(), 1, 2, 1, 0,
                                                  3));
        return db::selectRows<db::TrackLoudnessTable>(c);
    });
    ASSERT_EQ(rows.value().size(), 1u);
    EXPECT_EQ(rows.value()[0].truePeak, 0.0);
    EXPECT_FALSE(rows.value()[0].integratedLufs.has_value());

    // The two blobs are built separately, so equality and hash must come from the bytes and not
    // from shared storage. Changing the second byte from 2 to 3 in b must then make the rows
    // differ.
    db::TrackQualityCheckRow a;
    a.ltas = QByteArray("\x01\x02", 2);
    db::TrackQualityCheckRow b;
    b.ltas = QByteArray("\x01\x02", 2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(db::rowHash(a), db::rowHash(b));
    b.ltas[1] = '\x03';
    EXPECT_NE(a, b);
}

TEST(TableText, RowsAndChangeSetsPrintTheirFields) {
    db::LyricsPrefsRow row{QStringLiteral("tr_1"), 250, std::nullopt, 7};
    EXPECT_EQ(db::toString<db::LyricsPrefsTable>(row),
              QStringLiteral("LyricsPrefsRow(trackId: tr_1, offsetMs: 250, pickedPath: null, "
                             "updatedAt: 7)"));
    // A companion prints set slots as Value(...) and the others as Value.absent(), so an absent
    // slot cannot be mistaken for null. It also lists the rowid slot, which the row struct does
    // not print.
    const auto companion = db::LyricsPrefsCompanion::insert(QStringLiteral("tr_1"), 7);
    EXPECT_EQ(db::toString<db::LyricsPrefsTable>(companion),
              QStringLiteral("LyricsPrefsCompanion(trackId: Value(tr_1), offsetMs: "
                             "Value.absent(), pickedPath: Value.absent(), updatedAt: Value(7), "
                             "rowid: Value.absent())"));
    // Absent slots are left out, so two of the five slots remain, under their SQL column names and
    // in the order of the slots.
    const auto columns = db::toColumns<db::LyricsPrefsTable>(companion);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].first, "track_id");
    EXPECT_EQ(columns[1].first, "updated_at");
}

}  // namespace
}  // namespace lumora::test
