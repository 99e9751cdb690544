#include "audio/player/queueing_player_controller.h"
#include "audio/sleep/sleep_timer_controller.h"
#include "core/settings/preference_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora::audio {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// A clock and timers that move only when the test says so.
class FakeTime {
public:
    class Timer final : public settings::OneShotTimer {
    public:
        explicit Timer(FakeTime& time) : time_(time) { time_.timers_.push_back(this); }
        ~Timer() override { std::erase(time_.timers_, this); }
        void start(milliseconds interval, std::function<void()> cb) override {
            deadline_ = time_.nowMs_ + interval.count();
            callback_ = std::move(cb);
        }
        void stop() noexcept override { callback_ = nullptr; }
        bool isActive() const noexcept override { return static_cast<bool>(callback_); }

        FakeTime& time_;
        qint64 deadline_ = 0;
        std::function<void()> callback_;
    };

    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs_, Qt::UTC); }

    settings::TimerFactory factory() {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    // Moves the clock forward, firing every timer that falls due, in deadline order.
    void advance(milliseconds by) {
        const qint64 target = nowMs_ + by.count();
        for (;;) {
            Timer* due = nullptr;
            for (Timer* t : timers_)
                if (t->isActive() && t->deadline_ <= target &&
                    (!due || t->deadline_ < due->deadline_))
                    due = t;
            if (!due)
                break;
            nowMs_ = std::max(nowMs_, due->deadline_);
            auto cb = std::exchange(due->callback_, nullptr);
            cb();
        }
        nowMs_ = target;
    }

private:
    qint64 nowMs_ = 1'700'000'000'000;
    std::vector<Timer*> timers_;
};

class RecordingFader final : public SleepFader {
public:
    struct Call {
        milliseconds duration;
        double db;
        friend bool operator==(const Call&, const Call&) = default;
    };
    QList<Call> calls;
    bool dsd = false;

    void fadeTo(milliseconds duration, double db) override { calls << Call{duration, db}; }
    bool isDsdBitstream() const override { return dsd; }
};

// Exposes the state publishing so a test can move position and duration.
class TestPlayer final : public player::QueueingPlayerController {
public:
    void setPosition(player::Micros position, player::Micros duration) {
        player::PlayerState s = state();
        s.position = position;
        s.duration = duration;
        publish(s);
    }
};

class SleepTimerTest : public ::testing::Test {
protected:
    FakeTime time;
    RecordingFader fader;
    TestPlayer player;
    settings::MemoryPreferenceStore prefs{
        {{QStringLiteral("settings.sleepTimer.minutes"), settings::StoredType::Double},
         {QStringLiteral("settings.sleepTimer.fade"), settings::StoredType::Bool},
         {QStringLiteral("settings.sleepTimer.finishTrack"), settings::StoredType::Bool}}};
    std::unique_ptr<SleepTimerController> timer;

    void SetUp() override {
        player.playTracks({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")},
                          std::nullopt);
        player.setPosition(player::Micros(0), 600s);
        timer = makeTimer();
    }

    std::unique_ptr<SleepTimerController> makeTimer() {
        return std::make_unique<SleepTimerController>(
            player, [this]() -> Result<SleepFader*> { return &fader; }, &prefs,
            [this] { return time.now(); }, time.factory());
    }

    SleepTimerMode mode() const { return timer->state().mode; }
    qint64 secondsLeft() const { return time.now().secsTo(*timer->state().endsAt); }
};

TEST_F(SleepTimerTest, MinutesAreClampedAndStored) {
    struct Case {
        double asked;
        int started;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1000, 720}, Case{45, 45}}) {
        timer->start(c.asked);
        EXPECT_EQ(timer->state().lastMinutes, c.started);
        EXPECT_EQ(secondsLeft(), c.started * 60);
        EXPECT_EQ(*prefs.readDouble(QStringLiteral("settings.sleepTimer.minutes")).value(),
                  c.started);
    }
    // The stored minutes come back with a new timer; the running timer does not.
    auto again = makeTimer();
    EXPECT_EQ(again->state().lastMinutes, 45);
    EXPECT_EQ(again->state().mode, SleepTimerMode::off);
}

TEST_F(SleepTimerTest, FadesOverTheLastThirtySecondsThenPausesAndRestoresTheLevel) {
    timer->start(10);
    time.advance(9min + 29s);
    EXPECT_EQ(mode(), SleepTimerMode::minutes);
    EXPECT_TRUE(fader.calls.isEmpty());
    time.advance(1s);
    EXPECT_EQ(mode(), SleepTimerMode::fading);
    ASSERT_EQ(fader.calls.size(), 1);
    EXPECT_EQ(fader.calls[0], (RecordingFader::Call{30s, -90}));
    time.advance(30s);
    EXPECT_EQ(mode(), SleepTimerMode::off);
    EXPECT_FALSE(timer->state().endsAt);
    EXPECT_FALSE(player.state().isPlaying);
    time.advance(399ms);
    EXPECT_EQ(fader.calls.size(), 1);
    time.advance(1ms);
    ASSERT_EQ(fader.calls.size(), 2);
    EXPECT_EQ(fader.calls[1], (RecordingFader::Call{0ms, 0}));
}

TEST_F(SleepTimerTest, PlayingAgainBeforeTheRestoreRestoresAtOnce) {
    timer->start(1);
    time.advance(60s);
    ASSERT_EQ(mode(), SleepTimerMode::off);
    player.play();
    ASSERT_EQ(fader.calls.size(), 2);
    EXPECT_EQ(fader.calls[1].db, 0);
    time.advance(1s);
    EXPECT_EQ(fader.calls.size(), 2);
}

TEST_F(SleepTimerTest, WhatInterruptsAFade) {
    struct Case {
        const char* name;
        player::Micros at;  // position when the fade begins
        std::function<void(TestPlayer&, SleepTimerController&)> event;
        bool interrupts;
    };
    const Case cases[] = {
        {"advances normally", 100s, [](TestPlayer& p, auto&) { p.setPosition(102s, 600s); }, false},
        {"seeks back 2 s", 100s, [](TestPlayer& p, auto&) { p.setPosition(98s, 600s); }, true},
        {"seeks ahead 4 s", 100s, [](TestPlayer& p, auto&) { p.setPosition(104s, 600s); }, true},
        {"pauses", 100s, [](TestPlayer& p, auto&) { p.pause(); }, true},
        {"skips", 100s, [](TestPlayer& p, auto&) { p.next(); }, true},
        {"finish track on", 100s, [](auto&, SleepTimerController& t) { t.setFinishTrack(true); },
         true},
        {"fade off", 100s, [](auto&, SleepTimerController& t) { t.setFadeBeforeStop(false); },
         true},
        {"track ends on its own", 599s, [](TestPlayer& p, auto&) { p.handleTrackEnded(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.playTracks({QStringLiteral("a"), QStringLiteral("b")}, std::nullopt);
        player.setPosition(c.at, 600s);
        timer = makeTimer();
        timer->setFinishTrack(false);
        timer->setFadeBeforeStop(true);
        fader.calls.clear();
        timer->start(1);
        time.advance(30s);
        ASSERT_EQ(mode(), SleepTimerMode::fading);
        c.event(player, *timer);
        EXPECT_EQ(mode(), c.interrupts ? SleepTimerMode::minutes : SleepTimerMode::fading);
        if (c.interrupts) {
            EXPECT_EQ(fader.calls.last(), (RecordingFader::Call{0ms, 0}));
            // No second fade for the rest of this timer.
            player.play();
            time.advance(30s);
            EXPECT_EQ(fader.calls.size(), 2);
        }
        timer->cancel();
    }
}

TEST_F(SleepTimerTest, FinishTrackDuringAFadeArmsTheEndOfTrackAtTheEnd) {
    timer->start(1);
    time.advance(30s);
    ASSERT_EQ(mode(), SleepTimerMode::fading);
    timer->setFinishTrack(true);
    EXPECT_EQ(mode(), SleepTimerMode::minutes);
    time.advance(30s);
    EXPECT_EQ(mode(), SleepTimerMode::endOfTrack);
    EXPECT_TRUE(player.stopAfterCurrent());
    EXPECT_TRUE(player.state().isPlaying);
    player.handleTrackEnded();
    EXPECT_EQ(mode(), SleepTimerMode::off);
    EXPECT_FALSE(player.state().isPlaying);
}

TEST_F(SleepTimerTest, FadeWithFinishTrackNeverFades) {
    timer->setFinishTrack(true);
    timer->start(1);
    time.advance(60s);
    EXPECT_TRUE(fader.calls.isEmpty());
    EXPECT_EQ(mode(), SleepTimerMode::endOfTrack);
}

TEST_F(SleepTimerTest, NoFadeForADsdBitstreamOrWhilePaused) {
    fader.dsd = true;
    timer->start(1);
    time.advance(60s);
    EXPECT_TRUE(fader.calls.isEmpty());
    EXPECT_EQ(mode(), SleepTimerMode::off);
    EXPECT_FALSE(player.state().isPlaying);

    fader.dsd = false;
    timer->start(1);  // paused now: the time just runs out
    time.advance(60s);
    EXPECT_TRUE(fader.calls.isEmpty());
    EXPECT_EQ(mode(), SleepTimerMode::off);
}

TEST_F(SleepTimerTest, Extend) {
    timer->start(10);
    time.advance(5min);
    timer->extend(15);
    EXPECT_EQ(secondsLeft(), 20 * 60);
    EXPECT_EQ(timer->state().lastMinutes, 10);

    timer->startEndOfTrack();
    EXPECT_TRUE(player.stopAfterCurrent());
    timer->extend(15);
    EXPECT_EQ(mode(), SleepTimerMode::minutes);
    EXPECT_EQ(secondsLeft(), 15 * 60);
    EXPECT_FALSE(player.stopAfterCurrent());

    timer->cancel();
    timer->extend(5);  // in off: a fresh start
    EXPECT_EQ(timer->state().lastMinutes, 5);
}

TEST_F(SleepTimerTest, CancelInEndOfTrackClearsStopAfterCurrent) {
    timer->startEndOfTrack();
    EXPECT_EQ(mode(), SleepTimerMode::endOfTrack);
    timer->cancel();
    EXPECT_EQ(mode(), SleepTimerMode::off);
    EXPECT_FALSE(player.stopAfterCurrent());
    player.handleTrackEnded();  // moves on normally
    EXPECT_TRUE(player.state().isPlaying);
}

TEST_F(SleepTimerTest, TimeUpWhilePausedJustTurnsOff) {
    timer->setFadeBeforeStop(false);
    timer->start(2);
    player.pause();
    time.advance(2min);
    EXPECT_EQ(mode(), SleepTimerMode::off);
    EXPECT_FALSE(player.stopAfterCurrent());
}

}  // namespace
}  // namespace lumora::audio
