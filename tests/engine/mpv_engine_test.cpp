/*
 * Runs the real engine on generated WAV files and checks what it reports while loading, seeking,
 * failing and changing tracks. A load or seek that returns ok has only been accepted; its outcome
 * arrives later in a snapshot. The tests therefore wait for a condition with a time limit and
 * compare positions with some tolerance. The last tests read libmpv's own properties back to see
 * what the engine wrote.
 */
#include "engine_fixture.h"

#include "audio/engine/mpv_properties_io.h"

#include <QFile>

using namespace std::chrono_literals;

namespace lumora::engine::test {
namespace {

// How long a paused engine is watched for any movement.
constexpr int kPausedWatchMs = 200;

TEST_F(MpvEngineTest, PlaysPausesSeeksAndCompletes) {
    const QUrl file = wav(QStringLiteral("a.wav"), 1.5);
    ASSERT_TRUE(engine->load(file, true, Micros(0), 0.0).ok());
    // Waiting for a position past 100 ms shows that playback really advances and is not merely
    // flagged as playing.
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) {
        return s.playing && s.duration > Micros(0) && s.position > Micros(100'000);
    }));
    // The duration of 1.5 s may be off by 50 ms.
    EXPECT_NEAR(double(engine->currentSnapshot().duration.count()), 1.5e6, 0.05e6);
    EXPECT_FALSE(engine->currentSnapshot().buffering);

    ASSERT_TRUE(engine->pause().ok());
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return !s.playing; }));
    const Micros pausedAt = engine->currentSnapshot().position;
    // Paused, it does not move on.
    lumora::test::letTimePass(kPausedWatchMs);
    // Allows 20 ms for a position update that was still on its way when the pause was reported.
    EXPECT_LE(engine->currentSnapshot().position - pausedAt, Micros(20'000));

    ASSERT_TRUE(engine->seek(Micros(1'200'000)).ok());
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.position >= Micros(1'150'000); }));
    EXPECT_FALSE(engine->currentSnapshot().completed);

    // About 0.3 s of the file is left after the seek, so the end comes well within the 3 s limit.
    ASSERT_TRUE(engine->play().ok());
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.completed; }, 3000));
    EXPECT_EQ(engine->currentSnapshot().error, std::nullopt);
}

TEST_F(MpvEngineTest, LoadStartsAtTheGivenPositionPaused) {
    const QUrl file = wav(QStringLiteral("a.wav"), 2.0);
    ASSERT_TRUE(engine->load(file, false, Micros(1'000'000), 0.0).ok());
    // The load has ended where it was asked to start, and it stays there, paused.
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) {
        // The duration shows that the file is open and buffering that the load is still running.
        // The position alone could match before either is settled.
        return s.duration > Micros(0) && !s.buffering &&
               std::chrono::abs(s.position - Micros(1'000'000)) < Micros(50'000);
    })) << toString(engine->currentSnapshot()).toStdString();
    lumora::test::letTimePass(kPausedWatchMs);
    EXPECT_FALSE(engine->currentSnapshot().playing);
    EXPECT_NEAR(double(engine->currentSnapshot().position.count()), 1e6, 0.05e6);
}

// libmpv refuses a seek until the file has opened; the engine keeps it until then.
TEST_F(MpvEngineTest, ASeekWhileTheFileOpensLandsOnceItHasOpened) {
    const QUrl file = wav(QStringLiteral("a.wav"), 3.0);
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "playing" : "paused");
        ASSERT_TRUE(engine->load(file, play, Micros(0), 0.0).ok());
        // Follows the load without a wait, and has to return ok even though the seek cannot be
        // carried out yet.
        ASSERT_TRUE(engine->seek(Micros(2'000'000)).ok());
        // Only a lower limit, because in the playing pass the position runs on past 2 s. The exact
        // place is checked in the paused pass.
        ASSERT_TRUE(waitFor([](const EngineSnapshot& s) {
            return s.duration > Micros(0) && s.position >= Micros(1'950'000);
        }));
        EXPECT_EQ(engine->currentSnapshot().playing, play);
        if (!play) {
            // Where the seek put it once the load has ended, and it stays there.
            ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return !s.buffering; }));
            lumora::test::letTimePass(kPausedWatchMs);
            EXPECT_NEAR(double(engine->currentSnapshot().position.count()), 2e6, 0.05e6);
        }
    }
}

TEST_F(MpvEngineTest, SeeksWhilePausedOnAnOpenedFile) {
    ASSERT_TRUE(engine->load(wav(QStringLiteral("a.wav"), 3.0), false, Micros(0), 0.0).ok());
    // Here the file must be open before the first seek, so that the seeks go straight to libmpv
    // and are not kept for later.
    ASSERT_TRUE(
        waitFor([](const EngineSnapshot& s) { return s.duration > Micros(0) && !s.buffering; }));
    // One jump forward and one back; neither may start playback.
    for (const Micros to : {Micros(2'500'000), Micros(500'000)}) {
        ASSERT_TRUE(engine->seek(to).ok());
        ASSERT_TRUE(waitFor([to](const EngineSnapshot& s) {
            return std::chrono::abs(s.position - to) < Micros(50'000);
        })) << to.count();
        EXPECT_FALSE(engine->currentSnapshot().playing);
    }
}

TEST_F(MpvEngineTest, MissingAndCorruptFilesReportAnError) {
    // The file exists and has a known extension, but its 4096 identical bytes are not FLAC data.
    const QString corrupt = dir.write(QStringLiteral("broken.flac"), QByteArray(4096, 'x'));
    for (const QUrl& file : {QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.wav"))),
                             QUrl::fromLocalFile(corrupt)}) {
        SCOPED_TRACE(file.toString().toStdString());
        // A file that cannot be opened does not fail the call; the error comes with a later
        // snapshot.
        ASSERT_TRUE(engine->load(file, true, Micros(0), 0.0).ok());
        ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.error.has_value(); }));
        EXPECT_TRUE(engine->currentSnapshot().error->startsWith(QStringLiteral("Cannot play")));
        // A failure must not look like the end of a track, or a player would take the file as
        // played.
        EXPECT_FALSE(engine->currentSnapshot().completed);
    }
    // The next load clears the error.
    ASSERT_TRUE(engine->load(wav(QStringLiteral("ok.wav"), 1.0), true, Micros(0), 0.0).ok());
    // Checked without waiting, so it is the load itself that clears the error. The second check,
    // once the file plays, shows that the old error has not come back.
    EXPECT_EQ(engine->currentSnapshot().error, std::nullopt);
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.position > Micros(0); }));
    EXPECT_EQ(engine->currentSnapshot().error, std::nullopt);
}

TEST_F(MpvEngineTest, HandsOverGaplesslyToThePreloadedTrack) {
    const QUrl first = wav(QStringLiteral("first.wav"), 1.0);
    const QUrl second = wav(QStringLiteral("second.wav"), 1.0);
    int advances = 0;
    QObject::connect(engine.get(), &AudioEngine::advanced, engine.get(), [&] { ++advances; });
    ASSERT_TRUE(engine->load(first, true, Micros(0), -3.0).ok());
    // Preloading adds the file to libmpv's playlist as a second entry behind the one playing.
    engine->setNext(second, -5.0);
    EXPECT_EQ(engine->nextGainDb(), -5.0);
    // The same preload again only changes the gain.
    engine->setNext(second, -6.0);
    // Still two entries: a third would mean that the same file had been queued twice.
    EXPECT_EQ(engine->player().livePlaylist().count, 2);
    EXPECT_EQ(engine->nextGainDb(), -6.0);

    ASSERT_TRUE(lumora::test::waitUntil([&] { return advances == 1; }, 4000));
    // At the hand-over the gain of -6 moves from next to current, and the next slot is empty with
    // a gain of 0.
    EXPECT_EQ(engine->currentGainDb(), -6.0);
    EXPECT_EQ(engine->nextGainDb(), 0.0);
    EXPECT_EQ(engine->nextEntry(), std::nullopt);
    // The first file ends at 1 s, so a position below 0.5 s must belong to the second one.
    EXPECT_LT(engine->currentSnapshot().position, Micros(500'000));
    EXPECT_FALSE(engine->currentSnapshot().completed);
    // The finished entry is removed some time after the hand-over, which is why this waits. What
    // remains is one entry, at index 0.
    ASSERT_TRUE(lumora::test::waitUntil(
        [&] {
            return engine->player().playlist() == MpvPlaylist{1, 0};
        },
        2000));
    EXPECT_EQ(engine->player().livePlaylist().count, 1);
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.completed; }, 3000));
    // The end of the last track is reported as completed and not as another advance.
    EXPECT_EQ(advances, 1);
}

TEST_F(MpvEngineTest, SetNextWithoutUriRemovesThePreload) {
    ASSERT_TRUE(engine->load(wav(QStringLiteral("a.wav"), 2.0), false, Micros(0), 0.0).ok());
    engine->setNext(wav(QStringLiteral("b.wav"), 1.0), -2.0);
    EXPECT_EQ(engine->player().livePlaylist().count, 2);
    engine->setNext(std::nullopt, -2.0);
    EXPECT_EQ(engine->player().livePlaylist().count, 1);
    // With no file to apply it to, the -2 passed above is dropped.
    EXPECT_EQ(engine->nextGainDb(), 0.0);
}

// A configuration and the texts libmpv returns for it; numbers come back with six decimals.
struct GainCase {
    MpvReplayGainConfig config;
    const char* mode;
    const char* preamp;
    const char* clip;
    const char* fallback;
};

TEST_F(MpvEngineTest, ReplayGainPropertiesReadBackAsWritten) {
    // The third field of the configuration is written inverted: true reads back as "no" for
    // replaygain-clip. The preamp is written in each mode, even with replay gain off.
    const GainCase cases[] = {
        {{MpvReplayGainMode::track, 0.0, true, -6.5}, "track", "0.000000", "no", "-6.500000"},
        {{MpvReplayGainMode::album, 3.0, false, 2.0}, "album", "3.000000", "yes", "2.000000"},
        // Off writes no fallback: libmpv would otherwise attenuate untagged files.
        {{MpvReplayGainMode::none, -1.5, true, -6.0}, "no", "-1.500000", "no", "0.000000"},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(toString(c.config).toStdString());
        engine->configureReplayGain(c.config);
        MpvPlayer& p = engine->player();
        EXPECT_EQ(readMpvProperty(p, QStringLiteral("replaygain")), QLatin1String(c.mode));
        EXPECT_EQ(readMpvProperty(p, QStringLiteral("replaygain-preamp")), QLatin1String(c.preamp));
        EXPECT_EQ(readMpvProperty(p, QStringLiteral("replaygain-clip")), QLatin1String(c.clip));
        EXPECT_EQ(readMpvProperty(p, QStringLiteral("replaygain-fallback")),
                  QLatin1String(c.fallback));
    }
}

TEST_F(MpvEngineTest, ListsDevicesAndSelectsAuto) {
    // The device list is not there as soon as the engine starts, so the test waits for it to fill.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !engine->outputDevices().isEmpty(); }));
    const QList<OutputDevice> devices = engine->outputDevices();
    EXPECT_EQ(devices.first().id, QStringLiteral("auto"));
    for (const OutputDevice& d : devices)
        EXPECT_FALSE(d.description.isEmpty()) << qPrintable(d.id);
    // The system default is passed to libmpv as "auto", the same id that heads the list.
    engine->setOutputDevice(OutputDevice::systemDefault());
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("audio-device")),
              QStringLiteral("auto"));
}

}  // namespace
}  // namespace lumora::engine::test
