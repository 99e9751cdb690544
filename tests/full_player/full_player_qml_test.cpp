// The full player over the application's container: opened from the mini player of the
// narrow window as a screen, sliding on a stepped clock, covering the shell only while it
// stands open, pulled down through its first screen, its header per play context and its
// first screen's layout in both languages, the queue sheet it opens, and closing itself
// when the last queue item goes. Any QML warning fails a test.
#include "manual_clock.h"
#include "player_views_fixture.h"

#include "features/full_player/full_player_opener.h"
#include "features/full_player/full_player_route.h"
#include "features/full_player/full_player_rules.h"
#include "ui/sheets/screen_host.h"

#include <QPointer>
#include <QSignalSpy>

#include <chrono>

namespace lumora::full_player {
namespace {

using namespace std::chrono_literals;
using test::QmlHarness;
using test::waitUntil;

class FullPlayerViews : public test::PlayerViewsTest {
protected:
    FullPlayerViews() {
        // The manual clock is declared before the test loads a window, so the slides move only
        // when a test steps them. The container owns the clock; the cast holds because the factory
        // above makes exactly this type.
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
    }

    // The application's window at width × height, a track playing.
    bool start(const QString& contextType = {}, const QString& label = {}, int width = 480,
               int height = 900) {
        // One track is enough, and it leaves a queue that a single removal empties.
        ids_ = addTracks(1);
        if (ids_.size() != 1)
            return false;
        // The context id is passed only together with a type; with the default arguments the track
        // plays without any context.
        player().playTracks(ids_, contextType, contextType.isEmpty() ? QString() : QStringLiteral("c1"),
                            label, 0);
        // Playback starts asynchronously, so up to 10 seconds are allowed until it runs and the
        // duration is known.
        if (!waitUntil([&] { return state().isPlaying() && state().duration() > 0; }, 10000))
            return false;
        root_ = qobject_cast<QQuickWindow*>(qml.load(QStringLiteral("qrc:/Lumora/Main.qml")));
        if (!root_)
            return false;
        root_->resize(width, height);
        root_->show();
        return QTest::qWaitForWindowExposed(root_);
    }

    // Opens the full player through the mini player and finds its route.
    bool openFromMiniPlayer() {
        // The card can exist before it is laid out. Waiting for a visible card with a width gives
        // the click a real point to hit.
        QQuickItem* card = nullptr;
        if (!waitUntil([&] {
                card = item(root_, "mini-player-card");
                return card && card->isVisible() && card->width() > 0;
            }))
            return false;
        QTest::mouseClick(root_, Qt::LeftButton, {}, at(card));
        if (!waitUntil([&] { return item(root_, "full-player-route") != nullptr; }))
            return false;
        // The item is found by its object name, the route as a child object of it. Tests drive
        // that route directly, so opening fails if it is absent.
        route_ = item(root_, "full-player-route")->findChild<FullPlayerRoute*>();
        return route_ != nullptr;
    }

    // Time moves first, then the events that the frame queued are handled, so a test reads the
    // state after both.
    void step(std::chrono::milliseconds by) {
        clock_->advance(by);
        QCoreApplication::processEvents();
    }

    ui::ScreenHost& screens() { return services().get<ui::ScreenHost>(); }
    // The page is looked up afresh on each call and must exist: after the screen is gone the
    // lookup gives null, which is not checked here.
    double pageY() { return item(root_, "full-player")->y(); }
    QString text(const char* name) { return item(root_, name)->property("text").toString(); }

    player::test::ManualClock* clock_ = nullptr;
    QStringList ids_;
    QQuickWindow* root_ = nullptr;
    FullPlayerRoute* route_ = nullptr;
};

TEST_F(FullPlayerViews, SlidesInWithoutDimmingAndCoversTheShellOnlyWhileStandingOpen) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    EXPECT_EQ(screens().depth(), 1);
    QQuickItem* backdrop = item(root_, "full-player-backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(screens().coversShell());
    // Part of the slide only; the 200 ms that follow bring the total to 350 ms, past its end.
    step(150ms);
    EXPECT_GT(pageY(), 0.0) << "still sliding";
    EXPECT_EQ(backdrop->opacity(), 0.0);
    EXPECT_FALSE(screens().coversShell());
    step(200ms);
    EXPECT_EQ(pageY(), 0.0);
    EXPECT_TRUE(screens().coversShell());

    // Pulled down, the shell shows through the backdrop; springing back covers it again.
    ASSERT_TRUE(route_->beginDrag());
    // A tenth of the 900 px window is 90 px. While dragged the page follows the value in a
    // straight line, without easing.
    route_->dragBy(0.1);
    EXPECT_FALSE(screens().coversShell());
    EXPECT_GT(backdrop->opacity(), 0.0);
    EXPECT_NEAR(pageY(), 90.0, 1e-6);
    // No fling and only a tenth pulled, less than a quarter, so the route springs back instead of
    // closing.
    route_->endDrag(0, 900);
    step(250ms);
    EXPECT_EQ(pageY(), 0.0);
    EXPECT_TRUE(screens().coversShell());

    // The Back key plays the ordinary way out.
    QTest::keyClick(root_, Qt::Key_Back);
    // Coverage must end with the key press, before any frame is stepped; otherwise the page would
    // slide away over a hidden shell.
    EXPECT_FALSE(screens().coversShell());
    step(100ms);
    EXPECT_GT(pageY(), 0.0);
    EXPECT_EQ(backdrop->opacity(), 0.0);
    step(200ms);
    // The slide has ended by now, but taking the screen off the stack may need further turns of
    // the event loop, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return screens().depth() == 0; }));
}

TEST_F(FullPlayerViews, APullOnTheHeaderClosesItAndOneOnTheControlsDoesNot) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    ASSERT_TRUE(screens().coversShell());

    // On the controls, below the progress bar: the page stays.
    QQuickItem* controls = item(root_, "player-controls");
    const QPoint low = at(controls, QPointF(2, controls->height() / 2));
    // The 80 px that follow would be ample to begin a pull above the progress bar, so an unchanged
    // mode shows that the starting point decides.
    QTest::mousePress(root_, Qt::LeftButton, {}, low);
    for (int dy = 10; dy <= 80; dy += 10)
        QTest::mouseMove(root_, low + QPoint(0, dy), 16);
    EXPECT_EQ(route_->mode(), FullPlayerRoute::Mode::Normal);
    QTest::mouseRelease(root_, Qt::LeftButton, {}, low + QPoint(0, 80), 16);
    EXPECT_EQ(pageY(), 0.0);

    // On the header: the page follows and, let go past a quarter, leaves.
    const QPoint high = at(item(root_, "full-player-context-line"));
    QTest::mousePress(root_, Qt::LeftButton, {}, high);
    // Small steps keep the speed near 5 px per 16 ms, about 312 px/s, so the distance closes the
    // page and not a fling: 400 of 900 px is 0.44, past a quarter.
    for (int dy = 5; dy <= 400; dy += 5)
        QTest::mouseMove(root_, high + QPoint(0, dy), 16);
    EXPECT_EQ(route_->mode(), FullPlayerRoute::Mode::Dragging);
    // The bound is loose because the first pixels, up to the slop, do not move the page.
    EXPECT_GT(pageY(), 300.0);
    EXPECT_FALSE(screens().coversShell());
    QTest::mouseRelease(root_, Qt::LeftButton, {}, high + QPoint(0, 400), 16);
    EXPECT_EQ(route_->mode(), FullPlayerRoute::Mode::Closing);
    // A close after a drag takes at most 250 ms, so one step of 300 ms runs it out.
    step(300ms);
    EXPECT_TRUE(waitUntil([&] { return screens().depth() == 0; }));
}

TEST_F(FullPlayerViews, TheHeaderNamesThePlayContextInBothLanguages) {
    ASSERT_TRUE(start(QStringLiteral("playlist"), QStringLiteral("Đường xa")));
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    // The language changes while the page is open, so the line has to retranslate in place. The
    // label is the caller's own text and stays as given.
    setLanguage(l10n::Language::english);
    EXPECT_EQ(text("full-player-context-line"), QStringLiteral("PLAYING FROM PLAYLIST"));
    EXPECT_EQ(text("full-player-context-label"), QStringLiteral("Đường xa"));
    EXPECT_TRUE(item(root_, "full-player-context-label")->isVisible());
    setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(text("full-player-context-line"), QStringLiteral("ĐANG PHÁT TỪ PLAYLIST"));

    // Without a label: only "Now playing".
    player().playTracks(ids_, QString(), QString(), QString(), 0);
    // The context is replaced while the page stays open; the wait keeps the checks below from
    // reading the old header.
    ASSERT_TRUE(waitUntil([&] { return !state().hasPlayContext(); }));
    EXPECT_EQ(text("full-player-context-line"), QStringLiteral("ĐANG PHÁT"));
    EXPECT_FALSE(item(root_, "full-player-context-label")->isVisible());
    setLanguage(l10n::Language::english);
    EXPECT_EQ(text("full-player-context-line"), QStringLiteral("NOW PLAYING"));
}

TEST_F(FullPlayerViews, TheFirstScreenLeavesThePeekAndTheStageFollowsTheRule) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    // Translated texts can change the heights of the header and of the part below the stage, so
    // the layout is measured again in each language.
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        QCoreApplication::processEvents();
        QQuickItem* first = item(root_, "full-player-first-screen");
        QQuickItem* header = item(root_, "full-player-header");
        QQuickItem* stage = item(root_, "full-player-stage");
        QQuickItem* rest = item(root_, "full-player-rest");
        QQuickItem* scroller = item(root_, "full-player-scroller");
        ASSERT_TRUE(first && header && stage && rest && scroller);
        // The rule takes the visible height and the greatest stage side, which is the width less
        // 48 px of margins.
        const FirstScreenLayout layout{scroller->height(), first->width() - 48};
        // The expected side is computed from the heights really laid out, so the test holds
        // whatever the fonts measure. The exact comparisons below need the page to use the same
        // rule.
        const double side =
            firstScreenStageSide(layout, first->width(), header->height(), rest->height());
        EXPECT_EQ(stage->width(), side);
        EXPECT_EQ(stage->height(), side);
        // The 26 px are the gap between header and stage; the rest follows the stage with no
        // further gap.
        EXPECT_EQ(stage->y(), header->height() + 26);
        EXPECT_EQ(stage->x(), (first->width() - side) / 2);
        EXPECT_EQ(rest->y(), header->height() + 26 + side);
        EXPECT_EQ(first->height(), header->height() + 26 + side + rest->height());
        // The 72 px peek is exact only when the height limits the stage. At the width cap more
        // room is left, for example 84 px on a 390 x 800 page.
        if (side < first->width() - 48) {
            EXPECT_EQ(scroller->height() - first->height(), 72.0) << "the peek";
        }
    }
    // The tools: output device, lyrics, name editing, queue.
    for (const char* tool : {"full-player-devices", "lyrics-button", "full-player-edit-names",
                             "full-player-queue"}) {
        SCOPED_TRACE(tool);
        // The search starts at the tools row, so a button of the same name elsewhere on the page
        // does not count.
        QQuickItem* found = item(item(root_, "full-player-tools"), tool);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->isVisible());
    }
}

TEST_F(FullPlayerViews, TheQueueSheetOpensAt80PercentAndDragsUpTo95) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    QTest::mouseClick(root_, Qt::LeftButton, {}, at(item(root_, "full-player-queue")));
    // A QPointer turns null when its object is destroyed, which is how the end of the test sees
    // that the sheet is really gone.
    QPointer<QObject> sheet;
    ASSERT_TRUE(waitUntil([&] { return (sheet = QmlHarness::find(root_, QStringLiteral("queue-sheet"))); }));
    EXPECT_EQ(item(root_, "queue-grab-handle") != nullptr, true) << "the queue's own handle";
    EXPECT_FALSE(item(root_, "sheet-drag-handle")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return sheet->property("height").toDouble() == 900 * 0.8; }));
    // Dragged by its top: up to 95 % at most, down to 40 % at least.
    const auto drag = [&](int by) {
        // The strip is looked up for each drag because the sheet's top edge has moved since the
        // last one.
        const QPoint from = at(item(root_, "sheet-resize-strip"));
        QTest::mousePress(root_, Qt::LeftButton, {}, from);
        const int steps = 20;
        // Multiplying before dividing keeps the integer steps even: for -60 they are -3, -6 and so
        // on, whereas i / steps would stay 0 until the last move.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(root_, from + QPoint(0, by * i / steps), 16);
        QTest::mouseRelease(root_, Qt::LeftButton, {}, from + QPoint(0, by), 16);
    };
    drag(-60);
    // 60 of 900 px add 0.067, giving about 0.867; the tolerance of 0.01 allows 9 px.
    EXPECT_NEAR(sheet->property("heightFraction").toDouble(), 0.8 + 60.0 / 900, 0.01);
    // Unclamped this would reach about 1.09, so the sheet has to stop at 0.95, which is 855 px.
    drag(-200);
    EXPECT_EQ(sheet->property("height").toDouble(), 900 * 0.95);
    // From 855 px, 600 px down would leave 255 px; the lower bound holds it at 360 px.
    drag(600);
    EXPECT_EQ(sheet->property("height").toDouble(), 900 * 0.4);
    QMetaObject::invokeMethod(sheet, "close");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
}

TEST_F(FullPlayerViews, AMenuActionThatNavigatesClosesItFirst) {
    ASSERT_TRUE(start(QStringLiteral("album"), QStringLiteral("Album thử")));
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    QTest::mouseClick(root_, Qt::LeftButton, {}, at(item(root_, "full-player-menu")));
    QQuickItem* goToAlbum = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        goToAlbum = item(root_, "action-go-to-album");
        return goToAlbum && goToAlbum->isVisible() && goToAlbum->height() > 0;
    }));
    // Once the sheet stands in place.
    ASSERT_TRUE(waitUntil([&] {
        // A click aimed at a sheet that is still moving could miss the action, so its position is
        // used only after the sheet reports itself opened.
        QObject* sheet = QmlHarness::find(root_, QStringLiteral("action-sheet"));
        return sheet && sheet->property("opened").toBool();
    }));
    QTest::mouseClick(root_, Qt::LeftButton, {}, at(goToAlbum));
    EXPECT_TRUE(waitUntil([&] {
        // The way out runs on the manual clock. Waiting without stepping it would never let the
        // slide finish.
        step(16ms);
        return screens().depth() == 0;
    }));
}

TEST_F(FullPlayerViews, EachViewLoadsAloneInBothLanguages) {
    ids_ = addTracks(1);
    ASSERT_EQ(ids_.size(), 1);
    // No main window is loaded here: the views need a playing track, and each gets a window of its
    // own.
    ASSERT_TRUE(play(ids_));
    for (const char* view : {"FullPlayer", "FullPlayerHeader", "FullPlayerTitleBlock",
                             "FullPlayerBottomRow", "PlayerFirstScreen"}) {
        for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
            SCOPED_TRACE(std::string(view) + (language == l10n::Language::english ? " en" : " vi"));
            setLanguage(language);
            QQuickWindow* shown = window("Loader { anchors.fill: parent; source: \"qrc:/Lumora/" +
                                             QByteArray(view) + ".qml\" }",
                                         480, 900);
            ASSERT_NE(shown, nullptr);
            auto* loader = shown->contentItem()->childItems().value(0);
            ASSERT_NE(loader, nullptr);
            // A Loader has no item when its source fails to load, so a non-null item proves that
            // the view was built.
            EXPECT_NE(loader->property("item").value<QQuickItem*>(), nullptr);
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(FullPlayerViews, TheEditButtonOpensTheCurrentTracksNameEditor) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    QTest::mouseClick(root_, Qt::LeftButton, {}, at(item(root_, "full-player-edit-names")));
    QPointer<QObject> sheet;
    ASSERT_TRUE(waitUntil(
        [&] { return (sheet = QmlHarness::find(root_, QStringLiteral("name-edit-sheet"))); }));
    QMetaObject::invokeMethod(sheet, "close");
    // Closed may mean destroyed or merely hidden here, and either will do; the null test comes
    // first so that a destroyed sheet is not read.
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->property("visible").toBool(); }));
}

TEST_F(FullPlayerViews, RemovingTheLastQueueItemClosesIt) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(openFromMiniPlayer());
    step(350ms);
    ASSERT_EQ(screens().depth(), 1);
    // The queue holds one track, so removing the current one empties it.
    player().removeFromQueue(state().currentUid());
    // At most 40 steps of 16 ms, or 640 ms of slide time, and it stops early once the screen is
    // gone. The wait below goes on stepping in case the removal needs more turns of the event
    // loop.
    for (int i = 0; i < 40 && screens().depth() > 0; ++i)
        step(16ms);
    EXPECT_TRUE(waitUntil([&] {
        step(16ms);
        return screens().depth() == 0;
    }));
}

}  // namespace
}  // namespace lumora::full_player
