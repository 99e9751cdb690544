/*
 * Fills a database with made-up artists, albums, tracks and plays, and copies folders. Names come
 * from a vocabulary built once and are drawn through generators with fixed seeds, so a rerun of
 * the same build writes the same rows. Ids are plain counters, which is how albums, tracks and
 * plays refer to rows without reading them back: the plays name tr_0 to tr_99999, and so fit a
 * library of the default shape.
 */
#include "large_library.h"

#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "domain/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace lumora::bench {

const QStringList& words() {
    static const QStringList vocabulary = [] {
        const QStringList onsets = {
            QStringLiteral(""),   QStringLiteral("b"),  QStringLiteral("c"),  QStringLiteral("d"),
            QStringLiteral("đ"),  QStringLiteral("g"),  QStringLiteral("h"),  QStringLiteral("k"),
            QStringLiteral("l"),  QStringLiteral("m"),  QStringLiteral("n"),  QStringLiteral("ng"),
            QStringLiteral("nh"), QStringLiteral("ph"), QStringLiteral("qu"), QStringLiteral("s"),
            QStringLiteral("t"),  QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("v"),
            QStringLiteral("x"),  QStringLiteral("bl"), QStringLiteral("st"), QStringLiteral("gr")};
        const QStringList nuclei = {
            QStringLiteral("a"),  QStringLiteral("à"),  QStringLiteral("á"),  QStringLiteral("ă"),
            QStringLiteral("â"),  QStringLiteral("e"),  QStringLiteral("ê"),  QStringLiteral("i"),
            QStringLiteral("o"),  QStringLiteral("ô"),  QStringLiteral("ơ"),  QStringLiteral("u"),
            QStringLiteral("ư"),  QStringLiteral("y"),  QStringLiteral("ai"), QStringLiteral("ao"),
            QStringLiteral("oa"), QStringLiteral("iê"), QStringLiteral("ươ"), QStringLiteral("ee")};
        const QStringList codas = {QStringLiteral(""),   QStringLiteral("n"), QStringLiteral("ng"),
                                   QStringLiteral("m"),  QStringLiteral("t"), QStringLiteral("c"),
                                   QStringLiteral("nh"), QStringLiteral("r"), QStringLiteral("s")};
        std::mt19937 random(11);
        auto pick = [&](const QStringList& list) {
            return list[static_cast<qsizetype>(random() % static_cast<unsigned>(list.size()))];
        };
        QStringList out;
        // Repeats are kept: one syllable has 24 * 20 * 9 = 4,320 combinations, so some words turn
        // up more than once and are drawn more often.
        while (out.size() < 4000) {
            QString word = pick(onsets) + pick(nuclei) + pick(codas);
            // About one word in three gets a second syllable.
            if (random() % 3 == 0)
                word += pick(onsets) + pick(nuclei) + pick(codas);
            // The word has a first letter even when onset and coda are both empty, since no
            // nucleus is.
            word[0] = word[0].toUpper();
            out << word;
        }
        return out;
    }();
    return vocabulary;
}

// Takes count draws from the caller's generator, so adding, dropping or reordering calls changes
// every phrase drawn after them.
QString phrase(std::mt19937& random, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << words()[static_cast<qsizetype>(random() % static_cast<unsigned>(words().size()))];
    return out.join(QLatin1Char(' '));
}

Result<void> writeLargeLibrary(AppDatabase& database) {
    return writeLibrary(database, LibraryShape{});
}

Result<void> writeLibrary(AppDatabase& database, const LibraryShape& shape) {
    auto done = database.runAndWait([shape](db::Connection& c) {
        std::mt19937 random(7);
        c.transaction([&] {
            using namespace db;
            // Names and titles are kept in lists because the search texts of later rows are built
            // from them.
            QStringList artistNames;
            for (int i = 0; i < shape.artists; ++i) {
                // Two artists can draw the same phrase; the number keeps their names apart.
                const QString name = phrase(random, 2) + QStringLiteral(" %1").arg(i);
                artistNames << name;
                auto row =
                    ArtistsCompanion::insert(QStringLiteral("ar_%1").arg(i), name, name.toLower());
                row.searchText = foldForSearch(name);
                insertRow<ArtistsTable>(c, row);
            }
            QStringList albumTitles;
            for (int i = 0; i < shape.albums; ++i) {
                const QString title = phrase(random, 3);
                albumTitles << title;
                auto row = AlbumsCompanion::insert(QStringLiteral("al_%1").arg(i), title);
                row.albumArtistId = QStringLiteral("ar_%1").arg(i % shape.artists);
                row.year = 1970 + i % 50;
                // Joins the artist's name to the title, so the album's search text holds both.
                row.searchText =
                    foldForSearch(title + QLatin1Char(' ') + artistNames[i % shape.artists]);
                insertRow<AlbumsTable>(c, row);
            }
            for (int i = 0; i < shape.tracks; ++i) {
                // Both remainders need at least one album and one artist whenever there are
                // tracks.
                const int album = i % shape.albums;
                // Moves one artist on with each round of the albums. In the default shape track
                // 12345 is on album 2345 in round 2, so its artist is (2345 + 2) % 2000 = 347,
                // while the album's own is 345. Only an album's first track is sure to share the
                // album's artist.
                const int artist = (album + i / shape.albums) % shape.artists;
                const QString title = phrase(random, 3);
                const QString id = QStringLiteral("tr_%1").arg(i);
                // The last argument grows by one with each track, so no two tracks tie on it.
                auto row = TracksCompanion::insert(
                    id, QStringLiteral("/music/%1/%2.flac").arg(album).arg(i), 30000000,
                    1700000000000, title, QStringLiteral("al_%1").arg(album),
                    QStringLiteral("flac"), 1700000000000 + i);
                row.discNo = 1;
                // Counts the rounds from 1: track 12345 gives 12345 / 5000 + 1 = 3, and each
                // default album gets numbers 1 to 20.
                row.trackNo = i / shape.albums + 1;
                row.durationMs = 200000 + i % 100000;
                row.sampleRate = 44100;
                row.bitDepth = std::int64_t(16);
                row.searchText = foldForSearch(title + QLatin1Char(' ') + artistNames[artist] +
                                               QLatin1Char(' ') + albumTitles[album]);
                insertRow<TracksTable>(c, row);
                insertRow<TrackArtistsTable>(
                    c, TrackArtistsCompanion::insert(id, QStringLiteral("ar_%1").arg(artist), 0));
            }
        });
        // The value is not read; below, only success or the error counts.
        return 0;
    });
    if (!done.ok())
        return done.error();
    return {};
}

Result<void> writeLargePlays(AppDatabase& database) {
    auto done = database.runAndWait([](db::Connection& c) {
        std::mt19937 random(7);
        c.transaction([&] {
            // One draw of the 32-bit generator spans only 49 days: draw across the year.
            std::uniform_int_distribution<std::int64_t> offset(0, kPlaysSpanMs - 1);
            std::vector<std::int64_t> times(kPlays);
            for (auto& t : times)
                t = kPlaysFromMs + offset(random);
            // Tracks are drawn after the sort, so the favourites are spread over the whole year
            // instead of being tied to a part of it.
            std::sort(times.begin(), times.end());
            for (const std::int64_t t : times) {
                const auto u = static_cast<double>(random()) / double(std::mt19937::max());
                // Cubing u crowds the plays onto low numbers: u = 0.5 gives track 12500, so about
                // half of the plays fall on the first eighth of the tracks. u can be exactly 1,
                // which gives 100000; the remainder turns that into track 0.
                const int track = static_cast<int>(u * u * u * kTracks) % kTracks;
                c.execute("INSERT INTO plays (track_id, played_at, listened_ms) VALUES (?, ?, ?)",
                          {QStringLiteral("tr_%1").arg(track), db::SqlValue(t),
                           db::SqlValue(std::int64_t(random() % 400000))});
            }
        });
        return 0;
    });
    if (!done.ok())
        return done.error();
    return {};
}

// Only files are visited, so empty folders are not recreated, and a source without files counts as
// success.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(file));
        // QFile::copy does not overwrite, so a file already present at the target ends the copy
        // with false. Files copied before a failure stay there.
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy))
            return false;
    }
    return true;
}

}  // namespace lumora::bench
