/*
 * Drives EnginePlayerController between a fake catalogue and a fake engine and checks both the
 * published player state and the exact calls the engine received. The controller asks the
 * catalogue for a track, gets the reply through the event loop and then loads the track, so a test
 * has to call settle before it looks at a load. Tests play the engine's part by pushing snapshots
 * with report or a track change with advance. A second suite checks how the volume saved before
 * exclusive output is read from session JSON.
 */
#include "audio/engine/engine_player_controller.h"
#include "audio/player/playback_session.h"
#include "core/playback_event_log.h"
#include "fakes.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace lumora::engine::test {
namespace {

using player::PlayerState;
using player::RepeatMode;

// One log shared by the whole run; being static, it outlives each controller that is given its
// address.
PlaybackEventLog& quietLog() {
    static PlaybackEventLog log([] { return std::optional<QString>(); });
    return log;
}

class EngineControllerTest : public ::testing::Test {
protected:
    // One test also calls this by hand to start over. Adding t1 to t3 again replaces changed
    // tracks, and the new controller takes the place of the old one, but the engine and the value
    // holders keep what they had.
    void SetUp() override {
        for (int i = 1; i <= 3; ++i)
            catalog.add(QStringLiteral("t%1").arg(i), QStringLiteral("/music/t%1.flac").arg(i));
        EnginePlayerServices services;
        services.engine = [this] { return &engine; };
        services.catalog = &catalog;
        services.replayGainSettings = &rgSettings;
        services.replayGainPath = &rgPath;
        services.replayGainApplied = &applied;
        services.loudnessMeasured = &loudness;
        services.output = &output;
        controller = std::make_unique<EnginePlayerController>(services, nullptr, &quietLog());
    }

    const PlayerState& state() const { return controller->state(); }

    // Plays t1..tn and lets the loads settle.
    void playAll(int n = 3, int from = 0) {
        // from is a zero-based queue index: playAll(3, 2) queues t1 to t3 and starts with t3.
        QStringList ids;
        for (int i = 1; i <= n; ++i)
            ids << QStringLiteral("t%1").arg(i);
        controller->playTracks(ids, std::nullopt, from);
        settle();
    }

    // Builds the report of an engine playing at positionMs in a ten-second track. Snapshots count
    // in microseconds, so at(4000) holds 4,000,000.
    EngineSnapshot at(qint64 positionMs, bool completed = false) {
        EngineSnapshot s;
        s.playing = true;
        s.position = Micros(positionMs * 1000);
        s.duration = Micros(10'000'000);
        s.completed = completed;
        return s;
    }

    // The controller holds pointers to these members. They are declared before it, so they are
    // destroyed after it.
    FakeCatalog catalog;
    FakeEngine engine;
    ValueHolder<ReplayGainSettings> rgSettings;
    ValueHolder<ReplayGainPath> rgPath{ReplayGainPath::standard};
    ReplayGainAppliedSource applied;
    ValueHolder<int> loudness{0};
    ValueHolder<AudioOutputSettings> output;
    std::unique_ptr<EnginePlayerController> controller;
};

TEST_F(EngineControllerTest, LoadsTheCurrentTrackAndPreparesTheNext) {
    playAll();
    // The current track is loaded and started before the next one is handed over. callsOf leaves
    // out the volume and gain calls, whose order is not pinned here.
    EXPECT_EQ(engine.callsOf({"load", "next", "play"}),
              (QStringList{"load t1.flac play=1 start=0 gain=0", "play", "next t2.flac gain=0"}));
    EXPECT_TRUE(controller->isLoaded());
    EXPECT_EQ(engine.volume, 1.0);
    // The preload is identified by the uid of the queue entry, not by the track id.
    EXPECT_EQ(controller->preparedNextUid(), state().queue[1].uid);
}

TEST_F(EngineControllerTest, OnlyTheNewestOfQuickTrackChangesLoads) {
    // No events run between the two calls, so the reply for t1 cannot arrive before t2 is asked
    // for. When it does arrive it is out of date and must not lead to a load.
    controller->playTracks({"t1"}, std::nullopt);
    controller->playTracks({"t2"}, std::nullopt);
    settle();
    EXPECT_EQ(engine.callsOf({"load"}), QStringList{"load t2.flac play=1 start=0 gain=0"});
}

TEST_F(EngineControllerTest, AFailingTrackIsReportedOnceAndSkipped) {
    LogCapture log;
    playAll();
    // The empty snapshot between the two broken ones clears the error. A check for a change of
    // error alone would therefore count the same failure twice and skip t2 as well.
    EngineSnapshot broken;
    broken.error = QStringLiteral("Cannot play the file: loading failed");
    engine.report(broken);
    engine.report(EngineSnapshot{});
    engine.report(broken);
    settle();
    EXPECT_EQ(log.messages.filter("Cannot play t1").size(), 1);
    // The error goes on naming t1 although the player has already moved to t2.
    EXPECT_EQ(state().errorTrackId, QStringLiteral("t1"));
    EXPECT_EQ(state().currentIndex, 1);
    EXPECT_EQ(engine.callsOf({"load"}).last(), "load t2.flac play=1 start=0 gain=0");
}

TEST_F(EngineControllerTest, AFailureOnTheLastTrackStopsAtPositionZero) {
    playAll(3, 2);
    // Moves the position to 4 s first, so that the zero expected below proves a reset and not just
    // an untouched starting value.
    engine.report(at(4000));
    EngineSnapshot broken;
    broken.error = QStringLiteral("gone");
    engine.report(broken);
    settle();
    EXPECT_FALSE(state().isPlaying);
    EXPECT_EQ(state().currentIndex, 2);
    EXPECT_EQ(state().position, Micros(0));
    EXPECT_EQ(state().errorTrackId, QStringLiteral("t3"));
}

// One way to make the load of t1 fail: arrange breaks the catalogue or the engine, and reason is
// the text expected after "Cannot play t1: " in the log.
struct FailCase {
    const char* name;
    std::function<void(FakeCatalog&, FakeEngine&)> arrange;
    const char* reason;
};

TEST_F(EngineControllerTest, FailsWithTheReasonOfEachBrokenLoad) {
    // A lookup that fails and a track that does not exist give the same reason, and a location of
    // spaces counts as none. The first four cases fail before the engine is reached; the last is
    // refused by the engine itself.
    const FailCase cases[] = {
        {"unknown", [](FakeCatalog& c, FakeEngine&) { c.tracks.remove("t1"); }, "unknown track"},
        {"lookup", [](FakeCatalog& c, FakeEngine&) { c.failing.insert("t1"); }, "unknown track"},
        {"blank", [](FakeCatalog& c, FakeEngine&) { c.tracks["t1"].setLocation("  "); },
         "track has no location"},
        {"scheme", [](FakeCatalog& c, FakeEngine&) { c.tracks["t1"].setLocation("ftp://x/a.mp3"); },
         "unplayable location: ftp://x/a.mp3"},
        {"engine", [](FakeCatalog&, FakeEngine& e) { e.failLoads = true; }, "device lost"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp restores the tracks that the previous case removed or edited, but it leaves
        // failing and failLoads alone, so these are reset separately.
        catalog.failing.clear();
        SetUp();
        engine.failLoads = false;
        c.arrange(catalog, engine);
        // Lives for one pass of the loop, so a message from an earlier case cannot satisfy the
        // check below.
        LogCapture log;
        controller->playTracks({"t1"}, std::nullopt);
        settle();
        // contains on a string list compares whole entries, so the message must match to its last
        // character.
        EXPECT_TRUE(log.messages.contains(QStringLiteral("Cannot play t1: ") + c.reason))
            << log.messages.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(state().errorTrackId, QStringLiteral("t1"));
        EXPECT_FALSE(state().isPlaying);
        EXPECT_FALSE(controller->isLoaded());
    }
}

TEST_F(EngineControllerTest, PlayingAFailedTrackRetriesItsLoad) {
    catalog.failing.insert("t1");
    controller->playTracks({"t1"}, std::nullopt);
    settle();
    ASSERT_EQ(state().errorTrackId, QStringLiteral("t1"));
    catalog.failing.clear();
    controller->play();
    // The error is cleared by play itself, before the repeated lookup has been answered.
    EXPECT_EQ(state().errorTrackId, std::nullopt);
    settle();
    EXPECT_TRUE(controller->isLoaded());
    // There is one load and not two, because the first attempt ended at the catalogue and never
    // reached the engine.
    EXPECT_EQ(engine.callsOf({"load"}), QStringList{"load t1.flac play=1 start=0 gain=0"});
}

TEST_F(EngineControllerTest, PublishesPositionsOnlyInStepsOfAQuarterSecond) {
    playAll();
    int published = 0;
    Micros last = state().position;
    controller->stateHolder().listen(controller.get(), [&](const PlayerState& s) {
        // The listener receives the whole state, so a publication counts only when its position
        // differs from the last one seen.
        if (s.position != last) {
            last = s.position;
            ++published;
        }
    });
    for (int ms = 0; ms <= 1000; ms += 100)
        engine.report(at(ms));
    // 0 is not a move; 300, 600 and 900 are the first positions 250 ms past the last.
    EXPECT_EQ(published, 3);
    // The last report, at 1000 ms, is only 100 ms past 900 and is therefore held back.
    EXPECT_EQ(state().position, Micros(900'000));
    EXPECT_EQ(state().duration, Micros(10'000'000));
}

TEST_F(EngineControllerTest, ARepeatedCompletionEndsTheTrackOnce) {
    playAll();
    // All three reports belong to t1. Taking each of them as an end would run on past t2, so only
    // the change to completed may count.
    engine.report(at(9000, true));
    engine.report(at(9100, true));
    engine.report(at(9200, true));
    settle();
    EXPECT_EQ(state().currentIndex, 1);
    // One load for t1 and one for t2.
    EXPECT_EQ(engine.callsOf({"load"}).size(), 2);
}

TEST_F(EngineControllerTest, PositionsReportedAfterTheLastTrackEndedKeepItAtZero) {
    playAll(3, 2);
    engine.report(at(9700));
    engine.report(at(9900, true));  // within a step of the last published position
    engine.report(at(10000, true));
    settle();
    EXPECT_FALSE(state().isPlaying);
    // Neither the 9.9 s of the completing report nor the late 10 s may replace the zero set when
    // the queue ended.
    EXPECT_EQ(state().position, Micros(0));
}

TEST_F(EngineControllerTest, AnEngineAdvanceHandsOverWithoutALoad) {
    catalog.tracks["t2"].replayGain = ReplayGainInfo{-7.0, 0.5, std::nullopt, std::nullopt};
    rgSettings.set({ReplayGainMode::track, 0.0, true, 0.0});
    playAll();
    engine.report(at(5000));
    // Current gain first, next gain second: t1 carries no gain data and gets 0, t2 gets its own
    // -7.
    ASSERT_EQ(engine.gains, std::make_pair(0.0, -7.0));
    // Counted before the hand-over. The engine is already playing t2 after advance, so one more
    // load would start it again and break the gapless change.
    const int loads = engine.callsOf({"load"}).size();
    engine.advance();
    settle();
    EXPECT_EQ(state().currentIndex, 1);
    EXPECT_EQ(state().position, Micros(0));
    EXPECT_EQ(engine.callsOf({"load"}).size(), loads);
    EXPECT_TRUE(controller->isLoaded());
    // The new track's gain is now the current one and the third track is preloaded.
    EXPECT_EQ(engine.gains.first, -7.0);
    EXPECT_EQ(engine.callsOf({"next"}).last(), "next t3.flac gain=0");
    EXPECT_EQ(applied.holder().value(), (ReplayGainApplied{ReplayGainKind::track, -7.0}));
}

// Whoever hears that the engine moved on to the next track reads that track's gain, not
// the previous one's.
TEST_F(EngineControllerTest, AnEngineAdvanceTellsTheNewGainBeforeTheNewTrack) {
    catalog.tracks["t1"].replayGain = ReplayGainInfo{-3.0, 0.5, std::nullopt, std::nullopt};
    catalog.tracks["t2"].replayGain = ReplayGainInfo{-7.0, 0.5, std::nullopt, std::nullopt};
    rgSettings.set({ReplayGainMode::track, 0.0, true, 0.0});
    playAll();
    engine.report(at(5000));
    ASSERT_EQ(applied.holder().value(), (ReplayGainApplied{ReplayGainKind::track, -3.0}));
    // The outer optional tells whether the listener has seen index 1 at all; the inner one is the
    // gain it read then, which may itself be empty.
    std::optional<std::optional<ReplayGainApplied>> heard;
    controller->stateHolder().listen(controller.get(), [&](const PlayerState& s) {
        // Keeps the first state that shows t2 only. A later state would read -7 even if the gain
        // had been updated too late.
        if (s.currentIndex == 1 && !heard)
            heard = applied.holder().value();
    });
    engine.advance();
    settle();
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(*heard, (ReplayGainApplied{ReplayGainKind::track, -7.0}));
    EXPECT_EQ(applied.holder().value(), (ReplayGainApplied{ReplayGainKind::track, -7.0}));
}

TEST_F(EngineControllerTest, ExclusiveOutputHoldsTheVolumeAndGivesItBack) {
    playAll();
    controller->setVolume(0.6);
    ASSERT_EQ(engine.volume, 0.6);
    // The second field turns exclusive output on, which forces full volume and puts the 0.6 aside.
    output.set({std::nullopt, true, false});
    EXPECT_EQ(state().volume, 1.0);
    EXPECT_EQ(engine.volume, 1.0);
    EXPECT_EQ(controller->volumeBeforeExclusive(), 0.6);
    // Ignored while exclusive output is on. It does not replace the stored 0.6 either, as the
    // value restored below shows.
    controller->setVolume(0.3);
    EXPECT_EQ(state().volume, 1.0);
    // Muting still works in exclusive mode, and the engine hears it as volume 0.
    controller->toggleMute();
    EXPECT_EQ(engine.volume, 0.0);
    controller->toggleMute();
    output.set({std::nullopt, false, true});
    EXPECT_EQ(state().volume, 0.6);
    EXPECT_EQ(engine.volume, 0.6);
    EXPECT_EQ(controller->volumeBeforeExclusive(), std::nullopt);
}

TEST_F(EngineControllerTest, TheSavedVolumeSurvivesARestart) {
    output.set({std::nullopt, true, false});
    player::PlaybackSession session;
    session.queue = {{"q1", "t1"}, {"q2", "t2"}};
    session.index = 1;
    session.position = Micros(42'000'000);
    session.volumeBeforeExclusive = 0.4;
    // Goes through JSON text and back, so the saved volume has to survive writing and reading, not
    // just restoring.
    const auto reread =
        player::PlaybackSession::tryFromJson(QJsonDocument::fromJson(session.toJson()).object());
    ASSERT_TRUE(reread);
    controller->restoreSession(*reread);
    settle();
    // A restored session loads its track paused, at the saved 42 s given in microseconds.
    EXPECT_EQ(engine.callsOf({"load"}), QStringList{"load t2.flac play=0 start=42000000 gain=0"});
    EXPECT_EQ(controller->volumeBeforeExclusive(), 0.4);
    // Leaving exclusive output after the restart brings back the 0.4 that came from the session.
    output.set({std::nullopt, false, false});
    EXPECT_EQ(state().volume, 0.4);
}

TEST_F(EngineControllerTest, PauseDuringTheLoadWins) {
    controller->playTracks({"t1"}, std::nullopt);
    // Comes while the catalogue's reply is still queued. The load then carries play=0, and the
    // engine gets its pause after the load, with no play in between.
    controller->pause();
    settle();
    EXPECT_EQ(engine.callsOf({"load", "play", "pause"}),
              (QStringList{"load t1.flac play=0 start=0 gain=0", "pause"}));
}

TEST_F(EngineControllerTest, MeasuredGainsReachTheLoadedTrack) {
    rgSettings.set({ReplayGainMode::track, 2.0, true, -3.0});
    playAll(1);
    // t1 has no gain data yet, so the configured fallback of -3 is passed on, without the preamp
    // of 2.
    ASSERT_EQ(engine.config->fallbackDb, -3.0);
    catalog.tracks["t1"].replayGain =
        ReplayGainInfo{-9.0, std::nullopt, std::nullopt, std::nullopt, ReplayGainSource::measured};
    // The changed number is the signal that measurements have been stored. The controller has to
    // look t1 up again, since the track it loaded earlier had no gain.
    loudness.set(1);
    settle();
    // The measured -9 plus the preamp of 2 gives -7.
    EXPECT_EQ(engine.gains.first, -7.0);
    // libmpv cannot read a measured gain from the file, so it gets it as the fallback.
    EXPECT_EQ(engine.config->fallbackDb, -7.0);
    EXPECT_EQ(engine.config->mode, MpvReplayGainMode::track);
}

}  // namespace
}  // namespace lumora::engine::test

namespace lumora::engine::test {
namespace {

TEST(SessionVolumeBeforeExclusive, OptionalInTheFile) {
    // Left without its closing brace, so that each case can append its field and then close the
    // object.
    const QByteArray base =
        R"({"version":1,"queue":[{"uid":"q1","trackId":"t1"}],"original":["q1"],"index":0,)"
        R"("positionMs":0,"shuffle":false,"repeat":"off","volume":1,"muted":false)";
    struct Case {
        const char* extra;
        std::optional<double> expected;
    };
    // A number out of range is clamped, so 7 becomes 1.0. A value of the wrong type counts as
    // absent and does not cause the session to be rejected.
    const Case cases[] = {
        {"", std::nullopt},  // files written before the field existed
        {R"(,"volumeBeforeExclusive":0.35)", 0.35},
        {R"(,"volumeBeforeExclusive":7)", 1.0},
        {R"(,"volumeBeforeExclusive":"loud")", std::nullopt},
        {R"(,"volumeBeforeExclusive":null)", std::nullopt},
    };
    for (const Case& c : cases) {
        const QJsonDocument doc = QJsonDocument::fromJson(base + c.extra + "}");
        const auto session = player::PlaybackSession::tryFromJson(doc.object());
        ASSERT_TRUE(session) << c.extra;
        EXPECT_EQ(session->volumeBeforeExclusive, c.expected) << c.extra;
        // Writing and reading once more must change nothing. For the case with 7 this compares the
        // value already clamped to 1.0.
        const auto again = player::PlaybackSession::tryFromJson(
            QJsonDocument::fromJson(session->toJson()).object());
        EXPECT_EQ(again, session) << c.extra;
    }
}

}  // namespace
}  // namespace lumora::engine::test
