// The library page over the generated library of 100,000 tracks and 5,000 albums, with the
// application's container and views (offscreen, 1280 × 800):
//
//   - the entries recomputed for the albums filter (recent and added orders);
//   - choosing "Songs" until the first frame that shows song rows, and the longest
//     stretch the UI thread was busy meanwhile;
//   - choosing the albums grid until its first frame with cards;
//   - taking in a re-sorted song list after one track changed (as during a scan);
//   - playing a row of the 100,000 songs.
//
// Prints medians in milliseconds; run: library_bench [runs]

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "features/library/songs_view.h"
#include "bench_app.h"
#include "large_library.h"
#include "ui/context/app_context.h"
#include "ui/library/library_entries.h"
#include "ui/tracks/section_list_model.h"
#include "ui/theme/app_fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace lumora;

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values: with 4 values it is index 2. An empty series gives -1, which cannot be mistaken
// for a time.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// The longest gap between two turns of the event loop while it runs.
class StallMeter {
public:
    StallMeter() {
        // With an interval of 0 the timer fires on each turn of the event loop, so the time
        // between two timeouts is how long one turn held the thread.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        // Zero is the moment of start() on the restarted clock, so the wait for the first timeout
        // counts as a gap as well.
        last_ = 0;
        timer_.start();
    }
    double stopMs() {
        timer_.stop();
        const qint64 now = clock_.nsecsElapsed();
        // The stretch since the last timeout has not been seen by the timer yet; without this a
        // long turn just before the stop would be missed.
        longest_ = std::max(longest_, now - last_);
        return static_cast<double>(longest_) / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Time from change() to the first frame swapped once ready() holds.
double toFirstFrame(QQuickWindow& window, const std::function<void()>& change,
                    const std::function<bool()>& ready, StallMeter* stalls = nullptr,
                    double* longestStall = nullptr) {
    // Stays at -1 until a frame passes the test, and is then left alone, so later frames cannot
    // move the result. The handler holds references to these locals, which is why it is
    // disconnected before the return.
    QElapsedTimer clock;
    double at = -1;
    // The first frame shown once the page is ready (checked on the UI thread as each
    // frame is reported).
    const auto c = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (at < 0 && ready())
            at = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    });
    // Started ahead of change(), so work done directly inside change() counts towards the longest
    // stall.
    if (stalls)
        stalls->start();
    clock.start();
    change();
    // Asks for a frame even if change() made nothing dirty; ready() is only tested when a frame is
    // swapped.
    window.update();
    bench::spinUntil([&] { return at >= 0; });
    if (stalls && longestStall)
        *longestStall = stalls->stopMs();
    QObject::disconnect(c);
    return at;
}

QQuickItem* find(QObject* root, const char* name) {
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen while QGuiApplication is constructed, so this has to be set
    // before it. Test mode likewise comes first, to keep standard paths away from the user's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1 run; without an argument there
    // are 5.
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QTemporaryDir dir;
    ServiceContainer services;
    bench::declareLargeLibraryApp(services, dir.path());
    auto& entries = services.get<ui::LibraryEntriesEntry>();
    // Tracks and albums arrive separately, so both counts must be complete before the inputs below
    // are copied from them.
    if (!bench::spinUntil([&] {
            return services.get<TracksEntry>().value().size() == bench::kTracks &&
                   services.get<AlbumsEntry>().value().size() == bench::kAlbums;
        })) {
        std::fprintf(stderr, "library_bench: the library did not load\n");
        return 1;
    }

    // 1. The entries for the albums filter.
    ui::LibraryEntryInputs in;
    in.filter = settings::LibraryFilter::albums;
    in.tracks = services.get<TracksEntry>().value();
    in.albums = services.get<AlbumsEntry>().value();
    in.artists = services.get<ArtistsEntry>().value();
    in.playlists = services.get<PlaylistsEntry>().value();
    in.recentTracks = in.tracks.mid(0, 200);
    std::vector<double> recent;
    std::vector<double> added;
    for (int i = 0; i < runs; ++i) {
        for (auto [sort, times] : {std::pair{settings::LibrarySort::recent, &recent},
                                   std::pair{settings::LibrarySort::added, &added}}) {
            in.sort = sort;
            QElapsedTimer clock;
            clock.start();
            const auto list = ui::buildLibraryEntries(in);
            times->push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            // Checked after the clock is read: the albums filter has to give exactly one entry per
            // album, or the times would belong to some other list.
            if (list.size() != bench::kAlbums)
                return 1;
        }
    }

    // The page in a window.
    ui::loadAppFonts();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Attached before create(), during which the page's bindings are first evaluated.
    ui::AppContext::attach(engine, services);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Lumora
Window {
    width: 1280; height: 800; visible: true
    LibraryPage { objectName: "library"; anchors.fill: parent; route: AppRouter.currentRoute }
}
)",
                      QUrl(QStringLiteral("qrc:/bench/LibraryBench.qml")));
    std::unique_ptr<QObject> root(component.create());
    // Null both when creation failed and when the root is not a window. The pointer only borrows;
    // root keeps ownership.
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "library_bench: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto& prefs = services.get<settings::LayoutPrefsController>();
    auto& songs = services.get<library::SortedSongsEntry>();
    (void)prefs.setLibraryFilter(settings::LibraryFilter::all);
    (void)prefs.setLibraryViewMode(settings::LibraryViewMode::list);
    // The sorted list is null until it is first made, hence the test before its size is read.
    bench::spinUntil([&] { return songs.value() && songs.value()->size() == bench::kTracks; });
    bench::spinUntil([&] { return entries.value().size() > 1; });

    std::vector<double> songsFrame;
    std::vector<double> songsStall;
    std::vector<double> gridFrame;
    StallMeter meter;
    for (int i = 0; i < runs; ++i) {
        (void)prefs.setLibraryFilter(settings::LibraryFilter::all);
        (void)prefs.setLibraryViewMode(settings::LibraryViewMode::list);
        // Each pass goes back to the list of everything, since the previous one ended on the
        // albums grid; otherwise choosing Songs would not start from the same page. Pending events
        // are then run before the clock starts.
        bench::spinUntil([&] { return find(root.get(), "library-list") != nullptr; });
        QCoreApplication::processEvents();
        double stall = 0;
        songsFrame.push_back(toFirstFrame(
            *window, [&] { (void)prefs.setLibraryFilter(settings::LibraryFilter::songs); },
            [&] {
                QQuickItem* list = find(root.get(), "library-songs");
                // More than the number of tracks, as the list counts rows besides the songs; a
                // list that exists but is still empty does not pass.
                return list && list->property("count").toInt() > bench::kTracks;
            },
            &meter, &stall));
        songsStall.push_back(stall);

        gridFrame.push_back(toFirstFrame(
            *window,
            [&] {
                (void)prefs.setLibraryViewMode(settings::LibraryViewMode::grid);
                (void)prefs.setLibraryFilter(settings::LibraryFilter::albums);
            },
            [&] {
                QQuickItem* grid = find(root.get(), "library-grid");
                // The exact album count keeps out a grid that still shows the entries of the
                // earlier filter.
                return grid && grid->property("count").toInt() == bench::kAlbums;
            }));
    }

    // Songs shown: a re-sorted list with one track changed, and playing a row.
    (void)prefs.setLibraryViewMode(settings::LibraryViewMode::list);
    (void)prefs.setLibraryFilter(settings::LibraryFilter::songs);
    bench::spinUntil([&] { return find(root.get(), "library-songs") != nullptr; });
    auto* view = root->findChild<library::SongsView*>();
    std::vector<double> resorted;
    std::vector<double> played;
    for (int i = 0; i < runs; ++i) {
        // Shares its data with the published list until takeAt() changes it, so the published list
        // stays as it was and the copying falls outside the timing.
        QList<Track> next = songs.value()->records;
        Track moved = next.takeAt(1000 + i);
        moved.title += QStringLiteral(" (edited)");
        // The first run takes the track at 1,000, leaving 99,999, and puts it back at 50,000: the
        // size is 100,000 again and the tracks between have moved up by one.
        next.insert(50'000, moved);
        QElapsedTimer clock;
        clock.start();
        // The time covers building the sorted list and what set() does before it returns; work
        // left to the event loop runs in processEvents() after the clock is read.
        songs.holder().set(library::SortedSongs::of(std::move(next)));
        resorted.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        // Without a view nothing is recorded, and the last line of the report shows -1.
        if (view) {
            clock.restart();
            // Each run activates a different row, from 40,001 upwards, so none is asked to play
            // the row just started.
            view->rows()->activate(1 + 40'000 + i);
            played.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        QCoreApplication::processEvents();
    }

    std::printf("library page, 100,000 tracks, 5,000 albums; medians of %d runs (ms):\n", runs);
    std::printf("  entries recompute, albums, recent order   %8.2f\n", median(recent));
    std::printf("  entries recompute, albums, added order    %8.2f\n", median(added));
    std::printf("  choose Songs to first frame with rows     %8.1f\n", median(songsFrame));
    std::printf("    longest UI-thread stretch meanwhile      %8.1f\n", median(songsStall));
    std::printf("  choose albums grid to first frame         %8.1f\n", median(gridFrame));
    std::printf("  take in a re-sorted list (one change)     %8.2f\n", median(resorted));
    std::printf("  play a row of the 100,000 songs           %8.2f\n", median(played));
    // The window goes while the services it uses are still there; left to the end of main, it
    // would be destroyed after releaseAll().
    root.reset();
    services.releaseAll();
    return 0;
}
