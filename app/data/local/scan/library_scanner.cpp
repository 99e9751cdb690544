#include "data/local/scan/library_scanner.h"

#include "core/app_logger.h"
#include "data/local/db/aggregates.h"
#include "data/local/scan/artist_split.h"
#include "data/local/scan/artwork_store.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/folder_walk.h"
#include "data/local/scan/tag_reader.h"
#include "domain/identifiers.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <deque>
#include <future>
#include <stdexcept>
#include <string>

namespace lumora {

namespace {

using db::Connection;
using db::SqlValue;
using scan::FileStat;

constexpr int kTagVersion = 2;
constexpr qsizetype kIdChunk = 500;
const QString kUnknownArtist = QStringLiteral("Unknown Artist");
const QString kUnknownAlbum = QStringLiteral("Unknown Album");

SqlValue opt(const std::optional<QString>& v) {
    return v ? SqlValue(*v) : SqlValue();
}
SqlValue opt(const std::optional<int>& v) {
    return v ? SqlValue(static_cast<std::int64_t>(*v)) : SqlValue();
}
SqlValue opt(const std::optional<double>& v) {
    return v ? SqlValue(*v) : SqlValue();
}

std::optional<QString> textOrNull(const SQLite::Statement& s, int i) {
    if (s.isColumnNull(i))
        return std::nullopt;
    return db::columnText(s, i);
}

struct StoredTrack {
    QString id;
    QString location;
    std::int64_t size = 0;
    std::int64_t mtimeMs = 0;
    QString albumId;
    std::optional<QString> artworkPath;
    int tagVersion = 0;
};

std::vector<StoredTrack> readTracks(Connection& c) {
    std::vector<StoredTrack> rows;
    c.query(
        "SELECT id, location, file_size, file_mtime, album_id, artwork_path, tag_version "
        "FROM tracks",
        {}, [&](SQLite::Statement& s) {
            rows.push_back(StoredTrack{db::columnText(s, 0), db::columnText(s, 1),
                                       s.getColumn(2).getInt64(), s.getColumn(3).getInt64(),
                                       db::columnText(s, 4), textOrNull(s, 5),
                                       s.getColumn(6).getInt()});
        });
    return rows;
}

std::vector<LibraryFolder> readFolders(Connection& c) {
    std::vector<LibraryFolder> folders;
    c.query("SELECT id, path, last_scanned_at FROM library_folders ORDER BY id", {},
            [&](SQLite::Statement& s) {
                LibraryFolder folder;
                folder.id = s.getColumn(0).getInt64();
                folder.path = db::columnText(s, 1);
                if (!s.isColumnNull(2))
                    folder.lastScannedAtMs = s.getColumn(2).getInt64();
                folders.push_back(folder);
            });
    return folders;
}

// Runs f for each chunk of at most kIdChunk ids with "?, ?, …" placeholders.
template <class F>
void forChunks(const QStringList& ids, F&& f) {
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

void deleteTracks(Connection& c, const QStringList& ids) {
    if (ids.isEmpty())
        return;
    c.transaction([&] {
        forChunks(ids, [&](const std::string& marks, const std::vector<SqlValue>& params) {
            c.execute("DELETE FROM tracks WHERE id IN (" + marks + ")", params, {"tracks"});
            c.execute("DELETE FROM track_artists WHERE track_id IN (" + marks + ")", params,
                      {"track_artists"});
            c.execute("DELETE FROM track_quality_checks WHERE track_id IN (" + marks + ")", params,
                      {"track_quality_checks"});
        });
    });
}

// NOT EXISTS rather than NOT IN: a NULL in the inner column would make NOT IN match
// nothing and silently keep every orphan.
void cleanupOrphans(Connection& c) {
    c.transaction([&] {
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
    for (const char* table : {"albums", "artists", "tracks", "track_artists", "playlist_tracks"})
        c.announce(table);
}

// A scan batch commits without syncing the write-ahead log. A power failure still
// leaves a consistent database, only possibly without the latest batches, whose files
// the next scan reads again; the finishing steps commit with the connection's own
// setting, and that sync covers every batch written before them. One sync per batch
// was most of a first scan's database time.
class RelaxedSync {
public:
    explicit RelaxedSync(Connection& c) : c_(c) {
        c_.query("PRAGMA synchronous", {},
                 [&](SQLite::Statement& s) { previous_ = s.getColumn(0).getInt(); });
        if (previous_ > kNormal)
            c_.database().exec("PRAGMA synchronous = NORMAL");
    }
    ~RelaxedSync() {
        if (previous_ <= kNormal)
            return;
        try {
            c_.database().exec("PRAGMA synchronous = " + std::to_string(previous_));
        } catch (const SQLite::Exception&) {
        }
    }
    RelaxedSync(const RelaxedSync&) = delete;
    RelaxedSync& operator=(const RelaxedSync&) = delete;

private:
    static constexpr int kNormal = 1;
    Connection& c_;
    int previous_ = kNormal;
};

// How many batches are read ahead of the one being prepared, and how many prepared
// batches may wait for the database worker.
constexpr int kBatchesReadAhead = 2;
constexpr int kBatchesWriteAhead = 2;

struct ReadOutcome {
    std::optional<scan::RawTags> tags;
    bool readerFailed = false;  // the reader itself, not the file
    QString error;
};

using WrittenIds = std::vector<std::pair<QString, QString>>;

struct Prepared {
    QString path;
    FileStat stat;
    std::optional<scan::RawTags> tags;
    std::optional<QString> artwork;
};

QString clean(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// The artist and album rows a job has written or found, so later files of the same
// artist or album skip their insert-or-ignore. Only the database worker touches it;
// a batch's additions count once its transaction has committed.
struct KnownRows {
    QSet<QString> artists;
    QSet<QString> albums;
};

const std::string kTrackColumns =
    "id, location, file_size, file_mtime, title, album_id, disc_no, track_no, duration_ms, "
    "codec, sample_rate, bit_depth, bitrate_kbps, channels, year, added_at, artwork_path, "
    "tag_version";
const std::string kTrackMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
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
const std::string kUpsertWithGain =
    "INSERT INTO tracks (" + kTrackColumns +
    ", rg_track_gain, rg_track_peak, rg_album_gain, rg_album_peak, rg_source) VALUES (" +
    kTrackMarks + ", ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET " + kTrackUpdates +
    ", rg_track_gain = excluded.rg_track_gain, rg_track_peak = excluded.rg_track_peak, "
    "rg_album_gain = excluded.rg_album_gain, rg_album_peak = excluded.rg_album_peak, "
    "rg_source = excluded.rg_source";

const db::TableSet kArtistsTable{"artists"};
const db::TableSet kAlbumsTable{"albums"};
const db::TableSet kTracksTable{"tracks"};
const db::TableSet kCreditsTable{"track_artists"};

// Writes one file's track, album, artists and credits; returns (track id, album id).
// known holds the rows written before this batch; added collects this batch's own.
std::pair<QString, QString> upsertTrack(Connection& c, const Prepared& p, std::int64_t now,
                                        const KnownRows& known, KnownRows& added) {
    const auto& tags = p.tags;
    const QFileInfo info(p.path);
    QString title = tags ? clean(tags->title) : QString();
    if (title.isEmpty())
        title = info.completeBaseName();

    QStringList artists = tags ? scan::artistsFrom(tags->artists, tags->artist) : QStringList{};
    QStringList albumArtists =
        tags ? scan::artistsFrom(tags->albumArtists, tags->albumArtist) : QStringList{};
    if (artists.isEmpty() && !albumArtists.isEmpty())
        artists = albumArtists;
    if (artists.isEmpty())
        artists = {kUnknownArtist};
    if (albumArtists.isEmpty())
        albumArtists = artists;
    const QString albumArtist = albumArtists.front();

    QString albumTitle = tags ? clean(tags->album) : QString();
    if (albumTitle.isEmpty())
        albumTitle = info.dir().dirName();
    if (albumTitle.isEmpty() || albumTitle == QLatin1String("."))
        albumTitle = kUnknownAlbum;

    const QString albumId = id_factory::albumId(albumArtist, albumTitle);
    const QString trackId = id_factory::trackId(p.path);
    const int discNo = tags && tags->discNo.value_or(0) > 0 ? *tags->discNo : 1;

    struct Credit {
        QString name;
        QString id;
    };
    std::vector<Credit> credits;
    credits.reserve(static_cast<std::size_t>(artists.size()) + 1);
    for (const QString& name : artists)
        credits.push_back({name, id_factory::artistId(name)});
    const QString albumArtistId = id_factory::artistId(albumArtist);
    // Artist ids are hashes of the normalised name: equal ids, equal keys.
    const bool albumArtistListed =
        std::any_of(credits.cbegin(), credits.cend(),
                    [&](const Credit& credit) { return credit.id == albumArtistId; });
    const auto storeArtist = [&](const QString& name, const QString& id) {
        if (known.artists.contains(id) || added.artists.contains(id))
            return;
        c.execute("INSERT OR IGNORE INTO artists (id, name, name_key) VALUES (?, ?, ?)",
                  {id, name, id_factory::normalize(name)}, kArtistsTable);
        added.artists.insert(id);
    };
    for (const Credit& credit : credits)
        storeArtist(credit.name, credit.id);
    if (!albumArtistListed)
        storeArtist(albumArtist, albumArtistId);
    if (!known.albums.contains(albumId) && !added.albums.contains(albumId)) {
        c.execute(
            "INSERT OR IGNORE INTO albums (id, title, album_artist_id, year, disc_count, "
            "artwork_path) VALUES (?, ?, ?, ?, ?, ?)",
            {albumId, albumTitle, albumArtistId, tags ? opt(tags->year) : SqlValue(),
             std::int64_t{discNo}, opt(p.artwork)},
            kAlbumsTable);
        added.albums.insert(albumId);
    }

    std::optional<std::int64_t> storedAddedAt;
    bool keepMeasured = false;
    c.query("SELECT added_at, rg_source, file_size, file_mtime FROM tracks WHERE id = ?", {trackId},
            [&](SQLite::Statement& s) {
                storedAddedAt = s.getColumn(0).getInt64();
                keepMeasured = (!tags || !tags->replayGain) &&
                               textOrNull(s, 1) == QStringLiteral("measured") &&
                               s.getColumn(2).getInt64() == p.stat.size &&
                               s.getColumn(3).getInt64() == p.stat.mtimeMs;
            });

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
    if (!keepMeasured) {
        const auto& rg = tags ? tags->replayGain : std::nullopt;
        values.push_back(rg ? opt(rg->trackGain) : SqlValue());
        values.push_back(rg ? opt(rg->trackPeak) : SqlValue());
        values.push_back(rg ? opt(rg->albumGain) : SqlValue());
        values.push_back(rg ? opt(rg->albumPeak) : SqlValue());
        values.push_back(rg ? SqlValue(QStringLiteral("tag")) : SqlValue());
    }
    c.execute(keepMeasured ? kUpsertKeepingGain : kUpsertWithGain, values, kTracksTable);

    c.execute("DELETE FROM track_artists WHERE track_id = ?", {trackId}, kCreditsTable);
    for (std::size_t i = 0; i < credits.size(); ++i) {
        c.execute("INSERT INTO track_artists (track_id, artist_id, position) VALUES (?, ?, ?)",
                  {trackId, credits[i].id, static_cast<std::int64_t>(i)}, kCreditsTable);
    }
    return {trackId, albumId};
}

}  // namespace

// One scanning job: the state from its start to its summary.
class LibraryScanner::Job {
public:
    explicit Job(LibraryScanner& scanner) : scanner_(scanner) { timer_.start(); }

    template <class F>
    auto db(F&& f) {
        auto result = scanner_.database_.runAndWait(std::forward<F>(f));
        if (!result.ok())
            throw std::runtime_error(result.error().message.toStdString());
        if constexpr (!std::is_void_v<std::decay_t<decltype(result.value())>>)
            return std::move(result).value();
    }
    void dbVoid(const std::function<void(Connection&)>& f) {
        auto result = scanner_.database_.runAndWait(f);
        if (!result.ok())
            throw std::runtime_error(result.error().message.toStdString());
    }

    // Files found, in walk order, with their status.
    std::vector<scan::FoundFile> files;
    QHash<QString, FileStat> fileIndex;
    ScanSummary summary;

    void addWalk(scan::WalkResult walk) {
        for (auto& file : walk.files) {
            if (fileIndex.contains(file.path))
                continue;
            fileIndex.insert(file.path, file.stat);
            files.push_back(std::move(file));
        }
        for (const QString& folder : walk.unreadableFolders) {
            summary.issues.push_back(
                {folder, QStringLiteral("This folder could not be listed; its tracks were kept.")});
        }
    }

    ScanSummary reconcile(const std::function<bool(const QString&)>& inScope,
                          const std::vector<StoredTrack>& rows, const QStringList& foldersToMark);

private:
    void applyHanViet(const QStringList& touched, std::int64_t now);

    LibraryScanner& scanner_;
    QElapsedTimer timer_;
};

ScanSummary LibraryScanner::Job::reconcile(const std::function<bool(const QString&)>& inScope,
                                           const std::vector<StoredTrack>& rows,
                                           const QStringList& foldersToMark) {
    const std::int64_t now = scanner_.options_.clockMs();
    QHash<QString, const StoredTrack*> byLocation;
    byLocation.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows)
        byLocation.insert(row.location, &row);

    struct ToRead {
        const scan::FoundFile* file;
        const StoredTrack* tagsOnly;  // set when the file is re-read for its tags only
    };
    std::vector<ToRead> toRead;
    QSet<QString> affectedAlbums;
    for (const auto& file : files) {
        const StoredTrack* row = byLocation.value(file.path, nullptr);
        if (!row) {
            ++summary.added;
            toRead.push_back({&file, nullptr});
        } else if (row->size == file.stat.size && row->mtimeMs == file.stat.mtimeMs) {
            if (row->tagVersion > 1) {
                ++summary.skipped;
                continue;
            }
            ++summary.upgraded;
            toRead.push_back({&file, row});
            affectedAlbums.insert(row->albumId);
        } else {
            ++summary.updated;
            toRead.push_back({&file, nullptr});
            affectedAlbums.insert(row->albumId);
        }
    }
    QStringList goneIds;
    for (const auto& row : rows) {
        if (!fileIndex.contains(row.location) && inScope(row.location)) {
            goneIds.append(row.id);
            affectedAlbums.insert(row.albumId);
        }
    }

    scan::ArtworkStore artwork(scanner_.options_.artworkDir());
    if (!artwork.prepare())
        throw std::runtime_error("cannot create the artwork folder");
    QStringList touched;
    QSet<QString> artworkPaths;
    const int total = static_cast<int>(toRead.size());
    const int batchSize = std::max(1, scanner_.options_.batchSize);

    // Three stages overlap: the shared pool reads the tags of the next batches, this
    // thread extracts their artwork, and the database worker writes the earlier ones,
    // one transaction per batch and in order. Writing is the slowest stage of a first
    // scan; a few batches queued ahead keep it busy without holding many pictures.
    const auto readTags = scanner_.options_.readTags;
    std::deque<QFuture<ReadOutcome>> reading;
    int nextRead = 0;
    const auto startReads = [&] {
        while (nextRead < total && static_cast<int>(reading.size()) < kBatchesReadAhead) {
            QStringList paths;
            for (int i = nextRead; i < std::min(total, nextRead + batchSize); ++i)
                paths.append(toRead[static_cast<std::size_t>(i)].file->path);
            reading.push_back(
                QtConcurrent::mapped(std::move(paths), [readTags](const QString& path) {
                    try {
                        return ReadOutcome{readTags(path), false, {}};
                    } catch (const std::exception& e) {
                        return ReadOutcome{std::nullopt, true, QString::fromUtf8(e.what())};
                    }
                }));
            nextRead += batchSize;
        }
    };

    // Set by the write that fails, so the batches queued behind it are not written:
    // the job ends with the batches before the failing one stored, as if it had
    // waited for every write.
    const auto writeFailed = std::make_shared<std::atomic<bool>>(false);
    const auto known = std::make_shared<KnownRows>();
    std::deque<std::future<Result<WrittenIds>>> writing;
    const auto collectOldestWrite = [&] {
        auto written = writing.front().get();
        writing.pop_front();
        if (!written.ok())
            throw std::runtime_error(written.error().message.toStdString());
        for (const auto& [trackId, albumId] : written.value()) {
            touched.append(trackId);
            affectedAlbums.insert(albumId);
        }
    };
    // Whatever ends the job, nothing of it keeps running behind it.
    const auto drain = qScopeGuard([&] {
        for (auto& future : reading) {
            future.cancel();
            future.waitForFinished();
        }
        for (auto& future : writing)
            future.wait();
    });

    for (int from = 0; from < total; from += batchSize) {
        const int to = std::min(total, from + batchSize);
        scanner_.setProgress({ScanPhase::reading, from, total, toRead[from].file->path});
        startReads();
        const QList<ReadOutcome> read = reading.front().results();
        reading.pop_front();
        startReads();

        std::vector<Prepared> batch;
        batch.reserve(static_cast<std::size_t>(to - from));
        for (int i = from; i < to; ++i) {
            const auto& item = toRead[i];
            const ReadOutcome& outcome = read[i - from];
            if (outcome.readerFailed)
                throw std::runtime_error("cannot read tags: " + outcome.error.toStdString());
            Prepared p{item.file->path, item.file->stat, outcome.tags, {}};
            if (!p.tags) {
                ++summary.failed;
                const bool gone = !QFileInfo::exists(p.path);
                summary.issues.push_back(
                    {p.path, gone ? QStringLiteral("The file disappeared during the scan.")
                                  : QStringLiteral("The file could not be read; it was added "
                                                   "with values from its name.")});
            } else if (item.tagsOnly) {
                p.artwork = item.tagsOnly->artworkPath;
            } else {
                QString error;
                p.artwork = artwork.artworkFor(p.path, *p.tags, &error);
                if (!error.isEmpty())
                    throw std::runtime_error("cannot write artwork: " + error.toStdString());
            }
            if (p.tags)
                p.tags->artwork.reset();  // stored or skipped by now; the write never needs it
            if (p.artwork)
                artworkPaths.insert(*p.artwork);
            batch.push_back(std::move(p));
        }
        writing.push_back(scanner_.database_.runAsync(
            [now, writeFailed, known, batch = std::move(batch)](Connection& c) -> WrittenIds {
                if (writeFailed->load())
                    throw std::runtime_error("an earlier batch could not be written");
                try {
                    const RelaxedSync relaxed(c);
                    KnownRows added;
                    auto ids = c.transaction([&] {
                        WrittenIds written;
                        written.reserve(batch.size());
                        for (const auto& p : batch)
                            written.push_back(upsertTrack(c, p, now, *known, added));
                        return written;
                    });
                    known->artists.unite(added.artists);
                    known->albums.unite(added.albums);
                    return ids;
                } catch (...) {
                    writeFailed->store(true);
                    throw;
                }
            }));
        while (static_cast<int>(writing.size()) > kBatchesWriteAhead)
            collectOldestWrite();
    }
    while (!writing.empty())
        collectOldestWrite();

    scanner_.setProgress({ScanPhase::finishing, total, total, std::nullopt});
    if (total > 0 || !goneIds.isEmpty()) {
        const QStringList albums(affectedAlbums.cbegin(), affectedAlbums.cend());
        dbVoid([&](Connection& c) { deleteTracks(c, goneIds); });
        dbVoid([&](Connection& c) { cleanupOrphans(c); });
        dbVoid([&](Connection& c) { db::recomputeAlbumAggregates(c, albums); });
        dbVoid([&](Connection& c) { db::recomputeArtistArtwork(c); });
        applyHanViet(touched, now);
        if (auto index = scanner_.options_.nameIndex)
            dbVoid([&](Connection& c) { c.transaction([&] { index->reindexAll(c); }); });
        dbVoid([](Connection& c) {
            for (const char* table : {"albums", "artists", "tracks"})
                c.announce(table);
        });
    }
    dbVoid([&](Connection& c) {
        for (const QString& folder : foldersToMark)
            c.execute("UPDATE library_folders SET last_scanned_at = ? WHERE path = ?",
                      {now, folder}, {"library_folders"});
    });
    summary.removed = static_cast<int>(goneIds.size());
    summary.artworks = static_cast<int>(artworkPaths.size());
    summary.elapsed = std::chrono::milliseconds(timer_.elapsed());
    scanner_.setProgress({ScanPhase::done, total, total, std::nullopt});
    return summary;
}

void LibraryScanner::Job::applyHanViet(const QStringList& touched, std::int64_t now) {
    const auto index = scanner_.options_.nameIndex;
    if (!index || !scanner_.options_.hanVietLoader)
        return;
    // A table that cannot load costs the automatic readings, never the scan.
    const auto converter = scanner_.options_.hanVietLoader();
    if (!converter)
        return;
    dbVoid([&](Connection& c) {
        c.transaction([&] {
            std::vector<std::pair<QString, QString>> rows;
            c.query("SELECT id, name FROM artists", {}, [&](SQLite::Statement& s) {
                rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
            });
            for (const auto& [id, name] : rows)
                index->applyAutoHanViet(c, NameEntityType::artist, id, converter->forArtist(name),
                                        now);
            rows.clear();
            c.query("SELECT id, title FROM albums", {}, [&](SQLite::Statement& s) {
                rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
            });
            for (const auto& [id, title] : rows)
                index->applyAutoHanViet(c, NameEntityType::album, id, converter->forTitle(title),
                                        now);
            rows.clear();
            forChunks(touched, [&](const std::string& marks, const std::vector<SqlValue>& params) {
                c.query("SELECT id, title FROM tracks WHERE id IN (" + marks + ")", params,
                        [&](SQLite::Statement& s) {
                            rows.emplace_back(db::columnText(s, 0), db::columnText(s, 1));
                        });
            });
            for (const auto& [id, title] : rows)
                index->applyAutoHanViet(c, NameEntityType::track, id, converter->forTitle(title),
                                        now);
        });
    });
}

LibraryScanner::LibraryScanner(AppDatabase& database, Options options, QObject* parent)
    : QObject(parent),
      database_(database),
      options_(std::move(options)),
      jobs_(std::make_unique<SerialWorker>(QStringLiteral("library-scanner"))) {
    if (!options_.clockMs)
        options_.clockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!options_.artworkDir)
        options_.artworkDir = [] { return QString(); };
    if (!options_.readTags)
        options_.readTags = [](const QString& path) { return scan::TagReader::readOne(path); };
}

LibraryScanner::~LibraryScanner() {
    jobs_.reset();
}

QString LibraryScanner::normalizePath(const QString& path) {
    return scan::normalizeLibraryPath(path);
}

ScanProgress LibraryScanner::progress() const {
    std::lock_guard lock(progressMutex_);
    return progress_;
}

void LibraryScanner::setProgress(const ScanProgress& progress) {
    {
        std::lock_guard lock(progressMutex_);
        progress_ = progress;
    }
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            published_ = progress;
            emit progressChanged(progress);
        },
        Qt::QueuedConnection);
}

void LibraryScanner::runAfterScan() noexcept {
    if (!options_.afterScan)
        return;
    try {
        options_.afterScan();
    } catch (const std::exception& e) {
        appLogger().warning(QStringLiteral("The after-scan step failed"),
                            QString::fromUtf8(e.what()), {});
    }
}

template <class F>
auto LibraryScanner::enqueueAndWait(F job) -> Result<std::invoke_result_t<F&>> {
    using R = Result<std::invoke_result_t<F&>>;
    std::promise<R> promise;
    auto future = promise.get_future();
    jobs_->post([&] { promise.set_value(detail::captureResult(job)); });
    return future.get();
}

AddedFolder LibraryScanner::addFolderJob(const QString& rawPath) {
    const QString path = normalizePath(rawPath);
    const std::int64_t now = options_.clockMs();
    Job job(*this);
    const auto folder = job.db([&](Connection& c) {
        c.execute("INSERT OR IGNORE INTO library_folders (path, added_at) VALUES (?, ?)",
                  {path, now}, {"library_folders"});
        std::optional<LibraryFolder> found;
        for (const auto& f : readFolders(c)) {
            if (f.path == path)
                found = f;
        }
        if (!found)
            throw std::runtime_error("the library folder was not stored");
        return *found;
    });
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    QStringList walked;
    if (scan::isDirectory(folder.path)) {
        auto walk = scan::walkAudioFiles(folder.path, [this](int done, const QString& last) {
            setProgress({ScanPhase::walking, done, 0, last});
        });
        const bool complete = walk.complete;
        job.addWalk(std::move(walk));
        if (complete)
            walked.append(folder.path);
    }
    const auto rows = job.db([](Connection& c) { return readTracks(c); });
    ScanSummary summary = job.reconcile(
        [&](const QString& location) {
            return std::any_of(walked.cbegin(), walked.cend(), [&](const QString& root) {
                return scan::liesWithin(location, root);
            });
        },
        rows, walked);
    runAfterScan();
    return {folder.id, std::move(summary)};
}

ScanSummary LibraryScanner::rescanJob() {
    Job job(*this);
    const auto folders = job.db([](Connection& c) { return readFolders(c); });
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    QStringList walked;
    for (const auto& folder : folders) {
        if (!scan::isDirectory(folder.path))
            continue;
        const int before = static_cast<int>(job.files.size());
        auto walk = scan::walkAudioFiles(folder.path, [&](int done, const QString& last) {
            setProgress({ScanPhase::walking, before + done, 0, last});
        });
        const bool complete = walk.complete;
        job.addWalk(std::move(walk));
        if (complete)
            walked.append(folder.path);
    }
    const auto rows = job.db([](Connection& c) { return readTracks(c); });
    auto summary = job.reconcile(
        [&](const QString& location) {
            return std::any_of(walked.cbegin(), walked.cend(), [&](const QString& root) {
                return scan::liesWithin(location, root);
            });
        },
        rows, walked);
    runAfterScan();
    return summary;
}

ScanSummary LibraryScanner::refreshJob(const QStringList& paths) {
    Job job(*this);
    const auto folders = job.db([](Connection& c) { return readFolders(c); });
    QStringList roots;
    for (const auto& folder : folders) {
        if (scan::isDirectory(folder.path))
            roots.append(folder.path);
    }
    QStringList targets;
    QSet<QString> targetSet;
    for (const QString& raw : paths) {
        const QString target = normalizePath(raw);
        if (targetSet.contains(target))
            continue;
        const bool underRoot = std::any_of(roots.cbegin(), roots.cend(), [&](const QString& root) {
            return target == root || scan::liesWithin(target, root);
        });
        if (underRoot) {
            targets.append(target);
            targetSet.insert(target);
        }
    }
    if (targets.isEmpty())
        return {};

    QSet<QString> failedFolders;
    for (const QString& target : targets) {
        if (scan::isAcceptedAudioPath(target)) {
            if (auto stat = scan::statRegularFile(target)) {
                job.addWalk(scan::WalkResult{{scan::FoundFile{target, *stat}}, true, {}});
                continue;
            }
        }
        if (scan::isDirectory(target)) {
            auto walk = scan::walkAudioFiles(target);
            if (!walk.complete)
                failedFolders.insert(target);
            job.addWalk(std::move(walk));
        }
    }
    // Set lookups along each location's parents: a refresh of thousands of paths over a
    // large library stays proportional to the library, not to paths times tracks.
    const auto inScope = [&](const QString& location) {
        const bool targeted =
            targetSet.contains(location) || scan::liesWithinAny(location, targetSet);
        return targeted && !scan::liesWithinAny(location, failedFolders);
    };
    const auto allRows = job.db([](Connection& c) { return readTracks(c); });
    std::vector<StoredTrack> existing;
    for (const auto& row : allRows) {
        // The scope test keeps /m/a from taking /m/ab.
        if (inScope(row.location))
            existing.push_back(row);
    }
    bool unchanged = true;
    QHash<QString, const StoredTrack*> byLocation;
    for (const auto& row : existing) {
        byLocation.insert(row.location, &row);
        unchanged = unchanged && job.fileIndex.contains(row.location);
    }
    for (const auto& file : job.files) {
        const StoredTrack* row = byLocation.value(file.path, nullptr);
        unchanged = unchanged && row && row->size == file.stat.size &&
                    row->mtimeMs == file.stat.mtimeMs && row->tagVersion > 1;
    }
    if (unchanged) {
        ScanSummary summary;
        summary.issues = job.summary.issues;
        return summary;
    }
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    QStringList toMark;
    for (const QString& root : roots) {
        const bool holds = std::any_of(targets.cbegin(), targets.cend(), [&](const QString& t) {
            return t == root || scan::liesWithin(t, root);
        });
        if (holds)
            toMark.append(root);
    }
    auto summary = job.reconcile(inScope, existing, toMark);
    if (summary.added + summary.updated + summary.removed > 0)
        runAfterScan();
    return summary;
}

void LibraryScanner::removeFolderJob(std::int64_t id) {
    Job job(*this);
    const auto removed = job.db([&](Connection& c) -> std::optional<QString> {
        std::optional<QString> path;
        c.query("SELECT path FROM library_folders WHERE id = ?", {id},
                [&](SQLite::Statement& s) { path = db::columnText(s, 0); });
        if (!path)
            return std::nullopt;
        c.execute("DELETE FROM library_folders WHERE id = ?", {id}, {"library_folders"});
        const auto remaining = readFolders(c);
        QStringList ids;
        for (const auto& row : readTracks(c)) {
            if (!scan::liesWithin(row.location, *path))
                continue;
            const bool kept = std::any_of(remaining.cbegin(), remaining.cend(), [&](const auto& f) {
                return scan::liesWithin(row.location, f.path);
            });
            if (!kept)
                ids.append(row.id);
        }
        deleteTracks(c, ids);
        cleanupOrphans(c);
        return path;
    });
    if (removed && options_.onFolderRemoved) {
        try {
            options_.onFolderRemoved(*removed);
        } catch (const std::exception& e) {
            appLogger().warning(QStringLiteral("Unlinking the folder playlists failed"),
                                QString::fromUtf8(e.what()), {});
        }
    }
}

void LibraryScanner::addFolder(const QString& path, QObject* receiver, Reply<AddedFolder> done) {
    jobs_->run([this, path] { return addFolderJob(path); }, receiver, std::move(done));
}

void LibraryScanner::rescanAll(QObject* receiver, Reply<ScanSummary> done) {
    jobs_->run([this] { return rescanJob(); }, receiver, std::move(done));
}

void LibraryScanner::refreshPaths(const QStringList& paths, QObject* receiver,
                                  Reply<ScanSummary> done) {
    jobs_->run([this, paths] { return refreshJob(paths); }, receiver, std::move(done));
}

void LibraryScanner::removeFolder(std::int64_t id, QObject* receiver, Reply<void> done) {
    jobs_->run([this, id] { removeFolderJob(id); }, receiver, std::move(done));
}

Result<AddedFolder> LibraryScanner::addFolderAndWait(const QString& path) {
    return enqueueAndWait([&] { return addFolderJob(path); });
}

Result<ScanSummary> LibraryScanner::rescanAllAndWait() {
    return enqueueAndWait([&] { return rescanJob(); });
}

Result<ScanSummary> LibraryScanner::refreshPathsAndWait(const QStringList& paths) {
    return enqueueAndWait([&] { return refreshJob(paths); });
}

Result<void> LibraryScanner::removeFolderAndWait(std::int64_t id) {
    return enqueueAndWait([&] { removeFolderJob(id); });
}

Subscription LibraryScanner::watchFolders(QObject* receiver,
                                          StreamSink<std::vector<LibraryFolder>> onValue) {
    return database_.watch<std::vector<LibraryFolder>>({"library_folders"}, readFolders, receiver,
                                                       std::move(onValue));
}

void LibraryScanner::folders(QObject* receiver, Reply<std::vector<LibraryFolder>> done) {
    database_.run([](Connection& c) { return readFolders(c); }, receiver, std::move(done));
}

}  // namespace lumora
