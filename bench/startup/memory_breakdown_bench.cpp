// Where the memory of a 100,000-track library goes: the application's services are made
// one part after another over the generated library, as the program makes them when its
// pages open, and the heap in use (every malloc arena, mmapped blocks included) is read
// after each part has settled. Each row is what that part added; its SQLite column is
// the share of the database connections' page caches and statements in it.
//
//   memory_breakdown_bench [runs]
//       each run in a fresh process; prints the medians of runs (default 3) in MiB
//   memory_breakdown_bench --once
//       one run; prints one line of KiB per part

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/home/home_page_model.h"
#include "features/library/songs_view.h"
#include "l10n/language_controller.h"
#include "large_library.h"
#include "ui/library/library_entries.h"
#include "ui/library/library_entries_model.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace lumora;

// One row of the table. The parent prints the name as the row's label, and the child calls make
// between two heap readings, so whatever make leaves allocated is counted to this part.
struct Part {
    const char* name;
    std::function<bool(ServiceContainer&)> make;  // false: the part did not come up
};

// Handles events on the calling thread until done holds. The condition is tested first, so one
// that already holds returns true without handling any event. The timeout is looked at only
// between rounds of events, so a single long delivery can overrun it.
bool spin(const std::function<bool()>& done, int timeoutMs = 300000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Lets every queued job, watched query and delivery run out.
void settle(ServiceContainer& services) {
    // One pass is not enough: a delivery handled on this thread can queue another database job,
    // whose own result must then be delivered too. Waiting for the database and handling events
    // therefore alternate.
    for (int round = 0; round < 3; ++round) {
        services.get<AppDatabase>().waitForIdle();
        for (int i = 0; i < 25; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

struct Heap {
    long long inUse = 0;   // bytes
    long long sqlite = 0;  // bytes SQLite holds
    double trimMs = 0;     // the allocator giving back its free memory first
};

// Reads the heap after handing free memory back to the system. The time is taken around
// malloc_trim alone, so reading the statistics is not part of it.
Heap heapNow() {
    QElapsedTimer clock;
    clock.start();
    malloc_trim(0);
    const double trimMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // uordblks leaves out the blocks malloc maps on their own, which are counted in hblkhd. With
    // 30 MiB in the arenas and 12 MiB in mapped blocks, the reading is 42 MiB.
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<long long>(info.uordblks + info.hblkhd),
            static_cast<long long>(sqlite3_memory_used()), trimMs};
}

// What the program keeps of the parts below, made in this order.
std::vector<Part> parts() {
    // The order decides the figures: a service is counted to the first part that asks for it, and
    // later parts find it already made. Moving a part shifts memory between rows. Adding one also
    // adds two fields to the child's line, which the parent finds through the size of this list.
    return {
        {"tracks: records, search texts, watched list",
         [](ServiceContainer& s) {
             auto& tracks = s.get<TracksEntry>();
             return spin([&] { return tracks.value().size() == bench::kTracks; });
         }},
        {"albums, artists, playlists: watched lists",
         [](ServiceContainer& s) {
             auto& albums = s.get<AlbumsEntry>();
             auto& artists = s.get<ArtistsEntry>();
             auto& playlists = s.get<PlaylistsEntry>();
             return spin(
                 [&] { return albums.loaded() && artists.loaded() && playlists.loaded(); });
         }},
        {"search index: the first search",
         [](ServiceContainer& s) {
             bool answered = false;
             QObject receiver;
             // The callback drops the results it is given, so the row shows what a search leaves
             // behind rather than the answer itself.
             s.get<CatalogRepository>().search(QStringLiteral("a"), &receiver,
                                               [&](Result<SearchResults>) { answered = true; });
             return spin([&] { return answered; });
         }},
        {"maps by id: tracks, albums, artists",
         [](ServiceContainer& s) {
             s.get<AlbumsByIdEntry>();
             s.get<ArtistsByIdEntry>();
             // Read without spinning, unlike the tracks part: the map has to be full as soon as it
             // is asked for, which is why this part comes after the one that waits for all tracks.
             return s.get<TracksByIdEntry>().value().size() == bench::kTracks;
         }},
        {"one track written (what a write leaves)",
         [](ServiceContainer& s) {
             auto& byId = s.get<TracksByIdEntry>();
             bool published = false;
             QObject context;
             // Listening starts before the write, so the list it publishes cannot be missed.
             byId.holder().listen(&context, [&](const auto&) { published = true; });
             (void)s.get<AppDatabase>().runAndWait([](db::Connection& c) {
                 return c.execute("UPDATE tracks SET rg_track_gain = -3.5 WHERE id = 'tr_7'");
             });
             return spin([&] { return published; });
         }},
        {"home page view models",
         [](ServiceContainer& s) {
             // Static, so that the model outlives this function and is still in the heap when the
             // reading is taken. The same holds for the models of the two parts below.
             static home::HomePageModel home;
             home.bind(s);
             // The model is asked once whether it shows its body, so pending work must have run
             // out before the question.
             settle(s);
             return home.showsBody();
         }},
        {"library page view models",
         [](ServiceContainer& s) {
             static ui::LibraryEntriesModel entries;
             entries.bind(s.get<ui::LibraryEntriesEntry>());
             // The first entries are enough to go on; the rest arrive while runOnce settles,
             // before the heap is read.
             return spin([&] { return entries.count() > 0; });
         }},
        {"Songs view: every row read once",
         [](ServiceContainer& s) {
             static library::SongsView songs;
             const ui::TrackViewSources sources = ui::TrackViewSources::from(s);
             songs.bind(s.get<library::SongsOrderController>(),
                        s.get<library::SortedSongsEntry>(), s.get<l10n::LanguageController>(),
                        &sources);
             if (!spin([&] { return songs.count() == bench::kTracks; }))
                 return false;
             // What a view scrolled to the end asks of every row.
             QAbstractItemModel* rows = songs.rows();
             const QList<int> roles = rows->roleNames().keys();
             for (int row = 0; row < rows->rowCount(); ++row)
                 for (const int role : roles)
                     (void)rows->data(rows->index(row, 0), role);
             return true;
         }},
    };
}

int runOnce(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    {
        // The database that writes the library is closed at the end of this block, before the
        // services open the same directory, so its caches do not count in the baseline.
        auto database = AppDatabase::inDirectory(dir.path());
        if (auto written = bench::writeLargeLibrary(*database); !written) {
            std::fprintf(stderr, "memory_breakdown_bench: %s\n",
                         qPrintable(written.error().message));
            return 1;
        }
    }
    std::vector<long long> row;
    {
        ServiceContainer services;
        AppServiceOptions options;
        options.appSupportDir = dir.path();
        options.audioOutput = QStringLiteral("null");
        options.followDesktopSettings = false;
        declareAppServices(services, options,
                           std::make_unique<settings::MemoryPreferenceStore>(
                               settings::settingsAllowList(settings::defaultSettingsRegistry())));
        (void)services.get<AppDatabase>().runAndWait([](db::Connection&) { return 0; });
        // Made before the first reading because the Songs part asks for it too and would otherwise
        // be charged for it.
        services.get<l10n::LanguageController>();
        settle(services);
        Heap before = heapNow();
        double longestTrimMs = 0;
        for (const Part& part : parts()) {
            if (!part.make(services)) {
                std::fprintf(stderr, "memory_breakdown_bench: \"%s\" did not come up\n",
                             part.name);
                return 1;
            }
            settle(services);
            const Heap now = heapNow();
            longestTrimMs = std::max(longestTrimMs, now.trimMs);
            // The difference from the previous reading, in whole KiB: from 50 MiB to 60 MiB gives
            // 10240. It is negative when a part frees more than it adds.
            row.push_back((now.inUse - before.inUse) / 1024);
            row.push_back((now.sqlite - before.sqlite) / 1024);
            before = now;
        }
        // After the loop, before holds the last reading. With eight parts, fields 0 to 15 are the
        // pairs, 16 and 17 these totals, and 18 the longest trim.
        row.push_back(before.inUse / 1024);
        row.push_back(before.sqlite / 1024);
        // The parent divides every field by 1024 (KiB to MiB): milliseconds times 1024.
        row.push_back(static_cast<long long>(longestTrimMs * 1024));
        // The parts' static models go with the process: the container is not released,
        // so that none of them outlives what it reads.
        std::fflush(stdout);
        for (const long long kib : row)
            std::printf("%lld ", kib);
        std::printf("\n");
        // _Exit does not flush stdio buffers, so without this the parent could read an empty line.
        std::fflush(stdout);
        std::_Exit(0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before any application object exists, since runOnce creates its own QGuiApplication
    // and a process may hold only one.
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return runOnce(argc, argv);
    QCoreApplication application(argc, argv);
    // Text that is not a number converts to 0 and is raised to one run.
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    std::vector<std::vector<double>> columns;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(30 * 60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "memory_breakdown_bench: a run failed: %s\n",
                         child.readAllStandardError().constData());
            return 1;
        }
        // The child ends its line with a space, which trimmed() removes; otherwise the split would
        // yield an extra empty field.
        const QStringList fields =
            QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        columns.resize(static_cast<std::size_t>(fields.size()));
        for (qsizetype i = 0; i < fields.size(); ++i)
            columns[static_cast<std::size_t>(i)].push_back(fields[i].toDouble() / 1024);
    }
    // Sorts a copy of one field's values over the runs. An even number of runs gives the upper of
    // the two middle values: with four, the third smallest.
    const auto median = [&](std::size_t i) {
        std::vector<double> values = columns.at(i);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // Used here for the names and their number only. No make is called, so the parent creates none
    // of the services.
    const std::vector<Part> all = parts();
    std::printf("heap added by each part, 100,000 tracks, median of %d runs (MiB):\n", runs);
    std::printf("  %-46s %8s %8s\n", "", "heap", "SQLite");
    double sum = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::printf("  %-46s %8.1f %8.1f\n", all[i].name, median(2 * i), median(2 * i + 1));
        // A sum of medians, which may come from different runs. It also leaves out what was in use
        // before the first part, so it need not match the total at the end.
        sum += median(2 * i);
    }
    std::printf("  %-46s %8.1f\n", "sum of the parts", sum);
    std::printf("  %-46s %8.1f %8.1f\n", "heap in use at the end", median(2 * all.size()),
                median(2 * all.size() + 1));
    std::printf("\nthe longest the allocator took to give back its free memory after a part\n"
                "(malloc_trim, as the program does once a large read or sort is over): %.1f ms\n",
                median(2 * all.size() + 2));
    return 0;
}
