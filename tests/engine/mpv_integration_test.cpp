// The engine-driven player, the output settings and libmpv's own ReplayGain handling,
// all with real libmpv on the null output.
#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/mpv_properties_io.h"
#include "audio/player/playback_session.h"
#include "core/platform/file_names.h"
#include "core/playback_event_log.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_rows.h"
#include "engine_fixture.h"
#include "fakes.h"
#include "lumora/method_channel.h"

#include <QFile>
#include <QVariantMap>

#include <sys/stat.h>

#include <cstdio>

namespace lumora::engine::test {
namespace {

using player::PlayerState;

// Runs the real engine of MpvEngineTest under an EnginePlayerController. The catalogue, settings
// holders and log handed to the controller are plain members, so a test steers the player by
// changing them and reads results back from the same objects.
class MpvPlayerTest : public MpvEngineTest {
protected:
    void SetUp() override {
        MpvEngineTest::SetUp();
        EnginePlayerServices services;
        // The lambda looks the engine up at each call, so it follows the member and does not keep
        // a pointer from set-up time.
        services.engine = [this] { return engine.get(); };
        services.catalog = &catalog;
        services.replayGainSettings = &rgSettings;
        services.replayGainApplied = &applied;
        services.output = &output;
        controller = std::make_unique<EnginePlayerController>(services, nullptr, &log);
    }
    // The controller goes first, while the engine and the members its services point to still
    // exist.
    void TearDown() override { controller.reset(); }

    void addTrack(const QString& id, const QUrl& file) { catalog.add(id, file.toLocalFile()); }
    // Counts the log lines that contain "load" since the fixture was set up. A track that libmpv
    // moves on to by itself adds none, which is how the tests tell a hand-over from a fresh load.
    // The count never resets, so a test interested in one step compares it with an earlier value.
    int loads() const { return log.lines().filter(QStringLiteral("load")).size(); }

    FakeCatalog catalog;
    PlaybackEventLog log{[] { return std::optional<QString>(); }};
    ValueHolder<ReplayGainSettings> rgSettings;
    ReplayGainAppliedSource applied;
    ValueHolder<AudioOutputSettings> output;
    // Declared last, so it would also be destroyed before the members it uses.
    std::unique_ptr<EnginePlayerController> controller;
};

TEST_F(MpvPlayerTest, TwoTracksHandOverGaplessly) {
    addTrack(QStringLiteral("t1"), wav(QStringLiteral("one.wav"), 1.0));
    addTrack(QStringLiteral("t2"), wav(QStringLiteral("two.wav"), 1.0));
    // Only the second track carries a gain, so a reading of -6.0 can only come from it. The
    // numbers in the settings below are 0.0 and leave it unchanged.
    catalog.tracks[QStringLiteral("t2")].replayGain =
        ReplayGainInfo{-6.0, std::nullopt, std::nullopt, std::nullopt};
    rgSettings.set({ReplayGainMode::track, 0.0, true, 0.0});
    controller->playTracks({QStringLiteral("t1"), QStringLiteral("t2")}, std::nullopt);
    // The gain of the next track is read only after the controller reports that track as prepared;
    // before that there may be nothing to read.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->preparedNextUid().has_value(); }));
    EXPECT_EQ(engine->nextGainDb(), -6.0);

    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->state().currentIndex == 1; }));
    EXPECT_EQ(loads(), 1);  // the second track was never loaded: libmpv went on by itself
    EXPECT_TRUE(controller->isLoaded());
    EXPECT_TRUE(controller->state().isPlaying);
    // The -6.0 seen above as the next gain is now the current one, and the applied source tells
    // the same value: the gain moved along with the track.
    EXPECT_EQ(engine->currentGainDb(), -6.0);
    EXPECT_EQ(applied.holder().value(), (ReplayGainApplied{ReplayGainKind::track, -6.0}));
    // The finished entry may leave libmpv's playlist a little after the index has moved, so this
    // is waited for and not checked at once.
    ASSERT_TRUE(
        lumora::test::waitUntil([&] { return engine->player().livePlaylist().count == 1; }));
    // With the queue used up the player stops, and the index stays on the last track instead of
    // going back to the first.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !controller->state().isPlaying; }, 3000));
    EXPECT_EQ(controller->state().currentIndex, 1);
}

// Linux file names are bytes: a name that is not UTF-8 (a Latin-1 "é") and a folder with a
// backslash in its name reach libmpv as they are, for the track it loads and for the one it
// prepares to play next.
TEST_F(MpvPlayerTest, FilesWhoseNamesAreNotUtf8PlayAndHandOver) {
    // The paths are put together as bytes, because a lone 0xE9 is not valid UTF-8 and would not
    // survive as ordinary text.
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray latin1 = folder + "/caf\xe9 latin1.wav";
    // The last letter of the folder name is written as \x63 because a hex escape takes in every
    // hex digit that follows: "\xa5c" would be read as one number, not as the byte 0xA5 and a "c".
    // The folder name is valid UTF-8 with a backslash in it; the file name is not UTF-8.
    const QByteArray odd = folder + "/Odd \\ Th\xc6\xb0 m\xe1\xbb\xa5\x63/caf\xe9 2.wav";
    // Everything before the last slash is the folder, which must exist before a file can be
    // renamed into it.
    ASSERT_EQ(::mkdir(odd.left(odd.lastIndexOf('/')).constData(), 0755), 0);
    // The helper takes its file name as a QString, so each file is written under a plain name and
    // then renamed to the raw bytes. The rename also frees "written.wav" for the second round.
    for (const QByteArray& target : {latin1, odd}) {
        const QUrl written = wav(QStringLiteral("written.wav"), 1.0);
        ASSERT_EQ(
            ::rename(QFile::encodeName(written.toLocalFile()).constData(), target.constData()), 0);
    }
    // The decoded name goes straight into the catalogue without the detour through a QUrl that
    // addTrack takes. Playing works only if the name turns back into exactly the same bytes on its
    // way to libmpv.
    catalog.add(QStringLiteral("t1"), platform::decodeFileName(latin1));
    catalog.add(QStringLiteral("t2"), platform::decodeFileName(odd));
    controller->playTracks({QStringLiteral("t1"), QStringLiteral("t2")}, std::nullopt);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->state().position > Micros(0); }));
    EXPECT_EQ(controller->state().errorTrackId, std::nullopt);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->state().currentIndex == 1; }));
    // One load for two tracks means that the second name reached libmpv when the track was
    // prepared, so both ways of handing over a name have been used.
    EXPECT_EQ(loads(), 1);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !controller->state().isPlaying; }, 3000));
    EXPECT_EQ(controller->state().errorTrackId, std::nullopt);
    EXPECT_EQ(controller->state().currentIndex, 1);
}

TEST_F(MpvPlayerTest, AMissingFileFailsAndTheNextTrackPlays) {
    LogCapture messages;
    // Nothing is written at this path, and it lies in the test's own folder, so the file is
    // missing for certain.
    addTrack(QStringLiteral("gone"),
             QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.flac"))));
    addTrack(QStringLiteral("ok"), wav(QStringLiteral("ok.wav"), 1.0));
    controller->playTracks({QStringLiteral("gone"), QStringLiteral("ok")}, std::nullopt);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->state().currentIndex == 1; }));
    // The error goes on naming the failed track although the player has already moved to the next
    // one.
    EXPECT_EQ(controller->state().errorTrackId, QStringLiteral("gone"));
    EXPECT_EQ(
        messages.messages.filter(QStringLiteral("Cannot play gone: Cannot play the file")).size(),
        1);
    // A position past 200 ms shows that the second track really plays. The engine's own snapshot
    // then holds no error, while the controller still remembers the failed track.
    ASSERT_TRUE(lumora::test::waitUntil(
        [&] { return engine->currentSnapshot().position > Micros(200'000); }));
    EXPECT_TRUE(controller->state().isPlaying);
    EXPECT_EQ(engine->currentSnapshot().error, std::nullopt);
}

// A FLAC of 32-bit samples, which libmpv opens but whose samples its decoder here refuses:
// libmpv reads it as ending before its first sample. Played first, it fails and the next
// track plays; prepared as the next track, libmpv goes on to it by itself and the failure
// is its own, not the finished track's; restored paused, it fails without playing, and
// play tries it again and stops on it.
TEST_F(MpvPlayerTest, AFileThatGivesNoAudioFailsAsItself) {
    const QString deepPath = dir.filePath(QStringLiteral("deep.flac"));
    ASSERT_TRUE(lumora::test::writeFlac32(deepPath, 1.0));
    catalog.add(QStringLiteral("deep"), deepPath);
    addTrack(QStringLiteral("first"), wav(QStringLiteral("first.wav"), 1.0));
    // Three seconds long, so it is still playing when the checks after its first position run.
    addTrack(QStringLiteral("last"), wav(QStringLiteral("last.wav"), 3.0));
    const QString deep = QStringLiteral("deep");
    struct Row {
        const char* name;
        QStringList queue;
    };
    const Row rows[] = {
        {"played first", {deep, QStringLiteral("last")}},
        {"prepared as the next", {QStringLiteral("first"), deep, QStringLiteral("last")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so the count of one below covers this row alone.
        LogCapture messages;
        controller->playTracks(row.queue, std::nullopt);
        // The current track alone would not do: a position above zero shows that "last" gives
        // audio and was not merely selected.
        ASSERT_TRUE(lumora::test::waitUntil(
            [&] {
                return controller->state().currentTrackId() == QStringLiteral("last") &&
                       controller->state().position > Micros(0);
            },
            10000));
        EXPECT_EQ(controller->state().errorTrackId, deep);
        EXPECT_TRUE(controller->state().isPlaying);
        EXPECT_EQ(messages.messages
                      .filter(QStringLiteral("Cannot play deep: Cannot play the file: no audio"))
                      .size(),
                  1);
        // This matters in the second row, where "first" has just ended when the failure comes and
        // could be blamed for it.
        EXPECT_TRUE(messages.messages.filter(QStringLiteral("Cannot play first")).isEmpty());
        // Stops "last" before the next row replaces the queue.
        controller->pause();
    }

    // A saved queue of one entry. The original order refers to entries by their own id "q1", not
    // by the track id, and the position of 500 ms lies inside the one-second file.
    player::PlaybackSession session;
    session.queue = {{QStringLiteral("q1"), deep}};
    session.original = {QStringLiteral("q1")};
    session.index = 0;
    session.position = std::chrono::milliseconds(500);
    controller->restoreSession(session);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->state().errorTrackId == deep; }));
    EXPECT_FALSE(controller->state().isPlaying);
    // The rows above have already logged loads, so only the difference counts.
    const int loadsBefore = loads();
    controller->play();
    // The error already names this track from the restore, and the player is already stopped.
    // Without the extra load in the condition the wait could end before play had done anything.
    ASSERT_TRUE(lumora::test::waitUntil([&] {
        return loads() == loadsBefore + 1 && !controller->state().isPlaying &&
               controller->state().errorTrackId == deep;
    }));
    EXPECT_EQ(controller->state().currentTrackId(), deep);
}

TEST_F(MpvPlayerTest, PositionsReachTheUiAtMostFourTimesASecond) {
    addTrack(QStringLiteral("t1"), wav(QStringLiteral("long.wav"), 2.5));
    int snapshotPositions = 0;
    // Two counters run side by side: how often the engine reports a snapshot, and how often the
    // controller passes on a new position.
    QObject::connect(engine.get(), &AudioEngine::snapshotChanged, engine.get(),
                     [&](const EngineSnapshot&) { ++snapshotPositions; });
    int published = 0;
    Micros last{0};
    // The state is also published for other changes, such as pausing, so only a changed position
    // is counted.
    controller->stateHolder().listen(controller.get(), [&](const PlayerState& s) {
        if (s.position != last) {
            last = s.position;
            ++published;
        }
    });
    controller->playTracks({QStringLiteral("t1")}, std::nullopt);
    ASSERT_TRUE(lumora::test::waitUntil(
        [&] { return engine->currentSnapshot().position > Micros(200'000); }));
    // Counting begins 200 ms into the track, which keeps the updates of the start-up out of the
    // result.
    const Micros from = engine->currentSnapshot().position;
    const int publishedBefore = published;
    // Over more than a second of playback, however long that takes here.
    ASSERT_TRUE(lumora::test::waitUntil(
        [&] { return engine->currentSnapshot().position - from > Micros(1'250'000); }, 20000));
    // The span is measured in played time, not by the clock, so a stall in playback does not widen
    // the allowance.
    const double seconds = double((engine->currentSnapshot().position - from).count()) / 1e6;
    const int count = published - publishedBefore;
    ASSERT_GT(seconds, 1.0);
    EXPECT_GT(snapshotPositions, count);
    // After 1.3 s of playback, for example, int(5.2) + 1 = 6 positions are allowed. The extra one
    // is for an update that falls on the edge of the span.
    EXPECT_LE(count, int(4 * seconds) + 1) << count << " positions in " << seconds << " s";
    // A busy machine may deliver fewer; at least some must arrive.
    EXPECT_GE(count, 2) << count << " positions in " << seconds << " s";
}

TEST_F(MpvPlayerTest, SignalPathOfASharedOutput) {
    // Goes to the engine directly, without the controller. The file is 48000 Hz mono and the gain
    // is -3.0 dB, values that must all come back in the signal info below.
    ASSERT_TRUE(
        engine->load(wav(QStringLiteral("a.wav"), 1.0, 48000, 1), true, Micros(0), -3.0).ok());
    // The info can be there before the output's sample rate is known, so the wait asks for both.
    ASSERT_TRUE(lumora::test::waitUntil([&] {
        const auto info = engine->currentSignalInfo();
        return info && info->outputSampleRate;
    }));
    const SignalInfo info = *engine->currentSignalInfo();
    EXPECT_EQ(info.codec, QStringLiteral("pcm_s16le"));
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bitDepth, 16);
    EXPECT_FALSE(info.exclusive);
    // With a gain applied to the samples on a shared output, the path has to be reported as not
    // bit perfect.
    EXPECT_EQ(info.bitPerfect, false);
    EXPECT_EQ(info.replayGainDb, -3.0);
    EXPECT_EQ(info.replayGainVia, ReplayGainVia::samples);
    EXPECT_EQ(info.mixerSampleRate, std::nullopt);  // no host answers here
    EXPECT_TRUE(info.outputDeviceName.has_value());
    EXPECT_EQ(info.outputDeviceId, QStringLiteral("auto"));  // no device chosen
}

TEST_F(MpvPlayerTest, ExclusiveModeWithNothingLoadedStaysOn) {
    bool done = false;
    // No file is loaded, so no output is being opened that could refuse. The callback must still
    // come, and libmpv must keep the option.
    engine->setExclusive(true, [&] { done = true; });
    ASSERT_TRUE(lumora::test::waitUntil([&] { return done; }, 1000));
    EXPECT_TRUE(engine->exclusive());
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("audio-exclusive")),
              QStringLiteral("yes"));
}

TEST_F(MpvPlayerTest, AnOutputThatIsNoHardwareDeviceRefusesExclusiveMode) {
    settings::MemoryPreferenceStore store(
        {{QLatin1String(settings::kAudioDeviceIdKey), settings::StoredType::String},
         {QLatin1String(settings::kAudioExclusiveKey), settings::StoredType::Bool}});
    AudioOutputController outputs(&store, [this] { return engine.get(); });
    // Here the test itself passes refusals on to the controller. In the application's set-up the
    // declared engine services make this link.
    QObject::connect(engine.get(), &AudioEngine::exclusiveFailure, &outputs,
                     [&](const QString&) { outputs.exclusiveRefused(); });
    QStringList failures;
    // Connected after the controller's slot, and Qt calls slots in the order of connection, so the
    // controller has dealt with the refusal by the time a message is listed.
    QObject::connect(engine.get(), &AudioEngine::exclusiveFailure, engine.get(),
                     [&](const QString& m) { failures << m; });

    ASSERT_TRUE(engine->load(wav(QStringLiteral("a.wav"), 2.0), true, Micros(0), 0.0).ok());
    // Exclusive mode is asked for only once audio is running, so that there is an open output to
    // switch and be refused.
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.position > Micros(0); }));
    outputs.setExclusive(true);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !failures.isEmpty(); }, 4000));
    EXPECT_EQ(failures, QStringList{MpvEngine::refusedMessage});
    EXPECT_FALSE(engine->exclusive());
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("audio-exclusive")),
              QStringLiteral("no"));
    // No device chosen, exclusive off, refusal remembered. The store below gets false too, so the
    // refused choice is not kept for later.
    EXPECT_EQ(outputs.settings(), (AudioOutputSettings{std::nullopt, false, true}));
    EXPECT_EQ(store.readBool(QLatin1String(settings::kAudioExclusiveKey)).value(), false);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return engine->currentSignalInfo().has_value(); }));
    EXPECT_FALSE(engine->currentSignalInfo()->exclusive);
}

// libmpv 0.35 reads "replaygain-clip=yes" as permission to clip; its verbose log tells
// whether it limited the gain to the peak.
TEST_F(MpvPlayerTest, PreventingClippingWritesNoToLibmpv) {
    const QUrl file = wav(QStringLiteral("loud.wav"), 1.0);
    lumora::test::AudioTags tags;
    // A gain of +10 dB multiplies samples by about 3.16, which takes a peak of 0.9 to about 2.85,
    // far above full scale. Prevention therefore has to step in, limiting the factor to 1 / 0.9,
    // or about 1.11.
    tags.extra.insert(QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("+10.00 dB"));
    tags.extra.insert(QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0.900000"));
    ASSERT_TRUE(lumora::test::writeTags(file.toLocalFile(), tags));
    QStringList lines;
    engine->player().requestLogMessages(QStringLiteral("v"));
    QObject::connect(&engine->player(), &MpvPlayer::logMessage, engine.get(),
                     [&](const QString&, const QString& text) { lines << text; });

    for (bool prevent : {true, false}) {
        SCOPED_TRACE(prevent);
        // Each round must judge only what its own load logs, or the line from the round with
        // prevention would still be found in the other.
        lines.clear();
        engine->configureReplayGain({MpvReplayGainMode::track, 0.0, prevent, 0.0});
        // The engine's own gain is 0.0, so what the log says about gain comes from libmpv's
        // ReplayGain alone.
        ASSERT_TRUE(engine->load(file, true, Micros(0), 0.0).ok());
        ASSERT_TRUE(lumora::test::waitUntil(
            [&] { return !lines.filter(QStringLiteral("replay-gain")).isEmpty(); }, 3000))
            << lines.join(QStringLiteral("\n")).toStdString();
        // The gain is applied as the audio output starts, before libmpv says the audio is
        // ready: by then this load has said all it says of it.
        ASSERT_TRUE(lumora::test::waitUntil(
            [&] { return !lines.filter(QStringLiteral("audio ready")).isEmpty(); }, 3000))
            << lines.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(!lines.filter(QStringLiteral("clipping prevention")).isEmpty(), prevent)
            << lines.filter(QStringLiteral("gain")).join(QStringLiteral("\n")).toStdString();
    }
}

TEST_F(MpvPlayerTest, ReplayGainOffLeavesUntaggedFilesAlone) {
    const QUrl file = wav(QStringLiteral("plain.wav"), 1.0);
    QStringList lines;
    engine->player().requestLogMessages(QStringLiteral("v"));
    QObject::connect(&engine->player(), &MpvPlayer::logMessage, engine.get(),
                     [&](const QString&, const QString& text) { lines << text; });
    // What libmpv does when told "off" with a fallback: it still attenuates.
    writeMpvProperty(engine->player(), QStringLiteral("replaygain"), QStringLiteral("no"));
    // Both properties are written directly, past configureReplayGain, to see what libmpv does by
    // itself.
    writeMpvProperty(engine->player(), QStringLiteral("replaygain-fallback"), QStringLiteral("-6"));
    ASSERT_TRUE(engine->load(file, true, Micros(0), 0.0).ok());
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.position > Micros(100'000); }));
    // Kept in a variable because the lines are cleared before the second load.
    const bool libmpvAppliesFallback = !lines.filter(QStringLiteral("fallback gain")).isEmpty();

    lines.clear();
    // The same fallback of -6 dB with ReplayGain off, this time through the engine, which must
    // keep it from reaching the audio.
    engine->configureReplayGain({MpvReplayGainMode::none, 0.0, true, -6.0});
    ASSERT_TRUE(engine->load(file, true, Micros(0), 0.0).ok());
    ASSERT_TRUE(waitFor([](const EngineSnapshot& s) { return s.position > Micros(100'000); }));
    EXPECT_TRUE(lines.filter(QStringLiteral("fallback gain")).isEmpty())
        << lines.join(QStringLiteral("\n")).toStdString();
    // Guards the premise of the test: if libmpv stopped doing this, the check above would pass
    // whatever configureReplayGain wrote.
    EXPECT_TRUE(libmpvAppliesFallback) << "libmpv no longer applies the fallback when off";
}

}  // namespace
}  // namespace lumora::engine::test

namespace lumora::engine::test {
namespace {

// How long a paused player is watched for any movement.
constexpr int kHoldWatchMs = 300;

TEST_F(MpvPlayerTest, PlayingAgainAfterTheEndStartsOver) {
    addTrack(QStringLiteral("t1"), wav(QStringLiteral("short.wav"), 0.6));
    controller->playTracks({QStringLiteral("t1")}, std::nullopt);
    // The engine reports the end first; the controller's state may follow later, so it has a wait
    // of its own.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return engine->currentSnapshot().completed; }, 3000));
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !controller->state().isPlaying; }));
    EXPECT_EQ(controller->state().position, Micros(0));
    controller->play();
    // A cleared end mark and a position beyond 100 ms together show a real restart, not the
    // leftover state of the first run.
    ASSERT_TRUE(lumora::test::waitUntil([&] {
        const EngineSnapshot s = engine->currentSnapshot();
        return s.playing && !s.completed && s.position > Micros(100'000);
    }));
}

// A seek given while the track is still being looked up or opened, and one given on the
// paused, opened track, both hold: the position stays where the user put it.
TEST_F(MpvPlayerTest, SeeksWhilePausedHoldFromTheStartOfTheLoadOn) {
    addTrack(QStringLiteral("t1"), wav(QStringLiteral("long.wav"), 4.0));
    // Tells whether the paused player arrives at a position and remains there, as seen by both the
    // engine and the controller.
    const auto settlesAt = [&](Micros to) {
        // Allows just under 60 ms either way: for a seek to 1,000,000 a position of 950,000 is
        // accepted and 930,000 is not.
        const auto near = [to](Micros at) { return std::chrono::abs(at - to) < Micros(60'000); };
        // There once the load has ended; it stays there, and the player says so too.
        if (!lumora::test::waitUntil([&] {
                // A finished load shows as no buffering and a known duration. Without these
                // conditions a position merely announced during the load could pass.
                const EngineSnapshot s = engine->currentSnapshot();
                return !s.buffering && s.duration > Micros(0) && near(s.position);
            }))
            return false;
        // A player that ran on by mistake would move about 300 ms in this time, well outside the
        // 60 ms allowed.
        lumora::test::letTimePass(kHoldWatchMs);
        return near(engine->currentSnapshot().position) && near(controller->state().position);
    };
    controller->playTracks({QStringLiteral("t1")}, std::nullopt);
    // Pause and seek follow in the same breath, with no event loop in between, so the track's
    // look-up cannot have finished. The isLoaded check confirms it.
    controller->pause();
    controller->seek(Micros(1'000'000));  // the track is still being looked up
    EXPECT_FALSE(controller->isLoaded());
    EXPECT_TRUE(settlesAt(Micros(1'000'000)));
    EXPECT_FALSE(engine->currentSnapshot().playing);

    controller->seek(Micros(3'000'000));
    EXPECT_TRUE(settlesAt(Micros(3'000'000)));

    // Started again: a seek right after the track was handed to libmpv.
    controller->playTracks({QStringLiteral("t1")}, std::nullopt);
    controller->pause();
    // Loaded here means handed to libmpv; the file need not be open yet, which is the moment this
    // seek is after.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return controller->isLoaded(); }));
    controller->seek(Micros(2'000'000));
    EXPECT_TRUE(settlesAt(Micros(2'000'000)));
    EXPECT_FALSE(controller->state().isPlaying);
}

TEST_F(MpvEngineTest, VolumeAndFades) {
    // Volumes are held to the range 0 to 1, and libmpv gets them as a percentage, so 0.5 becomes
    // 50.
    engine->setVolume(1.5);
    EXPECT_EQ(engine->volume(), 1.0);
    engine->setVolume(-1);
    EXPECT_EQ(engine->volume(), 0.0);
    engine->setVolume(0.5);
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("volume")),
              QStringLiteral("50.000000"));

    bool first = false;
    bool second = false;
    engine->fadeTo(std::chrono::milliseconds(2000), -60, [&] { first = true; });
    // A new fade replaces the running one and calls its callback before fadeTo returns. Whoever
    // waits for a fade is thus told even when it is cut short.
    engine->fadeTo(std::chrono::milliseconds(200), -60, [&] { second = true; });
    EXPECT_TRUE(first);  // stopped by the second fade
    ASSERT_TRUE(lumora::test::waitUntil([&] { return second; }, 2000));
    EXPECT_EQ(engine->fadeLevelDb(), -60.0);
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("volume")),
              QStringLiteral("0.000000"));

    bool atOnce = false;
    // A fade of no length sets the level and calls back before returning, with no timer involved.
    engine->fadeTo(std::chrono::milliseconds(0), -10, [&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(engine->fadeLevelDb(), -10.0);
    // A target above 0 dB ends at 0, so a fade can never amplify.
    engine->fadeTo(std::chrono::milliseconds(500), 5);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return engine->fadeLevelDb() == 0.0; }, 2000));
    // By the formula -40 dB would still be a factor of 0.01, but it counts as silence here. At -6
    // dB the usual 10^(-6/20) gives 0.501.
    EXPECT_EQ(MpvEngine::fadeGain(-40), 0.0);
    EXPECT_NEAR(MpvEngine::fadeGain(-6), 0.501, 0.001);
}

TEST_F(MpvEngineTest, TheHardwareRouteNeverRaisesTheEndpoint) {
    MethodChannelRegistry host;
    host.registerChannel(WindowsAudioDevice::channel);
    QList<double> endpointWrites;
    // Plays the part of the host: the device has a hardware volume that stands at 0.5, and each
    // volume written to it is recorded.
    host.setHandler(WindowsAudioDevice::channel,
                    [&](const QString& method, const QVariant& args) -> std::optional<QVariant> {
                        if (method == QLatin1String("getVolume"))
                            return QVariantMap{{"hardware", true}, {"scalar", 0.5}};
                        if (method == QLatin1String("setVolume")) {
                            endpointWrites << args.toMap().value("scalar").toDouble();
                            return QVariant(true);
                        }
                        return std::nullopt;
                    });
    engine = std::make_unique<MpvEngine>(MpvPlayer::Options{QStringLiteral("null")},
                                         WindowsAudioDevice(&host));
    // Louder than the device's 0.5. On entering exclusive mode the device gets 0.5, the lower of
    // the two, and not 0.8, so switching never makes it suddenly louder.
    engine->setVolume(0.8);
    bool done = false;
    engine->setExclusive(true, [&] { done = true; });
    ASSERT_TRUE(lumora::test::waitUntil([&] { return done; }, 1000));
    EXPECT_TRUE(engine->hardwareRoute());
    EXPECT_EQ(endpointWrites, QList<double>{0.5});
    // The device now carries the volume, so the stream runs at full level; otherwise the sound
    // would be turned down twice.
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("volume")),
              QStringLiteral("100.000000"));
    engine->setVolume(0.3);
    EXPECT_EQ(endpointWrites, (QList<double>{0.5, 0.3}));
    // On leaving, the last chosen volume of 0.3 goes back to the stream as 30 percent.
    engine->setExclusive(false);
    EXPECT_FALSE(engine->hardwareRoute());
    EXPECT_EQ(readMpvProperty(engine->player(), QStringLiteral("volume")),
              QStringLiteral("30.000000"));
}

}  // namespace
}  // namespace lumora::engine::test
