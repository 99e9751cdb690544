// The lyrics list's state on a real player controller, a manual clock and a stepped frame
// clock: the sung line between reports, following and the guide, seeking from lines, and
// when its frames run.
#include "controller_fixture.h"
#include "lyrics_test_lyrics.h"
#include "manual_clock.h"
#include "model_tester.h"

#include "core/app_lifecycle.h"
#include "features/lyrics/lyrics_document.h"
#include "features/lyrics/lyrics_list_model.h"
#include "ui/context/frame_clock.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"
#include "ui/theme/app_fonts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumora::lyrics {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

// Drives the list's model without QML. The fixture plays the view's part by answering scroll
// requests, reports stand for the audio engine, and time moves only when a test advances the
// clock.
class LyricsListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::loadAppFonts(); }

    LyricsListTest() {
        lumora::test::attachModelTester(model.rows());
        // A view that scrolls where it is asked at once; the offset it reports back is
        // not the user's.
        QObject::connect(&model, &LyricsListModel::scrollRequested, &model,
                         [this](double offset, bool animated) {
                             requests.push_back({offset, animated});
                             model.scrolled(offset, false);
                         });
        // Starts a track, so the tests begin in the playing state, with the position running on
        // the clock.
        controller.playTracks({QStringLiteral("t1")}, std::nullopt);
    }

    // Opens the list on lyrics with the player where it stands.
    void open(Lyrics lyrics = test::timedLyrics(), int offsetMs = 0) {
        // The model is given a bare pointer, so the document is kept in the fixture. Lyrics,
        // offset and view size are set before bind, so the opening scroll is worked out from
        // complete values and the tests find just one request.
        document = std::make_unique<LyricsDocument>(std::move(lyrics));
        model.setLyrics(document.get());
        model.setOffsetMs(offsetMs);
        model.setViewportWidth(400);
        model.setViewportHeight(600);
        model.bind(bridge, commands, &lifecycle, frames, clock);
    }

    // Sends a position through the controller and its state, the way the model hears of it in the
    // running application.
    void report(microseconds position) { controller.engineReports(position); }
    // One displayed frame, step after the one before.
    void frame(std::chrono::milliseconds step) {
        // The clock has to move first: tick reads the time to find the sung line, and without the
        // step it would find the same line again.
        clock.advance(step);
        model.tick();
    }

    // One scroll the model asked for. An animated one is the list following the song; opening and
    // reduced motion ask for a plain jump.
    struct Request {
        double offset;
        bool animated;
    };

    // The order of these members matters: the frame clock refers to the manual clock, and the
    // bridge and commands to the controller. The document comes before the model, so the model is
    // destroyed first and does not outlive the lyrics it points to.
    player::test::ManualClock clock;
    ui::FrameClock frames{clock};
    player::test::TestController controller;
    ui::PlayerStateBridge bridge{controller.stateHolder()};
    ui::PlayerCommands commands{controller};
    AppLifecycle lifecycle;
    std::unique_ptr<LyricsDocument> document;
    LyricsListModel model;
    std::vector<Request> requests;
};

TEST_F(LyricsListTest, ItOpensAtTheCurrentLineWithoutAnimation) {
    report(32s);
    open();
    EXPECT_EQ(model.currentIndex(), 6);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].animated);
    const LyricsLayout& layout = *model.layout();
    // The target puts the line's top a third of the way down the view: its top in the layout, plus
    // the 30 of padding above the rows, less 600 / 3 = 200.
    EXPECT_DOUBLE_EQ(requests[0].offset, layout.top(6) + 30 - 600.0 / 3);
    EXPECT_DOUBLE_EQ(model.targetFor(6), requests[0].offset);
    EXPECT_DOUBLE_EQ(model.bottomPadding(), 0.66 * 600);
    EXPECT_DOUBLE_EQ(model.contentHeight(), 30 + layout.total() + 0.66 * 600);
    EXPECT_TRUE(model.following());
    EXPECT_FALSE(model.guideShown());
    // The rows shown cover the view, and only the rows near it.
    const int first = model.rows()->firstLine();
    const int last = model.rows()->lastLine();
    // The created rows must reach from the top edge of the view to its bottom edge, or blank space
    // would show, while the last line of the song is still left out.
    EXPECT_LE(30 + layout.top(first), model.scrollOffset());
    EXPECT_GE(30 + layout.top(last + 1), model.scrollOffset() + 600);
    EXPECT_LT(last, layout.rowCount() - 1);

    // Near the top and the end the target stays within the content.
    EXPECT_EQ(model.targetFor(0), 0.0);
    const double maxOffset = 30 + layout.total() + 0.66 * 600 - 600;
    EXPECT_DOUBLE_EQ(model.targetFor(39), layout.top(39) + 30 - 200);
    EXPECT_LT(model.targetFor(39), maxOffset);
}

// The first line starts at 200 ms. After 16 ms no line is sung and the index stays -1; after 216
// ms it is 0.
TEST_F(LyricsListTest, BeforeTheFirstLineNothingIsSungAndTheViewStaysAtTheTop) {
    open();
    EXPECT_EQ(model.currentIndex(), -1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].offset, 0.0);
    // With -1 as the current line, a row counts as still to come and gets 0.45, not the 0.3 of a
    // line already sung.
    EXPECT_EQ(LyricsRowsModel::textOpacity(true, 3, -1), 0.45);
    frame(16ms);
    EXPECT_EQ(model.currentIndex(), -1);
    frame(200ms);
    EXPECT_EQ(model.currentIndex(), 0);
}

// The position between reports is an estimate, so a report can land slightly behind it. While
// playing, that must not flip the line back and forth around its start, yet a real seek back has
// to be obeyed.
TEST_F(LyricsListTest, AReportJustBehindKeepsTheLineAndASeekBackMovesIt) {
    report(34800ms);
    open();
    ASSERT_EQ(model.currentIndex(), 6);
    frame(400ms);  // 35.2 s: line 7 starts at 35 s
    ASSERT_EQ(model.currentIndex(), 7);
    const std::size_t scrolls = requests.size();
    EXPECT_TRUE(requests.back().animated) << "following, the view moves to the new line";

    report(34900ms);  // 300 ms behind the estimate
    EXPECT_EQ(model.currentIndex(), 7) << "a report just behind does not move the line back";
    // Just the line is held; the position itself takes the reported value at once.
    EXPECT_EQ(model.position(), 34900ms);
    clock.advance(200ms);
    report(35100ms);
    EXPECT_EQ(model.currentIndex(), 7);

    // This is 2 s behind the estimate, beyond what the model takes for a late report, so the line
    // goes back to 6 and the view scrolls with it.
    report(33100ms);  // a seek 2 s back
    EXPECT_EQ(model.currentIndex(), 6);
    EXPECT_GT(requests.size(), scrolls);

    // Paused, a report moves the line either way.
    controller.pause();
    report(35500ms);
    EXPECT_EQ(model.currentIndex(), 7);
    report(34900ms);
    EXPECT_EQ(model.currentIndex(), 6);
}

// Each report is a new starting point and the clock adds to it while playing: 10 s and 1500 ms
// give 11500 ms.
TEST_F(LyricsListTest, BetweenReportsThePositionRunsOnTheFrameClock) {
    report(10s);
    open();
    clock.advance(1500ms);
    EXPECT_EQ(model.position(), 11500ms);
    report(11600ms);
    EXPECT_EQ(model.position(), 11600ms);
    // The estimate has reached 11700 ms when the pause comes, and falls back to the last reported
    // 11600 ms.
    clock.advance(100ms);
    controller.pause();
    EXPECT_EQ(model.position(), 11600ms) << "a pause restarts from the player's position";
    clock.advance(1s);
    EXPECT_EQ(model.position(), 11600ms);
    // Counting starts again at the moment of play. The second spent paused is not added, so 250 ms
    // later the position is 11850 ms.
    controller.play();
    clock.advance(250ms);
    EXPECT_EQ(model.position(), 11850ms);
}

TEST_F(LyricsListTest, WithAUserOffsetATapSeeksEarlierOrToTheStart) {
    report(10s);
    open(test::timedLyrics(), 500);
    struct Case {
        int line;
        microseconds seeksTo;
        int current;
    };
    const Case cases[] = {
        {12, 59500ms, 12},  // the line at 1:00.000
        {0, 0ms, 0},        // the line at 0:00.200
        {21, 109500ms, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Scrolls away first, so that the checks below show the seek itself bringing the list back
        // to following.
        model.scrolled(model.scrollOffset() + 50, true);
        ASSERT_FALSE(model.following());
        model.seekTo(c.line);
        EXPECT_EQ(controller.state().position, c.seeksTo);
        EXPECT_EQ(model.position(), c.seeksTo);
        EXPECT_EQ(model.currentIndex(), c.current);
        EXPECT_TRUE(model.following());
        EXPECT_FALSE(model.resumePending());
    }
    // The offset moves the line at once.
    report(59400ms);
    // 59400 + 500 = 59900 ms is just before the line at 60000. With an offset of 600 the sum is
    // exactly 60000, and a line is current from its very start.
    ASSERT_EQ(model.currentIndex(), 11);
    model.setOffsetMs(600);
    EXPECT_EQ(model.currentIndex(), 12);
}

// Walks through the whole cycle: a drag stops following, a fling keeps the guide up to date, rest
// starts the 4 s, and a new drag cancels them. Two scrolls end it early, through the button and
// through playing the centre line.
TEST_F(LyricsListTest, ADragShowsTheGuideAndFollowingResumesFourSecondsAfterScrollingEnds) {
    report(32s);
    open();
    const LyricsLayout& layout = *model.layout();
    const double opened = model.scrollOffset();
    QSignalSpy centre(&model, &LyricsListModel::centerIndexChanged);

    model.scrolled(opened + 400, true);
    EXPECT_FALSE(model.following());
    EXPECT_TRUE(model.guideShown());
    // The centre is half the view, 300, below the scroll offset; taking off the 30 of padding
    // turns it into a place in the layout.
    const int under = layout.rowAt(opened + 400 + 300 - 30);
    EXPECT_EQ(model.centerIndex(), under);
    EXPECT_GT(centre.count(), 0);
    const int seconds = under * 5;
    EXPECT_EQ(model.centerTimeText(),
              QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));

    // The sung line moves on without scrolling the view.
    const std::size_t scrolls = requests.size();
    frame(5s);
    EXPECT_EQ(model.currentIndex(), 7);
    EXPECT_EQ(requests.size(), scrolls);

    // A fling after the drag settles: the centre follows; then it comes to rest.
    model.scrolled(opened + 500, false);
    // The flag false means the movement is not the user's own drag. It moves the centre line but
    // does not make the list follow again.
    EXPECT_EQ(model.centerIndex(), layout.rowAt(opened + 500 + 300 - 30));
    model.scrollEnded();
    EXPECT_TRUE(model.resumePending());
    clock.advance(3999ms);
    EXPECT_FALSE(model.following());
    // A new drag before the 4 s cancels the pending resume.
    model.scrolled(opened + 450, true);
    EXPECT_FALSE(model.resumePending());
    // Well past the first deadline: had the drag not cancelled it, the list would be following by
    // now.
    clock.advance(10s);
    EXPECT_FALSE(model.following());
    model.scrollEnded();
    clock.advance(3999ms);
    EXPECT_FALSE(model.following());
    // The full 4000 ms since the second scrollEnded. No tick is called, so the resume comes from
    // the clock's timer and does not depend on displayed frames.
    clock.advance(1ms);
    EXPECT_TRUE(model.following());
    EXPECT_FALSE(model.guideShown());
    ASSERT_GT(requests.size(), scrolls);
    EXPECT_DOUBLE_EQ(requests.back().offset, model.targetFor(model.currentIndex()));
    EXPECT_TRUE(requests.back().animated);

    // "Back to current line" at once, and "Play from here" plays the centre line.
    model.scrolled(opened + 900, true);
    model.resumeFollow();
    EXPECT_TRUE(model.following());
    EXPECT_DOUBLE_EQ(requests.back().offset, model.targetFor(model.currentIndex()));
    model.scrolled(opened, true);
    const int centreLine = model.centerIndex();
    model.playFromCenter();
    EXPECT_EQ(controller.state().position, std::chrono::milliseconds(centreLine * 5000));
    EXPECT_TRUE(model.following());
    EXPECT_EQ(model.currentIndex(), centreLine);
}

TEST_F(LyricsListTest, UnderReducedMotionFollowingJumps) {
    open();
    struct Case {
        bool reduced;
        std::chrono::milliseconds before;  // 200 ms before a line starts
        int line;
    };
    for (const Case c : {Case{false, 34800ms, 7}, Case{true, 44800ms, 9}}) {
        SCOPED_TRACE(c.reduced);
        model.setReducedMotion(c.reduced);
        report(c.before);
        // The report can move the line and scroll by itself. Clearing here leaves just the request
        // made by the frame that crosses into the next line: 34800 + 300 = 35100 ms is past 35 s,
        // and 45100 ms past 45 s.
        requests.clear();
        frame(300ms);
        ASSERT_EQ(model.currentIndex(), c.line);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].animated, !c.reduced);
        // The way back after a user scroll has to respect the setting too, not only the move from
        // line to line.
        model.scrolled(0, true);
        model.resumeFollow();
        EXPECT_EQ(requests.back().animated, !c.reduced);
    }
}

TEST_F(LyricsListTest, TheTickerRunsOnlyWhileSyncedLyricsPlayInAShownResumedApp) {
    report(10s);
    open();
    ASSERT_TRUE(model.shouldRun());
    struct Case {
        const char* name;
        std::function<void()> stop;
        std::function<void()> start;
    };
    // Each case stops the frames for one reason and then lifts that reason alone. The third ends
    // in Inactive, not Resumed, which shows that a visible app without focus still gets its
    // frames.
    const Case cases[] = {
        {"paused", [this] { controller.pause(); }, [this] { controller.play(); }},
        {"in the background", [this] { lifecycle.set(AppLifecycleState::Hidden); },
         [this] { lifecycle.set(AppLifecycleState::Resumed); }},
        {"paused app", [this] { lifecycle.set(AppLifecycleState::Paused); },
         [this] { lifecycle.set(AppLifecycleState::Inactive); }},
        {"ticker disabled", [this] { model.setTickerEnabled(false); },
         [this] { model.setTickerEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.stop();
        EXPECT_FALSE(model.shouldRun());
        // Stopped, a frame changes nothing.
        const int before = model.currentIndex();
        // Twenty seconds would cross several lines if the tick were not ignored.
        clock.advance(20s);
        model.tick();
        EXPECT_EQ(model.currentIndex(), before);
        c.start();
        EXPECT_TRUE(model.shouldRun());
        // Puts the player back at 10 s, so the time that passed in one case does not carry into
        // the next.
        report(10s);
    }
}

// The calls that act on synced lyrics are made here and must leave the state alone: the position
// stays at 30 s after seekTo, and a user scroll neither ends following nor shows the guide.
TEST_F(LyricsListTest, UnsyncedLyricsNeitherTickNorSeekNorGuide) {
    report(30s);
    open(test::timedLyrics(10, false));
    EXPECT_FALSE(model.shouldRun());
    EXPECT_EQ(model.currentIndex(), -1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].offset, 0.0);
    // No line has to be brought up to a third of the view, so a small fixed padding replaces the
    // 0.66 of its height.
    EXPECT_EQ(model.bottomPadding(), 24.0);
    model.seekTo(3);
    EXPECT_EQ(controller.state().position, 30s);
    model.scrolled(40, true);
    EXPECT_TRUE(model.following());
    EXPECT_FALSE(model.guideShown());
    EXPECT_EQ(LyricsRowsModel::textOpacity(false, 0, -1), 0.9);
}

TEST_F(LyricsListTest, OnlyAChangeOfTheKeyMeasuresTheLinesAgain) {
    report(10s);
    open();
    ASSERT_EQ(model.layoutsComputed(), 1);
    // Fifty frames of 100 ms run from 10 s to 15 s and so cross into a new line, which must not
    // cause a new measurement.
    for (int i = 0; i < 50; ++i)
        frame(100ms);
    model.scrolled(300, true);
    model.setViewportHeight(500);
    EXPECT_EQ(model.layoutsComputed(), 1) << "lines, scrolling and the height measure nothing";

    const double total = model.layout()->total();
    model.setShowTranslation(true);
    EXPECT_EQ(model.layoutsComputed(), 2);
    EXPECT_GT(model.layout()->total(), total);
    model.setTextScale(1.2);
    EXPECT_EQ(model.layoutsComputed(), 3);
    model.setSystemTextScale(1.1);
    EXPECT_EQ(model.layoutsComputed(), 4);
    model.setViewportWidth(380);
    EXPECT_EQ(model.layoutsComputed(), 5);
    model.setFontFamily(QStringLiteral("Be Vietnam Pro"));
    EXPECT_EQ(model.layoutsComputed(), 6);
    // Both text scales multiply the base size, 21 * 1.1 * 1.2 = 27.72, and the width is the view's
    // less the 48 at the sides, 332.
    EXPECT_NEAR(model.layoutKey().scaledSize, 21 * 1.1 * 1.2, 1e-9);
    EXPECT_EQ(model.layoutKey().width, 380 - 48);

    // Equal lines of another load are other lyrics.
    LyricsDocument again(document->lyrics());
    model.setLyrics(&again);
    EXPECT_EQ(model.layoutsComputed(), 7);
    // The second document is local and ends before the fixture's model, so the model has to let go
    // of it first.
    model.setLyrics(nullptr);
}

TEST_F(LyricsListTest, TheRowsShownMoveByRangesAndChangeOpacityWithTheLine) {
    report(32s);
    open();
    LyricsRowsModel& rows = *model.rows();
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    frame(3500ms);
    ASSERT_EQ(model.currentIndex(), 7);
    // Several rows change opacity when the sung line moves, yet the model reports them as one
    // range in a single signal.
    EXPECT_EQ(changed.count(), 1);
    // The model holds just the lines near the view, so a line's row is its index less the first
    // line held. This has to be worked out again after each scroll.
    const int row7 = 7 - rows.firstLine();
    EXPECT_EQ(rows.data(rows.index(row7), LyricsRowsModel::TextOpacityRole).toDouble(), 1.0);
    EXPECT_EQ(rows.data(rows.index(row7 - 1), LyricsRowsModel::TextOpacityRole).toDouble(), 0.3);
    EXPECT_EQ(rows.data(rows.index(row7 + 1), LyricsRowsModel::TextOpacityRole).toDouble(), 0.45);
    EXPECT_EQ(rows.data(rows.index(row7), LyricsRowsModel::TranslationOpacityRole).toDouble(),
              1.0);
    EXPECT_EQ(rows.data(rows.index(row7 + 2), LyricsRowsModel::TranslationOpacityRole).toDouble(),
              0.6);

    // Scrolling far away and back swaps the rows, without a reset.
    for (const double offset : {0.0, 40.0, 3000.0, 2990.0, 500.0}) {
        // The offsets mix small steps, where most rows can stay, with jumps where old and new rows
        // do not overlap. A reset would make the view build its rows anew, so the count is checked
        // after the loop.
        model.scrolled(offset, true);
        const LyricsLayout& layout = *model.layout();
        // At an offset of 0 the first row starts at 30, below the view's edge, hence the 30 as the
        // least bound. In the same way the lower bound stops at the end of the rows, since the
        // padding after them holds none.
        EXPECT_LE(30 + layout.top(rows.firstLine()), std::max(30.0, offset)) << offset;
        EXPECT_GE(30 + layout.top(rows.lastLine() + 1),
                  std::min(30 + layout.total(), offset + 600)) << offset;
        EXPECT_EQ(rows.data(rows.index(0), LyricsRowsModel::LineIndexRole).toInt(),
                  rows.firstLine());
        EXPECT_DOUBLE_EQ(rows.data(rows.index(0), LyricsRowsModel::TopRole).toDouble(),
                         30 + layout.top(rows.firstLine()));
    }
    EXPECT_EQ(reset.count(), 0);

    // The break's row draws the marker; translations show once asked for.
    model.scrolled(model.targetFor(20), true);
    const int row20 = 20 - rows.firstLine();
    EXPECT_TRUE(rows.data(rows.index(row20), LyricsRowsModel::MarkerRole).toBool());
    EXPECT_FALSE(rows.data(rows.index(row20 + 1), LyricsRowsModel::MarkerRole).toBool());
    EXPECT_EQ(rows.data(rows.index(row20 + 1), LyricsRowsModel::TranslationRole).toString(),
              QString());
    model.setShowTranslation(true);
    // Showing translations makes rows taller and lays them out again, so the first line held may
    // have changed and the earlier row number can't be reused.
    const int row21 = 21 - rows.firstLine();
    EXPECT_EQ(rows.data(rows.index(row21), LyricsRowsModel::TranslationRole).toString(),
              QStringLiteral("Dòng số 21 của bài hát"));
}

}  // namespace
}  // namespace lumora::lyrics
