// Listening statistics on a generated library of 100,000 tracks (5,000 albums, 2,000
// artists, one or two artists a track) with a year of 200,000 plays: the totals of the
// year, of a week and of all time, the three top lists of the year, the month timeline and
// the hours of the day. The plays are kept in memory with the connection, so the figures
// after a write to plays show the cost of bringing them up to date.
#include "data/local/db/app_database.h"
#include "data/local/repositories/local_listening_stats_repository.h"
#include "large_library.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using lumora::AppDatabase;
using lumora::Instant;
using lumora::StatsRange;
using lumora::db::Connection;
using lumora::db::SqlValue;
using Reads = lumora::LocalListeningStatsRepository::Reads;

using lumora::bench::kAlbums;
using lumora::bench::kArtists;
using lumora::bench::kTracks;
constexpr std::int64_t kYearStart = lumora::bench::kPlaysFromMs;
constexpr std::int64_t kYearMs = lumora::bench::kPlaysSpanMs;

// One database in a temporary directory, built on the first call of instance() and shared by the
// benchmarks. The one that writes changes the listened time of a single play, so the number of
// rows stays the same for the others.
class Library {
public:
    static Library& instance() {
        static Library library;
        return library;
    }
    AppDatabase& database() { return *database_; }

private:
    Library() : database_(AppDatabase::inDirectory(dir_.path())) {
        auto built = database_->runAndWait([](Connection& c) {
            // The fixed seed gives the same durations and artist counts on every run, so figures
            // from different runs compare the same data.
            std::mt19937 random(7);
            // A single transaction covers the artists, albums, tracks and their links, so more
            // than 200,000 inserts are committed once instead of one by one.
            c.transaction([&] {
                for (int i = 0; i < kArtists; ++i) {
                    const QString id = QStringLiteral("ar_%1").arg(i);
                    c.execute("INSERT INTO artists (id, name, name_key) VALUES (?, ?, ?)",
                              {id, QStringLiteral("Artist %1").arg(i), id});
                }
                for (int i = 0; i < kAlbums; ++i) {
                    c.execute("INSERT INTO albums (id, title) VALUES (?, ?)",
                              {QStringLiteral("al_%1").arg(i), QStringLiteral("Album %1").arg(i)});
                }
                for (int i = 0; i < kTracks; ++i) {
                    const QString id = QStringLiteral("tr_%1").arg(i);
                    // Durations run from 120,000 to 419,999 ms, two to just under seven minutes.
                    // Albums are dealt out in turn, 20 tracks to each: tracks 3, 5003 and 10003
                    // all go to al_3.
                    c.execute(
                        "INSERT INTO tracks (id, location, file_size, file_mtime, title, "
                        "album_id, duration_ms, codec, added_at) "
                        "VALUES (?, ?, 1, 1, ?, ?, ?, 'flac', 1)",
                        {id, QStringLiteral("/music/%1.flac").arg(i),
                         QStringLiteral("Title %1").arg(i),
                         QStringLiteral("al_%1").arg(i % kAlbums),
                         SqlValue(std::int64_t(120000 + random() % 300000))});
                    // About one track in four gets a second artist.
                    const int artists = random() % 4 == 0 ? 2 : 1;
                    // The second artist lies 17 places after the first and wraps at the end: track
                    // 1990 gets ar_1990 and, from 2007 % 2000, ar_7. The two are never the same,
                    // so a track is not linked to one artist twice.
                    for (int a = 0; a < artists; ++a) {
                        c.execute(
                            "INSERT INTO track_artists (track_id, artist_id, position) "
                            "VALUES (?, ?, ?)",
                            {id, QStringLiteral("ar_%1").arg((i + a * 17) % kArtists),
                             SqlValue(std::int64_t(a))});
                    }
                }
            });
            // The value itself is not used; the check below looks at whether the call succeeded.
            return 0;
        });
        if (!built.ok())
            qFatal("cannot build the library: %s", qPrintable(built.error().message));
        if (auto plays = lumora::bench::writeLargePlays(*database_); !plays)
            qFatal("cannot write the plays: %s", qPrintable(plays.error().message));
    }

    // Declared before the database because the constructor opens the database in this directory,
    // and so that the directory is removed only after the database is closed.
    QTemporaryDir dir_;
    std::unique_ptr<AppDatabase> database_;
};

StatsRange rangeOf(std::int64_t start, std::int64_t end) {
    return {Instant::fromUtcMsecs(start), Instant::fromUtcMsecs(end)};
}

const StatsRange kYear = rangeOf(kYearStart, kYearStart + kYearMs);
// Seven whole days of 86,400,000 ms each, from day 200 to day 207 after the start, well inside the
// year.
const StatsRange kWeek = rangeOf(kYearStart + 200LL * 86400000, kYearStart + 207LL * 86400000);
// Starts at the epoch and ends at twice the start of the year, which takes in every play as long
// as kYearMs is smaller than kYearStart.
const StatsRange kAll = rangeOf(0, kYearStart * 2);

// Runs one read per iteration on the database's connection and waits for it, so the time includes
// handing the work over and back. The library is fetched before the loop: the first benchmark to
// run builds it there, untimed, and later calls find it ready.
template <class Read>
void measure(benchmark::State& state, Read read) {
    AppDatabase& database = Library::instance().database();
    for (auto _ : state) {
        auto result = database.runAndWait([&](Connection& c) { return read(c); });
        benchmark::DoNotOptimize(result);
    }
}

void BM_TotalsYear(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::totals(c, kYear); });
}
void BM_TotalsWeek(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::totals(c, kWeek); });
}
void BM_TotalsAllTime(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::totals(c, kAll); });
}
// The first ask after the player stored listened time: the play written is read again.
void BM_TotalsYearAfterWrite(benchmark::State& s) {
    // The update and the totals share one iteration, so the time is that of both. Adding 1 changes
    // the row every time, so no iteration finds the plays as the last one left them.
    measure(s, [](Connection& c) {
        c.execute("UPDATE plays SET listened_ms = listened_ms + 1 WHERE id = 1");
        return Reads::totals(c, kYear);
    });
}
void BM_TopTracksYear(benchmark::State& s) {
    // At most 50 rows are asked for. Returning their number keeps the result in use without
    // carrying the list out of the database call; the two top lists below do the same.
    measure(s, [](Connection& c) { return Reads::topTracks(c, kYear, 50).size(); });
}
void BM_TopArtistsYear(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::topArtists(c, kYear, 50).size(); });
}
void BM_TopAlbumsYear(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::topAlbums(c, kYear, 50).size(); });
}
void BM_TimelineYearByMonth(benchmark::State& s) {
    // The year is split into calendar months by the bucket, and again just the number of entries
    // comes back.
    measure(s, [](Connection& c) {
        return Reads::timeline(c, kYear, lumora::StatsBucket::month).size();
    });
}
void BM_HourOfDayYear(benchmark::State& s) {
    measure(s, [](Connection& c) { return Reads::hourOfDay(c, kYear).size(); });
}

// No iteration count is set, so the benchmark library picks one by running the function again with
// more iterations. The shared library is not rebuilt for those runs.
BENCHMARK(BM_TotalsYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsAllTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsYearAfterWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopTracksYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopArtistsYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopAlbumsYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineYearByMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HourOfDayYear)->Unit(benchmark::kMillisecond);

}  // namespace

// No application object is made here, unlike in the benchmarks with a user interface: the reads
// are waited for inside runAndWait, without an event loop in this thread.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
