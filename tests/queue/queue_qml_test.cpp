// The queue sheet and panel loaded headless over the application's container and the demo
// library, the leave animation's clock stepped by hand; any QML warning fails a test.
#include "app_qml_test.h"
#include "demo_library.h"
#include "manual_clock.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "features/queue/queue_sheet.h"
#include "features/queue/queue_view_model.h"
#include "l10n/language_controller.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumora::queue {
namespace {

using namespace std::chrono_literals;
using lumora::test::QmlHarness;
using lumora::test::qs;
using lumora::test::waitUntil;

class QueueViews : public lumora::test::AppQmlTest {
protected:
    QueueViews() {
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
    }

    void SetUp() override {
        demo_ = lumora::test::buildDemoLibrary(app, music_.path());
        ASSERT_GE(demo_.trackIds.size(), 4);
    }

    engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }

    // Four demo tracks from the album "Demo", playing from start; their uids.
    QStringList play(int count, int start) {
        player().playTracks(
            demo_.trackIds.mid(0, count),
            player::PlayContext{player::PlayContextType::Album, qs("al_demo"), qs("Demo")}, start);
        QStringList uids;
        for (const player::QueueItem& item : player().state().queue)
            uids << item.uid;
        return uids;
    }

    QQuickItem* inWindow(const char* view, int width, int height) {
        auto* item = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view))));
        EXPECT_NE(item, nullptr) << view;
        if (!item)
            return nullptr;
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(width, height);
        item->setParentItem(window_->contentItem());
        item->setSize(QSizeF(width, height));
        window_->show();
        return item;
    }

    static bool shown(QObject* root, const QString& name) {
        auto* item = QmlHarness::find<QQuickItem>(root, name);
        return item && item->isVisible();
    }

    // Shown with its track's details: a row shows before the library's tracks reach its list
    // and takes no input until they have.
    static bool known(QObject* root, const QString& name) {
        auto* item = QmlHarness::find<QQuickItem>(root, name);
        return item && item->isVisible() && !item->property("missing").toBool();
    }

    static double sceneY(const QQuickItem* item) { return item->mapToScene(QPointF()).y(); }

    // Whether the view's column stands laid out: what lies over the list placed (the current
    // row below the titles), the list at its beginning under header room as tall as that,
    // and the row below the current one. The window lays these out when it polishes, which
    // may come frames after the rows exist; read places or point at rows only once it holds.
    static bool laidOut(QQuickItem* view, const QQuickItem* current, const QQuickItem* row) {
        auto* list = QmlHarness::find<QQuickItem>(view, qs("queue-upcoming-list"));
        return list && current && row && sceneY(current) > 0 && sceneY(row) > sceneY(current) &&
               list->property("contentY").toDouble() ==
                   -list->property("headerHeight").toDouble();
    }

    void click(QObject* root, const QString& name) {
        auto* item = QmlHarness::find<QQuickItem>(root, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    player::test::ManualClock* clock_ = nullptr;
    lumora::test::TempDir music_;
    lumora::test::DemoLibrary demo_;
    std::unique_ptr<QQuickWindow> window_;
};

TEST_F(QueueViews, AnEmptyQueueShowsOnlyItsMessage) {
    for (const char* view : {"QueueView", "QueuePanelView"}) {
        SCOPED_TRACE(view);
        QQuickItem* root = inWindow(view, 400, 600);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return shown(root, qs("queue-empty")) || shown(root, qs("queue-panel-empty"));
        }));
        EXPECT_FALSE(shown(root, qs("queue-bar")));
        EXPECT_FALSE(shown(root, qs("queue-upcoming-list")));
    }
}

TEST_F(QueueViews, TheSheetPinsTheCurrentItemAndClearsWhatFollows) {
    const QStringList uids = play(4, 1);
    QQuickItem* view = inWindow("QueueView", 400, 700);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown(view, qs("row-") + uids[3]); }));
    EXPECT_TRUE(shown(view, qs("queue-current")));
    auto* current = QmlHarness::find(view, qs("queue-current"));
    EXPECT_NE(QmlHarness::find(current, qs("row-") + uids[1]), nullptr) << "pinned";
    EXPECT_TRUE(shown(view, qs("row-") + uids[2]));
    EXPECT_EQ(QmlHarness::find(view, qs("row-") + uids[0]), nullptr) << "before the current";
    EXPECT_TRUE(shown(view, qs("queue-bar")));

    // The header in both languages.
    auto& language = services().get<l10n::LanguageController>();
    language.setLanguage(l10n::Language::english);
    auto* from = QmlHarness::find(view, qs("queue-from"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->property("text").toString(), qs(" · from Demo"));
    language.setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(from->property("text").toString(), qs(" · từ Demo"));
    language.setLanguage(l10n::Language::english);

    // Shuffle and repeat turn primary with the player.
    click(view, qs("queue-bar-shuffle"));
    EXPECT_TRUE(player().state().shuffle);
    EXPECT_TRUE(QmlHarness::find(view, qs("queue-bar-shuffle"))->property("active").toBool());
    click(view, qs("queue-bar-shuffle"));
    EXPECT_FALSE(player().state().shuffle);

    // Clear queue: what follows leaves together, the current item stays.
    click(view, qs("queue-bar-clear"));
    EXPECT_EQ(player().state().queue.size(), 2);
    EXPECT_EQ(player().state().currentIndex, 1);
    EXPECT_TRUE(waitUntil([&] { return shown(view, qs("queue-leaving-") + uids[2]); }));
    EXPECT_NE(QmlHarness::find(view, qs("queue-leaving-") + uids[3]), nullptr);
    clock_->advance(250ms);
    EXPECT_TRUE(waitUntil(
        [&] { return QmlHarness::find(view, qs("queue-leaving-") + uids[2]) == nullptr; }));
    EXPECT_TRUE(shown(view, qs("queue-current")));
}

TEST_F(QueueViews, ThePanelListsNowPlayingAndNextAndRemovesRows) {
    const QStringList uids = play(4, 0);
    QQuickItem* view = inWindow("QueuePanelView", 360, 600);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown(view, qs("panel-row-") + uids[3]); }));
    EXPECT_TRUE(shown(view, qs("panel-current-") + uids[0]));
    EXPECT_TRUE(shown(view, qs("queue-panel-clear")));
    auto* next = QmlHarness::find(view, qs("queue-panel-next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->property("text").toString(), qs("Next · from Demo"));

    // The remove button's item leaves, the others keep their rows.
    auto* model = view->property("model").value<QueueViewModel*>();
    ASSERT_NE(model, nullptr);
    QObject* kept = QmlHarness::find(view, qs("panel-row-") + uids[2]);
    model->remove(uids[1]);
    EXPECT_TRUE(waitUntil([&] { return shown(view, qs("queue-leaving-") + uids[1]); }));
    clock_->advance(250ms);
    EXPECT_TRUE(
        waitUntil([&] { return QmlHarness::find(view, qs("panel-row-") + uids[1]) == nullptr; }));
    EXPECT_EQ(QmlHarness::find(view, qs("panel-row-") + uids[2]), kept);

    // Only the current item: no clear button, no rows.
    play(1, 0);
    EXPECT_TRUE(waitUntil([&] { return !shown(view, qs("queue-panel-clear")); }));
}

// Each view is one scrolling column: the titles, the header and the rows scroll together;
// in the sheet the current row pins to the top once what stood above it has gone.
TEST_F(QueueViews, TheHeadingsScrollWithTheRowsAndTheSheetPinsTheCurrentRow) {
    struct Case {
        const char* view;
        int height;
        const char* heading;      // scrolls with the rows
        const char* currentRow;   // objectName prefix before the current uid
        const char* rowPrefix;    // an upcoming row's
        bool pinned;              // the current row stays at the top
    };
    const Case cases[] = {
        {"QueueView", 260, "queue-header", "", "row-", true},
        {"QueuePanelView", 200, "queue-panel-next", "panel-current-", "panel-row-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QStringList uids = play(4, 0);
        QQuickItem* view = inWindow(c.view, 360, c.height);
        ASSERT_NE(view, nullptr);
        QQuickItem* row = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (row = QmlHarness::find<QQuickItem>(view, qs(c.rowPrefix) + uids[1])) &&
                   row->isVisible();
        }));
        auto* list = QmlHarness::find<QQuickItem>(view, qs("queue-upcoming-list"));
        auto* heading = QmlHarness::find<QQuickItem>(view, qs(c.heading));
        auto* current = QmlHarness::find<QQuickItem>(
            view, c.pinned ? qs("queue-current") : qs(c.currentRow) + uids[0]);
        ASSERT_TRUE(list && heading && current);
        ASSERT_TRUE(waitUntil([&] { return laidOut(view, current, row); }))
            << "current at " << sceneY(current) << ", row at " << sceneY(row) << ", contentY "
            << list->property("contentY").toDouble();
        const double headingY = sceneY(heading);
        const double currentY = sceneY(current);
        const double rowY = sceneY(row);

        const double dy = 60;
        list->setProperty("contentY", list->property("contentY").toDouble() + dy);
        EXPECT_TRUE(waitUntil([&] { return sceneY(row) == rowY - dy; }));
        EXPECT_EQ(sceneY(heading), headingY - dy);
        if (c.pinned) {
            ASSERT_LT(currentY - dy, 0) << "scrolled past the current row's place";
            EXPECT_EQ(sceneY(current), 0);
            EXPECT_TRUE(current->isVisible());
        } else {
            EXPECT_EQ(sceneY(current), currentY - dy);
        }
    }
}

// Mouse input through the window: a double click plays, the handle drags a row to its
// final place at once, and the remove button lives only while its row is hovered.
TEST_F(QueueViews, ThePanelRowsPlayReorderAndRemoveWithTheMouse) {
    const QStringList uids = play(4, 0);
    QQuickItem* view = inWindow("QueuePanelView", 360, 600);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return known(view, qs("panel-current-") + uids[0]) &&
               known(view, qs("panel-row-") + uids[1]) &&
               known(view, qs("panel-row-") + uids[2]) && known(view, qs("panel-row-") + uids[3]);
    }));
    ASSERT_TRUE(waitUntil([&] {
        return laidOut(view, QmlHarness::find<QQuickItem>(view, qs("panel-current-") + uids[0]),
                       QmlHarness::find<QQuickItem>(view, qs("panel-row-") + uids[1]));
    }));
    auto* list = QmlHarness::find(view, qs("queue-upcoming-list"));
    ASSERT_NE(list, nullptr);
    auto* scroll = list->property("scroll").value<QObject*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->property("edgeVelocity").toDouble(), 50) << "a held row's speed factor";
    const auto rowOf = [&](const QString& uid) {
        return QmlHarness::find<QQuickItem>(view, qs("panel-row-") + uid);
    };
    const auto partOf = [&](const QString& uid, const char* part) {
        QQuickItem* row = rowOf(uid);
        return row ? QmlHarness::find<QQuickItem>(row, QLatin1String(part)) : nullptr;
    };
    const auto centreOf = [](QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    const auto order = [&] {
        QStringList now;
        for (const player::QueueItem& item : player().state().queue)
            now << item.uid;
        return now;
    };

    // The remove button: hidden and inert until the pointer is over its row.
    QQuickItem* remove = partOf(uids[2], "panel-row-remove");
    ASSERT_NE(remove, nullptr);
    QTest::mouseMove(window_.get(), QPoint(350, 590));
    EXPECT_TRUE(waitUntil([&] { return remove->opacity() == 0 && !remove->isEnabled(); }));
    QTest::mouseMove(window_.get(), centreOf(rowOf(uids[2])));
    EXPECT_TRUE(waitUntil([&] { return remove->opacity() == 1 && remove->isEnabled(); }));
    EXPECT_EQ(partOf(uids[1], "panel-row-remove")->opacity(), 0) << "only the hovered row";
    QTest::mouseMove(window_.get(), QPoint(350, 590));
    EXPECT_TRUE(waitUntil([&] { return remove->opacity() == 0 && !remove->isEnabled(); }));

    // Pressing the handle and moving starts the drag at once; the drop lands two rows down.
    QQuickItem* handle = partOf(uids[1], "panel-row-drag");
    ASSERT_NE(handle, nullptr);
    const double extent = list->property("rowExtent").toDouble();
    const QPoint start = centreOf(handle);
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window_.get(), start + QPoint(0, int(step * extent * 2 / 10)));
    EXPECT_EQ(scroll->property("dragFrom").toInt(), 0);
    EXPECT_EQ(scroll->property("dragTo").toInt(), 2);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {},
                        start + QPoint(0, int(extent * 2)));
    EXPECT_EQ(scroll->property("dragFrom").toInt(), -1);
    EXPECT_EQ(order(), (QStringList{uids[0], uids[2], uids[3], uids[1]}));
    EXPECT_EQ(player().state().currentIndex, 0);
    // The list moves its rows when the window next polishes; point at them after that.
    ASSERT_TRUE(waitUntil([&] {
        return sceneY(rowOf(uids[2])) < sceneY(rowOf(uids[3])) &&
               sceneY(rowOf(uids[3])) < sceneY(rowOf(uids[1]));
    }));

    // Hovered, the button removes its row's item.
    remove = partOf(uids[3], "panel-row-remove");
    ASSERT_NE(remove, nullptr);
    QTest::mouseMove(window_.get(), centreOf(rowOf(uids[3])));
    ASSERT_TRUE(waitUntil([&] { return remove->isEnabled(); }));
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(remove));
    EXPECT_EQ(order(), (QStringList{uids[0], uids[2], uids[1]}));
    clock_->advance(250ms);
    ASSERT_TRUE(waitUntil([&] { return rowOf(uids[3]) == nullptr; }));

    // A single click plays nothing; a double click plays the upcoming row, then pauses and
    // resumes the current one.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(rowOf(uids[1])));
    QCoreApplication::processEvents();
    EXPECT_EQ(player().state().currentIndex, 0);
    QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, centreOf(rowOf(uids[1])));
    ASSERT_TRUE(waitUntil([&] { return player().state().currentIndex == 2; }));
    EXPECT_TRUE(player().state().isPlaying);
    QQuickItem* current = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (current = QmlHarness::find<QQuickItem>(view, qs("panel-current-") + uids[1]));
    }));
    // Placed by its column, below the "Now playing" title.
    ASSERT_TRUE(waitUntil(
        [&] { return current->isVisible() && current->height() > 0 && current->y() > 0; }));
    QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, centreOf(current));
    EXPECT_TRUE(waitUntil([&] { return !player().state().isPlaying; }));
    QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, centreOf(current));
    EXPECT_TRUE(waitUntil([&] { return player().state().isPlaying; }));
    EXPECT_EQ(player().state().currentIndex, 2);
}

// Swiping an upcoming row from its end edge with the mouse removes its item at once, in
// the sheet and in the panel, slow or fast, and plays nothing; the row slides off and
// its gap closes while the other rows keep theirs. A short drag springs back.
TEST_F(QueueViews, ASwipedRowLeavesTheQueueAtOnce) {
    const struct {
        const char* view;
        const char* rowPrefix;
        int width;
    } cases[] = {
        {"QueueView", "row-", 480},
        {"QueuePanelView", "panel-row-", 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const QStringList uids = play(4, 0);
        QQuickItem* view = inWindow(c.view, c.width, 700);
        ASSERT_NE(view, nullptr);
        const auto rowOf = [&](const QString& uid) {
            return QmlHarness::find<QQuickItem>(view, qs(c.rowPrefix) + uid);
        };
        ASSERT_TRUE(waitUntil([&] {
            return known(view, qs(c.rowPrefix) + uids[1]) &&
                   known(view, qs(c.rowPrefix) + uids[2]) && known(view, qs(c.rowPrefix) + uids[3]);
        }));
        ASSERT_TRUE(waitUntil([&] {
            return sceneY(rowOf(uids[1])) > 0 && sceneY(rowOf(uids[2])) > sceneY(rowOf(uids[1]));
        }));
        const auto order = [&] {
            QStringList now;
            for (const player::QueueItem& item : player().state().queue)
                now << item.uid;
            return now;
        };
        // The drag towards the start, from 70 % across the row (clear of the drag handle
        // and the remove button at its end), steps ms apart.
        const auto swipe = [&](const QString& uid, int distance, int steps, int ms) {
            QQuickItem* row = rowOf(uid);
            const QPoint start(c.width * 7 / 10, int(sceneY(row) + row->height() / 2));
            QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
            for (int step = 1; step <= steps; ++step)
                QTest::mouseMove(window_.get(), start - QPoint(distance * step / steps, 0), ms);
            QTest::mouseRelease(window_.get(), Qt::LeftButton, {},
                                start - QPoint(distance, 0), ms);
        };

        // A short, slow drag: back in place, nothing removed.
        const double restX = rowOf(uids[2])->mapToScene(QPointF()).x();
        swipe(uids[2], 30, 6, 32);
        EXPECT_TRUE(waitUntil([&] { return rowOf(uids[2])->mapToScene(QPointF()).x() == restX; }))
            << "back in place";
        EXPECT_EQ(order(), uids);

        // Slow, most of the way across.
        const double keptY = sceneY(rowOf(uids[3]));
        swipe(uids[2], c.width * 3 / 5, 12, 16);
        EXPECT_TRUE(waitUntil([&] { return order() == (QStringList{uids[0], uids[1], uids[3]}); }));
        EXPECT_TRUE(waitUntil([&] { return shown(view, qs("queue-leaving-") + uids[2]); }));
        clock_->advance(250ms);
        EXPECT_TRUE(waitUntil([&] { return rowOf(uids[2]) == nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return sceneY(rowOf(uids[3])) < keptY; })) << "the gap closes";

        // Fast: a flick of two moves, short of half the row, is a swipe, not a tap that
        // plays the row.
        swipe(uids[1], c.width * 2 / 5, 2, 5);
        EXPECT_TRUE(waitUntil([&] { return order() == (QStringList{uids[0], uids[3]}); }));
        EXPECT_EQ(player().state().currentIndex, 0);
        clock_->advance(250ms);
        EXPECT_TRUE(waitUntil([&] { return rowOf(uids[1]) == nullptr; }));
        EXPECT_TRUE(known(view, qs(c.rowPrefix) + uids[3]));
        qml.release();
        window_.reset();
    }
}

// In the sheet, as in the panel, pressing the drag handle and moving starts the reorder
// at once, in a mobile window too; the drop moves the item.
TEST_F(QueueViews, TheSheetsHandleDragsAtOnce) {
    const QStringList uids = play(4, 0);
    QQuickItem* view = inWindow("QueueView", 480, 700);
    ASSERT_NE(view, nullptr);
    const auto rowOf = [&](const QString& uid) {
        return QmlHarness::find<QQuickItem>(view, qs("row-") + uid);
    };
    ASSERT_TRUE(waitUntil([&] {
        return known(view, qs("row-") + uids[1]) && known(view, qs("row-") + uids[3]);
    }));
    ASSERT_TRUE(waitUntil([&] {
        return laidOut(view, QmlHarness::find<QQuickItem>(view, qs("queue-current")),
                       rowOf(uids[1]));
    }));
    auto* list = QmlHarness::find(view, qs("queue-upcoming-list"));
    auto* scroll = list->property("scroll").value<QObject*>();
    QQuickItem* handle = QmlHarness::find<QQuickItem>(rowOf(uids[1]), qs("track-drag-handle"));
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isVisible());
    const double extent = list->property("rowExtent").toDouble();
    const QPoint start =
        handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window_.get(), start + QPoint(0, int(step * extent * 2 / 10)));
    EXPECT_EQ(scroll->property("dragFrom").toInt(), 0);
    EXPECT_EQ(scroll->property("dragTo").toInt(), 2);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, start + QPoint(0, int(extent * 2)));
    QStringList now;
    for (const player::QueueItem& item : player().state().queue)
        now << item.uid;
    EXPECT_EQ(now, (QStringList{uids[0], uids[2], uids[3], uids[1]}));
}

// In a desktop window a double click on an upcoming row of the sheet plays that item.
TEST_F(QueueViews, ADoubleClickOnASheetRowPlaysIt) {
    const QStringList uids = play(4, 0);
    QQuickItem* view = inWindow("QueueView", 1280, 800);
    ASSERT_NE(view, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (row = QmlHarness::find<QQuickItem>(view, qs("row-") + uids[2])) &&
               row->isVisible();
    }));
    ASSERT_TRUE(waitUntil([&] { return known(view, qs("row-") + uids[2]); }));
    ASSERT_TRUE(waitUntil([&] {
        return laidOut(view, QmlHarness::find<QQuickItem>(view, qs("queue-current")), row);
    }));
    const QPoint centre =
        row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(waitUntil([&] { return player().state().currentIndex == 2; }));
    EXPECT_TRUE(player().state().isPlaying);
    EXPECT_EQ(player().state().queue.size(), 4) << "the items before it stay";
}

TEST_F(QueueViews, TheOpenerShowsTheSheetOverTheApplication) {
    play(3, 0);
    auto* root = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
    ASSERT_NE(root, nullptr);
    root->resize(480, 900);
    root->show();
    ASSERT_TRUE(services().get<QueueSheetOpener>().show());
    QPointer<QObject> sheet;
    ASSERT_TRUE(waitUntil([&] { return (sheet = QmlHarness::find(root, qs("queue-sheet"))); }));
    EXPECT_TRUE(waitUntil([&] { return QmlHarness::find(root, qs("queue-current")) != nullptr; }));
    QMetaObject::invokeMethod(sheet, "close");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
}

}  // namespace
}  // namespace lumora::queue
