/*
 * Fills a data folder with a synthetic library and the traces of long use, for benchmarks to start
 * the program on. prepareLivedInData scales the library to the wanted number of tracks, has
 * writeLibrary create the tracks, albums and artists, then lets writeLivedIn reassign some of them
 * and add rows that point at their ids. The order matters, since the second step updates and
 * refers to what the first one wrote. The settings file comes last, once both database steps have
 * succeeded.
 */
#include "lived_in_library.h"

#include "large_library.h"

#include "audio/analysis/lossless_analyzer.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>

namespace lumora::bench {

namespace {

// Scales the album and artist counts by the share of kTracks asked for, rounded down. The floors
// keep a tiny library from having no album or fewer than two artists.
LibraryShape shapeOf(int tracks) {
    const double share = static_cast<double>(tracks) / kTracks;
    return {tracks, std::max(1, static_cast<int>(kAlbums * share)),
            std::max(2, static_cast<int>(kArtists * share))};
}

// What a lived-in library has beside its tracks: an artist with many albums, a playlist,
// liked tracks, plays over the last two months, stored quality checks of one track in ten
// (a fifth of them suspicious) and the library folder the tracks lie in.
Result<void> writeLivedIn(AppDatabase& database, const LibraryShape& shape, int algoVersion,
                          const QStringList& extraFolders) {
    // Read once, so that likes, plays and checks are all dated from the same instant.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto done = database.runAndWait([&](db::Connection& c) {
        using namespace db;
        c.transaction([&] {
            insertRow<LibraryFoldersTable>(
                c, LibraryFoldersCompanion::insert(QStringLiteral("/music"), 1700000000000));
            for (const QString& folder : extraFolders)
                insertRow<LibraryFoldersTable>(c, LibraryFoldersCompanion::insert(folder, now));
            // Integer division gives the step between chosen rowids: 2000 albums give 10, hence
            // 200 albums, while 1999 give 9 and so a few more than 200. Below 200 albums the step
            // stays at 1 and every album is taken.
            const int every = std::max(1, shape.albums / kProlificAlbums);
            c.execute("UPDATE albums SET album_artist_id = ? WHERE rowid % ? = 0",
                      {QString::fromLatin1(kProlificArtist), SqlValue(std::int64_t(every))});
            // Must follow the album update, because it finds the tracks through the new
            // album_artist_id.
            c.execute(
                "UPDATE track_artists SET artist_id = ? WHERE track_id IN (SELECT t.id FROM "
                "tracks t JOIN albums a ON a.id = t.album_id WHERE a.album_artist_id = ?)",
                {QString::fromLatin1(kProlificArtist), QString::fromLatin1(kProlificArtist)});

            insertRow<PlaylistsTable>(
                c, PlaylistsCompanion::insert(QString::fromLatin1(kPlaylistId),
                                              QStringLiteral("Bench mix"), now, now));
            // The multiplier scatters the picks over the library instead of taking neighbours:
            // with 20,000 tracks, i = 3 gives 23757 % 20000, so tr_3757. The track count is the
            // divisor and must be above zero.
            for (int i = 0; i < kPlaylistTracks; ++i) {
                insertRow<PlaylistTracksTable>(
                    c, PlaylistTracksCompanion::insert(
                           QString::fromLatin1(kPlaylistId), i,
                           QStringLiteral("tr_%1").arg((i * 7919) % shape.tracks)));
            }
            for (int i = 0; i < kLikedTracks; ++i) {
                insertRow<LikesTable>(
                    c, LikesCompanion::insert(QStringLiteral("tr_%1").arg((i * 104729) % shape.tracks),
                                              now - i * 60000, i + 1));
            }
            // The fixed seed gives the same sequence of tracks and listening times on each run; an
            // added or moved draw changes all that follow.
            std::mt19937 random(5);
            // The LL suffix forces 64-bit arithmetic: 5,184,000,000 ms does not fit a 32-bit int.
            const qint64 span = 60LL * 24 * 3600 * 1000;
            for (int i = 0; i < kRecentPlays; ++i) {
                const auto u = static_cast<double>(random()) / double(std::mt19937::max());
                // Cubing favours low track numbers: u = 0.5 becomes 0.125, so half the plays fall
                // on the first eighth of the library. The modulo catches u = 1, which would
                // otherwise give an index one past the last track.
                const int track = static_cast<int>(u * u * u * shape.tracks) % shape.tracks;
                // Plays run from oldest to newest in even steps of 259,200 ms, the last one a step
                // before now.
                auto row = PlaysCompanion::insert(QStringLiteral("tr_%1").arg(track),
                                                  now - span + (span / kRecentPlays) * i);
                row.listenedMs = std::int64_t(60000 + random() % 200000);
                insertRow<PlaysTable>(c, row);
            }
            for (int i = 0; i < shape.tracks; i += 10) {
                // Every fifth check gets a nonzero verdict, cycling through 1, 2 and 3: track 0
                // gets 1, track 50 gets 2, track 100 gets 3, track 150 gets 1 again, and tracks 10
                // to 40 get 0.
                const int verdict = (i / 10) % 5 == 0 ? 1 + (i / 50) % 3 : 0;
                c.execute(
                    "INSERT INTO track_quality_checks (track_id, file_size, file_mtime, "
                    "algo_version, verdict, confidence, estimated_source, cutoff_hz, "
                    "steepness_db, effective_bits, bits_per_sample, sample_rate, hole_ratio, "
                    "ultrasonic_db, estimated_source_rate, flags, analyzed_at, ltas) "
                    "VALUES (?, 30000000, 1700000000000, ?, ?, 2, ?, ?, 48, 16, 16, 44100, 0, "
                    "-90, 0, 0, ?, ?)",
                    {QStringLiteral("tr_%1").arg(i), SqlValue(std::int64_t(algoVersion)),
                     SqlValue(std::int64_t(verdict)), SqlValue(std::int64_t(verdict == 1 ? 1 : 0)),
                     SqlValue(verdict == 1 ? 16000.0 : 21900.0), SqlValue(std::int64_t(now)),
                     SqlValue(QByteArray(128, '\0'))});
            }
        });
        return 0;
    });
    if (!done.ok())
        return done.error();
    return {};
}

}  // namespace

bool prepareLivedInData(const QString& dir, int tracks, const QStringList& extraFolders) {
    {
        // The inner block ends this handle's life before the settings are written and before a
        // caller such as runLibrary copies the folder.
        auto database = AppDatabase::inDirectory(dir);
        const LibraryShape shape = shapeOf(tracks);
        if (auto written = writeLibrary(*database, shape); !written) {
            std::fprintf(stderr, "cannot write the library: %s\n",
                         qPrintable(written.error().message));
            return false;
        }
        // Stored checks carry the analyzer's own version, or 2 when it reports none.
        const int algo = audio::LosslessAnalyzer({}, {}).algoVersion().value_or(2);
        if (auto written = writeLivedIn(*database, shape, algo, extraFolders); !written) {
            std::fprintf(stderr, "cannot write the library: %s\n",
                         qPrintable(written.error().message));
            return false;
        }
    }
    QFile settings(QDir(dir).filePath(QStringLiteral("settings.json")));
    // WriteOnly truncates, so settings already in the folder are replaced, not merged.
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write("{\n    \"settings.library.scanOnStartup\": false\n}\n");
    return true;
}

}  // namespace lumora::bench
