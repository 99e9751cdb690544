/*
 * Turns presses on a step button into runs of its action. A press arms a one-shot timer on a
 * repeating button; if the release comes first it counts as a tap and runs the action once,
 * otherwise the long press takes over and swaps in the repeating timer. Press, release, cancel and
 * disabling all go through stop, which ends the timer and the holding state together.
 */
#include "features/lyrics/lyrics_step.h"

#include "audio/player/clock.h"

namespace lumora::lyrics {

LyricsStep::LyricsStep(Options options, player::Clock& clock, QObject* parent)
    : QObject(parent), options_(std::move(options)), clock_(clock) {}

// Defined here because the header only forward-declares the timer, and its unique_ptr needs the
// complete type to delete it.
LyricsStep::~LyricsStep() = default;

QString LyricsStep::key() const {
    return QStringLiteral("lyrics-step-") + options_.label;
}

void LyricsStep::setTooltip(const QString& tooltip) {
    if (tooltip == tooltip_)
        return;
    tooltip_ = tooltip;
    emit textsChanged();
}

void LyricsStep::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_) {
        // Forgetting the press keeps a later release from counting as a tap, even if the button is
        // enabled again by then.
        pressed_ = false;
        stop();
    }
    emit enabledChanged();
}

void LyricsStep::press() {
    // A press that arrives without a release before it must not inherit the old timer or hold.
    stop();
    pressed_ = enabled_;
    if (!pressed_ || !options_.repeats)
        return;
    if (!timer_)
        timer_ = clock_.createTimer();
    // Without a holdDelay function a long press begins after 500 ms.
    const auto delay = options_.holdDelay ? options_.holdDelay() : std::chrono::milliseconds(500);
    timer_->start(delay, false, [this] { longPress(); });
}

void LyricsStep::release() {
    // Worked out before stop clears holding_; otherwise the end of a long press would look like a
    // tap and run one step too many.
    const bool tap = pressed_ && !holding_;
    pressed_ = false;
    stop();
    if (tap)
        run();
}

void LyricsStep::cancel() {
    pressed_ = false;
    stop();
}

void LyricsStep::activate() {
    run();
}

void LyricsStep::run() {
    if (enabled_ && options_.action)
        options_.action();
}

void LyricsStep::longPress() {
    holding_ = true;
    emit holdingChanged();
    timer_->start(kLyricsStepRepeatInterval, true, [this] { run(); });
    // The step may reach its bound (or the offset start loading) and disable the button,
    // which stops the repeat before it was set up: run after arming it.
    run();
}

void LyricsStep::stop() {
    if (timer_)
        timer_->stop();
    if (holding_) {
        holding_ = false;
        emit holdingChanged();
    }
}

}  // namespace lumora::lyrics
