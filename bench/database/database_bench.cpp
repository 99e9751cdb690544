// The library database on a generated library of 100,000 tracks, 5,000 albums and 2,000
// artists: opening with the first full track list, the full list alone, one album,
// searches of one short term and of several folded words, the first search after writes
// of a few and of many tracks, and reading every track's folded text again.
#include "data/local/catalog_search_index.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/local_catalog_repository.h"
#include "data/local/local_queries.h"
#include "domain/text.h"
#include "large_library.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using lumora::AppDatabase;
using lumora::CatalogSearchIndex;
using lumora::LocalCatalogRepository;
using lumora::LocalQueries;
using lumora::bench::kAlbums;
using lumora::bench::kTracks;
using lumora::bench::words;
using lumora::db::Connection;

// Writes the library once per run; every benchmark opens it anew or reuses one open copy.
class Library {
public:
    static Library& instance() {
        static Library library;
        return library;
    }
    QString directory() const { return directory_; }
    AppDatabase& open() { return *database_; }

private:
    // LUMORA_DB_BENCH_DIR keeps the generated library there and reuses it on later runs.
    Library() {
        const QString kept = qEnvironmentVariable("LUMORA_DB_BENCH_DIR");
        directory_ = kept.isEmpty() ? dir_.path() : kept;
        const bool reuse =
            !kept.isEmpty() && QFile::exists(kept + QStringLiteral("/library.sqlite"));
        database_ = AppDatabase::inDirectory(directory_);
        if (reuse)
            return;
        if (auto written = lumora::bench::writeLargeLibrary(*database_); !written)
            qFatal("cannot build the library: %s", qPrintable(written.error().message));
    }

    QTemporaryDir dir_;
    QString directory_;
    std::unique_ptr<AppDatabase> database_;
};

void BM_OpenAndFirstTrackList(benchmark::State& state) {
    const QString directory = Library::instance().directory();
    for (auto _ : state) {
        auto database = AppDatabase::inDirectory(directory);
        auto tracks =
            database->runAndWait([](Connection& c) { return LocalQueries::allTracks(c); });
        if (!tracks.ok() || tracks.value().size() != kTracks)
            state.SkipWithError("wrong track list");
        benchmark::DoNotOptimize(tracks);
    }
}
BENCHMARK(BM_OpenAndFirstTrackList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same first list as the watched list of every track reads it: kept with the
// connection, with what lets later writes read only their rows again.
void BM_OpenAndFirstKeptTrackList(benchmark::State& state) {
    const QString directory = Library::instance().directory();
    for (auto _ : state) {
        auto database = AppDatabase::inDirectory(directory);
        auto tracks =
            database->runAndWait([](Connection& c) { return CatalogSearchIndex::of(c).tracks(c); });
        if (!tracks.ok() || tracks.value().size() != kTracks)
            state.SkipWithError("wrong track list");
        benchmark::DoNotOptimize(tracks);
    }
}
BENCHMARK(BM_OpenAndFirstKeptTrackList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AllTracks(benchmark::State& state) {
    AppDatabase& database = Library::instance().open();
    for (auto _ : state) {
        auto tracks = database.runAndWait([](Connection& c) { return LocalQueries::allTracks(c); });
        benchmark::DoNotOptimize(tracks);
    }
}
BENCHMARK(BM_AllTracks)->Unit(benchmark::kMillisecond);

void BM_OneAlbum(benchmark::State& state) {
    AppDatabase& database = Library::instance().open();
    int album = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("al_%1").arg(album++ % kAlbums);
        auto tracks = database.runAndWait(
            [&id](Connection& c) { return LocalCatalogRepository::Reads::tracksOfAlbum(c, id); });
        if (!tracks.ok() || tracks.value().size() != kTracks / kAlbums)
            state.SkipWithError("wrong album");
        benchmark::DoNotOptimize(tracks);
    }
}
BENCHMARK(BM_OneAlbum)->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State& state, const QString& query) {
    AppDatabase& database = Library::instance().open();
    qsizetype found = 0;
    for (auto _ : state) {
        auto results = database.runAndWait(
            [&query](Connection& c) { return LocalCatalogRepository::Reads::search(c, query); });
        found = results.ok() ? results.value().tracks.size() : -1;
        benchmark::DoNotOptimize(results);
    }
    state.counters["tracks"] = static_cast<double>(found);
}
// The first search after a write reads the changed records again: a write to artists
// re-reads the 2,000 artists, one to tracks only the tracks written. "whole" counts the
// times all 100,000 tracks were read again while timed.
void BM_SearchAfterWrite(benchmark::State& state, std::function<void(Connection&)> write) {
    AppDatabase& database = Library::instance().open();
    const QString query = words()[7].toUpper() + QLatin1Char(' ') + words()[12];
    auto search = [&] {
        return database.runAndWait([&query](Connection& c) {
            return std::make_pair(LocalCatalogRepository::Reads::search(c, query),
                                  CatalogSearchIndex::of(c).trackRefreshes().whole);
        });
    };
    const auto warm = search();
    const std::int64_t wholeBefore = warm.ok() ? warm.value().second : 0;
    std::int64_t whole = wholeBefore;
    for (auto _ : state) {
        state.PauseTiming();
        (void)database.runAndWait([&write](Connection& c) {
            write(c);
            return 0;
        });
        state.ResumeTiming();
        auto results = search();
        if (results.ok())
            whole = results.value().second;
        benchmark::DoNotOptimize(results);
    }
    state.counters["whole"] = static_cast<double>(whole - wholeBefore);
}
BENCHMARK_CAPTURE(BM_SearchAfterWrite, artist, [](Connection& c) {
    c.execute("UPDATE artists SET name = name WHERE id = 'ar_0'");
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAfterWrite, track, [](Connection& c) {
    c.execute("UPDATE tracks SET title = title WHERE id = 'tr_0'");
})->Unit(benchmark::kMillisecond);
// As the loudness queue stores results: one row at a time, spread over the library.
BENCHMARK_CAPTURE(BM_SearchAfterWrite, tracks_500, [](Connection& c) {
    static int round = 0;
    ++round;
    c.transaction([&] {
        for (int i = 0; i < 500; ++i) {
            c.execute("UPDATE tracks SET rg_track_gain = ? WHERE id = ?",
                      {-1.0 * round, QStringLiteral("tr_%1").arg(i * (kTracks / 500) + round % 7)});
        }
    });
})->Unit(benchmark::kMillisecond);

// More rows than a partial refresh splices: the first search reads every track again.
BENCHMARK_CAPTURE(BM_SearchAfterWrite, tracks_5000, [](Connection& c) {
    static int round = 0;
    ++round;
    c.transaction([&] {
        for (int i = 0; i < 5000; ++i) {
            c.execute(
                "UPDATE tracks SET rg_track_gain = ? WHERE id = ?",
                {-1.0 * round, QStringLiteral("tr_%1").arg(i * (kTracks / 5000) + round % 7)});
        }
    });
})->Unit(benchmark::kMillisecond);

// Reading only the folded texts of every track, in rowid order, into one buffer: the
// least a search index that reloads its texts after each write would read.
void BM_ReloadTrackTexts(benchmark::State& state) {
    AppDatabase& database = Library::instance().open();
    for (auto _ : state) {
        auto loaded = database.runAndWait([](Connection& c) {
            std::string buffer;
            std::vector<std::size_t> ends;
            std::vector<std::int64_t> rowids;
            ends.reserve(kTracks);
            rowids.reserve(kTracks);
            c.query("SELECT rowid, search_text FROM tracks ORDER BY rowid", {},
                    [&](const SQLite::Statement& s) {
                        rowids.push_back(s.getColumn(0).getInt64());
                        const SQLite::Column text = s.getColumn(1);
                        buffer.append(static_cast<const char*>(text.getBlob()),
                                      static_cast<std::size_t>(text.getBytes()));
                        ends.push_back(buffer.size());
                    });
            return ends.size();
        });
        if (!loaded.ok() || loaded.value() != kTracks)
            state.SkipWithError("wrong text count");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_ReloadTrackTexts)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Search, three_letters, QStringLiteral("tra"))->Unit(benchmark::kMillisecond);
// Two words as typed, upper case and accented; the stored texts are folded.
BENCHMARK_CAPTURE(BM_Search, folded_words, words()[7].toUpper() + QLatin1Char(' ') + words()[12])
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
