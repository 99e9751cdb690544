// The scrolling views over the generated library (100,000 tracks, 5,000 albums), drawn
// offscreen by the software renderer in a 1280 x 800 window:
//
//   Grid: a grid of MediaCards (160 px) over the 5,000 albums, 1,000 of which (every
//   fifth) have a cover file (JPEG 1000 x 1000, every fourth of them PNG 800 x 800).
//   Tracks: a TrackListSliver over the 100,000 tracks, album and duration columns on.
//
// For each view: the first frame (the window made, its first screenful built and drawn;
// target 300 ms for the grid, 100 ms for the model with its first screenful of the list);
// then 50 screenfuls scrolled at 100 px a frame, cold (no thumbnail made yet: the covers
// decode off the UI thread, so no frame should take over 16 ms) and warm (the same
// stretch again, thumbnails made: p95 target 16 ms). A frame is the UI thread's whole
// work for it: events and bindings, new delegates, then polish, sync and drawing
// (grabWindow, which adds one read-back of the 1280 x 800 picture).
//
// Counters in milliseconds: first_frame, cold_max, cold_p95, warm_p95, warm_max; and
// cold_slow, warm_slow: how many frames took over 16 ms (on a busy machine a single
// frame may wait for a processor; a view that stalls does so again and again).

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "bench_app.h"
#include "large_library.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"
#include "ui/library/track_view_sources.h"

#include <QAbstractListModel>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace lumora;

constexpr int kCovers = 1000;
constexpr int kScreenfuls = 50;
constexpr int kStep = 100;  // pixels a frame

QImage coverPicture(int side, int seed) {
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 53 + 120) % 360, 200, 60));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 17 + i * 29) % 360, 160, 200, 120));
        painter.drawEllipse(QPointF((seed * 131 + i * 97) % side, (seed * 71 + i * 53) % side),
                            side / 6 + i * 5, side / 7 + i * 3);
    }
    return image;
}

// The application's container over the generated library with covers, loaded once.
class Library {
public:
    static Library& instance() {
        static Library library;
        return library;
    }
    ServiceContainer& services() { return services_; }
    QStringList trackIds() const {
        QStringList ids;
        for (int i = 0; i < bench::kTracks; ++i)
            ids << QStringLiteral("tr_%1").arg(i);
        return ids;
    }

private:
    Library() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& database = services_.get<AppDatabase>();
        QDir(dir_.path()).mkpath(QStringLiteral("covers"));
        QStringList paths;
        for (int i = 0; i < kCovers; ++i) {
            const bool png = i % 4 == 3;
            const QString path = dir_.filePath(
                QStringLiteral("covers/%1.%2").arg(i).arg(png ? QStringLiteral("png")
                                                              : QStringLiteral("jpg")));
            coverPicture(png ? 800 : 1000, i).save(path, png ? "PNG" : "JPG", 90);
            paths << path;
        }
        auto covered = database.runAndWait([&paths](db::Connection& c) {
            c.transaction([&] {
                for (int i = 0; i < kCovers; ++i)
                    c.execute("UPDATE albums SET artwork_path = ? WHERE id = ?",
                              {paths[i], QStringLiteral("al_%1").arg(i * 5)});
            });
            return 0;
        });
        if (!covered.ok())
            qFatal("cannot give the albums their covers");
        auto& tracks = services_.get<TracksByIdEntry>();
        auto& albums = services_.get<AlbumsByIdEntry>();
        services_.get<ArtistsByIdEntry>();
        QElapsedTimer clock;
        clock.start();
        while ((tracks.value().size() < bench::kTracks || albums.value().size() < bench::kAlbums) &&
               clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (tracks.value().size() != bench::kTracks)
            qFatal("the tracks did not load");
    }
    ~Library() { services_.releaseAll(); }

    QTemporaryDir dir_;
    ServiceContainer services_;
};

// The albums as the grid shows them, in id order.
class AlbumGridModel final : public QAbstractListModel {
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, SeedRole, PathRole };

    explicit AlbumGridModel(const ui::AlbumMap& albums, const ui::ArtistMap& artists) {
        for (int i = 0; i < bench::kAlbums; ++i) {
            const auto album = albums.constFind(QStringLiteral("al_%1").arg(i));
            if (album == albums.cend())
                continue;
            Row row{album->title, {}, album->artwork.seed, album->artwork.uri.value_or(QString())};
            if (!album->albumArtistIds.isEmpty())
                row.subtitle = artists.value(album->albumArtistIds.first()).name;
            rows_.push_back(std::move(row));
        }
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const Row& row = rows_.at(static_cast<size_t>(index.row()));
        switch (role) {
            case TitleRole:
                return row.title;
            case SubtitleRole:
                return row.subtitle;
            case SeedRole:
                return row.seed;
            case PathRole:
                return row.path;
            default:
                return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override {
        return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {SeedRole, "seed"},
                {PathRole, "path"}};
    }

private:
    struct Row {
        QString title;
        QString subtitle;
        QString seed;
        QString path;
    };
    std::vector<Row> rows_;
};

const char kGrid[] = R"(
import QtQuick
import Lumora

Window {
    id: window
    property var albums
    width: 1280
    height: 800
    visible: true
    color: Theme.background

    GridView {
        objectName: "view"
        anchors.fill: parent
        anchors.margins: 24
        cellWidth: 160 + 24
        cellHeight: ControlRules.mediaCardHeight(160, Theme.textScale) + 24
        model: window.albums
        reuseItems: true
        delegate: MediaCard {
            required property string title
            required property string subtitle
            required property string seed
            required property string path
            size: 160
            playable: true
            artworkSeed: seed
            artworkPath: path
            title: this.title
            subtitle: this.subtitle
        }
    }
}
)";

const char kTracks[] = R"(
import QtQuick
import Lumora

Window {
    id: window
    property list<string> ids
    width: 1280
    height: 800
    visible: true
    color: Theme.background

    TrackListSliver {
        objectName: "view"
        anchors.fill: parent
        showColumns: true
        tracks: TrackListModel { trackIds: window.ids }
    }
}
)";

struct Figures {
    double firstFrame = 0;
    std::vector<double> cold;
    std::vector<double> warm;
};

double elapsedMs(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The events waiting, as one turn of the application's event loop handles them. Objects
// given up with deleteLater() (the delegates a view lets go) go too: processEvents()
// alone never deletes them, and without an event loop they would pile up for the whole
// run and make every garbage collection of the engine slower.
void runEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxMs = 0) {
    if (maxMs > 0)
        QCoreApplication::processEvents(flags, maxMs);
    else
        QCoreApplication::processEvents(flags);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One frame's work on the UI thread after moving the view to y.
double frameAt(QQuickWindow& window, QQuickItem& view, qreal y) {
    QElapsedTimer clock;
    clock.start();
    view.setProperty("contentY", y);
    runEvents();
    window.grabWindow();
    return elapsedMs(clock);
}

void scroll(QQuickWindow& window, QQuickItem& view, std::vector<double>& frames) {
    const qreal top = view.property("originY").toReal();
    view.setProperty("contentY", top);
    runEvents();
    window.grabWindow();
    const int steps = kScreenfuls * static_cast<int>(view.height()) / kStep;
    for (int i = 1; i <= steps; ++i)
        frames.push_back(frameAt(window, view, top + i * kStep));
}

// Lets the thumbnails being made off the UI thread arrive.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        runEvents(QEventLoop::AllEvents, 20);
}

Figures measure(const char* qml, const QVariantMap& properties) {
    Library& library = Library::instance();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ui::AppContext::attach(engine, library.services());
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/Lumora/BenchScene.qml")));
    if (component.isError())
        qFatal("%s", qPrintable(component.errorString()));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    auto* view = window->findChild<QQuickItem*>(QStringLiteral("view"));
    runEvents();
    window->grabWindow();
    figures.firstFrame = elapsedMs(clock);
    scroll(*window, *view, figures.cold);
    settle(8000);
    scroll(*window, *view, figures.warm);  // the same stretch, thumbnails made
    return figures;
}

void report(benchmark::State& state, const Figures& f) {
    state.counters["first_frame"] = f.firstFrame;
    state.counters["cold_p95"] = bench::percentile(f.cold, 0.95);
    state.counters["cold_max"] = bench::percentile(f.cold, 1.0);
    state.counters["warm_p95"] = bench::percentile(f.warm, 0.95);
    state.counters["warm_max"] = bench::percentile(f.warm, 1.0);
    state.counters["frames"] = static_cast<double>(f.warm.size());
    const auto slow = [](const std::vector<double>& frames) {
        return static_cast<double>(
            std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
    };
    state.counters["cold_slow"] = slow(f.cold);
    state.counters["warm_slow"] = slow(f.warm);
}

void BM_MediaCardGrid(benchmark::State& state) {
    Library& library = Library::instance();
    AlbumGridModel albums(library.services().get<AlbumsByIdEntry>().value(),
                          library.services().get<ArtistsByIdEntry>().value());
    for (auto _ : state)
        report(state, measure(kGrid, {{QStringLiteral("albums"),
                                       QVariant::fromValue(static_cast<QObject*>(&albums))}}));
}
BENCHMARK(BM_MediaCardGrid)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_TrackList(benchmark::State& state) {
    const QStringList ids = Library::instance().trackIds();
    for (auto _ : state)
        report(state, measure(kTracks, {{QStringLiteral("ids"), ids}}));
}
BENCHMARK(BM_TrackList)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ui::loadAppFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
