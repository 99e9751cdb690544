/*
 * Runs the sleep timer as a small state machine: off, minutes, fading and endOfTrack. A countdown
 * goes through tick(), which compares the clock with endsAt and then sleeps again, begins the
 * fade, or ends playback. Player changes arrive in onPlayer(), which can break off a fade and
 * return to the countdown. Each new start, extension or cancel calls reset() first, so that no
 * earlier timer, lowered level or stop-after-current request carries over.
 */
#include "sleep_timer_controller.h"

#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/settings/preference_store.h"

#include <cmath>

namespace lumora::audio {

namespace {

const QString kMinutesKey = QStringLiteral("settings.sleepTimer.minutes");
const QString kFadeKey = QStringLiteral("settings.sleepTimer.fade");
const QString kFinishTrackKey = QStringLiteral("settings.sleepTimer.finishTrack");

std::chrono::milliseconds until(const QDateTime& from, const QDateTime& to) {
    return std::chrono::milliseconds(from.msecsTo(to));
}

}  // namespace

// NaN and infinities fall back to the minimum, so lround only sees a finite value within the
// limits; 12.5 rounds to 13, for example.
int SleepTimerController::clampMinutes(double minutes) noexcept {
    if (!std::isfinite(minutes) || minutes < kMinMinutes)
        return kMinMinutes;
    if (minutes > kMaxMinutes)
        return kMaxMinutes;
    return static_cast<int>(std::lround(minutes));
}

SleepTimerController::SleepTimerController(player::QueueingPlayerController& player,
                                           FaderSource fader, settings::PreferenceStore* prefs,
                                           WallClock clock, settings::TimerFactory timers,
                                           QObject* parent)
    : QObject(parent),
      player_(player),
      fader_(std::move(fader)),
      prefs_(prefs),
      clock_(std::move(clock)),
      tickTimer_(timers()),
      restoreTimer_(timers()),
      lastPlayer_(player.state()) {
    // A preference that fails to read or is unset leaves the default in place. Saved minutes are
    // clamped again, since the stored number may lie outside the limits.
    SleepTimerState initial;
    if (prefs_) {
        if (auto m = prefs_->readDouble(kMinutesKey); m.ok() && *m)
            initial.lastMinutes = clampMinutes(**m);
        if (auto f = prefs_->readBool(kFadeKey); f.ok() && *f)
            initial.fadeBeforeStop = **f;
        if (auto t = prefs_->readBool(kFinishTrackKey); t.ok() && *t)
            initial.finishTrack = **t;
    }
    state_.set(initial);
    player_.stateHolder().listen(this, [this](const player::PlayerState& next) { onPlayer(next); });
}

SleepTimerController::~SleepTimerController() {
    // Release stops both timers without restoring the level.
    tickTimer_->stop();
    restoreTimer_->stop();
    // The callback held by the player captures this, so it must not outlast the controller.
    if (state().mode == SleepTimerMode::endOfTrack)
        player_.setOnStoppedAfterCurrent({});
}

// Keep endsAt when moving between minutes and fading, because tick() and sleepUntil() still need
// it; the off and endOfTrack modes clear it.
void SleepTimerController::publishMode(SleepTimerMode mode, bool clearEndsAt) {
    SleepTimerState s = state();
    s.mode = mode;
    if (clearEndsAt)
        s.endsAt.reset();
    publish(s);
}

// Leaves mode and endsAt as they are, so the caller must publish the new mode afterwards. The
// level is restored both for a running fade and for a finished one whose delayed restore is still
// waiting.
void SleepTimerController::reset() {
    tickTimer_->stop();
    fadeSuppressed_ = false;
    if (state().mode == SleepTimerMode::fading)
        restoreLevel();
    flushPendingRestore();
    disarmEndOfTrack();
}

void SleepTimerController::start(double minutes) {
    const int clamped = clampMinutes(minutes);
    reset();
    SleepTimerState s = state();
    s.mode = SleepTimerMode::minutes;
    s.endsAt = clock_().addSecs(clamped * 60);
    s.lastMinutes = clamped;
    publish(s);
    if (prefs_)
        (void)prefs_->writeDouble(kMinutesKey, clamped);
    tick();
}

void SleepTimerController::extend(double minutes) {
    if (state().mode == SleepTimerMode::off) {
        start(minutes);
        return;
    }
    // A running countdown is extended from its end: 10:30 plus 15 minutes gives 10:45. While
    // fading or waiting for the track end, the minutes count from now. Unlike start(), this leaves
    // lastMinutes and the saved preference alone.
    const int clamped = clampMinutes(minutes);
    const QDateTime base =
        state().mode == SleepTimerMode::minutes && state().endsAt ? *state().endsAt : clock_();
    reset();
    SleepTimerState s = state();
    s.mode = SleepTimerMode::minutes;
    s.endsAt = base.addSecs(clamped * 60);
    publish(s);
    tick();
}

void SleepTimerController::cancel() {
    reset();
    publishMode(SleepTimerMode::off, true);
}

void SleepTimerController::startEndOfTrack() {
    reset();
    armEndOfTrack();
}

void SleepTimerController::setFinishTrack(bool value) {
    SleepTimerState s = state();
    s.finishTrack = value;
    publish(s);
    if (prefs_)
        (void)prefs_->writeBool(kFinishTrackKey, value);
    if (value && state().mode == SleepTimerMode::fading)
        interruptFade();
    // The option can change when the timer next has to act, so the wait is worked out afresh.
    if (state().mode == SleepTimerMode::minutes)
        tick();
}

void SleepTimerController::setFadeBeforeStop(bool value) {
    SleepTimerState s = state();
    s.fadeBeforeStop = value;
    publish(s);
    if (prefs_)
        (void)prefs_->writeBool(kFadeKey, value);
    if (!value && state().mode == SleepTimerMode::fading)
        interruptFade();
    if (state().mode == SleepTimerMode::minutes)
        tick();
}

// Decides from the clock and not from the timer having fired, so an early wake-up just sleeps
// again and extra calls do no harm.
void SleepTimerController::tick() {
    tickTimer_->stop();
    if (!state().endsAt)
        return;
    const QDateTime endsAt = *state().endsAt;
    const QDateTime now = clock_();
    if (state().mode == SleepTimerMode::fading) {
        if (now < endsAt)
            sleepUntil(endsAt);
        else
            finishFade();
        return;
    }
    if (state().mode != SleepTimerMode::minutes)
        return;
    if (now >= endsAt) {
        expire();
        return;
    }
    if (fadeEnabled() && !fadeSuppressed_) {
        const QDateTime fadeStart = endsAt.addSecs(-kFadeLength.count());
        if (now < fadeStart) {
            sleepUntil(fadeStart);
            return;
        }
        // The fade gets the time that is really left, so it ends at endsAt even when it begins
        // late. If it cannot begin, the countdown runs on to a plain stop.
        if (!beginFade(until(now, endsAt)))
            sleepUntil(endsAt);
        return;
    }
    sleepUntil(endsAt);
}

void SleepTimerController::sleepUntil(const QDateTime& at) {
    // An end already passed still goes through the timer, with a wait of 1 ms.
    const auto left = std::max(until(clock_(), at), std::chrono::milliseconds(1));
    tickTimer_->start(left, [this] { tick(); });
}

// Returns false when no fade is possible, and sets fadeSuppressed_ so that later ticks wait for
// the end without trying again.
bool SleepTimerController::beginFade(std::chrono::milliseconds length) {
    if (!player_.state().isPlaying) {
        fadeSuppressed_ = true;
        return false;
    }
    auto fader = fader_();
    if (!fader.ok()) {
        appLogger().warning(QStringLiteral("Sleep timer: no audio engine: "),
                            fader.error().message);
        fadeSuppressed_ = true;
        return false;
    }
    if ((*fader)->isDsdBitstream()) {
        fadeSuppressed_ = true;
        return false;
    }
    publishMode(SleepTimerMode::fading, false);
    (*fader)->fadeTo(length, -90);
    sleepUntil(*state().endsAt);
    return true;
}

// If nothing is playing there is nothing to stop, so the timer just turns off. With finishTrack
// set, the stop is handed to the player's track end.
void SleepTimerController::expire() {
    if (!player_.state().isPlaying) {
        cancel();
        return;
    }
    if (state().finishTrack) {
        armEndOfTrack();
        return;
    }
    publishMode(SleepTimerMode::off, true);
    fadeSuppressed_ = false;
    player_.pause();
}

void SleepTimerController::armEndOfTrack() {
    player_.setOnStoppedAfterCurrent([this] { onStoppedAtEnd(); });
    if (!player_.stopAfterCurrent())
        player_.setStopAfterCurrent(true);
    publishMode(SleepTimerMode::endOfTrack, true);
}

void SleepTimerController::disarmEndOfTrack() {
    if (player_.stopAfterCurrent())
        player_.setStopAfterCurrent(false);
    player_.setOnStoppedAfterCurrent({});
}

void SleepTimerController::onStoppedAtEnd() {
    if (state().mode != SleepTimerMode::endOfTrack)
        return;
    player_.setOnStoppedAfterCurrent({});
    publishMode(SleepTimerMode::off, true);
}

// Mode off is published before the pause; otherwise onPlayer() would take the pause for an
// interruption and restart the countdown. The level comes back only after kRestoreDelay, so that
// it stays down while the pause takes effect.
void SleepTimerController::finishFade() {
    publishMode(SleepTimerMode::off, true);
    player_.pause();
    restoreTimer_->stop();
    restoreTimer_->start(kRestoreDelay, [this] {
        restoreTimer_->stop();
        restoreLevel();
    });
}

// Playback resumed within the delay would otherwise start at the faded level.
void SleepTimerController::flushPendingRestore() {
    if (!restoreTimer_->isActive())
        return;
    restoreTimer_->stop();
    restoreLevel();
}

void SleepTimerController::restoreLevel() {
    auto fader = fader_();
    if (!fader.ok()) {
        appLogger().warning(QStringLiteral("Sleep timer: restoring the level failed: "),
                            fader.error().message);
        return;
    }
    (*fader)->fadeTo(std::chrono::milliseconds(0), 0);
}

// Brings the level back but keeps endsAt, so playback still stops on time. Without
// fadeSuppressed_, the tick() below would begin a new fade at once.
void SleepTimerController::interruptFade() {
    if (state().mode != SleepTimerMode::fading)
        return;
    fadeSuppressed_ = true;
    restoreLevel();
    publishMode(SleepTimerMode::minutes, false);
    tick();
}

void SleepTimerController::onPlayer(const player::PlayerState& next) {
    const player::PlayerState previous = std::exchange(lastPlayer_, next);
    if (next.isPlaying)
        flushPendingRestore();
    if (state().mode != SleepTimerMode::fading)
        return;
    using namespace std::chrono_literals;
    // A duration of zero never counts as near the end. At 198.5 s of 200 s a change of track, or a
    // jump back to the start of the same item, is taken as normal playback and the fade goes on.
    const bool nearEnd =
        previous.duration > player::Micros(0) && previous.duration - previous.position <= 2s;
    const auto* before = previous.currentItem();
    const auto* after = next.currentItem();
    const bool trackChanged =
        (before ? before->uid : QString()) != (after ? after->uid : QString());
    // From 60 s, a position below 59 s or above 63 s counts as a seek; smaller steps pass as
    // ordinary progress.
    const bool sought =
        !trackChanged && !nearEnd &&
        (next.position < previous.position - 1s || next.position > previous.position + 3s);
    // Pausing or resuming breaks off the fade even near the track end.
    if (previous.isPlaying != next.isPlaying || sought || (trackChanged && !nearEnd))
        interruptFade();
}

}  // namespace lumora::audio
