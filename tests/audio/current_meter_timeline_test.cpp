/*
 * Follows the meter timeline of the current track as the player moves through its queue. A path
 * lookup answers on a later event loop turn, the cache then asks the loader, and the manual loader
 * holds each request until finish() is called. A test can therefore change tracks between any two
 * of these steps and see which loads are shared, cancelled or never begun. The value is followed
 * only while a watch is held, so the tests take one and let settle() run the pending events.
 */
#include "audio/meters/meter_providers.h"
#include "audio/player/queueing_player_controller.h"

#include "wait.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

// Loads that finish when the test says so.
class ManualLoader final : public MeterTimelineLoader {
public:
    // One recorded request. The token is borrowed from the caller of load(), and the tests read it
    // to see whether that load was cancelled.
    struct Call {
        QString path;
        CancelToken* token;
        MeterDone done;
    };
    QList<Call> calls;

    // Only records the request. The receiver is not needed, because finish() calls done directly
    // on the test's own thread.
    void load(const QString& path, CancelToken& token, QObject*, MeterDone done) override {
        calls << Call{path, &token, std::move(done)};
    }
    QStringList paths() const {
        QStringList out;
        for (const Call& c : calls)
            out << c.path;
        return out;
    }
    // Answers the request at this index, counted in the order of the load() calls, so it must
    // already have been made. The byte arrays are sized to fit the frame count: 10 frames take 10
    // times bandCount level bytes and 60 record bytes. The answer is delivered before finish()
    // returns.
    void finish(int index, int frames) {
        MeterTimeline t;
        t.frameCount = frames;
        t.bandLevels = QByteArray(frames * t.bandCount, '\1');
        t.frameRecords = QByteArray(frames * 6, '\0');
        calls[index].done(MeterTimelineLoaded{t});
    }
};

// Paths are the track id with ".flac"; the answer comes on a later turn, as from the
// database. "tr_none" has no file.
void lookupPath(const QString& trackId, QObject* receiver,
                std::function<void(std::optional<QString>)> done) {
    // The receiver is the timer's context, so the lookup gives no answer once that object is gone.
    QTimer::singleShot(0, receiver, [trackId, done] {
        done(trackId == QLatin1String("tr_none") ? std::nullopt
                                                 : std::optional<QString>(trackId + ".flac"));
    });
}

// Several rounds, because one answer can post the next step: a lookup leads to a load, and a
// finished load to the next lookup.
void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The order of the members matters. The cache refers to the loader, and current refers to the
// player and the cache, so each is built after what it uses and destroyed before it.
class CurrentMeterTimelineTest : public ::testing::Test {
protected:
    ManualLoader loader;
    MeterTimelineCache cache{loader};
    player::QueueingPlayerController player;
    CurrentMeterTimeline current{player, [this] { return &cache; }, lookupPath};

    // Gives -1 while there is no timeline, which keeps that apart from a timeline of 0 frames.
    int frames() const {
        return current.value().timeline ? current.value().timeline->frameCount : -1;
    }
};

TEST_F(CurrentMeterTimelineTest, ATrackChangeSharesThePreloadAndMovesItOn) {
    player.playTracks({"a", "b", "c"}, std::nullopt);
    auto watch = current.watch();
    settle();
    // Only the current file while it loads; the next one waits for it.
    ASSERT_EQ(loader.paths(), QStringList{"a.flac"});
    loader.finish(0, 10);
    EXPECT_EQ(frames(), 10);
    settle();
    ASSERT_EQ(loader.paths(), (QStringList{"a.flac", "b.flac"}));

    // b becomes current while its preload runs: the job is shared, no second load.
    player.next();
    settle();
    EXPECT_TRUE(current.value().loading);
    EXPECT_EQ(loader.paths(), (QStringList{"a.flac", "b.flac"}));
    // The load began as a preload and is now the current one; a cancel at the change of track
    // would have thrown its work away.
    EXPECT_FALSE(loader.calls[1].token->isCancelled());
    loader.finish(1, 20);
    EXPECT_EQ(frames(), 20);
    settle();
    EXPECT_EQ(loader.paths(), (QStringList{"a.flac", "b.flac", "c.flac"}));
    EXPECT_EQ(cache.preloadPath(), QStringLiteral("c.flac"));
}

// The jump goes from a to c, and nothing else wants a, so its load is cancelled. Track b is
// skipped and never loaded, since preloading waits until the current file is done.
TEST_F(CurrentMeterTimelineTest, LeavingATrackCancelsItsUnsharedLoad) {
    player.playTracks({"a", "b", "c"}, std::nullopt);
    auto watch = current.watch();
    settle();
    ASSERT_EQ(loader.paths(), QStringList{"a.flac"});
    player.jumpTo(player.state().queue[2].uid);
    settle();
    EXPECT_TRUE(loader.calls[0].token->isCancelled());
    ASSERT_EQ(loader.paths(), (QStringList{"a.flac", "c.flac"}));
    EXPECT_FALSE(loader.calls[1].token->isCancelled());
    loader.finish(1, 30);
    EXPECT_EQ(frames(), 30);
}

TEST_F(CurrentMeterTimelineTest, AStaleAnswerNeverShowsForANewerTrack) {
    player.playTracks({"a", "b"}, std::nullopt);
    auto watch = current.watch();
    player.next();  // before a's path lookup has answered
    settle();
    EXPECT_EQ(loader.paths(), QStringList{"b.flac"});
    // Index 0 is b here, as a never got as far as a load.
    loader.finish(0, 20);
    EXPECT_EQ(frames(), 20);
}

TEST_F(CurrentMeterTimelineTest, NoTrackOrNoFileGivesNone) {
    auto watch = current.watch();
    EXPECT_EQ(current.value(), CurrentMeterTimelineValue{});
    player.playTracks({"tr_none"}, std::nullopt);
    // The value says loading as soon as the track is current, even before the lookup has answered.
    // Once the lookup finds no file, it returns to the empty value without a load.
    EXPECT_TRUE(current.value().loading);
    settle();
    EXPECT_EQ(current.value(), CurrentMeterTimelineValue{});
    EXPECT_TRUE(loader.calls.isEmpty());
}

TEST_F(CurrentMeterTimelineTest, ATimelineIsOneObjectComparedByIdentity) {
    player.playTracks({"a"}, std::nullopt);
    auto watch = current.watch();
    settle();
    loader.finish(0, 10);
    // The copy shares the timeline object with the published value, so both hold the same pointer.
    const CurrentMeterTimelineValue published = current.value();
    ASSERT_NE(published.timeline, nullptr);
    EXPECT_EQ(current.value().timeline.get(), published.timeline.get());
    // Equal frames in another object make another value: no frame bytes are compared.
    const CurrentMeterTimelineValue equalCopy{
        false, std::make_shared<const MeterTimeline>(*published.timeline)};
    EXPECT_NE(equalCopy, published);
    EXPECT_EQ(CurrentMeterTimelineValue(published), published);
}

TEST_F(CurrentMeterTimelineTest, UnwatchedItFollowsNothing) {
    player.playTracks({"a", "b"}, std::nullopt);
    settle();
    EXPECT_TRUE(loader.calls.isEmpty());
    {
        // The watch lives only in this block, and leaving the block ends it.
        auto watch = current.watch();
        settle();
        ASSERT_EQ(loader.paths(), QStringList{"a.flac"});
    }
    // The last watch gone: the running load is cancelled and track changes are ignored.
    EXPECT_TRUE(loader.calls[0].token->isCancelled());
    player.next();
    settle();
    // Still the one load from the watched time: neither the new current track nor its successor
    // was requested.
    EXPECT_EQ(loader.calls.size(), 1);
    EXPECT_EQ(current.value(), CurrentMeterTimelineValue{});
}

TEST(MeterNextTrack, FollowsTheRepeatMode) {
    player::PlayerState s;
    // Two entries, so 0 and 1 are the valid positions; -1 and 2 in the table lie outside and give
    // no next track, even with repeat All.
    s.queue = {{"q1", "a"}, {"q2", "b"}};
    struct Case {
        int index;
        player::RepeatMode repeat;
        std::optional<QString> next;
    };
    // At the last position the mode decides: Off gives none, All wraps round to a, and One stays
    // on b.
    const Case cases[] = {
        {-1, player::RepeatMode::All, std::nullopt},
        {0, player::RepeatMode::Off, QStringLiteral("b")},
        {1, player::RepeatMode::Off, std::nullopt},
        {1, player::RepeatMode::All, QStringLiteral("a")},
        {1, player::RepeatMode::One, QStringLiteral("b")},
        {2, player::RepeatMode::All, std::nullopt},
    };
    for (const Case& c : cases) {
        s.currentIndex = c.index;
        s.repeat = c.repeat;
        EXPECT_EQ(meterNextTrackId(s), c.next) << c.index;
    }
}

}  // namespace
}  // namespace lumora::audio
