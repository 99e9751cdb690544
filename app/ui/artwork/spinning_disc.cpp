/*
 * Turns a disc with a speed that eases up and down. setInputs() decides whether frames are needed,
 * and frame() advances the angle from the time between calls until the disc rests.
 */
#include "ui/artwork/spinning_disc.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

bool SpinningDisc::wantsSpin() const noexcept {
    return inputs_.spinning && !inputs_.reducedMotion && inputs_.visible;
}

void SpinningDisc::setInputs(const Inputs& inputs) {
    inputs_ = inputs;
    sync();
}

void SpinningDisc::sync() {
    if (wantsSpin()) {
        if (!ticking_) {
            // Forgets the old time, so the pause is not counted as a step.
            lastFrame_.reset();
            ticking_ = true;
        }
    } else if (inputs_.reducedMotion || !inputs_.visible) {
        // Stands still at once, where it is.
        speed_ = 0.0;
        ticking_ = false;
    }
    // Otherwise playback merely stopped: frames go on until the disc comes to rest.
}

void SpinningDisc::frame(std::chrono::microseconds now) {
    if (!ticking_)
        return;
    if (!lastFrame_) {
        lastFrame_ = now;
        return;
    }
    const double dt =
        std::clamp(std::chrono::duration<double>(now - *lastFrame_).count(), 0.0, kMaxStep);
    lastFrame_ = now;
    const double target = wantsSpin() ? kTurnsPerSecond : 0.0;
    // The exponential makes the easing independent of the frame rate.
    speed_ += (target - speed_) * (1.0 - std::exp(-dt / kTimeConstant));
    // Keeps the fraction of a turn: 1.03 becomes 0.03.
    turn_ = std::fmod(turn_ + speed_ * dt, 1.0);
    if (target == 0.0 && speed_ < kRestSpeed) {
        speed_ = 0.0;
        ticking_ = false;
    }
}

}  // namespace lumora::ui
