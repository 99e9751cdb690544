// How long each page takes to open in the program's own window over a generated library
// of 20,000 and of 100,000 tracks: from the navigation (the router's go, or the click on a
// library chip or a picker's button) to the end of the first frame drawn with the page's
// content in it. Target: under 100 ms (p95) at 100,000 tracks, the first opening included.
//
// Each sitting is a fresh start of the program in a process of its own, over a copy of
// the library, with its window at 1280 x 800 drawn offscreen by the software renderer.
// Once the library is read and the program has been quiet for a second, the sitting opens
// each page in turn: once cold (its first opening in that run), then again warm, each time
// from where a user comes to it and with the program quiet in between. A page's content
// is what it shows at once; a part that it fills in when a slower answer arrives (a count,
// a list of checks, a spectrum) is timed apart as "filled".
//
//   page_open_bench [--tracks 20000,100000] [--sittings 5] [--warm 5] [--pages a,b,...]
//                   [--shots <folder>]
//       prints, per library and page: cold p50 and p95 over the sittings, warm p50 and p95
//       over every warm opening, and the p95 until filled where a page fills in later.
//       --shots saves each page's first frame with its content (of the last sitting).
//   page_open_bench --sitting <data folder> <tracks> <warm> <pages> [<shots folder>]
//       one sitting; prints "<page> <cold> <warm>..." and "<page>:filled <ms>..." lines.
//       It changes the data folder: give it a copy.
//   page_open_bench --prepare <data folder> <tracks>
//       writes the data folder a sitting starts from (to profile one by hand).
//
// The "songs:" pages are not openings but a change of the songs' order, from their title
// order at the top of the list: the new order is the page, shown once the list's first
// rows are its first tracks.
//
// Run it on one processor (taskset -c 7 page_open_bench) to see a single core's figures.

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/text.h"
#include "features/library/songs_view.h"
#include "large_library.h"
#include "lived_in_library.h"
#include "started_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace lumora;
using bench::StartedProgram;

constexpr char kSearchTerm[] = "tra";
constexpr int kQuietMs = 1000;
// An opening not drawn by then counts as this long, and as timed out.
constexpr int kOpeningLimitMs = 20000;
constexpr int kSittingTimeoutMs = 60 * 60000;

// ---- the pages -------------------------------------------------------------------------

QQuickItem* root(StartedProgram& program) {
    return program.window().contentItem();
}

QQuickItem* shown(StartedProgram& program, const char* name) {
    return bench::shownItem(root(program), QString::fromLatin1(name));
}

// The shown item named name inside the shown page named page.
QQuickItem* shownIn(StartedProgram& program, const char* page, const char* name) {
    QQuickItem* p = shown(program, page);
    return p ? bench::shownItem(p, QString::fromLatin1(name)) : nullptr;
}
QQuickItem* shownStartingIn(StartedProgram& program, const char* page, const char* prefix) {
    QQuickItem* p = shown(program, page);
    return p ? bench::shownItemStarting(p, QString::fromLatin1(prefix)) : nullptr;
}

int countOf(QQuickItem* view) {
    return view ? view->property("count").toInt() : 0;
}

void pressKey(StartedProgram& program, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&program.window(), &event);
    }
}

// Clicks the shown item named name (inside page, when given) once it shows.
bool clickShown(StartedProgram& program, const char* page, const char* name) {
    QQuickItem* item = nullptr;
    bench::waitUntil(
        [&] {
            item = page ? shownIn(program, page, name) : shown(program, name);
            return item != nullptr;
        },
        30000);
    if (!item) {
        std::fprintf(stderr, "page_open_bench: no shown \"%s\"\n", name);
        return false;
    }
    bench::click(*item);
    return true;
}

struct Page {
    const char* name;
    // Brings the program to where a user opens the page from; false when it cannot.
    std::function<bool(StartedProgram&)> from;
    // Opens the page.
    std::function<void(StartedProgram&)> open;
    // Whether the page shows its content.
    std::function<bool(StartedProgram&)> content;
    // Whether the parts it fills in later are in too; none when it has none.
    std::function<bool(StartedProgram&)> filled;
};

std::function<bool(StartedProgram&)> goTo(const QString& location) {
    return [location](StartedProgram& p) {
        p.go(location);
        return true;
    };
}
std::function<void(StartedProgram&)> navigate(const QString& location) {
    return [location](StartedProgram& p) { p.go(location); };
}

// The library page on the "all" filter: no chip chosen.
bool libraryOnAll(StartedProgram& p) {
    p.go(QStringLiteral("/library"));
    if (!bench::waitUntil([&] { return shownIn(p, "page-library", "library-filter-chips"); },
                          30000))
        return false;
    for (const char* chip : {"library-chip-playlists", "library-chip-albums",
                             "library-chip-artists", "library-chip-songs",
                             "library-chip-folders"}) {
        QQuickItem* item = shownIn(p, "page-library", chip);
        if (item && item->property("selected").toBool()) {
            bench::click(*item);
            return bench::waitUntil([&] { return !item->property("selected").toBool(); }, 30000);
        }
    }
    return true;
}

// A track row of the list shown in the page.
bool trackRowsIn(StartedProgram& p, const char* page) {
    return shownIn(p, page, "track-row-title") != nullptr;
}

bool entriesIn(StartedProgram& p, const char* view, const char* prefix) {
    QQuickItem* list = shownIn(p, "page-library", view);
    return countOf(list) > 0 && bench::shownItemStarting(list, QString::fromLatin1(prefix));
}

Page libraryTab(const char* name, const char* chip, std::function<bool(StartedProgram&)> content) {
    return {name, libraryOnAll,
            [chip](StartedProgram& p) {
                if (QQuickItem* item = shownIn(p, "page-library", chip))
                    bench::click(*item);
            },
            std::move(content), {}};
}

Page settingsPage(const char* name, const char* path) {
    const QString location = QStringLiteral("/settings/") + QLatin1String(path);
    return {name, goTo(QStringLiteral("/settings")), navigate(location),
            [](StartedProgram& p) {
                QQuickItem* page =
                    bench::shownItemStarting(root(p), QStringLiteral("page-settings."));
                return page && (bench::shownItemStarting(page, QStringLiteral("setting-")) ||
                                bench::shownItem(page, QStringLiteral("settings-empty-page")));
            },
            {}};
}

// ---- the songs' order ------------------------------------------------------------------

// How many of the first rows tell an order shown.
constexpr int kOrderRows = 3;

// The ids of the first tracks of every track in an order.
QStringList firstInOrder(StartedProgram& p, const library::SongsOrder& order) {
    ServiceContainer& services = p.services();
    const QList<Track>& tracks = services.get<TracksEntry>().value();
    QHash<QString, QString> albumTitles;
    QHash<QString, QString> artistNames;
    for (const Album& album : services.get<AlbumsEntry>().value())
        albumTitles.insert(album.id, album.title);
    for (const Artist& artist : services.get<ArtistsEntry>().value())
        artistNames.insert(artist.id, artist.name);
    const std::vector<qsizetype> sorted =
        trackSortOrder(tracks, order.sort, albumTitles, artistNames, order.ascending);
    QStringList ids;
    for (std::size_t i = 0; i < sorted.size() && i < std::size_t(kOrderRows); ++i)
        ids << tracks[sorted[i]].id;
    return ids;
}

// Whether the songs list shows ids as its first rows (a row's name is its track's id, "#"
// and its row).
bool firstRowsShown(StartedProgram& p, const QStringList& ids) {
    QQuickItem* list = shownIn(p, "page-library", "library-songs");
    if (!list || ids.isEmpty())
        return false;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!bench::shownItem(list, ids[i] + QLatin1Char('#') + QString::number(i)))
            return false;
    }
    return true;
}

// The library page on its songs by title, ascending, at the top of the list; with the
// "Sort by" sheet open when sheet.
bool songsByTitle(StartedProgram& p, bool sheet) {
    // A sheet left open by an opening that failed, or still sliding away after its pick,
    // would take the clicks.
    for (int i = 0; i < 3 && shown(p, "choice-sheet-title"); ++i) {
        if (!bench::waitUntil([&] { return !shown(p, "choice-sheet-title"); }, 2000))
            pressKey(p, Qt::Key_Escape);
    }
    p.go(QStringLiteral("/library"));
    // A page stack takes no click while it moves.
    p.quieten(100);
    const bool onSongs = bench::waitUntil(
        [&] {
            QQuickItem* chip = shownIn(p, "page-library", "library-chip-songs");
            if (chip && !chip->property("selected").toBool()) {
                bench::click(*chip);
                bench::idleFor(200);
            }
            return chip && chip->property("selected").toBool();
        },
        30000);
    if (!onSongs) {
        std::fprintf(stderr, "page_open_bench: the songs chip did not take the click\n");
        return false;
    }
    auto& order = p.services().get<library::SongsOrderController>();
    const library::SongsOrder byTitle{true, TrackSort::title};
    order.set(byTitle);
    const QStringList first = firstInOrder(p, byTitle);
    if (!bench::waitUntil(
            [&] {
                if (QQuickItem* list = shownIn(p, "page-library", "library-songs"))
                    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
                return firstRowsShown(p, first);
            },
            60000)) {
        std::fprintf(stderr, "page_open_bench: the songs by title did not show\n");
        return false;
    }
    if (!sheet)
        return true;
    QQuickItem* bar = shownIn(p, "page-library", "songs-sort-menu");
    QQuickItem* button = bar ? bench::shownItem(bar, QStringLiteral("sort-row-tap")) : nullptr;
    if (!button) {
        std::fprintf(stderr, "page_open_bench: no sort button\n");
        return false;
    }
    bench::click(*button);
    return true;
}

// The songs in order sort, chosen in the "Sort by" sheet (its choice named choice).
Page songsOrder(const char* name, const char* choice, TrackSort sort) {
    auto expected = std::make_shared<QStringList>();
    return {name,
            [expected, choice, sort](StartedProgram& p) {
                if (!songsByTitle(p, true) ||
                    !bench::waitUntil([&] { return shown(p, choice); }, 30000))
                    return false;
                *expected = firstInOrder(p, {true, sort});
                return true;
            },
            [choice](StartedProgram& p) {
                if (QQuickItem* item = shown(p, choice))
                    bench::click(*item);
            },
            [expected](StartedProgram& p) { return firstRowsShown(p, *expected); }, {}};
}

// The songs by title turned to descending by the direction button.
Page songsDescending() {
    auto expected = std::make_shared<QStringList>();
    return {"songs: by title descending",
            [expected](StartedProgram& p) {
                if (!songsByTitle(p, false))
                    return false;
                *expected = firstInOrder(p, {false, TrackSort::title});
                return true;
            },
            [](StartedProgram& p) {
                if (QQuickItem* button = shownIn(p, "page-library", "songs-sort-direction"))
                    bench::click(*button);
            },
            [expected](StartedProgram& p) { return firstRowsShown(p, *expected); }, {}};
}

std::vector<Page> pages() {
    const QString album = QStringLiteral("/library/album/al_7");
    const QString artist = QStringLiteral("/library/artist/") + QLatin1String(bench::kProlificArtist);
    std::vector<Page> all = {
        {"library", goTo(QStringLiteral("/")), navigate(QStringLiteral("/library")),
         [](StartedProgram& p) {
             return entriesIn(p, "library-grid", "") || entriesIn(p, "library-list", "");
         },
         {}},
        libraryTab("library > playlists", "library-chip-playlists",
                   [](StartedProgram& p) {
                       return entriesIn(p, "library-grid", "playlist:") ||
                              entriesIn(p, "library-list", "playlist:");
                   }),
        libraryTab("library > albums", "library-chip-albums",
                   [](StartedProgram& p) {
                       return entriesIn(p, "library-grid", "album:") ||
                              entriesIn(p, "library-list", "album:");
                   }),
        libraryTab("library > artists", "library-chip-artists",
                   [](StartedProgram& p) {
                       return entriesIn(p, "library-grid", "artist:") ||
                              entriesIn(p, "library-list", "artist:");
                   }),
        libraryTab("library > songs", "library-chip-songs",
                   [](StartedProgram& p) {
                       return countOf(shownIn(p, "page-library", "library-songs")) > 2 &&
                              trackRowsIn(p, "page-library");
                   }),
        libraryTab("library > folders", "library-chip-folders",
                   [](StartedProgram& p) {
                       return shownIn(p, "page-library", "library-folders") &&
                              shownIn(p, "page-library", "folder-row");
                   }),
        {"album", goTo(QStringLiteral("/library")), navigate(album),
         [](StartedProgram& p) {
             return shownIn(p, "page-album", "album-header") &&
                    shownStartingIn(p, "page-album", "tr_");
         },
         {}},
        {"artist (200 albums)", goTo(QStringLiteral("/library")), navigate(artist),
         [](StartedProgram& p) {
             return shownIn(p, "page-artist", "artist-header") &&
                    trackRowsIn(p, "page-artist");
         },
         {}},
        {"folder (library root)", goTo(QStringLiteral("/library")),
         navigate(QStringLiteral("/library/folder?path=%2Fmusic")),
         [](StartedProgram& p) { return shownIn(p, "page-folder", "folder-row") != nullptr; },
         {}},
        {"folder (an album's)", goTo(QStringLiteral("/library")),
         navigate(QStringLiteral("/library/folder?path=%2Fmusic%2F7")),
         [](StartedProgram& p) { return trackRowsIn(p, "page-folder"); }, {}},
        {"playlist (1,000 songs)", goTo(QStringLiteral("/library")),
         navigate(QStringLiteral("/library/playlist/") + QLatin1String(bench::kPlaylistId)),
         [](StartedProgram& p) { return trackRowsIn(p, "page-playlist"); }, {}},
        {"liked (500 songs)", goTo(QStringLiteral("/library")),
         navigate(QStringLiteral("/library/liked")),
         [](StartedProgram& p) { return trackRowsIn(p, "page-liked"); }, {}},
        {"search", goTo(QStringLiteral("/search")),
         navigate(QStringLiteral("/search?q=") + QLatin1String(kSearchTerm)),
         [](StartedProgram& p) {
             return shownIn(p, "page-search", "search-results") &&
                    (trackRowsIn(p, "page-search") ||
                     shownStartingIn(p, "page-search", "album:"));
         },
         {}},
        {"spectrum", goTo(QStringLiteral("/library")),
         navigate(QStringLiteral("/library/spectrum/tr_7")),
         [](StartedProgram& p) {
             return shownIn(p, "page-spectrum", "spectrum-track-header") != nullptr;
         },
         [](StartedProgram& p) {
             return shownIn(p, "page-spectrum", "spectrum-error") ||
                    shownIn(p, "page-spectrum", "spectrum-run");
         }},
        {"lum", goTo(QStringLiteral("/")), navigate(QStringLiteral("/lum")),
         [](StartedProgram& p) { return shownIn(p, "page-lum", "lum-rows") != nullptr; }, {}},
        {"statistics", goTo(QStringLiteral("/lum")), navigate(QStringLiteral("/lum/stats")),
         [](StartedProgram& p) {
             return shownIn(p, "page-stats", "stats-controls") &&
                    shownIn(p, "page-stats", "stats-content");
         },
         [](StartedProgram& p) {
             return shownIn(p, "page-stats", "stats-timeline-chart") != nullptr;
         }},
        {"quality", goTo(QStringLiteral("/lum")), navigate(QStringLiteral("/lum/quality")),
         [](StartedProgram& p) {
             return shownIn(p, "page-quality", "quality-summary") &&
                    shownIn(p, "page-quality", "quality-scope-row");
         },
         [](StartedProgram& p) {
             return shownStartingIn(p, "page-quality", "quality-row-") ||
                    shownIn(p, "page-quality", "quality-list-empty");
         }},
        {"scope picker",
         [](StartedProgram& p) {
             p.go(QStringLiteral("/lum/quality"));
             return bench::waitUntil(
                 [&] { return shownIn(p, "page-quality", "quality-scope-button"); }, 30000);
         },
         [](StartedProgram& p) {
             if (QQuickItem* button = shownIn(p, "page-quality", "quality-scope-button"))
                 bench::click(*button);
         },
         [](StartedProgram& p) {
             QQuickItem* list = shown(p, "quality-scope-list");
             return countOf(list) > 0 &&
                    bench::shownItemStarting(list, QStringLiteral("quality-scope-row-"));
         },
         {}},
        {"scope picker > folders",
         [](StartedProgram& p) {
             p.go(QStringLiteral("/lum/quality"));
             // The page may still slide in (after the quality page's own openings), and a
             // page stack takes no click while it moves.
             p.quieten(kQuietMs);
             if (!shown(p, "quality-scope-picker") &&
                 !clickShown(p, "page-quality", "quality-scope-button"))
                 return false;
             return clickShown(p, nullptr, "quality-seg-album");
         },
         [](StartedProgram& p) {
             if (QQuickItem* segment = shown(p, "quality-seg-folder"))
                 bench::click(*segment);
         },
         [](StartedProgram& p) {
             QQuickItem* list = shown(p, "quality-scope-list");
             return countOf(list) > 0 &&
                    bench::shownItemStarting(list,
                                             QStringLiteral("quality-scope-row-FolderScope"));
         },
         {}},
        {"settings", goTo(QStringLiteral("/")), navigate(QStringLiteral("/settings")),
         [](StartedProgram& p) {
             QQuickItem* page = shown(p, "page-settings");
             return page && bench::shownItemStarting(page, QStringLiteral("setting-"));
         },
         {}},
        settingsPage("settings > appearance", "appearance"),
        settingsPage("settings > names", "names"),
        settingsPage("settings > language", "language"),
        settingsPage("settings > library", "library"),
        settingsPage("settings > playback", "playback"),
        settingsPage("settings > audio", "audio"),
        {"settings > audio > replaygain", goTo(QStringLiteral("/settings/audio")),
         navigate(QStringLiteral("/settings/audio/replaygain")),
         [](StartedProgram& p) {
             return shownIn(p, "page-settings.audio.replaygain", "replay-gain-segments") !=
                    nullptr;
         },
         [](StartedProgram& p) {
             return shownIn(p, "page-settings.audio.replaygain", "replay-gain-coverage") !=
                    nullptr;
         }},
        {"settings > audio > eq", goTo(QStringLiteral("/settings/audio")),
         navigate(QStringLiteral("/settings/audio/eq")),
         [](StartedProgram& p) {
             return shownIn(p, "page-settings.audio.eq", "eq-controls") != nullptr;
         },
         {}},
        settingsPage("settings > about", "about"),
        songsOrder("songs: by artist", "choice-1", TrackSort::artist),
        songsOrder("songs: by album", "choice-2", TrackSort::album),
        songsOrder("songs: by date added", "choice-3", TrackSort::added),
        songsOrder("songs: by duration", "choice-4", TrackSort::duration),
        songsDescending(),
        {"home", goTo(QStringLiteral("/library")), navigate(QStringLiteral("/")),
         [](StartedProgram& p) {
             return shownIn(p, "page-home", "home-section-recently-played") &&
                    (shownStartingIn(p, "page-home", "home-quick-album:") ||
                     shownStartingIn(p, "page-home", "home-quick-playlist:"));
         },
         {}},
    };
    return all;
}

// ---- one sitting -----------------------------------------------------------------------

// Closes what a page left open over the window (the scope picker).
void closeOverlays(StartedProgram& program) {
    for (int i = 0; i < 3 && shown(program, "quality-scope-picker"); ++i) {
        pressKey(program, Qt::Key_Escape);
        bench::waitUntil([&] { return !shown(program, "quality-scope-picker"); }, 5000);
    }
}

// One opening of page: the time to its content, and to its filled parts (or -1).
std::pair<double, double> openOnce(StartedProgram& program, const Page& page,
                                   const QString& shotPath) {
    // A picker left open by the page before would take the clicks.
    if (QByteArray(page.name) != "scope picker > folders")
        closeOverlays(program);
    if (!page.from(program))
        return {-1, -1};
    program.quieten(kQuietMs);
    double shownMs = -1;
    double filledMs = -1;
    QElapsedTimer clock;
    bool picture = !shotPath.isEmpty();
    // Looking for the content walks the window's items after each frame; that time is the
    // benchmark's, not the page's, and is taken off what follows it.
    double probingMs = 0;
    const auto frames =
        QObject::connect(&program.window(), &QQuickWindow::frameSwapped, &program.window(), [&] {
            const double at = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            const double now = at - probingMs;
            if (shownMs < 0 && page.content(program))
                shownMs = now;
            if (shownMs >= 0 && filledMs < 0 && page.filled && page.filled(program))
                filledMs = now;
            probingMs += static_cast<double>(clock.nsecsElapsed()) / 1e6 - at;
        });
    clock.start();
    page.open(program);
    bench::waitUntil(
        [&] { return shownMs >= 0 && (!page.filled || filledMs >= 0); }, kOpeningLimitMs);
    QObject::disconnect(frames);
    if (shownMs < 0)
        std::fprintf(stderr, "page_open_bench: \"%s\" did not show its content\n", page.name);
    if (picture) {
        program.quieten(100);
        QString path = shotPath;
        if (shownMs < 0)
            path.replace(QStringLiteral(".png"), QStringLiteral("-failed.png"));
        program.window().grabWindow().save(path);
    }
    return {shownMs, filledMs};
}

int runSitting(const QString& dataDir, int tracks, int warm, const QStringList& names,
               const QString& shots) {
    StartedProgram program(dataDir);
    if (!program.settle(tracks, kQuietMs, 10 * 60000)) {
        std::fprintf(stderr, "page_open_bench: the library did not load\n");
        return 1;
    }
    for (const Page& page : pages()) {
        if (!names.isEmpty() && !names.contains(QString::fromLatin1(page.name)))
            continue;
        QString shot;
        if (!shots.isEmpty()) {
            shot = QDir(shots).filePath(QString::fromLatin1(page.name)
                                            .replace(QLatin1Char(' '), QLatin1Char('_'))
                                            .remove(QLatin1Char('>'))
                                            .remove(QLatin1Char('(')).remove(QLatin1Char(')'))
                                            .remove(QLatin1Char(',')) +
                                        QStringLiteral(".png"));
        }
        std::vector<double> times;
        std::vector<double> filled;
        for (int i = 0; i <= warm; ++i) {
            const auto [shownMs, filledMs] = openOnce(program, page, i == 0 ? shot : QString());
            times.push_back(shownMs);
            filled.push_back(filledMs);
        }
        std::printf("%s", page.name);
        for (double t : times)
            std::printf("\t%.1f", t);
        std::printf("\n");
        if (page.filled) {
            std::printf("%s:filled", page.name);
            for (double t : filled)
                std::printf("\t%.1f", t);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    closeOverlays(program);
    return 0;
}

// ---- the sittings ----------------------------------------------------------------------

struct Samples {
    std::vector<double> cold;
    std::vector<double> warm;
    std::vector<double> filled;
    int timedOut = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

// Reads one sitting's lines into samples, by page name.
void readSitting(const QString& out, std::map<QString, Samples>& samples) {
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        QString name = fields[0];
        const bool filled = name.endsWith(QLatin1String(":filled"));
        if (filled)
            name.chop(7);
        Samples& s = samples[name];
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const double ms = fields[i].toDouble();
            const double counted = ms < 0 ? kOpeningLimitMs : ms;
            if (ms < 0)
                ++s.timedOut;
            if (filled)
                s.filled.push_back(counted);
            else
                (i == 1 ? s.cold : s.warm).push_back(counted);
        }
    }
}

int runLibrary(const QString& program, int tracks, int sittings, int warm,
               const QStringList& names, const QString& shots) {
    QTemporaryDir prepared;
    if (!bench::prepareLivedInData(prepared.path(), tracks))
        return 1;
    std::map<QString, Samples> samples;
    for (int s = 0; s < sittings; ++s) {
        QTemporaryDir home;
        const QString data = QDir(home.path()).filePath(QStringLiteral("data"));
        if (!bench::copyFolder(prepared.path(), data)) {
            std::fprintf(stderr, "page_open_bench: the library could not be copied\n");
            return 1;
        }
        QProcess child;
        child.setProcessEnvironment(bench::childEnvironment(home.path()));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("--sitting"), data, QString::number(tracks),
                              QString::number(warm), names.join(QLatin1Char(','))};
        if (!shots.isEmpty() && s + 1 == sittings) {
            const QString folder = QDir(shots).filePath(QString::number(tracks));
            QDir().mkpath(folder);
            arguments << folder;
        }
        child.start(program, arguments);
        if (!child.waitForFinished(kSittingTimeoutMs) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            std::fprintf(stderr, "page_open_bench: a sitting failed\n");
            return 1;
        }
        readSitting(QString::fromUtf8(child.readAllStandardOutput()), samples);
    }

    std::printf("\n%d tracks: %d sittings; cold = the first opening in a sitting, warm = %d more "
                "each (ms)\n",
                tracks, sittings, warm);
    std::printf("%-32s %8s %8s %8s %8s %10s\n", "page", "cold p50", "cold p95", "warm p50",
                "warm p95", "filled p95");
    bool ok = true;
    for (const Page& page : pages()) {
        const auto it = samples.find(QString::fromLatin1(page.name));
        if (it == samples.end())
            continue;
        const Samples& s = it->second;
        std::printf("%-32s %8.1f %8.1f %8.1f %8.1f", page.name, percentile(s.cold, 0.5),
                    percentile(s.cold, 0.95), percentile(s.warm, 0.5), percentile(s.warm, 0.95));
        if (page.filled)
            std::printf(" %10.1f", percentile(s.filled, 0.95));
        if (s.timedOut > 0) {
            std::printf("  (%d not drawn within %d ms)", s.timedOut, kOpeningLimitMs);
            ok = false;
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

QString option(const QStringList& arguments, const char* name, const QString& fallback) {
    const qsizetype at = arguments.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    if (argc > 3 && QByteArray(argv[1]) == "--prepare") {
        QCoreApplication application(argc, argv);
        return bench::prepareLivedInData(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
    }
    if (argc > 5 && QByteArray(argv[1]) == "--sitting") {
        QGuiApplication application(argc, argv);
        const QStringList names =
            QString::fromUtf8(argv[5]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return runSitting(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                          QByteArray(argv[4]).toInt(), names,
                          argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString());
    }
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int sittings = std::max(1, option(arguments, "--sittings", QStringLiteral("5")).toInt());
    const int warm = std::max(0, option(arguments, "--warm", QStringLiteral("5")).toInt());
    const QStringList names =
        option(arguments, "--pages", QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString shots = option(arguments, "--shots", QString());
    int failures = 0;
    for (const QString& size :
         option(arguments, "--tracks", QStringLiteral("20000,100000")).split(QLatin1Char(','))) {
        failures += runLibrary(QCoreApplication::applicationFilePath(), size.toInt(), sittings,
                               warm, names, shots.isEmpty() ? shots : QDir(shots).absolutePath());
    }
    return failures == 0 ? 0 : 1;
}
