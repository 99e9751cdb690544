#include "audio/engine/engine_player_controller.h"
#include "audio/sleep/sleep_providers.h"

#include "entries_fixture.h"

namespace lumora::test {
namespace {

using audio::SleepTimerClock;
using audio::SleepTimerController;
using audio::SleepTimerMode;

class SleepEntriesTest : public AudioEntriesTest {
protected:
    SleepEntriesTest() {
        audio::declareSleepTimerServices(container_);
        container_.declare<SleepTimerClock>([this](ServiceContainer&) {
            return std::make_unique<SleepTimerClock>(SleepTimerClock{[this] { return now_; }});
        });
    }

    QDateTime now_ = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
};

TEST_F(SleepEntriesTest, TheTimerIsSharedAndReadsItsClockAndStoredOptions) {
    ASSERT_TRUE(prefs_->writeBool(QStringLiteral("settings.sleepTimer.fade"), false).ok());
    ASSERT_TRUE(prefs_->writeDouble(QStringLiteral("settings.sleepTimer.minutes"), 45).ok());
    auto& timer = container_.get<SleepTimerController>();
    EXPECT_EQ(&timer, &container_.get<SleepTimerController>());
    EXPECT_EQ(timer.state().lastMinutes, 45);
    EXPECT_FALSE(timer.state().fadeBeforeStop);

    timer.start(1000);
    EXPECT_EQ(timer.state().mode, SleepTimerMode::minutes);
    EXPECT_EQ(timer.state().endsAt, now_.addSecs(720 * 60));
    EXPECT_EQ(prefs_->readDouble(QStringLiteral("settings.sleepTimer.minutes")).value(), 720.0);
    timer.cancel();
    EXPECT_EQ(timer.state().mode, SleepTimerMode::off);
}

TEST_F(SleepEntriesTest, EndOfTrackGoesThroughTheContainersPlayer) {
    const QString path = audioFile(QStringLiteral("a"), 2);
    addTrackRow({QStringLiteral("tr_a"), path, QStringLiteral("A")});
    auto& player = container_.get<engine::EnginePlayerController>();
    player.playTracks({QStringLiteral("tr_a")}, std::nullopt);
    auto& timer = container_.get<SleepTimerController>();

    timer.startEndOfTrack();
    EXPECT_EQ(timer.state().mode, SleepTimerMode::endOfTrack);
    EXPECT_TRUE(player.stopAfterCurrent());
    timer.cancel();
    EXPECT_FALSE(player.stopAfterCurrent());

    // The real track ends: the player stops after it and the timer turns off.
    timer.startEndOfTrack();
    ASSERT_TRUE(waitUntil([&] { return timer.state().mode == SleepTimerMode::off; }, 15000));
    EXPECT_FALSE(player.state().isPlaying);
    EXPECT_FALSE(player.stopAfterCurrent());
}

TEST_F(SleepEntriesTest, TheFaderReachesTheEngineOrReportsWhyNot) {
    const audio::FaderSource source = audio::engineFaderSource(container_);
    auto fader = source();
    ASSERT_TRUE(fader.ok()) << fader.error().message.toStdString();
    EXPECT_FALSE((*fader)->isDsdBitstream());
    (*fader)->fadeTo(std::chrono::milliseconds(0), -90);
    (*fader)->fadeTo(std::chrono::milliseconds(0), 0);

    container_.release<engine::AudioEngineEntry>();
    container_.declare<engine::AudioEngineEntry>(
        [](ServiceContainer&) -> std::unique_ptr<engine::AudioEngineEntry> {
            throw std::runtime_error("no output");
        });
    auto missing = source();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, QStringLiteral("no output"));
}

}  // namespace
}  // namespace lumora::test
