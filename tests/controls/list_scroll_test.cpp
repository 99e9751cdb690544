// The list controller over a real ListView: the first visible row holding its place while
// rows change above, at and below it, and a reorder drag scrolling at the edges on a
// stepped frame clock.
#include "ui/controls/list_scroll_controller.h"

#include "manual_clock.h"
#include "model_tester.h"

#include <QAbstractListModel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;

// Rows of 50 px, and headings ("h…") of 30 px, in a 300 × 500 list.
const QByteArray kListView = R"qml(
import QtQuick
ListView {
    width: 300
    height: 500
    delegate: Rectangle {
        required property string display
        width: ListView.view.width
        height: display.startsWith("h") ? 30 : 50
    }
}
)qml";

constexpr double kRow = 50;

// Rows by name, changed by ranges as the application's list models change theirs: new
// rows come with their names.
class NamedRows final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? names_.value(index.row()) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }

    void reset(const QStringList& names) {
        beginResetModel();
        names_ = names;
        endResetModel();
    }
    void insert(int at, const QStringList& names) {
        beginInsertRows({}, at, at + static_cast<int>(names.size()) - 1);
        for (qsizetype i = 0; i < names.size(); ++i)
            names_.insert(at + i, names[i]);
        endInsertRows();
    }
    void remove(int first, int count) {
        beginRemoveRows({}, first, first + count - 1);
        names_.remove(first, count);
        endRemoveRows();
    }
    // Rows first … first + count - 1 go before the row at `before` (as it stands now).
    void move(int first, int count, int before) {
        beginMoveRows({}, first, first + count - 1, {}, before);
        const QStringList moved = names_.mid(first, count);
        names_.remove(first, count);
        const int at = before > first ? before - count : before;
        for (int i = 0; i < count; ++i)
            names_.insert(at + i, moved[i]);
        endMoveRows();
    }

private:
    QStringList names_;
};

QStringList rowNames(int count, int headingEvery = 0) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << (headingEvery > 0 && i % headingEvery == 0 ? QStringLiteral("h%1")
                                                            : QStringLiteral("r%1"))
                     .arg(i);
    return names;
}

class ListScroll : public ::testing::Test {
protected:
    void SetUp() override {
        test::attachModelTester(&model);
        model.reset(rowNames(100));
        QQmlComponent component(&engine);
        component.setData(kListView, QUrl());
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        view->setProperty("model", QVariant::fromValue<QObject*>(&model));
        controller.bind(frames);
        controller.setView(view.get());
        controller.setRowExtent(kRow);
    }

    double contentY() const { return view->property("contentY").toDouble(); }
    // How far the list is scrolled from its first row's top: the view keeps rows that
    // stay in view where they stand and moves its origin instead when rows change above.
    double scrolled() const { return contentY() - view->property("originY").toDouble(); }
    void scrollTo(double y) {
        view->setProperty("contentY", y);
        QMetaObject::invokeMethod(view.get(), "forceLayout");
    }
    QQuickItem* itemAt(int row) const {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        return item;
    }
    // Where a row stands in the view (it is laid out first).
    double screenY(int row) {
        QMetaObject::invokeMethod(view.get(), "forceLayout");
        QQuickItem* item = itemAt(row);
        return item ? item->y() - contentY() : -1e9;
    }
    void insert(int at, const QStringList& names) { model.insert(at, names); }

    NamedRows model;
    player::test::ManualClock clock;
    FrameClock frames{clock};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    ListScrollController controller;
};

// Scrolled 25 px into row 20 (1025 px from the first row's top), a change of the rows
// keeps row 20 (wherever it went) 25 px above the view's top.
TEST_F(ListScroll, TheFirstVisibleRowHoldsItsPlaceThroughAChange) {
    const auto names = [](int from, int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("n%1").arg(from + i);
        return out;
    };
    const struct {
        const char* what;
        std::function<void()> change;
        int held;         // row 20 after the change; -1 once it went
        double restored;  // how far the view is scrolled after it (-1: whatever it makes of it)
    } cases[] = {
        {"5 inserted above", [&] { insert(0, names(0, 5)); }, 25, 1275},
        {"5 inserted at it", [&] { insert(20, names(0, 5)); }, 25, 1275},
        {"50 inserted at it", [&] { insert(20, names(0, 50)); }, 70, 3525},
        {"5 inserted below", [&] { insert(21, names(0, 5)); }, 20, 1025},
        {"5 removed above", [this] { model.remove(0, 5); }, 15, 775},
        {"it removed", [this] { model.remove(18, 5); }, -1, 1025},
        {"5 removed below", [this] { model.remove(21, 5); }, 20, 1025},
        {"one moved from above to below", [this] { model.move(5, 1, 41); }, 19, 975},
        {"three moved from below to above", [this] { model.move(40, 3, 5); }, 23, 1175},
        {"it moved down", [this] { model.move(20, 1, 61); }, 60, 3025},
        {"it moved up", [this] { model.move(20, 1, 2); }, 2, 125},
        {"two moved below", [this] { model.move(50, 2, 30); }, 20, 1025},
        {"a reset", [this] { model.reset(rowNames(100)); }, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.reset(rowNames(100));
        scrollTo(1025);
        ASSERT_NE(itemAt(20), nullptr);
        QSignalSpy held(&controller, &ListScrollController::rowHeld);
        c.change();
        ASSERT_EQ(held.count(), 1);
        EXPECT_EQ(held[0][0].toInt(), c.held);
        EXPECT_DOUBLE_EQ(held[0][1].toDouble(), contentY());
        if (c.restored >= 0) {
            EXPECT_DOUBLE_EQ(scrolled(), c.restored);
        }
        if (c.held >= 0) {
            EXPECT_DOUBLE_EQ(screenY(c.held), -25);
        }
    }
}

// At the top new rows show; while the list moves under the hand nothing is held.
TEST_F(ListScroll, NothingIsHeldAtTheTopOrWhileTheListMoves) {
    QSignalSpy held(&controller, &ListScrollController::rowHeld);
    insert(0, {QStringLiteral("new")});
    EXPECT_EQ(held.count(), 0);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_DOUBLE_EQ(screenY(0), 0);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("new"));

    scrollTo(1025);
    QMetaObject::invokeMethod(view.get(), "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -2000));
    ASSERT_TRUE(view->property("moving").toBool());
    const double flickedTo = contentY();
    insert(0, {QStringLiteral("new 2")});
    EXPECT_EQ(held.count(), 0);
    EXPECT_DOUBLE_EQ(contentY(), flickedTo);
    QMetaObject::invokeMethod(view.get(), "cancelFlick");
}

// Rows of two heights: the held row keeps its place on screen whatever the view had
// estimated for the rows above it.
TEST_F(ListScroll, RowsOfAnyHeightHold) {
    const struct {
        const char* what;
        std::function<void(int row)> change;  // row: the first visible one
        int moved;                            // how far the held row's index moves
    } cases[] = {
        {"headings and rows inserted above",
         [this](int) {
             insert(3, {QStringLiteral("h-new"), QStringLiteral("r-new")});
             insert(0, rowNames(40, 3));
         },
         42},
        {"a heading and a row inserted at it",
         [this](int row) {
             insert(row, {QStringLiteral("h-at"), QStringLiteral("r-at")});
         },
         2},
        {"rows and headings removed above", [this](int) { model.remove(2, 30); }, -30},
        {"a heading moved from above to below", [this](int) { model.move(14, 1, 150); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.reset(rowNames(200, 7));
        // Down to the middle, as a user scrolls there.
        for (double y = 0; y <= 3700; y += 100)
            scrollTo(y);
        int row = -1;
        QMetaObject::invokeMethod(view.get(), "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 150),
                                  Q_ARG(qreal, contentY()));
        ASSERT_GT(row, 40);
        const double y = screenY(row);
        ASSERT_LE(y, 0);
        c.change(row);
        EXPECT_NEAR(screenY(row + c.moved), y, 0.5);
    }
}

// A dragged row held near an edge scrolls the list by a quarter of its depth into the
// 50-px edge zone per 16 ms, within the content's ends (0 .. 4500), and the row it would
// land on follows.
TEST_F(ListScroll, ADragScrollsAtTheEdgesUntilTheEnds) {
    const struct {
        const char* what;
        double startY;   // contentY at the lift
        int row;         // the row lifted, 25 px below the pointer's start
        double pointer;  // where the pointer is then held, in the view
        int frames;      // 16 ms each
        double contentY;
        int target;
    } cases[] = {
        {"held 40 px into the top zone", 1000, 25, 10, 5, 950, 19},
        {"held at the top edge until the top", 40, 5, 0, 10, 0, 0},
        {"held 40 px into the bottom zone", 1000, 25, 490, 5, 1050, 30},
        {"held past the bottom until the end", 4460, 95, 520, 10, 4500, 99},
        {"held in the middle", 1000, 25, 250, 5, 1000, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scrollTo(c.startY);
        const double rowY = c.row * kRow - c.startY;  // the row's top in the view
        controller.beginDrag(c.row, rowY + 25);
        EXPECT_EQ(controller.dragFrom(), c.row);
        EXPECT_FALSE(controller.edgeScrolling());
        controller.moveDrag(c.pointer);
        EXPECT_EQ(controller.edgeScrolling(), c.contentY != c.startY);
        EXPECT_EQ(frames.subscriberCount(), c.contentY != c.startY ? 1 : 0);
        clock.advance(16ms * c.frames);
        EXPECT_DOUBLE_EQ(contentY(), c.contentY);
        EXPECT_EQ(controller.dragTo(), c.target);
        // The lifted row follows the pointer; those it passed make room.
        EXPECT_DOUBLE_EQ(controller.shiftOf(c.row),
                         c.pointer - (rowY + 25) + c.contentY - c.startY);
        if (c.target != c.row) {
            EXPECT_DOUBLE_EQ(controller.shiftOf(c.target), c.target < c.row ? kRow : -kRow);
        }

        QSignalSpy dropped(&controller, &ListScrollController::dropped);
        controller.endDrag();
        EXPECT_EQ(frames.subscriberCount(), 0);
        EXPECT_EQ(controller.dragFrom(), -1);
        EXPECT_DOUBLE_EQ(controller.shiftOf(c.row), 0);
        ASSERT_EQ(dropped.count(), c.target != c.row ? 1 : 0);
        if (!dropped.isEmpty()) {
            EXPECT_EQ(dropped[0][0].toInt(), c.row);
            EXPECT_EQ(dropped[0][1].toInt(), c.target);
        }
    }
}

// The speed comes from the time between frames, not from their count.
TEST_F(ListScroll, EdgeScrollingFollowsTheTimeBetweenFrames) {
    scrollTo(1000);
    controller.beginDrag(25, 275);
    controller.moveDrag(490);  // 10 px per 16 ms
    clock.set(clock.elapsed() + 40ms);
    frames.tick();
    EXPECT_DOUBLE_EQ(contentY(), 1025);
    clock.set(clock.elapsed() + 8ms);
    frames.tick();
    EXPECT_DOUBLE_EQ(contentY(), 1030);
    // Back out of the zone: the clock is let go.
    controller.moveDrag(250);
    EXPECT_EQ(frames.subscriberCount(), 0);
    controller.endDrag();

    EXPECT_DOUBLE_EQ(edgeScrollStep(10, 500, 50, 16ms), -10);
    EXPECT_DOUBLE_EQ(edgeScrollStep(490, 500, 50, 32ms), 20);
    EXPECT_DOUBLE_EQ(edgeScrollStep(50, 500, 50, 16ms), 0);
    EXPECT_DOUBLE_EQ(edgeScrollStep(450, 500, 50, 16ms), 0);
    // A faster list: 50 px per second for each pixel into the zone.
    EXPECT_DOUBLE_EQ(edgeScrollStep(490, 500, 50, 16ms, 50), 32);
    EXPECT_DOUBLE_EQ(edgeScrollStep(0, 500, 50, 100ms, 50), -250);
    // Half a row rounds toward the end, either way, within the rows.
    EXPECT_EQ(dragTarget(5, 25, 50, 10), 6);
    EXPECT_EQ(dragTarget(5, -25, 50, 10), 5);
    EXPECT_EQ(dragTarget(5, -26, 50, 10), 4);
    EXPECT_EQ(dragTarget(5, 1000, 50, 10), 9);
    EXPECT_EQ(dragTarget(5, -1000, 50, 10), 0);
}

}  // namespace
}  // namespace lumora::ui
