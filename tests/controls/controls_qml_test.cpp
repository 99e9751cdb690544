// The shared controls as QML shows them, over the application's container: every view
// loads without a warning, and the ones with behaviour are driven through a window.
#include "app_qml_test.h"
#include "wait.h"

#include "audio/player/clock.h"
#include "l10n/language_controller.h"
#include "manual_clock.h"
#include "ui/context/current_location.h"
#include "ui/controls/hover_tip.h"
#include "ui/player/player_state_bridge.h"
#include "ui/theme/theme.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using test::QmlHarness;

// -- Every view loads on its own ---------------------------------------------------

class ViewLoads : public test::AppQmlTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ViewLoads, WithoutWarnings) {
    QObject* view = qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(GetParam())));
    ASSERT_NE(view, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SharedControls, ViewLoads,
    ::testing::Values("MaterialIcon", "IconButton", "AppSwitch", "TextButton", "PreviewBubble",
                      "ThinSlider", "SeekBar", "VolumeControl", "LikeButton", "NowPlayingIndicator",
                      "KeyboardActivatable", "MarqueeText", "EntityRow", "EntityRowChevron",
                      "RowFrame", "TitleDescription", "SettingsNavRow", "SettingsSwitchRow",
                      "SettingsChoiceChips", "SettingsSliderRow", "AppChip", "AppChipRow",
                      "ActionSheetHeader", "ActionRow", "SectionHeader", "AppLogo", "HeaderLogo",
                      "SectionTitle", "SettingsSectionTitle", "RootPageHeader", "FormatBadge",
                      "QualityBadge", "PlayButton", "HoverPlayButton", "MediaCard",
                      "QuickAccessTile", "Shelf"));

// -- Helpers -------------------------------------------------------------------------

class Controls : public test::AppQmlTest {
protected:
    // A window around the QML of `body`, shown offscreen.
    QQuickWindow* window(const QByteArray& body) {
        auto* shown = qobject_cast<QQuickWindow*>(
            qml.loadText("import QtQuick\nimport QtQuick.Controls\nimport Lumora\n"
                         "Window { width: 600; height: 400; visible: true\n" +
                         body + "\n}"));
        if (shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
            shown->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        }
        return shown;
    }

    static QQuickItem* item(QQuickWindow* window, const char* name) {
        return QmlHarness::find<QQuickItem>(window, QString::fromLatin1(name));
    }

    // The centre of item in window coordinates, or a point relative to its top left.
    static QPoint at(QQuickItem* item, std::optional<QPointF> local = {}) {
        const QPointF point = local ? *local : QPointF(item->width() / 2, item->height() / 2);
        return item->mapToScene(point).toPoint();
    }

    void setLanguage(l10n::Language language) {
        services().get<l10n::LanguageController>().setLanguage(language);
    }
};

// -- The player's state and commands -----------------------------------------------

TEST_F(Controls, APositionChangeDoesNotWakeATitleBinding) {
    ValueHolder<player::PlayerState> holder;
    ui::PlayerStateBridge bridge(holder);
    const QByteArray source = R"(
        import QtQuick
        Item {
            property QtObject player
            // Counted outside the property system, so that counting wakes nothing.
            property var wakes: ({ title: 0, position: 0 })
            function seen(value, which) {
                wakes[which] += 1
                return value
            }
            function wakesOf(which) { return wakes[which] }
            property string title: seen(player ? player.currentTrackId : "", "title")
            property real position: seen(player ? player.position : 0, "position")
        })";
    QObject* view =
        qml.loadText(source, {{QStringLiteral("player"), QVariant::fromValue<QObject*>(&bridge)}});
    ASSERT_NE(view, nullptr);
    auto wakes = [view](const char* which) {
        QVariant count;
        QMetaObject::invokeMethod(view, "wakesOf", Q_RETURN_ARG(QVariant, count),
                                  Q_ARG(QVariant, QString::fromLatin1(which)));
        return count.toInt();
    };
    const int titleWakes = wakes("title");
    const int positionWakes = wakes("position");

    player::PlayerState state;
    state.queue = {{QStringLiteral("q1"), QStringLiteral("tr_a")}};
    state.currentIndex = 0;
    holder.set(state);
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("tr_a"));
    EXPECT_EQ(wakes("title"), titleWakes + 1);

    for (int step = 1; step <= 8; ++step) {
        state.position = std::chrono::milliseconds(250 * step);
        holder.set(state);
    }
    EXPECT_EQ(wakes("title"), titleWakes + 1);
    EXPECT_EQ(wakes("position"), positionWakes + 8);
    EXPECT_DOUBLE_EQ(view->property("position").toDouble(), 2000.0);
}

TEST_F(Controls, ThePlayerSingletonsReachTheContainersPlayer) {
    QObject* view = qml.loadText(R"(
        import QtQuick
        import Lumora
        Item {
            property bool shuffle: PlayerState.shuffle
            property real volume: PlayerState.volume
            property bool repeatOne: PlayerState.repeat === PlayerState.RepeatOne
            property bool hasCurrent: PlayerState.hasCurrent
            function change() {
                Player.toggleShuffle()
                Player.setVolume(0.3)
                Player.cycleRepeat()
                Player.cycleRepeat()
            }
        })");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->property("shuffle").toBool());
    EXPECT_FALSE(view->property("hasCurrent").toBool());
    QMetaObject::invokeMethod(view, "change");
    EXPECT_TRUE(view->property("shuffle").toBool());
    EXPECT_DOUBLE_EQ(view->property("volume").toDouble(), 0.3);
    EXPECT_TRUE(view->property("repeatOne").toBool());
}

// -- Like ----------------------------------------------------------------------------

TEST_F(Controls, LikeButtonsFollowTheLikedSetEachForItsOwnTrack) {
    setLanguage(l10n::Language::english);
    QQuickWindow* shown = window(R"(
        Row {
            LikeButton { objectName: "like-x"; trackId: "tr_x" }
            LikeButton { objectName: "like-y"; trackId: "tr_y" }
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* x = item(shown, "like-x");
    QQuickItem* y = item(shown, "like-y");
    ASSERT_TRUE(x && y);
    ASSERT_TRUE(test::waitUntil([&] { return !x->property("liked").toBool(); }));
    EXPECT_EQ(x->property("iconName").toString(), QStringLiteral("favorite_border"));
    EXPECT_EQ(x->property("tooltip").toString(), QStringLiteral("Like"));
    QSignalSpy yChanged(y, SIGNAL(likedChanged()));

    QTest::mouseClick(shown, Qt::LeftButton, {}, at(x));
    ASSERT_TRUE(test::waitUntil([&] { return x->property("liked").toBool(); }));
    EXPECT_EQ(x->property("iconName").toString(), QStringLiteral("favorite"));
    EXPECT_EQ(x->property("tooltip").toString(), QStringLiteral("Remove from liked"));
    EXPECT_FALSE(y->property("liked").toBool());
    EXPECT_EQ(yChanged.count(), 0);

    // The tooltip follows the language.
    setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(x->property("tooltip").toString(), QStringLiteral("Bỏ thích"));
    EXPECT_EQ(y->property("tooltip").toString(), QStringLiteral("Thích"));

    QTest::mouseClick(shown, Qt::LeftButton, {}, at(x));
    ASSERT_TRUE(test::waitUntil([&] { return !x->property("liked").toBool(); }));
    EXPECT_EQ(yChanged.count(), 0);
}

// -- Seek bar ------------------------------------------------------------------------

TEST_F(Controls, ASeekBarDragPreviewsSeeksOnReleaseAndHoldsUntilTheNextPosition) {
    QQuickWindow* shown = window(R"(
        SeekBar {
            id: bar
            objectName: "bar"
            y: 100
            width: 400
            position: 60000
            duration: 240000
            seekable: true
            property real lastSeek: -1
            onSeek: (position) => lastSeek = position
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* bar = item(shown, "bar");
    QQuickItem* slider = item(shown, "seek-bar-slider");
    QQuickItem* bubble = item(shown, "thin-slider-bubble");
    QQuickItem* left = item(shown, "seek-bar-position");
    ASSERT_TRUE(bar && slider && bubble && left);
    EXPECT_EQ(left->property("text").toString(), QStringLiteral("1:00"));
    EXPECT_FALSE(bubble->isVisible());

    const double width = slider->width();
    QTest::mousePress(shown, Qt::LeftButton, {}, at(slider, QPointF(width / 2, 10)));
    QTest::mouseMove(shown, at(slider, QPointF(width * 0.75, 10)));
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->property("text").toString(), QStringLiteral("3:00"));
    EXPECT_EQ(left->property("text").toString(), QStringLiteral("3:00"));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, at(slider, QPointF(width * 0.75, 10)));
    EXPECT_DOUBLE_EQ(bar->property("lastSeek").toDouble(), 180000);
    EXPECT_FALSE(bubble->isVisible());
    // The thumb waits at the released place for the player's next report.
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 0.75);
    bar->setProperty("position", 180250);
    EXPECT_NEAR(slider->property("value").toDouble(), 180250.0 / 240000, 1e-9);

    // A tap seeks at once.
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(slider, QPointF(0, 10)));
    EXPECT_DOUBLE_EQ(bar->property("lastSeek").toDouble(), 0);
}

TEST_F(Controls, ASeekBarWithoutADurationTakesNoInput) {
    QQuickWindow* shown = window(R"(
        SeekBar {
            objectName: "bar"
            width: 400
            position: 5000
            duration: 0
            seekable: true
            property int seeks: 0
            onSeek: seeks += 1
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* slider = item(shown, "seek-bar-slider");
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(slider));
    EXPECT_EQ(item(shown, "bar")->property("seeks").toInt(), 0);
    EXPECT_FALSE(item(shown, "thin-slider-thumb")->isVisible());
    EXPECT_EQ(item(shown, "seek-bar-position")->property("text").toString(),
              QStringLiteral("0:05"));
}

// -- Keyboard ------------------------------------------------------------------------

TEST_F(Controls, KeyboardFocusShowsTheRingAndAHeldKeyActivatesOnce) {
    QQuickWindow* shown = window(R"(
        Row {
            KeyboardActivatable {
                objectName: "first"; width: 100; height: 100; borderRadius: 6
                property int activations: 0
                onActivated: activations += 1
            }
            KeyboardActivatable {
                objectName: "second"; width: 100; height: 100
            }
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* first = item(shown, "first");
    auto ringOf = [](QQuickItem* control) {
        return QmlHarness::find<QQuickItem>(control, QStringLiteral("focus-ring"));
    };
    ASSERT_NE(ringOf(first), nullptr);
    EXPECT_FALSE(ringOf(first)->isVisible());

    QTest::keyClick(shown, Qt::Key_Tab);
    ASSERT_TRUE(first->hasActiveFocus());
    EXPECT_TRUE(ringOf(first)->isVisible());
    EXPECT_DOUBLE_EQ(ringOf(first)->property("radius").toDouble(), 6);

    QTest::keyPress(shown, Qt::Key_Space);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QCoreApplication::sendEvent(shown, &repeat);
    }
    QTest::keyRelease(shown, Qt::Key_Space);
    EXPECT_EQ(first->property("activations").toInt(), 1);
    QTest::keyClick(shown, Qt::Key_Return);
    QTest::keyClick(shown, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(first->property("activations").toInt(), 3);
    QTest::keyClick(shown, Qt::Key_A);
    EXPECT_EQ(first->property("activations").toInt(), 3);

    // Focus given by the pointer shows no ring.
    QQuickItem* second = item(shown, "second");
    second->forceActiveFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_FALSE(ringOf(second)->isVisible());
    EXPECT_FALSE(ringOf(first)->isVisible());
}

// The style's buttons and the switch: Tab shows the focus ring in the focus colour just
// around the face, also on a face filled with that colour; a click gives no focus.
TEST_F(Controls, TheStylesButtonsAndTheSwitchShowTheFocusRingAroundTheirFace) {
    QQuickWindow* shown = window(R"(
        Column {
            property color focusColour: Theme.focusRing
            objectName: "column"
            spacing: 20
            AppButton { objectName: "button"; text: "Add"; highlighted: true }
            AppToolButton { objectName: "tool"; text: "Sort" }
            ActionButton { objectName: "action"; text: "Rescan"; kind: ActionButton.Outlined }
            AppSwitch { objectName: "switch"; checked: true }
            Item { width: 10; height: 10 }
        })");
    ASSERT_NE(shown, nullptr);
    const QColor focusColour = item(shown, "column")->property("focusColour").value<QColor>();
    for (const char* name : {"button", "tool", "action", "switch"}) {
        SCOPED_TRACE(name);
        QQuickItem* control = item(shown, name);
        QTest::keyClick(shown, Qt::Key_Tab);
        ASSERT_TRUE(control->hasActiveFocus());
        auto* ring = QmlHarness::find<QQuickItem>(control, QStringLiteral("focus-ring"));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        auto* border = qvariant_cast<QObject*>(ring->property("border"));
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->property("color").value<QColor>(), focusColour);
        EXPECT_GT(border->property("width").toReal(), 0);
        // Around the face: the background (the switch's track) lies inside the ring.
        auto* face = qvariant_cast<QQuickItem*>(
            control->property(qstrcmp(name, "switch") == 0 ? "indicator" : "background"));
        ASSERT_NE(face, nullptr);
        const QRectF ringRect = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
        const QRectF faceRect = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
        EXPECT_TRUE(ringRect.contains(faceRect)) << name;
        EXPECT_GT(ringRect.width(), faceRect.width());
    }
    // A click gives no focus, so no ring either: what had the focus keeps it.
    QQuickItem* button = item(shown, "button");
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(button));
    EXPECT_FALSE(button->hasActiveFocus());
    EXPECT_TRUE(item(shown, "switch")->hasActiveFocus());
    EXPECT_FALSE(QmlHarness::find<QQuickItem>(button, QStringLiteral("focus-ring"))->isVisible());
}

// -- Cards ---------------------------------------------------------------------------

TEST_F(Controls, ACardsPlayButtonTakesThePointerOnlyWhileShown) {
    QQuickWindow* shown = window(R"(
        MediaCard {
            objectName: "card"
            x: 100; y: 50
            size: 118
            playable: true
            title: "Mùa thu phố cũ"
            property int opens: 0
            property int plays: 0
            onOpened: opens += 1
            onPlayed: plays += 1
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* card = item(shown, "card");
    QQuickItem* play = item(shown, "media-card-play");
    ASSERT_TRUE(card && play);
    EXPECT_NEAR(card->implicitHeight(), 173.45, 1e-9);
    EXPECT_FALSE(play->isEnabled());

    // A touch where the hidden button sits (a touch moves no pointer over the card)
    // opens the card.
    const QPoint onButton = at(play);
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    QTest::touchEvent(shown, touchScreen).press(0, onButton);
    QTest::touchEvent(shown, touchScreen).release(0, onButton);
    EXPECT_EQ(card->property("opens").toInt(), 1);
    EXPECT_EQ(card->property("plays").toInt(), 0);
    EXPECT_FALSE(play->isEnabled());

    // Hovered, the button shows and takes the click.
    QTest::mouseMove(shown, at(card));
    QTest::mouseMove(shown, onButton);
    ASSERT_TRUE(test::waitUntil([&] { return play->isEnabled(); }));
    QTest::mouseClick(shown, Qt::LeftButton, {}, onButton);
    EXPECT_EQ(card->property("plays").toInt(), 1);
    EXPECT_EQ(card->property("opens").toInt(), 1);

    // Away from the card it hides again.
    QTest::mouseMove(shown, QPoint(550, 380));
    ASSERT_TRUE(test::waitUntil([&] { return !play->isEnabled(); }));
}

TEST_F(Controls, AShelfSizesItsListFromTheCardAndTheInset) {
    QQuickWindow* shown = window(R"(
        Shelf {
            objectName: "shelf"
            width: 600
            cardSize: 118
            itemInset: 8
            model: 3
            delegate: Item { width: 134; height: 189 }
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* list = item(shown, "shelf-list");
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(list->height(), 173.45 + 16, 1e-9);
    EXPECT_DOUBLE_EQ(list->property("leftMargin").toDouble(), 8);
    EXPECT_DOUBLE_EQ(list->property("spacing").toDouble(), 0);
    EXPECT_FALSE(item(shown, "shelf-show-all")->isVisible());
}

// Cards that come in before the others (a scan's new albums at the front of a shelf) move
// nothing by themselves: the list's own highlight, which nothing shows, once glided after
// the row the list took as current, a frame at a time, and kept the window drawing.
TEST_F(Controls, CardsComingInAtTheFrontOfAShelfLeaveNothingMoving) {
    QQuickWindow* shown = window(R"(
        property var cards: null
        ListModel { id: cardModel }
        Shelf {
            objectName: "shelf"
            width: 600
            model: cards
            delegate: Item { width: 134; height: 189 }
        }
        function fill(n) { for (let i = 0; i < n; ++i) cardModel.insert(0, {}) }
        function show() { cards = cardModel })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* list = item(shown, "shelf-list");
    ASSERT_NE(list, nullptr);
    // The cards arrive after the shelf was made, as a page's lists do.
    QMetaObject::invokeMethod(shown, "fill", Q_ARG(QVariant, 20));
    QMetaObject::invokeMethod(shown, "show");
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() == 20; }));
    ASSERT_TRUE(QmlHarness::waitForLayout(shown));
    QMetaObject::invokeMethod(shown, "fill", Q_ARG(QVariant, 10));
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() == 30; }));
    const auto highlightX = [&] {
        auto* highlight = list->property("highlightItem").value<QQuickItem*>();
        return highlight ? highlight->x() : 0.0;
    };
    const double before = highlightX();
    test::letTimePass(300);  // proves the highlight stays where it is
    EXPECT_DOUBLE_EQ(highlightX(), before);
}

// -- Lists by keys -------------------------------------------------------------------

// One list of each kind between two buttons, under the window's KeyboardFocus; its
// entries are named "e0", "e1", … and `perLine` of them stand on a line.
struct ListCase {
    const char* name;
    const char* list;
    int forward;  // the arrow to the next entry
    int back;
    int across;  // an arrow the list leaves alone
    int down;    // the arrow to the next line, for grids
    int perLine;
    bool wraps;
};

class ListKeys : public Controls, public ::testing::WithParamInterface<ListCase> {};

// Tab stops once in the list (at its current entry, else its first) and goes on past it,
// the arrows of its axis move among the entries (ringed, shown), those across it move
// nothing, Home and End go to the ends, and at its end a list that wraps goes round.
TEST_P(ListKeys, AListIsOneTabStopAndItsArrowsMoveInside) {
    const ListCase& c = GetParam();
    QQuickWindow* shown = window(QByteArray(R"(
        Column {
            KeyboardFocus {}
            AppButton { objectName: "before"; text: "Before" }
            )") + c.list + R"(
            AppButton { objectName: "after"; text: "After" }
        })");
    ASSERT_NE(shown, nullptr);
    auto focused = [&] {
        QQuickItem* now = shown->activeFocusItem();
        return now ? now->objectName() : QString();
    };
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(shown, static_cast<Qt::Key>(key), modifiers);
    };
    auto entry = [](int i) { return QStringLiteral("e%1").arg(i); };
    auto ringedAndShown = [&] {
        QQuickItem* now = shown->activeFocusItem();
        auto* ring = QmlHarness::find<QQuickItem>(now, QStringLiteral("focus-ring"));
        const QRectF place = now->mapRectToScene(QRectF(0, 0, now->width(), now->height()));
        return ring && ring->isVisible() && place.top() >= 0 && place.bottom() <= shown->height() &&
               place.left() >= 0 && place.right() <= shown->width();
    };

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("before"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), entry(0));
    EXPECT_TRUE(ringedAndShown());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("after"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), entry(0));

    press(c.forward);
    EXPECT_EQ(focused(), entry(1));
    press(c.forward);
    EXPECT_EQ(focused(), entry(2));
    EXPECT_TRUE(ringedAndShown());
    press(c.across);
    EXPECT_EQ(focused(), entry(2));
    if (c.down) {
        press(c.down);
        EXPECT_EQ(focused(), entry(2 + c.perLine));
        press(c.back);
        EXPECT_EQ(focused(), entry(1 + c.perLine));
    } else {
        press(c.back);
        EXPECT_EQ(focused(), entry(1));
    }
    const QString current = focused();
    // Back into the list at the entry it had.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("before"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), current);

    press(Qt::Key_End);
    const QString last = focused();
    EXPECT_NE(last, current);
    EXPECT_TRUE(ringedAndShown()) << last.toStdString();
    press(c.forward);
    EXPECT_EQ(focused(), c.wraps ? entry(0) : last);
    press(Qt::Key_Home);
    EXPECT_EQ(focused(), entry(0));
    EXPECT_TRUE(ringedAndShown());
    press(c.back);
    EXPECT_EQ(focused(), c.wraps ? last : entry(0));
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ListKeys,
    ::testing::Values(
        ListCase{"column",
                 "Column { FocusGroup.list: true; Repeater { model: 6; delegate: "
                 "KeyboardActivatable { required property int index; objectName: 'e' + index; "
                 "width: 60; height: 30 } } }",
                 Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, 0, 1, false},
        ListCase{"wrappingColumn",
                 "Column { FocusGroup.list: true; FocusGroup.wraps: true; Repeater { model: 6; "
                 "delegate: KeyboardActivatable { required property int index; objectName: 'e' + "
                 "index; width: 60; height: 30 } } }",
                 Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, 0, 1, true},
        ListCase{"listView",
                 "ListView { width: 60; height: 100; clip: true; model: 40; FocusGroup.list: "
                 "true; delegate: KeyboardActivatable { required property int index; objectName: "
                 "'e' + index; width: 60; height: 30 } }",
                 Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, 0, 1, false},
        ListCase{"horizontalListView",
                 "ListView { width: 200; height: 30; clip: true; orientation: ListView.Horizontal; "
                 "model: 40; FocusGroup.list: true; delegate: KeyboardActivatable { required "
                 "property int index; objectName: 'e' + index; width: 60; height: 30 } }",
                 Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, 0, 1, false},
        ListCase{"grid",
                 "Grid { columns: 3; FocusGroup.list: true; Repeater { model: 9; delegate: "
                 "KeyboardActivatable { required property int index; objectName: 'e' + index; "
                 "width: 60; height: 30 } } }",
                 Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Down, 3, false},
        ListCase{"gridView",
                 "GridView { width: 180; height: 100; clip: true; cellWidth: 60; cellHeight: 30; "
                 "model: 40; FocusGroup.list: true; delegate: KeyboardActivatable { required "
                 "property int index; objectName: 'e' + index; width: 60; height: 30 } }",
                 Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Down, 3, false}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// -- Settings rows and chips ---------------------------------------------------------

TEST_F(Controls, SwitchRowsAndChipsReportTapsOnlyWhereAllowed) {
    QQuickWindow* shown = window(R"(
        Column {
            width: 400
            property string log
            SettingsSwitchRow {
                objectName: "on"; width: 400; title: "On"; checked: true
                onSwitched: (checked) => parent.log += "on:" + checked + ";"
            }
            SettingsSwitchRow {
                objectName: "fixed"; width: 400; title: "Fixed"; toggleable: false
                onSwitched: (checked) => parent.log += "fixed:" + checked + ";"
            }
            AppChip {
                objectName: "kept"; label: "Kept"; selected: true
                onSelectionRequested: (selected) => parent.log += "kept:" + selected + ";"
            }
            AppChip {
                objectName: "loose"; label: "Loose"; selected: true; deselectable: true
                onSelectionRequested: (selected) => parent.log += "loose:" + selected + ";"
            }
            AppChip {
                objectName: "other"; label: "Other"
                onSelectionRequested: (selected) => parent.log += "other:" + selected + ";"
            }
        })");
    ASSERT_NE(shown, nullptr);
    for (const char* name : {"on", "fixed", "kept", "loose", "other"})
        QTest::mouseClick(shown, Qt::LeftButton, {}, at(item(shown, name)));
    QQuickItem* on = item(shown, "on");
    QTest::mouseClick(shown, Qt::LeftButton, {},
                      at(QmlHarness::find<QQuickItem>(on, QStringLiteral("settings-switch"))));
    QObject* column = on->parentItem();
    EXPECT_EQ(column->property("log").toString(),
              QStringLiteral("on:false;loose:false;other:true;on:false;"));
    // The switch shows the row's value; taps never flip it behind the owner's back.
    EXPECT_TRUE(QmlHarness::find<QQuickItem>(on, QStringLiteral("settings-switch"))
                    ->property("checked")
                    .toBool());
}

// -- Styles --------------------------------------------------------------------------

TEST_F(Controls, ControlStylesDeriveFromTheThemesTextStyles) {
    QObject* view = qml.loadText(R"(
        import QtQuick
        import Lumora
        Item {
            property font cardTitle: ControlStyles.mediaCardTitle.font
            property int cardTitleWeight: ControlStyles.mediaCardTitle.weight
            property font quick: ControlStyles.quickAccessTitle.font
            property font header: ControlStyles.sectionHeader.font
            property font note: ControlStyles.sectionNote.font
            property real badgeLine: ControlStyles.qualityBadge.lineHeight
            property color logoDisc: ControlStyles.logoDisc
            property int hover: ControlStyles.hoverDuration
            property string heightOfCard: ControlRules.mediaCardHeight(118, Theme.textScale).toFixed(2)
        })");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("cardTitle").value<QFont>().pixelSize(), 13);  // 12.5, half up
    EXPECT_EQ(view->property("cardTitleWeight").toInt(), 600);
    EXPECT_EQ(view->property("quick").value<QFont>().weight(), QFont::Bold);
    const QFont header = view->property("header").value<QFont>();
    EXPECT_EQ(view->property("note").value<QFont>().capitalization(), QFont::MixedCase);
    EXPECT_EQ(header.pixelSize(), 12);
    EXPECT_EQ(header.weight(), QFont::ExtraBold);
    EXPECT_EQ(header.capitalization(), QFont::AllUppercase);
    EXPECT_DOUBLE_EQ(header.letterSpacing(), 0.5);
    EXPECT_DOUBLE_EQ(view->property("badgeLine").toDouble(), 12.0);
    EXPECT_EQ(view->property("logoDisc").value<QColor>(), QColor(6, 6, 6));  // dark by default
    EXPECT_EQ(view->property("hover").toInt(), 200);
    EXPECT_EQ(view->property("heightOfCard").toString(), QStringLiteral("173.45"));
}

TEST_F(Controls, BadgeAndSubtitleStylesKeepTheirSizesAtTheUsualScale) {
    QObject* view = qml.loadText(R"(
        import QtQuick
        import Lumora
        Item {
            property font qualityLabel: ControlStyles.qualityLabel.font
            property font barBadge: ControlStyles.barBadge.font
            property font qualityTag: ControlStyles.qualityTag.font
            property font headerSubtitle: ControlStyles.headerSubtitle.font
            property font optionDescription: ControlStyles.optionDescription.font
            property font bannerText: ControlStyles.bannerText.font
        })");
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* style;
        int pixelSize;
        QFont::Weight weight;
        double letterSpacing;
    };
    const Case cases[] = {
        {"qualityLabel", 12, QFont::DemiBold, 0.0},  // 11.5, half up
        {"barBadge", 10, QFont::ExtraBold, 0.4},
        {"qualityTag", 10, QFont::ExtraBold, 0.6},
        {"headerSubtitle", 14, QFont::Normal, 0.0},
        {"optionDescription", 13, QFont::Normal, 0.0},
        {"bannerText", 13, QFont::Normal, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const QFont font = view->property(c.style).value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.weight(), c.weight);
        EXPECT_NEAR(font.letterSpacing(), c.letterSpacing, 1.0 / 64);  // QFont keeps 1/64 px
    }
}

TEST_F(Controls, BadgesShowTheFormatsLabels) {
    QObject* view = qml.loadText(R"(
        import QtQuick
        import Lumora
        Row {
            QualityBadge { objectName: "hires"; format: Format.audioFormat("flac", 96000, 24, -1, -1) }
            QualityBadge { objectName: "lossy"; format: Format.audioFormat("mp3", 44100, -1, -1, 320) }
            FormatBadge { objectName: "mp3"; format: Format.audioFormat("mp3", 44100, -1, -1, 320) }
        })");
    ASSERT_NE(view, nullptr);
    auto* hires = QmlHarness::find<QQuickItem>(view, QStringLiteral("hires"));
    auto* lossy = QmlHarness::find<QQuickItem>(view, QStringLiteral("lossy"));
    auto* mp3 = QmlHarness::find<QQuickItem>(view, QStringLiteral("mp3"));
    ASSERT_TRUE(hires && lossy && mp3);
    EXPECT_GT(hires->implicitWidth(), 6);
    EXPECT_EQ(lossy->implicitWidth(), 0);
    EXPECT_FALSE(lossy->isVisible());
    EXPECT_GT(mp3->implicitWidth(), 16);
}

// -- Scrolling titles on a stepped clock ---------------------------------------------

class SteppedControls : public Controls {
protected:
    SteppedControls() {
        // Before anything takes the clock: the frame clock is made over this one.
        services().declare<player::Clock>([this](ServiceContainer&) {
            auto manual = std::make_unique<player::test::ManualClock>();
            clock = manual.get();
            return std::unique_ptr<player::Clock>(std::move(manual));
        });
        (void)services().get<player::Clock>();
    }

    player::test::ManualClock* clock = nullptr;
};

TEST_F(SteppedControls, AnOverlongTitleScrollsWhileHoveredAndAFittingOneNever) {
    QQuickWindow* shown = window(R"(
        Column {
            MarqueeText {
                objectName: "long"; width: 120
                text: "A title much too long for its narrow place in the row"
            }
            MarqueeText {
                objectName: "short"; width: 300
                text: "Short"
            }
        })");
    ASSERT_NE(shown, nullptr);
    QQuickItem* long_ = item(shown, "long");
    QQuickItem* short_ = item(shown, "short");
    QTest::mouseMove(shown, at(long_));
    ASSERT_TRUE(test::waitUntil([&] { return long_->property("scrolling").toBool(); }));
    auto offset = [&] {
        auto* loader = QmlHarness::find<QQuickItem>(long_, QStringLiteral("marquee-scroller"));
        return loader ? -loader->x() : -1.0;
    };
    clock->advance(std::chrono::milliseconds(650));
    EXPECT_DOUBLE_EQ(offset(), 0);
    clock->advance(std::chrono::milliseconds(1050));  // 1 s into the scroll
    EXPECT_NEAR(offset(), 40, 1);

    QTest::mouseMove(shown, at(short_));
    ASSERT_TRUE(test::waitUntil([&] { return !long_->property("scrolling").toBool(); }));
    clock->advance(std::chrono::milliseconds(2000));
    EXPECT_FALSE(short_->property("scrolling").toBool());
}

// -- Tooltips --------------------------------------------------------------------------

// One tooltip rule for every control: a tip whose control reports the pointer on it (its
// hover may be stale: the pointer left while the control moved or went) goes at a press
// anywhere in the window, while a button is held, with a new location, and while its
// control is hidden or out of its window; it shows again once the pointer has come back.
TEST_F(Controls, ATooltipGoesWithAPressAHeldButtonItsControlAndTheLocation) {
    QQuickWindow* shown = window(R"qml(
    Item {
        objectName: "box"
        x: 20; y: 20; width: 100; height: 40
        HoverTip { objectName: "tip"; text: "Alpha" }
    }
    Rectangle { objectName: "elsewhere"; x: 300; y: 200; width: 100; height: 100 }
)qml");
    ASSERT_NE(shown, nullptr);
    QQuickItem* box = item(shown, "box");
    auto* tip = QmlHarness::find<ui::HoverTip>(shown, QStringLiteral("tip"));
    ASSERT_TRUE(box && tip);
    const QPoint elsewhere = at(item(shown, "elsewhere"));
    auto& location = services().get<ui::CurrentLocation>();
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> undo;
        // Shown again after undo without the pointer leaving first.
        bool backByItself;
    } cases[] = {
        {"a press elsewhere", [&] { QTest::mousePress(shown, Qt::LeftButton, {}, elsewhere); },
         [&] { QTest::mouseRelease(shown, Qt::LeftButton, {}, elsewhere); }, false},
        {"a touch of its own control", [&] { tip->setPressed(true); },
         [&] { tip->setPressed(false); }, false},
        {"a new location", [&] { location.set(QStringLiteral("/library")); }, [] {}, false},
        {"its control hidden", [&] { box->setVisible(false); }, [&] { box->setVisible(true); },
         true},
        {"its control out of the window",
         [&] { box->setParentItem(nullptr); },
         [&] { box->setParentItem(shown->contentItem()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy changes(tip, &ui::HoverTip::changed);
        tip->setHovered(true);
        ASSERT_TRUE(tip->shown());
        c.act();
        EXPECT_FALSE(tip->shown());
        EXPECT_GT(changes.count(), 1);
        c.undo();
        EXPECT_EQ(tip->shown(), c.backByItself);
        // The pointer leaves and comes back.
        tip->setHovered(false);
        tip->setHovered(true);
        EXPECT_TRUE(tip->shown());
        tip->setHovered(false);
    }

    // A button held from elsewhere (a drag passing over): no tip until it is let go.
    QTest::mousePress(shown, Qt::LeftButton, {}, elsewhere);
    tip->setHovered(true);
    EXPECT_FALSE(tip->shown());
    QTest::mouseRelease(shown, Qt::LeftButton, {}, elsewhere);
    EXPECT_TRUE(tip->shown());
    tip->setHovered(false);
}

// The pointer rests on a button, and its page goes before the tooltip's delay has run out
// (the page changed by a key or the router, the pointer not moving): the tooltip waiting
// to show goes with it, so no tip opens for a control in no window, and none shows.
TEST_F(Controls, AWaitingTooltipGoesWithItsPage) {
    QQuickWindow* shown = window(R"qml(
    Component {
        id: page
        Item {
            AppToolButton {
                objectName: "button"; x: 20; y: 20; width: 80; height: 40; tooltip: "Alpha"
            }
        }
    }
    Loader { objectName: "loader"; width: 300; height: 200; sourceComponent: page }
    StackView {
        id: stack
        objectName: "stack"; x: 300; width: 300; height: 200; initialItem: page
    }
    Component { id: other; Item {} }
    function replaceStackPage() { stack.replace(null, other, {}, StackView.Immediate) }
)qml");
    ASSERT_NE(shown, nullptr);
    QQuickItem* loader = item(shown, "loader");
    QQuickItem* stack = item(shown, "stack");
    ASSERT_TRUE(loader && stack);
    const auto sharedTip = [&]() -> QString {
        QObject* tip = qml.engine().property("_q_QQuickToolTip").value<QObject*>();
        return tip && tip->property("visible").toBool() ? tip->property("text").toString()
                                                        : QString();
    };
    const struct {
        const char* what;
        QQuickItem* page;
        std::function<void()> leave;
    } cases[] = {
        {"a loader unloads it", loader, [&] { loader->setProperty("active", false); }},
        {"a stack replaces it", stack,
         [&] { QMetaObject::invokeMethod(shown, "replaceStackPage"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QQuickItem> button =
            QmlHarness::find<QQuickItem>(c.page, QStringLiteral("button"));
        ASSERT_NE(button, nullptr);
        auto* tip = button->findChild<ui::HoverTip*>();
        ASSERT_NE(tip, nullptr);
        QTest::mouseMove(shown, at(button));
        // The page goes at once, while Qt's shared tooltip waits out its delay.
        ASSERT_TRUE(test::waitUntil([&] { return tip->shown(); }));
        c.leave();
        ASSERT_TRUE(test::waitUntil([&] { return !button || !button->window(); }));
        test::letTimePass(2 * services().get<ui::Theme>().tooltipDelay());
        EXPECT_EQ(sharedTip(), QString());
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
        qml.clearWarnings();
        QTest::mouseMove(shown, QPoint(590, 390));
    }
}

}  // namespace
}  // namespace lumora
