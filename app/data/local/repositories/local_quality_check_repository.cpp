/*
 * Keeps one stored audio quality check per track, judges whether that check still fits the file,
 * and lists the tracks that still need analysing. The asynchronous methods pass a lambda to
 * queries_ that captures copies of its inputs plus shared pointers to the queued stamps and the
 * failure store; the static helpers do the SQL on the connection they are given. pendingTrackIds
 * remembers the file size and time of each id it hands out, and save or recordFailure later takes
 * that stamp back, which ties an outcome to the file as it was when queued. Readers compare stored
 * checks and failures with the track's present size and time and with the algorithm version, so
 * outdated rows can stay in the table without being reported as current.
 */
#include "data/local/repositories/local_quality_check_repository.h"

#include "data/local/catalog_search_index.h"
#include "data/local/db/table_ops.h"

#include "data/local/repositories/ltas_codec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

// The tables watchSuspicious depends on. playlist_tracks is among them because a playlist scope
// takes its members from there, so a changed playlist can change the result even when no check
// does.
const db::TableSet& watchedTables() {
    static const db::TableSet tables{"track_quality_checks", "tracks", "playlist_tracks"};
    return tables;
}

// The order is a contract with mapCheck, which reads these 17 columns by offset 0 to 16 and not by
// alias. A new column has to be added in both places, and current() reads c.ltas at 17, directly
// behind them. The statement using the list must name the check table c.
constexpr const char* kCheckColumns =
    "c.track_id AS c_track, c.file_size AS c_size, c.file_mtime AS c_mtime, "
    "c.algo_version AS c_algo, c.verdict AS c_verdict, c.confidence AS c_conf, "
    "c.estimated_source AS c_src, c.cutoff_hz AS c_cutoff, c.steepness_db AS c_steep, "
    "c.effective_bits AS c_eff, c.bits_per_sample AS c_bps, c.sample_rate AS c_rate, "
    "c.hole_ratio AS c_holes, c.flags AS c_flags, c.ultrasonic_db AS c_ultra, "
    "c.estimated_source_rate AS c_from, c.analyzed_at AS c_at";

// The check columns of a result row, starting at column first (c_track).
std::optional<StoredQualityCheck> mapCheck(const SQLite::Statement& s, int first) {
    // A left join gives nulls in all check columns for a track without a check, so a null track_id
    // stands for "no check" here.
    if (s.getColumn(first).isNull())
        return std::nullopt;
    // Offsets count from first: in forEachJoinedRow six track columns come before, so first is 6
    // and integer(3) reads column 9, c_algo.
    auto integer = [&](int i) { return s.getColumn(first + i).getInt64(); };
    auto real = [&](int i) { return s.getColumn(first + i).getDouble(); };
    StoredQualityCheck check;
    check.trackId = db::columnText(s, first);
    check.fileSize = integer(1);
    check.fileMtime = integer(2);
    check.algoVersion = static_cast<int>(integer(3));
    // Verdict, confidence and source are stored as the enumerators' numbers (see store), so
    // renumbering those enums would change the meaning of rows already written.
    check.verdict = losslessVerdictFromIndex(integer(4));
    check.confidence = losslessConfidenceFromIndex(integer(5));
    check.estimatedSource = lossySourceFromIndex(integer(6));
    check.cutoffHz = real(7);
    check.steepnessDb = real(8);
    check.effectiveBits = static_cast<int>(integer(9));
    check.bitsPerSample = static_cast<int>(integer(10));
    check.sampleRate = static_cast<int>(integer(11));
    check.holeRatio = real(12);
    check.flags = static_cast<int>(integer(13));
    check.ultrasonicDb = real(14);
    check.estimatedSourceRate = static_cast<int>(integer(15));
    check.analyzedAt = LocalQueries::dt(integer(16));
    return check;
}

std::size_t trackCount(Connection& c) {
    std::size_t count = 0;
    c.query("SELECT count(*) FROM tracks", {}, [&](const SQLite::Statement& s) {
        count = static_cast<std::size_t>(s.getColumn(0).getInt64());
    });
    return count;
}

// Calls onRow(facts, check) for every track with its stored check, in rowid order.
template <class OnRow>
void forEachJoinedRow(Connection& c, OnRow onRow) {
    // The left join keeps tracks that have no check; pendingTrackIds needs them, since they are
    // the ones still to be analysed.
    c.query(std::string("SELECT t.id AS id, t.codec AS codec, t.album_id AS album_id, "
                        "t.file_size AS file_size, t.file_mtime AS file_mtime, "
                        "t.location AS location, ") +
                kCheckColumns +
                " FROM tracks t LEFT JOIN track_quality_checks c ON c.track_id = t.id "
                "ORDER BY t.rowid",
            {}, [&](const SQLite::Statement& s) {
                QualityTrackFacts facts;
                facts.id = db::columnText(s, 0);
                // A codec name that codecFromName does not know becomes AudioCodec::other, so the
                // row is kept and not dropped.
                facts.codec = codecFromName(db::columnText(s, 1)).value_or(AudioCodec::other);
                facts.albumId = db::columnText(s, 2);
                facts.fileSize = s.getColumn(3).getInt64();
                facts.fileMtime = s.getColumn(4).getInt64();
                if (!s.getColumn(5).isNull())
                    facts.location = db::columnText(s, 5);
                onRow(std::move(facts), mapCheck(s, 6));
            });
}

// Calls onRow(check, file size, file time) for every stored check of a track in the
// library, in the tracks' rowid order.
template <class OnRow>
void forEachCheckedRow(Connection& c, OnRow onRow) {
    // The inner join leaves out unchecked tracks, so mapCheck finds a track id in each row. Two
    // track columns come first, hence the offset 2.
    c.query(std::string("SELECT t.file_size AS file_size, t.file_mtime AS file_mtime, ") +
                kCheckColumns +
                " FROM track_quality_checks c JOIN tracks t ON t.id = c.track_id "
                "ORDER BY t.rowid",
            {}, [&](const SQLite::Statement& s) {
                onRow(mapCheck(s, 2), s.getColumn(0).getInt64(), s.getColumn(1).getInt64());
            });
}

QList<LocalQualityCheckRepository::Row> joinedRows(Connection& c) {
    QList<LocalQualityCheckRepository::Row> rows;
    // Sized by the number of tracks, as the left join gives a row for each track whether it has a
    // check or not. The count only saves reallocations; the list would still grow if it were too
    // low.
    rows.reserve(static_cast<qsizetype>(trackCount(c)));
    forEachJoinedRow(c, [&](QualityTrackFacts facts, std::optional<StoredQualityCheck> check) {
        rows.push_back({std::move(facts), std::move(check)});
    });
    return rows;
}

// Every track's facts in rowid order and the stored checks, for reads on the writing
// connection: the tracks come from the catalogue kept with it (not read again), and only
// the checks are read, with the file size and time of their tracks, which decide whether
// a check or a failure is current (a track with neither needs no stamp).
void catalogueFacts(Connection& c, QList<QualityTrackFacts>& facts, ChecksByTrackId& checks,
                    const FailuresByTrackId& failures) {
    // File size and time by track id, filled first from the checks and then from failures of
    // tracks that have no check.
    QHash<QString, std::pair<qint64, qint64>> stamps;
    c.query(std::string("SELECT t.file_size AS file_size, t.file_mtime AS file_mtime, ") +
                kCheckColumns +
                " FROM track_quality_checks c JOIN tracks t ON t.id = c.track_id",
            {}, [&](const SQLite::Statement& s) {
                std::optional<StoredQualityCheck> check = mapCheck(s, 2);
                if (!check)
                    return;
                stamps.insert(check->trackId,
                              {s.getColumn(0).getInt64(), s.getColumn(1).getInt64()});
                // The id is copied out first because the check that holds it is moved in the same
                // call that needs the key.
                const QString id = check->trackId;
                checks.insert(id, std::move(*check));
            });
    // One small query per failure not covered above. A failure whose track is no longer in the
    // library returns no row and so leaves no stamp.
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        if (stamps.contains(it.key()))
            continue;
        c.query("SELECT file_size, file_mtime FROM tracks WHERE id = ?", {it.key()},
                [&](const SQLite::Statement& s) {
                    stamps.insert(it.key(), {s.getColumn(0).getInt64(), s.getColumn(1).getInt64()});
                });
    }
    const QList<Track> tracks = CatalogSearchIndex::of(c).tracks(c);
    facts.reserve(tracks.size());
    for (const Track& track : tracks) {
        const auto stamp = stamps.constFind(track.id);
        // Zeros mean that no stamp was read, not that the file is empty. Code that gets these
        // facts can rely on size and time only for tracks with a check or a failure.
        facts.push_back({track.id, track.format.codec, track.albumId,
                         stamp == stamps.cend() ? 0 : stamp->first,
                         stamp == stamps.cend() ? 0 : stamp->second, track.location()});
    }
}

// A set, so a track that is in the playlist several times counts once. An unknown playlist gives
// an empty set, which is different from the null pointer passed for scopes that are not playlists.
QSet<QString> playlistTrackIds(Connection& c, const QString& playlistId) {
    QSet<QString> ids;
    c.query("SELECT track_id FROM playlist_tracks WHERE playlist_id = ?", {playlistId},
            [&](const SQLite::Statement& s) { ids.insert(db::columnText(s, 0)); });
    return ids;
}

// The rank is the enumerator's number, so the order in watchSuspicious depends on
// LosslessConfidence being declared from lower to higher confidence.
int confidenceRank(LosslessConfidence confidence) {
    return static_cast<int>(confidence);
}

}  // namespace

// Queuing a track again replaces its earlier stamp, so the latest pendingTrackIds run decides what
// save compares with.
void QueuedStamps::remember(const QString& trackId, FileStamp stamp) {
    const std::lock_guard lock(mutex_);
    stamps_.insert(trackId, stamp);
}

// Hands out a stamp once and removes it. A second take for the same track returns nothing until it
// is queued again, and save then stores without comparing.
std::optional<FileStamp> QueuedStamps::take(const QString& trackId) {
    const std::lock_guard lock(mutex_);
    auto it = stamps_.find(trackId);
    if (it == stamps_.end())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const FileStamp stamp = *it;
    stamps_.erase(it);
    return stamp;
}

// The initialiser of failures_ uses queries_, so queries_ must be declared before it in the class.
// The callback keeps a plain pointer to the database and asks for its path later, so the database
// has to outlive every call of the callback.
LocalQualityCheckRepository::LocalQualityCheckRepository(LocalQueries queries,
                                                         AlgoVersion algoVersion)
    : queries_(std::move(queries)),
      algoVersion_(std::move(algoVersion)),
      failures_(std::make_shared<QualityFailureStore>([database = &queries_.database()] {
          // Asked on the worker, where the file is open by then.
          const QString library = database->filePath();
          // The failure file sits beside the library: for a library at /music/lib.db it is in
          // /music. Without a library path the result is an empty string, so no file name is built
          // relative to the working directory.
          return library.isEmpty() ? QString()
                                   : QFileInfo(library).dir().filePath(
                                         QString::fromLatin1(QualityFailureStore::fileName));
      })) {}

QList<LocalQualityCheckRepository::Row> LocalQualityCheckRepository::scopedRows(
    Connection& c, const QualityScope& scope) {
    // Filled only for a playlist scope, and read once up front so that the loop below tests
    // membership in memory instead of querying for each track.
    std::optional<QSet<QString>> inPlaylist;
    if (const auto* playlist = std::get_if<PlaylistScope>(&scope))
        inPlaylist = playlistTrackIds(c, playlist->playlistId);
    QList<Row> rows = joinedRows(c);
    // The whole library needs no filter, so the rows are returned as read. Either way they stay in
    // rowid order, which watchSuspicious relies on for ties.
    if (std::holds_alternative<LibraryScope>(scope))
        return rows;
    QList<Row> scoped;
    for (Row& row : rows) {
        if (scopeContains(scope, row.facts, inPlaylist ? &*inPlaylist : nullptr))
            scoped.push_back(std::move(row));
    }
    return scoped;
}

bool LocalQualityCheckRepository::store(Connection& c, const QString& trackId,
                                        const LosslessAnalysis& a,
                                        std::optional<FileStamp> expected, std::int64_t nowMs) {
    // Reading the present stamp, comparing it and writing the row share one transaction, so the
    // row is written against the same state of the track that was compared.
    return c.transaction([&] {
        std::optional<FileStamp> file;
        c.query("SELECT file_size, file_mtime FROM tracks WHERE id = ?", {trackId},
                [&](const SQLite::Statement& s) {
                    file = FileStamp{s.getColumn(0).getInt64(), s.getColumn(1).getInt64()};
                });
        // Nothing is written when the track has gone or its file changed after queuing. With an
        // expected stamp of size 1000 and time 5 and a track now at 1200 and 9, the analysis
        // describes the old file and is dropped. Without an expected stamp the comparison is
        // skipped.
        if (!file || (expected && *expected != *file))
            return false;
        auto integer = [](auto v) { return static_cast<std::int64_t>(v); };
        // Size and time come from the track's row, not from the analysis; isCurrentCheck later
        // compares these values with the track to see whether the file has changed.
        const db::TrackQualityCheckRow row{.trackId = trackId,
                                           .fileSize = file->size,
                                           .fileMtime = file->mtime,
                                           .algoVersion = integer(a.algoVersion),
                                           .verdict = integer(a.verdict),
                                           .confidence = integer(a.confidence),
                                           .estimatedSource = integer(a.estimatedSource),
                                           .cutoffHz = a.cutoffHz,
                                           .steepnessDb = a.steepnessDb,
                                           .effectiveBits = integer(a.effectiveBits),
                                           .bitsPerSample = integer(a.bitsPerSample),
                                           .sampleRate = integer(a.sampleRate),
                                           .holeRatio = a.holeRatio,
                                           .ultrasonicDb = a.ultrasonicDb,
                                           .estimatedSourceRate = integer(a.estimatedSourceRate),
                                           .flags = integer(a.flags),
                                           .analyzedAt = nowMs,
                                           .ltas = encodeLtas(a.ltas)};
        db::upsertRow<db::TrackQualityChecksTable>(c, db::TrackQualityChecksCompanion::insert(row));
        return true;
    });
}

// Returns the check only if the track exists and the check fits its present file and the given
// version. A missing track, a missing check and an outdated check all give the same empty result.
std::optional<StoredQualityCheck> LocalQualityCheckRepository::current(
    Connection& c, const QString& trackId, std::optional<int> algoVersion) {
    std::optional<FileStamp> file;
    c.query("SELECT file_size, file_mtime FROM tracks WHERE id = ?", {trackId},
            [&](const SQLite::Statement& s) {
                file = FileStamp{s.getColumn(0).getInt64(), s.getColumn(1).getInt64()};
            });
    if (!file)
        return std::nullopt;
    std::optional<StoredQualityCheck> check;
    c.query(std::string("SELECT ") + kCheckColumns +
                ", c.ltas FROM track_quality_checks c WHERE c.track_id = ?",
            {trackId}, [&](const SQLite::Statement& s) {
                check = mapCheck(s, 0);
                // Column 17 follows the check columns 0 to 16. Only this method loads the ltas
                // blob; checks from the list readers leave that field at its default.
                if (check)
                    check->ltas = decodeLtas(db::columnBlob(s, 17));
            });
    if (!check || !isCurrentCheck(&*check, file->size, file->mtime, algoVersion))
        return std::nullopt;
    return check;
}

// Deletes the checks of analysable tracks in the scope and clears their recorded failures as well,
// so that pendingTrackIds lists them again. The result counts deleted check rows, not forgotten
// failures. A null failures pointer skips the second part.
int LocalQualityCheckRepository::deleteChecks(Connection& c, const QualityScope& scope,
                                              QualityFailureStore* failures) {
    QStringList ids;
    QStringList tried;
    for (const Row& row : scopedRows(c, scope)) {
        if (supportOf(row.facts.codec) != QualitySupport::analysable)
            continue;
        if (row.check)
            ids.push_back(row.facts.id);
        // Collected even without a check, since a track whose analysis failed may have no check
        // row but still have a failure to forget.
        tried.push_back(row.facts.id);
    }
    if (failures)
        failures->forget(tried);
    int total = 0;
    // Split up because SQLite limits the bound parameters of a statement. With a chunk size of
    // 500, 1200 ids would go out as 500, 500 and 200; mid() shortens the last chunk, and an empty
    // list runs no statement.
    for (qsizetype from = 0; from < ids.size(); from += LocalQueries::kIdChunk) {
        const QStringList chunk = ids.mid(from, LocalQueries::kIdChunk);
        std::vector<SqlValue> params(chunk.cbegin(), chunk.cend());
        total += db::deleteRows<db::TrackQualityChecksTable>(
            c, "track_id IN (" + db::placeholders(params.size()) + ")", params);
    }
    return total;
}

void LocalQualityCheckRepository::save(const QString& trackId, const LosslessAnalysis& analysis,
                                       QObject* receiver, Reply<void> done) {
    // Taken when save is called, not when the queued work runs, so analyzedAt does not shift with
    // the time spent waiting.
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [trackId, analysis, now, queued = queued_, failures = failures_](Connection& c) {
            // The queued stamp is used up even if store declines. The failure is forgotten only
            // after a successful write, so a dropped result leaves the recorded failure as it was.
            if (store(c, trackId, analysis, queued->take(trackId), now))
                failures->forget({trackId});
        },
        receiver, std::move(done));
}

void LocalQualityCheckRepository::recordFailure(const QString& trackId, QObject* receiver,
                                                Reply<void> done) {
    queries_.run(
        [trackId, algo = algoVersion_(), queued = queued_, failures = failures_](Connection& c) {
            std::optional<FileStamp> file = queued->take(trackId);
            // The stamp from queuing is preferred because it belongs to the file that was tried.
            // If the file has changed since, the failure does not match the new one and the track
            // can be offered again.
            if (!file) {
                c.query("SELECT file_size, file_mtime FROM tracks WHERE id = ?", {trackId},
                        [&](const SQLite::Statement& s) {
                            file = FileStamp{s.getColumn(0).getInt64(), s.getColumn(1).getInt64()};
                        });
            }
            // Still empty when the track was neither queued nor found in the library; there is
            // then nothing to tie the failure to, and none is recorded.
            if (file)
                failures->record(trackId, {file->size, file->mtime, algo});
        },
        receiver, std::move(done));
}

void LocalQualityCheckRepository::forTrack(const QString& trackId, QObject* receiver,
                                           Reply<std::optional<StoredQualityCheck>> done) {
    // The version is read here, on the calling side, and travels with the lambda by value, so
    // algoVersion_ is not called while the query runs.
    queries_.run(
        [trackId, version = algoVersion_()](Connection& c) { return current(c, trackId, version); },
        receiver, std::move(done));
}

Subscription LocalQualityCheckRepository::watchTrack(
    const QString& trackId, QObject* receiver, StreamSink<std::optional<StoredQualityCheck>> sink) {
    // The tracks table is watched too, because a new file size or time can make the check outdated
    // without touching its own row. The version is fixed when the subscription is made, so a later
    // change of it reaches only new subscriptions.
    return queries_.watch<std::optional<StoredQualityCheck>>(
        {"track_quality_checks", "tracks"},
        [trackId, version = algoVersion_()](Connection& c) { return current(c, trackId, version); },
        receiver, std::move(sink));
}

// With force, tracks that have a current check or failure are listed again, but codecs that cannot
// be analysed stay out in both cases.
void LocalQualityCheckRepository::pendingTrackIds(bool force, const QualityScope& scope,
                                                  QObject* receiver, Reply<QStringList> done) {
    queries_.run(
        [force, scope, algo = algoVersion_(), queued = queued_,
         failures = failures_](Connection& c) {
            const FailuresByTrackId& failed = failures->all();
            QStringList ids;
            for (const Row& row : scopedRows(c, scope)) {
                if (supportOf(row.facts.codec) != QualitySupport::analysable)
                    continue;
                if (!force && row.check &&
                    isCurrentCheck(&*row.check, row.facts.fileSize, row.facts.fileMtime, algo))
                    continue;
                // A failure counts like a result: the same file is not tried again with the same
                // version. A changed file or another version brings the track back.
                if (!force) {
                    const auto it = failed.constFind(row.facts.id);
                    if (it != failed.constEnd() &&
                        isCurrentFailure(&*it, row.facts.fileSize, row.facts.fileMtime, algo))
                        continue;
                }
                ids.push_back(row.facts.id);
                // Must happen for each id returned, since save compares against this stamp. A file
                // replaced while its analysis is waiting or running is noticed only through it.
                queued->remember(row.facts.id, {row.facts.fileSize, row.facts.fileMtime});
            }
            return ids;
        },
        receiver, std::move(done));
}

void LocalQualityCheckRepository::summary(const QualityScope& scope, QObject* receiver,
                                          Reply<QualitySummary> done) {
    queries_.run(
        [scope, version = algoVersion_(), failures = failures_](Connection& c) {
            QList<QualityTrackFacts> all;
            ChecksByTrackId checks;
            catalogueFacts(c, all, checks, failures->all());
            // For the whole library the facts go on as they are, without a filtering pass.
            if (std::holds_alternative<LibraryScope>(scope))
                return buildSummary(all, checks, version, failures->all());
            std::optional<QSet<QString>> inPlaylist;
            if (const auto* playlist = std::get_if<PlaylistScope>(&scope))
                inPlaylist = playlistTrackIds(c, playlist->playlistId);
            QList<QualityTrackFacts> facts;
            for (QualityTrackFacts& f : all) {
                if (scopeContains(scope, f, inPlaylist ? &*inPlaylist : nullptr))
                    facts.push_back(std::move(f));
            }
            // Only the facts are narrowed to the scope; checks and failures still cover the whole
            // library, so the facts decide which tracks are counted.
            return buildSummary(facts, checks, version, failures->all());
        },
        receiver, std::move(done));
}

void LocalQualityCheckRepository::scopeStats(const QList<QualityScope>& scopes, QObject* receiver,
                                             Reply<ScopeStatsList> done) {
    queries_.run(
        [scopes, version = algoVersion_(), failures = failures_](Connection& c) {
            QList<QualityTrackFacts> facts;
            ChecksByTrackId checks;
            // Loaded once and shared by all requested scopes, so asking for twenty scopes reads
            // the checks no more often than asking for one.
            catalogueFacts(c, facts, checks, failures->all());
            QHash<QString, QSet<QString>> playlists;
            const bool anyPlaylist = std::any_of(scopes.begin(), scopes.end(), [](const auto& s) {
                return std::holds_alternative<PlaylistScope>(s);
            });
            // The membership of all playlists is read in a single query, and only if at least one
            // scope needs it; otherwise the map stays empty.
            if (anyPlaylist) {
                c.query("SELECT playlist_id, track_id FROM playlist_tracks", {},
                        [&](const SQLite::Statement& s) {
                            playlists[db::columnText(s, 0)].insert(db::columnText(s, 1));
                        });
            }
            return buildScopeStats(scopes, facts, checks, version, playlists, failures->all());
        },
        receiver, std::move(done));
}

Subscription LocalQualityCheckRepository::watchSuspicious(
    const QualityScope& scope, const std::optional<QSet<LosslessVerdict>>& verdicts,
    QObject* receiver, StreamSink<QList<StoredQualityCheck>> sink) {
    // The overlap of the suspicious verdicts and the requested ones. No filter means all
    // suspicious verdicts, an empty filter matches nothing, and a requested verdict that is not
    // suspicious is ignored.
    QSet<LosslessVerdict> wanted;
    for (LosslessVerdict v : suspiciousVerdicts()) {
        if (!verdicts || verdicts->contains(v))
            wanted.insert(v);
    }
    return queries_.watch<QList<StoredQualityCheck>>(
        watchedTables(),
        [scope, wanted, algo = algoVersion_()](Connection& c) {
            QList<StoredQualityCheck> checks;
            const auto keep = [&](std::optional<StoredQualityCheck> check, qint64 fileSize,
                                  qint64 fileMtime) {
                // The test for a check has to come first, as the other two conditions read from
                // it.
                if (check && wanted.contains(check->verdict) &&
                    isCurrentCheck(&*check, fileSize, fileMtime, algo))
                    checks.push_back(std::move(*check));
            };
            if (std::holds_alternative<LibraryScope>(scope)) {
                // Over the whole library only the checked tracks count: not every track
                // is read for the few that were checked.
                forEachCheckedRow(c, keep);
            } else {
                for (Row& row : scopedRows(c, scope))
                    keep(std::move(row.check), row.facts.fileSize, row.facts.fileMtime);
            }
            // Highest confidence first, then the newest. Ranks 2 at 10:00, 1 at 12:00 and 2 at
            // 11:00 come out as 11:00, 10:00, 12:00. The sort is stable, so full ties keep the
            // rowid order in which both branches above deliver the checks.
            std::stable_sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) {
                if (a.confidence != b.confidence)
                    return confidenceRank(a.confidence) > confidenceRank(b.confidence);
                return a.analyzedAt > b.analyzedAt;
            });
            return checks;
        },
        receiver, std::move(sink));
}

void LocalQualityCheckRepository::deleteResults(const QualityScope& scope, QObject* receiver,
                                                Reply<int> done) {
    // The lambda holds the shared pointer, which keeps the failure store alive while deleteChecks
    // uses the raw one.
    queries_.run([scope, failures = failures_](
                     Connection& c) { return deleteChecks(c, scope, failures.get()); },
                 receiver, std::move(done));
}

}  // namespace lumora
