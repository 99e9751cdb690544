#pragma once

#include "audio/player/player_state.h"
#include "core/result.h"
#include "core/settings/one_shot_timer.h"
#include "core/value_holder.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lumora::player {
class QueueingPlayerController;
}
namespace lumora::settings {
class PreferenceStore;
}

namespace lumora::audio {

enum class SleepTimerMode { off, minutes, endOfTrack, fading };

struct SleepTimerState {
    SleepTimerMode mode = SleepTimerMode::off;
    std::optional<QDateTime> endsAt;  // set in minutes and fading
    int lastMinutes = 30;
    bool fadeBeforeStop = true;
    bool finishTrack = false;

    friend bool operator==(const SleepTimerState&, const SleepTimerState&) = default;
};

// The part of the audio engine the timer fades through.
class SleepFader {
public:
    virtual ~SleepFader() = default;
    virtual void fadeTo(std::chrono::milliseconds duration, double targetDb) = 0;
    // A DSD bitstream reaches the device untouched and cannot be faded.
    virtual bool isDsdBitstream() const = 0;
};
using FaderSource = std::function<Result<SleepFader*>()>;
using WallClock = std::function<QDateTime()>;

// Stops playback after a number of minutes or at the end of the current track, fading
// out over the last 30 seconds when asked. UI thread only.
class SleepTimerController final : public QObject {
public:
    inline static constexpr int kMinMinutes = 1;
    inline static constexpr int kMaxMinutes = 720;
    inline static constexpr auto kFadeLength = std::chrono::seconds(30);
    inline static constexpr auto kRestoreDelay = std::chrono::milliseconds(400);

    // prefs may be null: the defaults apply and nothing is stored.
    SleepTimerController(player::QueueingPlayerController& player, FaderSource fader,
                         settings::PreferenceStore* prefs, WallClock clock,
                         settings::TimerFactory timers, QObject* parent = nullptr);
    ~SleepTimerController() override;

    void start(double minutes);
    void extend(double minutes);
    void cancel();
    void startEndOfTrack();
    void setFinishTrack(bool value);
    void setFadeBeforeStop(bool value);

    const SleepTimerState& state() const noexcept { return state_.value(); }
    ValueHolder<SleepTimerState>& stateHolder() noexcept { return state_; }

    static int clampMinutes(double minutes) noexcept;

private:
    bool fadeEnabled() const noexcept { return state().fadeBeforeStop && !state().finishTrack; }
    void publish(SleepTimerState next) { state_.set(std::move(next)); }
    void publishMode(SleepTimerMode mode, bool clearEndsAt);
    void reset();
    void tick();
    void sleepUntil(const QDateTime& at);
    bool beginFade(std::chrono::milliseconds length);
    void expire();
    void armEndOfTrack();
    void disarmEndOfTrack();
    void onStoppedAtEnd();
    void finishFade();
    void flushPendingRestore();
    void restoreLevel();
    void interruptFade();
    void onPlayer(const player::PlayerState& next);

    player::QueueingPlayerController& player_;
    FaderSource fader_;
    settings::PreferenceStore* prefs_;
    WallClock clock_;
    ValueHolder<SleepTimerState> state_;
    std::unique_ptr<settings::OneShotTimer> tickTimer_;
    std::unique_ptr<settings::OneShotTimer> restoreTimer_;
    bool fadeSuppressed_ = false;
    player::PlayerState lastPlayer_;
};

}  // namespace lumora::audio
