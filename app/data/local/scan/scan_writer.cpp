/*
 * Stores the files of a library scan in the database, and holds the clean-up and reading steps
 * that work on the stored rows. The writer hands each batch to the database worker as one
 * transaction and queues its future; futures are collected oldest first, which fills the lists of
 * stored track and album ids. The batches share a failure flag and the set of known artist and
 * album rows, both through shared pointers. Those id lists cover every batch only after finish()
 * has succeeded. The free functions work on a connection supplied by the caller and split long id
 * lists into chunks.
 */
#include "data/local/scan/scan_writer.h"

#include "core/log_categories.h"
#include "core/platform/file_names.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/scan/artist_split.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/owed_steps.h"
#include "domain/identifiers.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lumora::scan {

using db::Connection;
using db::SqlValue;

// The artist and album rows a scan has written or found, so later files of the same
// artist or album skip their insert-or-ignore. Only the database worker touches it;
// a batch's additions count once its transaction has committed.
struct detail::KnownRows {
    QSet<QString> artists;
    QSet<QString> albums;
};

namespace {

using detail::KnownRows;

constexpr int kTagVersion = 2;
// SQLite limits how many parameters one statement can bind, so longer id lists are split.
constexpr qsizetype kIdChunk = 500;
const QString kUnknownArtist = QStringLiteral("Unknown Artist");
const QString kUnknownAlbum = QStringLiteral("Unknown Album");

// An absent value is stored as NULL, which keeps "not in the tags" apart from a zero or an empty
// text.
SqlValue opt(const std::optional<QString>& v) {
    return v ? SqlValue(*v) : SqlValue();
}
SqlValue opt(const std::optional<int>& v) {
    return v ? SqlValue(static_cast<std::int64_t>(*v)) : SqlValue();
}
SqlValue opt(const std::optional<double>& v) {
    return v ? SqlValue(*v) : SqlValue();
}

// Keeps NULL apart from empty text, so a NULL column never compares equal to a string.
std::optional<QString> textOrNull(const SQLite::Statement& s, int i) {
    if (s.isColumnNull(i))
        return std::nullopt;
    return db::columnText(s, i);
}

// Absent and blank tags both come out empty, so one isEmpty() check covers the two cases.
QString clean(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// Runs f for each chunk of at most kIdChunk ids with "?, ?, …" placeholders.
template <class F>
void forChunks(const QStringList& ids, F&& f) {
    // 1200 ids give calls with 500, 500 and 200 of them; an empty list gives no call. The marks
    // and the parameters grow together, so their counts always match.
    for (qsizetype from = 0; from < ids.size(); from += kIdChunk) {
        const QStringList chunk = ids.mid(from, kIdChunk);
        std::string marks;
        std::vector<SqlValue> params;
        for (const QString& id : chunk) {
            marks += marks.empty() ? "?" : ", ?";
            params.emplace_back(id);
        }
        f(marks, params);
    }
}

// A scan batch commits without syncing the write-ahead log. A power failure still
// leaves a consistent database, only possibly without the latest batches, whose files
// the next scan reads again; the finishing steps commit with the connection's own
// setting, and that sync covers every batch written before them. One sync per batch
// was most of a first scan's database time.
class RelaxedSync {
public:
    // Has to be created before the transaction starts, because SQLite does not change the sync
    // level inside one. The levels are 0 off, 1 normal, 2 full and 3 extra: only 2 and 3 are
    // lowered, and a connection already at 0 or 1 is left as it is.
    explicit RelaxedSync(Connection& c) : c_(c) {
        c_.query("PRAGMA synchronous", {},
                 [&](SQLite::Statement& s) { previous_ = s.getColumn(0).getInt(); });
        if (previous_ > kNormal)
            c_.database().exec("PRAGMA synchronous = NORMAL");
    }
    ~RelaxedSync() {
        if (previous_ <= kNormal)
            return;
        // An exception leaving a destructor would end the program, so a failed restore is only
        // logged.
        try {
            c_.database().exec("PRAGMA synchronous = " + std::to_string(previous_));
        } catch (const SQLite::Exception& e) {
            qCWarning(lcScan) << "the sync level stays relaxed:" << e.what();
        }
    }
    RelaxedSync(const RelaxedSync&) = delete;
    RelaxedSync& operator=(const RelaxedSync&) = delete;

private:
    static constexpr int kNormal = 1;
    Connection& c_;
    int previous_ = kNormal;
};

// These 18 columns, the marks below and the values built in upsertTrack must agree in number and
// order; a new column has to be added to all of them and to the update list.
const std::string kTrackColumns =
    "id, location, file_size, file_mtime, title, album_id, disc_no, track_no, duration_ms, "
    "codec, sample_rate, bit_depth, bitrate_kbps, channels, year, added_at, artwork_path, "
    "tag_version";
const std::string kTrackMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
// "excluded" is the row the insert tried to add, so on a conflict each column except the id takes
// the new value.
const std::string kTrackUpdates =
    "location = excluded.location, file_size = excluded.file_size, "
    "file_mtime = excluded.file_mtime, title = excluded.title, album_id = excluded.album_id, "
    "disc_no = excluded.disc_no, track_no = excluded.track_no, "
    "duration_ms = excluded.duration_ms, codec = excluded.codec, "
    "sample_rate = excluded.sample_rate, bit_depth = excluded.bit_depth, "
    "bitrate_kbps = excluded.bitrate_kbps, channels = excluded.channels, "
    "year = excluded.year, added_at = excluded.added_at, "
    "artwork_path = excluded.artwork_path, tag_version = excluded.tag_version";
// A measured gain outlives a rescan of an unchanged file without gain tags; otherwise
// the ReplayGain columns follow the tags.
const std::string kUpsertKeepingGain = "INSERT INTO tracks (" + kTrackColumns + ") VALUES (" +
                                       kTrackMarks + ") ON CONFLICT(id) DO UPDATE SET " +
                                       kTrackUpdates;
// Binds five more values than the other statement, 23 instead of 18, and also overwrites stored
// gains with NULL when the file has none.
const std::string kUpsertWithGain =
    "INSERT INTO tracks (" + kTrackColumns +
    ", rg_track_gain, rg_track_peak, rg_album_gain, rg_album_peak, rg_source) VALUES (" +
    kTrackMarks + ", ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET " + kTrackUpdates +
    ", rg_track_gain = excluded.rg_track_gain, rg_track_peak = excluded.rg_track_peak, "
    "rg_album_gain = excluded.rg_album_gain, rg_album_peak = excluded.rg_album_peak, "
    "rg_source = excluded.rg_source";

// Writes one file's track, album, artists and credits; returns (track id, album id).
// known holds the rows written before this batch; added collects this batch's own.
std::pair<QString, QString> upsertTrack(Connection& c, const PreparedFile& p, std::int64_t now,
                                        const KnownRows& known, KnownRows& added) {
    const auto& tags = p.tags;
    const QFileInfo info(p.path);
    QString title = tags ? clean(tags->title) : QString();
    if (title.isEmpty())
        title = platform::displayFileName(info.completeBaseName());

    QStringList artists = tags ? scan::artistsFrom(tags->artists, tags->artist) : QStringList{};
    QStringList albumArtists =
        tags ? scan::artistsFrom(tags->albumArtists, tags->albumArtist) : QStringList{};
    // Each list stands in for the other. With only the album artist "A" tagged, the track is
    // credited to "A"; with only the artists "B" and "C", the album artists become "B" and "C".
    // With neither, both are the unknown artist.
    if (artists.isEmpty() && !albumArtists.isEmpty())
        artists = albumArtists;
    if (artists.isEmpty())
        artists = {kUnknownArtist};
    if (albumArtists.isEmpty())
        albumArtists = artists;
    // An album row has room for one artist, so the first one counts, also for the album's id.
    const QString albumArtist = albumArtists.front();

    QString albumTitle = tags ? clean(tags->album) : QString();
    // Without an album tag the folder's name is used, so untagged files of one folder with the
    // same album artist share an album. A file directly in the root has no folder name and gets
    // the unknown album.
    if (albumTitle.isEmpty())
        albumTitle = platform::displayFileName(info.dir().dirName());
    if (albumTitle.isEmpty() || albumTitle == QLatin1String("."))
        albumTitle = kUnknownAlbum;

    const QString albumId = id_factory::albumId(albumArtist, albumTitle);
    const QString trackId = id_factory::trackId(p.path);
    // A missing, zero or negative disc number counts as disc 1.
    const int discNo = tags && tags->discNo.value_or(0) > 0 ? *tags->discNo : 1;

    struct Credit {
        QString name;
        QString id;
    };
    // The order of this list becomes the position stored with each credit, starting at 0.
    std::vector<Credit> credits;
    credits.reserve(static_cast<std::size_t>(artists.size()) + 1);
    for (const QString& name : artists)
        credits.push_back({name, id_factory::artistId(name)});
    const QString albumArtistId = id_factory::artistId(albumArtist);
    // Artist ids are hashes of the normalised name: equal ids, equal keys.
    const bool albumArtistListed =
        std::any_of(credits.cbegin(), credits.cend(),
                    [&](const Credit& credit) { return credit.id == albumArtistId; });
    // Looks in both sets: known covers the committed batches, added the files handled earlier in
    // this transaction.
    const auto storeArtist = [&](const QString& name, const QString& id) {
        if (known.artists.contains(id) || added.artists.contains(id))
            return;
        c.execute("INSERT OR IGNORE INTO artists (id, name, name_key) VALUES (?, ?, ?)",
                  {id, name, id_factory::normalize(name)});
        added.artists.insert(id);
    };
    for (const Credit& credit : credits)
        storeArtist(credit.name, credit.id);
    // The album row refers to this artist, so it needs a row of its own even when the track does
    // not credit it.
    if (!albumArtistListed)
        storeArtist(albumArtist, albumArtistId);
    // The first file of an album decides the year, disc count and artwork inserted here; a row
    // that already exists is left unchanged.
    if (!known.albums.contains(albumId) && !added.albums.contains(albumId)) {
        c.execute(
            "INSERT OR IGNORE INTO albums (id, title, album_artist_id, year, disc_count, "
            "artwork_path) VALUES (?, ?, ?, ?, ?, ?)",
            {albumId, albumTitle, albumArtistId, tags ? opt(tags->year) : SqlValue(),
             std::int64_t{discNo}, opt(p.artwork)});
        added.albums.insert(albumId);
    }

    std::optional<std::int64_t> storedAddedAt;
    bool keepMeasured = false;
    // Must run before the upsert, which overwrites the very columns compared here. A measured gain
    // is kept only if the file brings no gain tags and both size and modification time are the
    // same; a new mtime alone drops it. For a track not stored yet the callback does not run, so
    // both defaults hold.
    c.query("SELECT added_at, rg_source, file_size, file_mtime FROM tracks WHERE id = ?", {trackId},
            [&](SQLite::Statement& s) {
                storedAddedAt = s.getColumn(0).getInt64();
                keepMeasured = (!tags || !tags->replayGain) &&
                               textOrNull(s, 1) == QStringLiteral("measured") &&
                               s.getColumn(2).getInt64() == p.stat.size &&
                               s.getColumn(3).getInt64() == p.stat.mtimeMs;
            });

    // Without readable tags the codec comes from the path, and the values below fall back to zero,
    // NULL or two channels. The stored added_at is written back, so a rescan does not make an old
    // track look new.
    const AudioCodec codec = tags ? tags->codec : scan::codecForPath(p.path);
    std::vector<SqlValue> values{trackId,
                                 p.path,
                                 p.stat.size,
                                 p.stat.mtimeMs,
                                 title,
                                 albumId,
                                 std::int64_t{discNo},
                                 std::int64_t{tags ? tags->trackNo.value_or(0) : 0},
                                 tags ? tags->durationMs : std::int64_t{0},
                                 codecName(codec),
                                 std::int64_t{tags ? tags->sampleRate : 0},
                                 tags ? opt(tags->bitsPerSample) : SqlValue(),
                                 tags ? opt(tags->bitrate) : SqlValue(),
                                 std::int64_t{tags ? tags->channels : 2},
                                 tags ? opt(tags->year) : SqlValue(),
                                 storedAddedAt.value_or(now),
                                 opt(p.artwork),
                                 std::int64_t{kTagVersion}};
    // The length of the list has to fit the statement chosen below: the gain values are appended
    // only for the one that has marks for them.
    if (!keepMeasured) {
        const auto& rg = tags ? tags->replayGain : std::nullopt;
        values.push_back(rg ? opt(rg->trackGain) : SqlValue());
        values.push_back(rg ? opt(rg->trackPeak) : SqlValue());
        values.push_back(rg ? opt(rg->albumGain) : SqlValue());
        values.push_back(rg ? opt(rg->albumPeak) : SqlValue());
        values.push_back(rg ? SqlValue(QStringLiteral("tag")) : SqlValue());
    }
    c.execute(keepMeasured ? kUpsertKeepingGain : kUpsertWithGain, values);

    // The credits are rebuilt from scratch, so an artist removed from the tags loses the credit
    // and the positions follow the new order.
    c.execute("DELETE FROM track_artists WHERE track_id = ?", {trackId});
    for (std::size_t i = 0; i < credits.size(); ++i) {
        c.execute("INSERT INTO track_artists (track_id, artist_id, position) VALUES (?, ?, ?)",
                  {trackId, credits[i].id, static_cast<std::int64_t>(i)});
    }
    return {trackId, albumId};
}

}  // namespace

ScanWriter::ScanWriter(AppDatabase& database, std::int64_t nowMs,
                       std::optional<QStringList> owedGoneIds, std::function<void()> stored)
    : database_(database),
      nowMs_(nowMs),
      owedGoneIds_(std::move(owedGoneIds)),
      stored_(std::move(stored)),
      failed_(std::make_shared<std::atomic<bool>>(false)),
      known_(std::make_shared<KnownRows>()) {}

// After an error, batches behind the failed one may still be queued; their results are dropped
// here.
ScanWriter::~ScanWriter() {
    for (auto& future : queued_)
        future.wait();
}

Result<void> ScanWriter::write(std::vector<PreparedFile> batch) {
    // Taking the value out leaves none for later batches. An empty list still counts as given, so
    // the finishing is recorded even with no gone tracks.
    std::optional<QStringList> owed = std::exchange(owedGoneIds_, std::nullopt);
    // The job gets copies and shared pointers instead of the writer itself, so the worker does not
    // touch the queue or the id lists, which stay with the caller's thread.
    queued_.push_back(database_.runAsync([now = nowMs_, failed = failed_, known = known_,
                                          owed = std::move(owed),
                                          batch = std::move(batch)](Connection& c) -> Written {
        if (failed->load())
            throw std::runtime_error("an earlier batch could not be written");
        try {
            // Declared outside the transaction, so the level is lowered before it begins and
            // restored after it has committed or rolled back.
            const RelaxedSync relaxed(c);
            KnownRows added;
            auto ids = c.transaction([&] {
                // Being in the same transaction, the record of the owed finishing and the first
                // files are stored together or not at all.
                if (owed)
                    oweFinishing(c, *owed);
                Written written;
                written.reserve(batch.size());
                for (const auto& p : batch)
                    written.push_back(upsertTrack(c, p, now, *known, added));
                return written;
            });
            known->artists.unite(added.artists);
            known->albums.unite(added.albums);
            return ids;
        } catch (...) {
            // Set before this job ends, so the next queued batch already sees it and gives up. The
            // original error goes on to this batch's own future, which is collected first.
            failed->store(true);
            throw;
        }
    }));
    // The first two calls return without waiting; the third finds three batches queued and waits
    // for the oldest. This bounds how many prepared files are held in memory.
    while (queued_.size() > kBatchesAhead) {
        if (auto collected = collectOldest(); !collected.ok())
            return collected;
    }
    return {};
}

Result<void> ScanWriter::finish() {
    while (!queued_.empty()) {
        if (auto collected = collectOldest(); !collected.ok())
            return collected;
    }
    return {};
}

Result<void> ScanWriter::collectOldest() {
    auto written = queued_.front().get();
    queued_.pop_front();
    if (!written.ok())
        return written.error();
    // Only stored batches reach this point. The album ids are a set because many tracks share an
    // album.
    for (const auto& [trackId, albumId] : written.value()) {
        trackIds_.append(trackId);
        albumIds_.insert(albumId);
    }
    if (stored_)
        stored_();
    return {};
}

void deleteTracks(Connection& c, const QStringList& ids) {
    if (ids.isEmpty())
        return;
    // One transaction around all chunks: a failure in a later chunk also brings back the tracks
    // deleted by the earlier ones.
    c.transaction([&] {
        forChunks(ids, [&](const std::string& marks, const std::vector<SqlValue>& params) {
            db::deleteRows<db::TracksTable>(c, "id IN (" + marks + ")", params);
            db::deleteRows<db::TrackArtistsTable>(c, "track_id IN (" + marks + ")", params);
            db::deleteRows<db::TrackQualityChecksTable>(c, "track_id IN (" + marks + ")", params);
        });
    });
}

// NOT EXISTS rather than NOT IN: a NULL in the inner column would make NOT IN match
// nothing and silently keep every orphan.
void removeOrphans(Connection& c) {
    c.transaction([&] {
        // Albums go first, since an album keeps its album artist alive. Were artists deleted
        // first, the artist of an album removed here would stay until the next clean-up.
        c.execute(
            "DELETE FROM albums WHERE NOT EXISTS "
            "(SELECT 1 FROM tracks t WHERE t.album_id = albums.id)");
        c.execute(
            "DELETE FROM artists WHERE NOT EXISTS "
            "(SELECT 1 FROM track_artists ta WHERE ta.artist_id = artists.id) "
            "AND NOT EXISTS (SELECT 1 FROM albums a WHERE a.album_artist_id = artists.id)");
        c.execute(
            "DELETE FROM playlist_tracks WHERE NOT EXISTS "
            "(SELECT 1 FROM tracks t WHERE t.id = playlist_tracks.track_id)");
    });
}

QStringList storeAutoReadings(Connection& c, ScanNameIndex& index,
                              const HanVietConverter& converter,
                              const std::optional<QStringList>& trackIds, std::int64_t now) {
    QStringList changedArtists;
    c.transaction([&] {
        std::vector<std::pair<QString, QString>> rows;
        // Each query is read to its end before any reading is applied, so no SELECT is still open
        // on the connection while the index writes.
        c.query("SELECT id, name FROM artists", {}, [&](SQLite::Statement& s) {
            rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
        });
        for (const auto& [id, name] : rows) {
            // Only changed artists are reported; the results for albums and tracks are ignored.
            if (index.applyAutoHanViet(c, NameEntityType::artist, id, converter.forArtist(name),
                                       now))
                changedArtists.push_back(id);
        }
        rows.clear();
        c.query("SELECT id, title FROM albums", {}, [&](SQLite::Statement& s) {
            rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
        });
        for (const auto& [id, title] : rows)
            index.applyAutoHanViet(c, NameEntityType::album, id, converter.forTitle(title), now);
        rows.clear();
        const auto addRow = [&](SQLite::Statement& s) {
            rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
        };
        // No list means every track, while an empty list means none, because forChunks then makes
        // no call.
        if (!trackIds) {
            c.query("SELECT id, title FROM tracks", {}, addRow);
        } else {
            forChunks(*trackIds, [&](const std::string& marks, const std::vector<SqlValue>& params) {
                c.query("SELECT id, title FROM tracks WHERE id IN (" + marks + ")", params, addRow);
            });
        }
        for (const auto& [id, title] : rows)
            index.applyAutoHanViet(c, NameEntityType::track, id, converter.forTitle(title), now);
    });
    return changedArtists;
}

QStringList tracksCrediting(Connection& c, const QStringList& artistIds) {
    // A track can credit several of the artists, also ones from different chunks, so duplicates
    // are dropped across all queries. The list keeps the order in which tracks were first found.
    QSet<QString> seen;
    QStringList tracks;
    forChunks(artistIds, [&](const std::string& marks, const std::vector<SqlValue>& params) {
        c.query("SELECT track_id FROM track_artists WHERE artist_id IN (" + marks + ")", params,
                [&](SQLite::Statement& s) {
                    QString track = db::columnText(s, 0);
                    if (!seen.contains(track)) {
                        seen.insert(track);
                        tracks.push_back(std::move(track));
                    }
                });
    });
    return tracks;
}

}  // namespace lumora::scan
