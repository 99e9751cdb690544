// The lists a scan changes under the user, as the user sees them: scrolled to a song in
// the middle, a scan batch brings 50 songs in above it and takes 10 away, and the song
// stays where it stood on screen. Real library, real views; any QML warning fails.
// A playlist stands for the collection pages: a scan takes the entries of gone files out
// of it, and the new songs come into it above the song as one edit of its entries.
#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "../database/library_builder.h"

#include "core/settings/layout_prefs_controller.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/scan_writer.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "domain/repositories.h"
#include "shell/page_route.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace lumora {
namespace {

using lumora::test::qs;
using test::QmlHarness;

const QString kBatchArtist = QStringLiteral("Nhóm Quét");
const QString kBatchAlbum = QStringLiteral("Batch");
const QString kPlaylist = QStringLiteral("pl_batch");

// A track list over the songs by title, as the search results hold one.
const QByteArray kSliverWindow = R"qml(
import QtQuick
import Lumora

Window {
    id: window
    property list<string> ids
    width: 1280
    height: 800
    visible: true

    TrackListSliver {
        objectName: "sliver"
        anchors.fill: parent
        showColumns: true
        tracks: TrackListModel {
            trackIds: window.ids
        }
    }
}
)qml";

const QByteArray kLibraryWindow = R"qml(
import QtQuick
import Lumora

Window {
    width: 1280
    height: 800
    visible: true

    LibraryPage {
        anchors.fill: parent
        route: AppRouter.currentRoute
    }
}
)qml";

class ListHold : public test::AppQmlTest {
protected:
    void SetUp() override {
        qml.engine().addImportPath(QStringLiteral("qrc:/"));
        demo_ = test::buildDemoLibrary(app, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        QStringList titles;
        for (int i = 0; i < 300; ++i)
            titles << songTitle(i);
        // Numbered 100 … 399 on the batch album.
        scanBatch(titles, 100);
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 312; }, 10000));
    }

    // The songs a scan brings in: after "Song 000" … "Song 048" by title, and right
    // before "Song 150".
    static QStringList addedTitles() {
        QStringList titles;
        for (int i = 0; i < 49; ++i)
            titles << songTitle(i) + QStringLiteral(" b");
        titles << songTitle(149) + QStringLiteral(" b");
        return titles;
    }
    static QString songTitle(int i) {
        return QStringLiteral("Song %1").arg(i, 3, 10, QLatin1Char('0'));
    }
    QString songPath(const QString& title) const {
        return music_.path() + qs("/batch/") + title + qs(".flac");
    }
    QString songId(const QString& title) const { return id_factory::trackId(songPath(title)); }

    // Stores the songs as the scanner stores a batch of files, numbered from firstNumber.
    void scanBatch(const QStringList& titles, int firstNumber) {
        std::vector<scan::PreparedFile> batch;
        for (const QString& title : titles) {
            scan::RawTags tags;
            tags.title = title;
            tags.artist = kBatchArtist;
            tags.albumArtist = kBatchArtist;
            tags.album = kBatchAlbum;
            tags.trackNo = firstNumber++;
            tags.durationMs = 61000;
            tags.sampleRate = 44100;
            tags.bitsPerSample = 16;
            tags.codec = AudioCodec::flac;
            batch.push_back({songPath(title), {4096, 1000}, tags, std::nullopt});
        }
        scan::ScanWriter writer(services().get<AppDatabase>(), QDateTime::currentMSecsSinceEpoch());
        EXPECT_TRUE(writer.write(std::move(batch)).ok());
        EXPECT_TRUE(writer.finish().ok());
    }

    // Takes the songs' files away as a scan that found them gone does.
    void scanGone(const QStringList& titles) {
        QStringList ids;
        for (const QString& title : titles)
            ids << songId(title);
        const auto removed = services().get<AppDatabase>().runAndWait([&](db::Connection& c) {
            scan::deleteTracks(c, ids);
            scan::removeOrphans(c);
        });
        EXPECT_TRUE(removed.ok());
    }

    // Writes the playlist's entries anew, as one edit.
    void writePlaylist(const QStringList& titles) {
        QStringList ids;
        for (const QString& title : titles)
            ids << songId(title);
        const auto written = services().get<AppDatabase>().runAndWait([&](db::Connection& c) {
            c.transaction([&] {
                db::deleteRows<db::PlaylistTracksTable>(c, "playlist_id = ?", {kPlaylist});
                db::deleteRows<db::PlaylistsTable>(c, "id = ?", {kPlaylist});
                test::addPlaylist(c, kPlaylist, ids);
            });
        });
        EXPECT_TRUE(written.ok());
    }

    QQuickWindow* show(QObject* root) {
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // The row of the list's model that shows the track, or -1.
    static int rowOf(QQuickItem* list, const QString& trackId) {
        auto* model =
            qobject_cast<QAbstractItemModel*>(qvariant_cast<QObject*>(list->property("model")));
        if (!model)
            return -1;
        const int role = model->roleNames().key("trackId", -1);
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(role).toString() == trackId)
                return row;
        return -1;
    }

    // The shown row of the track (a delegate keyed "<id>#…", or "<id>~…" where rows
    // reorder), or null.
    static QQuickItem* shownRow(QQuickItem* list, const QString& trackId) {
        QList<QQuickItem*> pending{list};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName().startsWith(trackId + u'#') ||
                item->objectName().startsWith(trackId + u'~'))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    test::TempDir music_;
    test::DemoLibrary demo_;
};

TEST_F(ListHold, AScanBatchAboveTheFirstVisibleSongLeavesItInPlace) {
    // The songs by title, for the track list.
    QPointer<QQuickWindow> sliverWindow;
    QStringList sortedIds;
    QObject receiver;
    const Subscription songs = services().get<CatalogRepository>().watchTracksSorted(
        TrackSort::title, true, &receiver, [&](Result<QList<Track>> sorted) {
            ASSERT_TRUE(sorted.ok());
            sortedIds.clear();
            for (const Track& track : sorted.value())
                sortedIds << track.id;
            if (sliverWindow)
                sliverWindow->setProperty("ids", sortedIds);
        });

    const struct {
        const char* what;
        std::function<QQuickItem*()> open;  // the list, with its songs in
    } cases[] = {
        {"the songs of the library",
         [this]() -> QQuickItem* {
             EXPECT_TRUE(services()
                             .get<settings::LayoutPrefsController>()
                             .setLibraryFilter(settings::LibraryFilter::songs)
                             .ok());
             QQuickWindow* window = show(qml.loadText(kLibraryWindow));
             return window ? QmlHarness::find<QQuickItem>(window, qs("library-songs")) : nullptr;
         }},
        {"a playlist page",
         [this]() -> QQuickItem* {
             QStringList titles;
             for (int i = 0; i < 300; ++i)
                 titles << songTitle(i);
             writePlaylist(titles);
             shell::PageRoute route;
             route.component = qs("PlaylistPage");
             route.params = {{qs("id"), kPlaylist}};
             QQuickWindow* window = show(qml.loadText(
                 "import QtQuick\nimport Lumora\nWindow { id: window; width: 1280; height: 800; "
                 "visible: true\n property pageRoute route\n PlaylistPage { anchors.fill: parent; "
                 "route: window.route } }",
                 {{qs("route"), QVariant::fromValue(route)}}));
             return window ? QmlHarness::find<QQuickItem>(window, qs("detail-scaffold-list"))
                           : nullptr;
         }},
        {"a track list",
         [&]() -> QQuickItem* {
             sliverWindow = show(qml.loadText(kSliverWindow));
             // What came while it opened.
             if (sliverWindow)
                 sliverWindow->setProperty("ids", sortedIds);
             return sliverWindow ? QmlHarness::find<QQuickItem>(sliverWindow, qs("sliver"))
                                 : nullptr;
         }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each list starts from the same 300 songs: the last round's batch goes again.
        if (round++ > 0) {
            scanGone(addedTitles());
            QStringList back;
            for (int i = 50; i < 60; ++i)
                back << songTitle(i);
            scanBatch(back, 150);
            ASSERT_TRUE(test::waitUntil(
                [&] { return services().get<TracksByIdEntry>().value().size() == 312; }, 10000));
        }
        QQuickItem* list = c.open();
        ASSERT_NE(list, nullptr);
        const QString held = songId(songTitle(150));
        // With the songs the last round took away back in.
        ASSERT_TRUE(test::waitUntil(
            [&] { return rowOf(list, held) >= 150 && rowOf(list, songId(songTitle(55))) >= 0; },
            10000));
        // Scrolled so that "Song 150" is the first visible row, 20 px of it above the top,
        // and still there after the events that followed (a header that grows as it loads
        // moves it; it is then scrolled there again).
        const int row = rowOf(list, held);
        const auto topOfHeld = [&]() -> std::optional<double> {
            QQuickItem* item = shownRow(list, held);
            if (!item)
                return std::nullopt;
            return item->mapToItem(list, QPointF(0, 0)).y();
        };
        ASSERT_TRUE(test::waitUntil([&] {
            const auto y = topOfHeld();
            if (y && std::abs(*y + 20) < 1)
                return true;
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
            list->setProperty("contentY", list->property("contentY").toDouble() + 20);
            return false;
        }));
        const double top = *topOfHeld();

        // One scan: 50 songs in above it, the last one right before it, and "Song 050" …
        // "Song 059" gone; the playlist takes each new song in after its namesake.
        const int count = list->property("count").toInt();
        scanBatch(addedTitles(), 1);
        QStringList gone;
        for (int i = 50; i < 60; ++i)
            gone << songTitle(i);
        scanGone(gone);
        if (QString(c.what) == qs("a playlist page")) {
            QStringList titles;
            for (int i = 0; i < 300; ++i) {
                if (i >= 50 && i < 60)
                    continue;
                titles << songTitle(i);
                if (i < 49 || i == 149)
                    titles << songTitle(i) + qs(" b");
            }
            writePlaylist(titles);
        }
        ASSERT_TRUE(
            test::waitUntil([&] { return list->property("count").toInt() == count + 40; }, 10000))
            << count << " rows before, " << list->property("count").toInt() << " after";
        EXPECT_EQ(rowOf(list, held), row + 40);
        EXPECT_TRUE(test::waitUntil([&] {
            const auto y = topOfHeld();
            return y && std::abs(*y - top) <= 1;
        })) << "the song stands at " << topOfHeld().value_or(-1) << ", it stood at " << top;
        qobject_cast<QQuickWindow*>(list->window())->close();
    }
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::all)
                    .ok());
}

}  // namespace
}  // namespace lumora
