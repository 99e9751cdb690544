// The track list, its rows, the track menu in both forms, the sheets and the track
// information sheet, in a window over the real container and a demo library; any QML
// warning fails.

#include "app_qml_test.h"
#include "test_strings.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/local/scan/scan_writer.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "domain/text.h"
#include "lumora/desktop_settings.h"
#include "ui/controls/hover_tip.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/sheet_host.h"

#include <QDateTime>
#include <QPointer>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora {
namespace {

using test::QmlHarness;

using lumora::test::qs;

// A window holding a track list over `ids` (with `playlist`, reorderable) and the sheet
// layer, as the application's root holds them.
const QByteArray kListWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Lumora

ApplicationWindow {
    id: window
    property list<string> ids
    property string playlist
    property bool columns: true
    property bool positions: false
    property bool more: true
    visible: true

    TrackListSliver {
        objectName: "sliver"
        anchors.fill: parent
        showColumns: window.columns
        showPositionNumbers: window.positions
        moreButton: window.more
        tracks: TrackListModel {
            objectName: "model"
            trackIds: window.ids
            playlistId: window.playlist
        }
    }
    SheetLayer {
        anchors.fill: parent
    }
}
)qml";

// A page's list as the collection pages make it: a heading, then the tracks, one
// SectionListModel chosen from by "rowKind", with TrackRows of the page's own.
const QByteArray kSectionsWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Lumora

ApplicationWindow {
    id: window
    property list<string> ids
    property bool columns: true
    property bool positions: false
    property bool more: true
    property bool handle: false
    property bool leading: false
    property bool ownBadge: false
    visible: true

    TrackListModel {
        id: tracks
        trackIds: window.ids
    }
    ListModel {
        id: heading
        ListElement { title: "Heading" }
    }
    SectionListModel {
        id: sections
    }

    ListView {
        id: list
        objectName: "sections"
        anchors.fill: parent
        delegate: DelegateChooser {
            role: "rowKind"

            DelegateChoice {
                roleValue: "heading"
                Item {
                    width: list.width
                    height: 40
                }
            }
            DelegateChoice {
                roleValue: "track"
                TrackRow {
                    id: row
                    width: list.width
                    showColumns: window.columns
                    showPositionNumber: window.positions
                    moreButton: window.more
                    dragHandle: window.handle
                    indicatorBeforeTitle: window.leading
                    badge: window.ownBadge ? ownBadge : null
                    onActivateRequested: sections.activate(row.index)
                }
            }
        }
        // A view reads the roles once: the sections first.
        Component.onCompleted: {
            sections.appendSection(heading, "heading")
            sections.appendSection(tracks, "track")
            model = sections
        }
    }
    Component {
        id: ownBadge
        Rectangle {
            objectName: "own-badge"
            width: 12
            height: 12
            color: "red"
        }
    }
    SheetLayer {
        anchors.fill: parent
    }
}
)qml";

class TrackListViews : public test::AppQmlTest {
protected:
    void SetUp() override {
        qml.engine().addImportPath(QStringLiteral("qrc:/"));
        demo_ = test::buildDemoLibrary(app, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
        ASSERT_TRUE(
            test::waitUntil([&] { return services().get<LikedTrackIdsEntry>().loaded(); }));
    }

    QQuickWindow* listWindow(int width, const QStringList& ids, const QString& playlist = {},
                             bool columns = true) {
        auto* window = qobject_cast<QQuickWindow*>(
            qml.loadText(kListWindow, {{qs("width"), width},
                                       {qs("height"), 700},
                                       {qs("ids"), ids},
                                       {qs("playlist"), playlist},
                                       {qs("columns"), columns}}));
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    static QQuickItem* item(QObject* root, const QString& name) {
        return QmlHarness::find<QQuickItem>(root, name);
    }
    static QQuickItem* waitFor(QObject* root, const QString& name) {
        QQuickItem* found = nullptr;
        test::waitUntil([&] { return (found = item(root, name)) != nullptr; });
        return found;
    }
    // Waits until the named popup (a sheet, the menu) has opened or, with open false,
    // is gone or hidden: while its closing transition runs, its barrier still takes
    // the pointer.
    static bool waitPopup(QObject* root, const char* name, bool open) {
        return test::waitUntil([&] {
            QObject* popup = QmlHarness::find(root, qs(name));
            if (open)
                return popup && popup->property("opened").toBool();
            return !popup || !popup->property("visible").toBool();
        });
    }
    static QPoint centre(QQuickItem* target) {
        return target->mapToScene({target->width() / 2, target->height() / 2}).toPoint();
    }

    QString id(int i) const { return demo_.trackIds.at(i); }
    engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }
    QStringList queueIds() {
        QStringList out;
        for (const auto& queued : player().state().queue)
            out << queued.trackId;
        return out;
    }

    test::TempDir music_;
    test::DemoLibrary demo_;
};

TEST_F(TrackListViews, RowsShowTheirColumnsFrom720PixelsAndKeepTheirExtent) {
    const QStringList ids{id(0), id(1), qs("missing-track"), id(2)};
    struct Case {
        int width;
        bool columns;
        bool expectColumns;
    };
    for (const Case& c : {Case{720, true, true}, Case{719, true, false},
                          Case{1280, false, false}}) {
        SCOPED_TRACE(c.width);
        QQuickWindow* window = listWindow(c.width, ids, {}, c.columns);
        ASSERT_NE(window, nullptr);
        QQuickItem* row = waitFor(window, id(1) + qs("#1"));
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->height(), 62);
        EXPECT_DOUBLE_EQ(row->width(), c.width);
        EXPECT_EQ(item(row, qs("track-row-album"))->isVisible(), c.expectColumns);
        EXPECT_EQ(item(row, qs("track-row-duration"))->isVisible(), c.expectColumns);
        EXPECT_FALSE(item(row, qs("track-row-title"))->property("text").toString().isEmpty());

        // A missing track: an empty row of full height, under its key, that activates
        // nothing.
        QQuickItem* empty = waitFor(window, qs("missing-track#2"));
        ASSERT_NE(empty, nullptr);
        EXPECT_DOUBLE_EQ(empty->height(), 62);
        EXPECT_EQ(empty->property("activeFocusOnTab").toBool(), false);
        window->close();
    }
}

// Each part of a row shows where the list asks for it, in the track list and in a page's
// list of sections alike; Enter on a row asks the list's model, which plays from it,
// toggles play on the current row and does nothing for a missing track. The playing bars
// of the current row stand in place of its position, before its title or after its
// columns.
TEST_F(TrackListViews, RowsShowThePartsTheirListAsksForInBothKindsOfList) {
    struct Case {
        const char* what;
        bool sections;
        int width;
        bool positions;
        bool columns;
        bool more;
        bool handle = false;
        bool leading = false;
        bool ownBadge = false;
    };
    const Case cases[] = {
        {"track list, wide", false, 1280, false, true, true},
        {"track list, positions", false, 1280, true, false, false},
        {"track list, narrow", false, 480, false, true, true},
        {"sections, wide, every part", true, 1280, false, true, true, true, true, true},
        {"sections, positions, just too narrow for columns", true, 719, true, true, false},
        {"sections, bars after the names", true, 900, false, false, true, true},
    };
    const QStringList ids{id(0), id(1), qs("missing-track"), id(2)};
    const auto visible = [](QQuickItem* part) { return part && part->isVisible(); };
    const auto sceneX = [](QQuickItem* part) { return part->mapToScene({0, 0}).x(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Something else is current: no row of the list is.
        player().playTracks({id(5)}, std::nullopt, 0);
        player().pause();
        QVariantMap properties{{qs("width"), c.width},         {qs("height"), 700},
                               {qs("ids"), ids},               {qs("columns"), c.columns},
                               {qs("positions"), c.positions}, {qs("more"), c.more}};
        if (c.sections) {
            properties.insert(qs("handle"), c.handle);
            properties.insert(qs("leading"), c.leading);
            properties.insert(qs("ownBadge"), c.ownBadge);
        }
        auto* window = qobject_cast<QQuickWindow*>(
            qml.loadText(c.sections ? kSectionsWindow : kListWindow, properties));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QQuickItem* row = waitFor(window, id(1) + qs("#1"));
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->height(), 62);

        const auto part = [&](const char* name) { return item(row, qs(name)); };
        const bool columnsShown = c.columns && c.width >= 720;
        EXPECT_EQ(visible(part("track-row-position")), c.positions);
        EXPECT_EQ(visible(part("track-row-position-number")), c.positions);
        if (c.positions) {
            EXPECT_EQ(part("track-row-position-number")->property("text").toString(), qs("2"));
        }
        ASSERT_TRUE(visible(part("track-row-cover")));
        EXPECT_DOUBLE_EQ(part("track-row-cover")->mapToItem(row, {0, 0}).x(),
                         16 + (c.positions ? 32 : 0));
        EXPECT_TRUE(visible(part("track-row-title")));
        EXPECT_FALSE(part("track-row-title")->property("text").toString().isEmpty());
        EXPECT_TRUE(visible(part("track-row-artists")));
        // Artists and albums come from their own entries, which may answer after the row.
        EXPECT_TRUE(test::waitUntil([&] {
            return !part("track-row-artists")->property("text").toString().isEmpty();
        }));
        // The demo's songs are lossless: a quality badge, unless the list gives its own.
        EXPECT_EQ(visible(part("track-row-quality")), !c.ownBadge);
        EXPECT_EQ(visible(part("own-badge")), c.ownBadge);
        EXPECT_EQ(visible(part("track-row-album")), columnsShown);
        EXPECT_EQ(visible(part("track-row-duration")), columnsShown);
        if (columnsShown) {
            EXPECT_TRUE(test::waitUntil([&] {
                return !part("track-row-album")->property("text").toString().isEmpty();
            }));
            EXPECT_FALSE(part("track-row-duration")->property("text").toString().isEmpty());
        }
        EXPECT_EQ(visible(part("track-more-button")), c.more);
        EXPECT_EQ(visible(part("track-drag-handle")), c.handle);
        EXPECT_FALSE(visible(part("track-row-playing")));
        const qreal titleX = sceneX(part("track-row-title"));

        // Enter plays the list from the row; the row shows the playing bars.
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return row->property("current").toBool(); }));
        EXPECT_EQ(queueIds(), ids);
        EXPECT_EQ(player().state().currentIndex, 1);
        QQuickItem* bars = part("track-row-playing");
        ASSERT_TRUE(visible(bars));
        QQuickItem* names = part("track-row-names");
        // The row lays its parts out again in the next polish, not when the bars show.
        const auto barsPlaced = [&] {
            const qreal x = sceneX(bars);
            if (c.positions) {
                return x > sceneX(row) + 16 && x < sceneX(part("track-row-cover"));
            }
            if (c.leading) {
                return x < sceneX(part("track-row-title"));
            }
            return x >= sceneX(names) + names->width();
        };
        test::waitUntil(barsPlaced);
        const qreal barsX = sceneX(bars);
        if (c.positions) {
            EXPECT_FALSE(visible(part("track-row-position-number")));
            EXPECT_GT(barsX, sceneX(row) + 16);
            EXPECT_LT(barsX, sceneX(part("track-row-cover")));
        } else if (c.leading) {
            EXPECT_LT(barsX, sceneX(part("track-row-title")));
            EXPECT_GT(sceneX(part("track-row-title")), titleX);
        } else {
            EXPECT_GE(barsX, sceneX(names) + names->width());
            if (columnsShown) {
                QQuickItem* duration = part("track-row-duration");
                EXPECT_GE(barsX, sceneX(duration) + duration->width());
            }
        }

        // Enter again pauses: the queue stays, the bars too.
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_FALSE(player().state().isPlaying);
        EXPECT_EQ(queueIds(), ids);
        EXPECT_TRUE(visible(bars));

        // A missing track's row starts nothing.
        QQuickItem* empty = waitFor(window, qs("missing-track#2"));
        ASSERT_NE(empty, nullptr);
        empty->forceActiveFocus(Qt::TabFocusReason);
        const auto before = player().state();
        QTest::keyClick(window, Qt::Key_Return);
        // The engine may still report on the demo's files (position, a failed load), so
        // only what the row could have changed is compared.
        const auto after = player().state();
        EXPECT_EQ(queueIds(), ids);
        EXPECT_EQ(after.playContext, before.playContext);
        EXPECT_NE(after.currentTrackId(), std::optional<QString>(qs("missing-track")));
        window->close();
    }
}

// A track of an hour or more (here a damaged file read as one) shows its whole duration
// in the row's column, at the normal text size and scaled up.
TEST_F(TrackListViews, AnHourLongDurationIsNotCutAtItsStart) {
    AppDatabase& database = services().get<AppDatabase>();
    ASSERT_TRUE(database
                    .runAndWait([&](db::Connection& c) {
                        return c.execute("UPDATE tracks SET duration_ms = ? WHERE id = ?",
                                         {qint64(9'996'000), id(1)});
                    })
                    .ok());
    ASSERT_TRUE(test::waitUntil([&] {
        return services().get<TracksByIdEntry>().value().value(id(1)).duration ==
               std::chrono::milliseconds(9'996'000);
    }));
    QQuickWindow* window = listWindow(1280, {id(0), id(1)});
    ASSERT_NE(window, nullptr);
    QQuickItem* row = waitFor(window, id(1) + qs("#1"));
    ASSERT_NE(row, nullptr);
    QQuickItem* duration = item(row, qs("track-row-duration"));
    ASSERT_NE(duration, nullptr);
    auto& desktop = services().get<DesktopSettings>();
    for (const double scale : {1.0, 1.3}) {
        SCOPED_TRACE(scale);
        DesktopAppearance appearance = desktop.value();
        appearance.textScale = scale;
        desktop.set(appearance);
        ASSERT_TRUE(QmlHarness::waitForLayout(window));
        EXPECT_EQ(duration->property("text").toString(), qs("2:46:36"));
        EXPECT_LE(duration->property("contentWidth").toDouble(), duration->width());
    }
}

TEST_F(TrackListViews, DesktopRowsPlayOnADoubleClickAndTheCurrentRowTogglesPlay) {
    const QStringList ids{id(0), id(1), id(2), id(3)};
    QQuickWindow* window = listWindow(1280, ids);
    ASSERT_NE(window, nullptr);
    QQuickItem* row = waitFor(window, id(2) + qs("#2"));
    ASSERT_NE(row, nullptr);

    // A row asks for its activation as the pointer's click or double click comes.
    QSignalSpy activations(row, SIGNAL(activateRequested()));
    ASSERT_TRUE(activations.isValid());
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(row));
    EXPECT_EQ(activations.count(), 0) << "a single click starts nothing";

    QTest::mouseDClick(window, Qt::LeftButton, {}, centre(row));
    ASSERT_TRUE(test::waitUntil([&] { return player().state().currentIndex == 2; }));
    EXPECT_EQ(activations.count(), 1);
    EXPECT_EQ(queueIds(), ids);
    ASSERT_TRUE(test::waitUntil([&] { return row->property("current").toBool(); }));

    // The keyboard activates the focused row: the current one pauses, the queue stays.
    const auto queue = player().state().queue;
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(player().state().isPlaying);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(player().state().isPlaying);
    EXPECT_EQ(player().state().queue, queue);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(player().state().isPlaying);
    EXPECT_EQ(player().state().queue, queue);
}

TEST_F(TrackListViews, NarrowRowsPlayOnATap) {
    const QStringList ids{id(0), id(1), id(2)};
    QQuickWindow* window = listWindow(480, ids);
    ASSERT_NE(window, nullptr);
    QQuickItem* row = waitFor(window, id(1) + qs("#1"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(row));
    ASSERT_TRUE(test::waitUntil([&] { return player().state().currentIndex == 1; }));
    EXPECT_EQ(queueIds(), ids);
}

TEST_F(TrackListViews, TheMenuIsAPopupOnWideWindowsAndASheetOnNarrowOnes) {
    const QStringList ids{id(0), id(1), id(2)};
    {
        QQuickWindow* window = listWindow(1280, ids);
        ASSERT_NE(window, nullptr);
        QQuickItem* row = waitFor(window, id(1) + qs("#1"));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(window, Qt::RightButton, {}, centre(row));
        ASSERT_TRUE(waitPopup(window, "track-menu-popup", true));
        QObject* popup = QmlHarness::find(window, qs("track-menu-popup"));
        // At the pointer.
        EXPECT_NEAR(popup->property("x").toReal(), centre(row).x(), 1);
        // "Track info" runs once the menu has closed: the information sheet opens.
        QQuickItem* info = waitFor(window, qs("menu-track-info"));
        ASSERT_NE(info, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(info));
        ASSERT_TRUE(waitPopup(window, "track-info-sheet", true));
        EXPECT_NE(waitFor(window, qs("track-info-row-0")), nullptr);
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(waitPopup(window, "track-info-sheet", false));

        // The more button opens it at its lower-right corner.
        QQuickItem* more = item(row, qs("track-more-button"));
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(more));
        ASSERT_TRUE(waitPopup(window, "track-menu-popup", true));
        window->close();
    }
    {
        QQuickWindow* window = listWindow(480, ids);
        ASSERT_NE(window, nullptr);
        QQuickItem* row = waitFor(window, id(1) + qs("#1"));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(window, Qt::RightButton, {}, centre(row));
        ASSERT_TRUE(waitPopup(window, "action-sheet", true));
        QQuickItem* header = waitFor(window, qs("action-sheet-header"));
        ASSERT_NE(header, nullptr);
        EXPECT_NE(item(header, qs("track-name-title")), nullptr);
        // Dismissed: nothing runs.
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(waitPopup(window, "action-sheet", false));
        EXPECT_EQ(item(window, qs("track-info-sheet")), nullptr);
        EXPECT_TRUE(player().state().queue.isEmpty());

        // "Add to queue" from the sheet runs after the sheet has closed.
        QTest::mouseClick(window, Qt::RightButton, {}, centre(row));
        ASSERT_TRUE(waitPopup(window, "action-sheet", true));
        QQuickItem* add = waitFor(window, qs("action-add-to-queue"));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(add));
        ASSERT_TRUE(test::waitUntil([&] { return queueIds() == QStringList{id(1)}; }));
        window->close();
    }
}

TEST_F(TrackListViews, ChoiceSheetYieldsThePickOnlyAfterClosingAndNothingWhenDismissed) {
    QQuickWindow* window = listWindow(480, {id(0)});
    ASSERT_NE(window, nullptr);
    auto& sheets = services().get<ui::SheetHost>();
    QList<ui::ChoiceOption> options;
    for (int i = 0; i < 3; ++i)
        options << ui::ChoiceOption{i, QString::number(i), {}, {}, {}, {}};
    options[2].onLongPress = [] {};

    // A pick: the value arrives once the sheet has closed.
    std::optional<std::optional<QVariant>> got;
    bool openWhenDone = true;
    sheets.showChoiceSheet(qs("Pick"), options, QVariant(1), window,
                           [&](std::optional<QVariant> value) {
                               QObject* sheet = QmlHarness::find(window, qs("choice-sheet"));
                               openWhenDone = sheet && sheet->property("visible").toBool();
                               got = std::move(value);
                           });
    ASSERT_TRUE(waitPopup(window, "choice-sheet", true));
    EXPECT_TRUE(item(item(window, qs("choice-1")), qs("choice-check"))->isVisible());
    EXPECT_FALSE(item(item(window, qs("choice-0")), qs("choice-check"))->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(item(window, qs("choice-0"))));
    ASSERT_TRUE(test::waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::optional<QVariant>(QVariant(0)));
    EXPECT_FALSE(openWhenDone);
    ASSERT_TRUE(waitPopup(window, "choice-sheet", false));

    // Dismissed: nothing.
    got.reset();
    sheets.showChoiceSheet(qs("Pick"), options, std::nullopt, window,
                           [&](std::optional<QVariant> value) { got = std::move(value); });
    ASSERT_TRUE(waitPopup(window, "choice-sheet", true));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::nullopt);
}

TEST_F(TrackListViews, ADropMovesThePlaylistEntryAndCopyingThePathTwiceLeavesOneNotice) {
    // The demo playlist as it is; the drag moves its first row to the third place.
    std::optional<Playlist> before;
    QObject receiver;
    services().get<CatalogRepository>().playlist(
        demo_.playlistId, &receiver,
        [&](Result<std::optional<Playlist>> r) { before = r.ok() ? *r : std::nullopt; });
    ASSERT_TRUE(test::waitUntil([&] { return before.has_value(); }));
    const QStringList ids = before->trackIds;
    ASSERT_GE(ids.size(), 3);
    QQuickWindow* window = listWindow(1280, ids, demo_.playlistId);
    ASSERT_NE(window, nullptr);
    QObject* sliver = QmlHarness::find(window, qs("sliver"));
    QQuickItem* first = waitFor(window, ids[0] + qs("~0"));
    ASSERT_NE(first, nullptr);

    // A long press lifts the row; it follows the pointer down two rows and drops there.
    const QPoint start = centre(first);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    ASSERT_TRUE(test::waitUntil([&] { return sliver->property("dragFrom").toInt() == 0; }));
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start + QPoint(0, step * 62 * 2 / 10));
    EXPECT_EQ(sliver->property("dragTo").toInt(), 2);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 124));
    EXPECT_EQ(sliver->property("dragFrom").toInt(), -1);
    QStringList expected = ids;
    expected.move(0, 2);
    ASSERT_TRUE(test::waitUntil([&] {
        std::optional<Playlist> now;
        services().get<CatalogRepository>().playlist(
            demo_.playlistId, &receiver,
            [&](Result<std::optional<Playlist>> r) { now = r.ok() ? *r : std::nullopt; });
        test::waitUntil([&] { return now.has_value(); });
        return now && now->trackIds == expected;
    }));

    // Copying the path twice: one notice on screen.
    auto& notices = services().get<ui::Notices>();
    services().get<ui::SheetHost>().showTrackInfoSheet(window, ids[0]);
    ASSERT_TRUE(waitPopup(window, "track-info-sheet", true));
    QQuickItem* copy = waitFor(window, qs("track-info-copy-path"));
    ASSERT_NE(copy, nullptr);
    const int serial = notices.serial();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(copy));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(copy));
    EXPECT_TRUE(notices.shown());
    EXPECT_EQ(notices.serial(), serial + 2);
    EXPECT_EQ(notices.text(), qs("Path copied"));
}

// A scan batch lands while a long list is scrolled: the songs by title follow the
// database, new songs sort in above and below the first visible one, and that one stays
// where it stood on screen instead of the list jumping back to its top.
TEST_F(TrackListViews, AScanBatchWhileScrolledKeepsTheFirstVisibleRowInPlace) {
    AppDatabase& database = services().get<AppDatabase>();
    const auto path = [&](const QString& title) {
        return music_.path() + qs("/batch/") + title + qs(".flac");
    };
    // Stores the songs as the scanner stores a batch of files.
    const auto scanBatch = [&](const QStringList& titles) {
        std::vector<scan::PreparedFile> batch;
        for (const QString& title : titles) {
            scan::RawTags tags;
            tags.title = title;
            tags.artist = qs("Nhóm Quét");
            tags.album = qs("Batch");
            tags.durationMs = 61000;
            tags.sampleRate = 44100;
            tags.bitsPerSample = 16;
            tags.codec = AudioCodec::flac;
            batch.push_back({path(title), {4096, 1000}, tags, std::nullopt});
        }
        scan::ScanWriter writer(database, QDateTime::currentMSecsSinceEpoch());
        EXPECT_TRUE(writer.write(std::move(batch)).ok());
        EXPECT_TRUE(writer.finish().ok());
    };
    QStringList titles;
    for (int i = 0; i < 300; ++i)
        titles << QStringLiteral("Song %1").arg(i, 3, 10, QLatin1Char('0'));
    scanBatch(titles);

    // The songs by title, as the songs page lists them.
    QPointer<QQuickWindow> window;
    QStringList ids;
    QObject receiver;
    const Subscription songs = services().get<CatalogRepository>().watchTracksSorted(
        TrackSort::title, true, &receiver, [&](Result<QList<Track>> sorted) {
            ASSERT_TRUE(sorted.ok());
            ids.clear();
            for (const Track& track : sorted.value())
                ids << track.id;
            if (window)
                window->setProperty("ids", ids);
        });
    ASSERT_TRUE(test::waitUntil([&] { return ids.size() == 312; }));
    window = listWindow(1280, ids);
    ASSERT_NE(window, nullptr);
    auto* sliver = item(window, qs("sliver"));
    ASSERT_NE(sliver, nullptr);

    // Scrolled so that "Song 150" is the first visible row.
    const QString firstId = id_factory::trackId(path(qs("Song 150")));
    const int row = static_cast<int>(ids.indexOf(firstId));
    ASSERT_GT(row, 100);
    constexpr qreal kExtent = 62;
    sliver->setProperty("contentY", row * kExtent);
    QQuickItem* first = waitFor(window, firstId + qs("#%1").arg(row));
    ASSERT_NE(first, nullptr);
    const auto firstVisible = [&] {
        int index = -1;
        QMetaObject::invokeMethod(sliver, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 10),
                                  Q_ARG(qreal, sliver->property("contentY").toReal() + 1));
        return index;
    };
    ASSERT_EQ(firstVisible(), row);
    const qreal top = first->mapToScene({0, 0}).y();
    // How far the list is scrolled from its first row.
    const auto scrolled = [&] {
        return sliver->property("contentY").toReal() - sliver->property("originY").toReal();
    };
    const qreal before = scrolled();

    // Two songs come in above it, two below.
    scanBatch({qs("Song 010 b"), qs("Song 149 b"), qs("Song 151 b"), qs("Song 299 b")});
    ASSERT_TRUE(test::waitUntil([&] { return sliver->property("count").toInt() == 316; }));
    QQuickItem* moved = waitFor(window, firstId + qs("#%1").arg(row + 2));
    ASSERT_NE(moved, nullptr);
    ASSERT_TRUE(QmlHarness::waitForLayout(window));
    EXPECT_EQ(firstVisible(), row + 2);
    EXPECT_DOUBLE_EQ(moved->mapToScene({0, 0}).y(), top);
    EXPECT_DOUBLE_EQ(scrolled(), before + 2 * kExtent);
    // The new songs stand in their places: one just above it, one after the next row.
    QQuickItem* above =
        waitFor(window, id_factory::trackId(path(qs("Song 149 b"))) + qs("#%1").arg(row + 1));
    ASSERT_NE(above, nullptr);
    EXPECT_DOUBLE_EQ(above->mapToScene({0, 0}).y(), top - kExtent);
    QQuickItem* below =
        waitFor(window, id_factory::trackId(path(qs("Song 151 b"))) + qs("#%1").arg(row + 4));
    ASSERT_NE(below, nullptr);
    EXPECT_DOUBLE_EQ(below->mapToScene({0, 0}).y(), top + 2 * kExtent);

    // At the top of the list a song that sorts first shows as its first row.
    sliver->setProperty("contentY", sliver->property("originY"));
    ASSERT_TRUE(QmlHarness::waitForLayout(window));
    scanBatch({qs("A first song")});
    const QString newFirst = id_factory::trackId(path(qs("A first song")));
    ASSERT_TRUE(test::waitUntil([&] { return ids.indexOf(newFirst) == 0; }));
    QQuickItem* shown = waitFor(window, newFirst + qs("#0"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QmlHarness::waitForLayout(window));
    EXPECT_DOUBLE_EQ(shown->mapToScene({0, 0}).y(), 0);
}

// The track views with a tooltip, above a reorderable playlist: the names of a track, a
// drag handle and a queue panel row.
const QByteArray kTipsWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Lumora

ApplicationWindow {
    id: window
    property list<string> ids
    property string playlist
    visible: true

    Row {
        id: top
        height: 60
        TrackNameLines { objectName: "lines"; width: 300; trackId: window.ids[0]; tooltip: true }
        TrackDragHandle { objectName: "handle" }
        PanelQueueRow { objectName: "panel-row"; width: 360; titleText: "Bài"; artistsText: "Ai" }
    }
    TrackListSliver {
        objectName: "sliver"
        anchors.fill: parent
        anchors.topMargin: top.height
        tracks: TrackListModel {
            trackIds: window.ids
            playlistId: window.playlist
        }
    }
}
)qml";

// The tooltip the controls of control's window share, as `ToolTip` shows it.
QObject* sharedToolTip(QQuickItem* control) {
    return QQmlProperty(control, qs("ToolTip.toolTip"), qmlContext(control)).read().value<QObject*>();
}

// Whether any item from item down asks for its tooltip (`ToolTip.visible`), shown yet or
// still waiting for its delay; names resolve in root's file, which imports the controls.
bool anyTooltipAsked(QQuickItem* item, QObject* root) {
    if (QQmlProperty(item, qs("ToolTip.visible"), qmlContext(root)).read().toBool())
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return anyTooltipAsked(child, root); });
}

// Each track view's tooltip is a HoverTip's: it shows under a resting pointer, goes at a
// press, and no tooltip is asked for while the press drags (a row lifted by a long press
// carries its names along under the pointer, over the names of the other rows).
TEST_F(TrackListViews, TheTrackViewsTooltipsGoWithAPressAndADrag) {
    std::optional<Playlist> playlist;
    QObject receiver;
    services().get<CatalogRepository>().playlist(
        demo_.playlistId, &receiver,
        [&](Result<std::optional<Playlist>> r) { playlist = r.ok() ? *r : std::nullopt; });
    ASSERT_TRUE(test::waitUntil([&] { return playlist.has_value(); }));
    const QStringList ids = playlist->trackIds;
    ASSERT_GE(ids.size(), 3);
    auto* window = qobject_cast<QQuickWindow*>(qml.loadText(
        kTipsWindow, {{qs("width"), 1280}, {qs("height"), 700}, {qs("ids"), ids},
                      {qs("playlist"), demo_.playlistId}}));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QObject* sliver = QmlHarness::find(window, qs("sliver"));
    QQuickItem* firstRow = waitFor(window, ids[0] + qs("~0"));
    ASSERT_NE(firstRow, nullptr);
    QQuickItem* lines = item(window, qs("lines"));
    ASSERT_NE(lines, nullptr);
    const QString rowTip = firstRow->property("tooltipText").toString();
    ASSERT_FALSE(rowTip.isEmpty());
    ASSERT_TRUE(test::waitUntil([&] {
        auto* names = lines->property("names").value<QObject*>();
        return names && names->property("tooltipText").toString() == rowTip;
    }));

    const struct {
        const char* view;
        QQuickItem* owner;
        const char* target;
        QString text;
        bool rowDrag;
    } cases[] = {
        {"TrackRow", firstRow, "track-row-names", rowTip, true},
        {"TrackNameLines", lines, "lines", rowTip, false},
        {"TrackDragHandle", item(window, qs("handle")), "handle", qs("Drag to reorder"), false},
        {"PanelQueueRow", item(window, qs("panel-row")), "panel-row-drag", qs("Drag to reorder"),
         false},
    };
    const QPoint away(1200, 650);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        ASSERT_NE(c.owner, nullptr);
        EXPECT_FALSE(c.owner->findChildren<ui::HoverTip*>().isEmpty());
        QQuickItem* target = qstrcmp(c.target, "lines") == 0 ? c.owner : item(c.owner, qs(c.target));
        ASSERT_NE(target, nullptr);
        QObject* tip = sharedToolTip(target);
        ASSERT_NE(tip, nullptr);
        const auto shows = [&] {
            return tip->property("visible").toBool() && tip->property("text").toString() == c.text;
        };
        QTest::mouseMove(window, away);
        ASSERT_TRUE(test::waitUntil([&] { return !tip->property("visible").toBool(); }));

        const QPoint at = centre(target);
        QTest::mouseMove(window, at);
        ASSERT_TRUE(test::waitUntil(shows));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        EXPECT_TRUE(test::waitUntil([&] { return !tip->property("visible").toBool(); }));
        if (c.rowDrag) {
            ASSERT_TRUE(
                test::waitUntil([&] { return sliver->property("dragFrom").toInt() == 0; }));
        }
        // Down over the rows below and back: no tooltip on the way.
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(window, at + QPoint(0, 25 * (step <= 3 ? step : 6 - step)));
            EXPECT_FALSE(tip->property("visible").toBool()) << "step " << step;
            EXPECT_FALSE(anyTooltipAsked(window->contentItem(), window)) << "step " << step;
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        EXPECT_FALSE(tip->property("visible").toBool());
        if (c.rowDrag) {
            EXPECT_TRUE(test::waitUntil([&] { return sliver->property("dragFrom").toInt() == -1; }));
        }
    }
    QTest::mouseMove(window, away);
}

}  // namespace
}  // namespace lumora
