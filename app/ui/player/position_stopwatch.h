#pragma once

#include <chrono>
#include <optional>

namespace lumora::ui {

// The playing position between the player's reports, which come a few times a second: the
// last reported position, plus the time the frame clock has run since, while playing.
class PositionStopwatch {
public:
    // A new report (or a start or stop of play) at the frame clock's now.
    void restart(std::chrono::microseconds position, bool playing,
                 std::chrono::microseconds now) noexcept {
        last_ = position;
        start_.reset();
        if (playing)
            start_ = now;
    }

    std::chrono::microseconds at(std::chrono::microseconds now, bool playing) const noexcept {
        if (playing && start_)
            return last_ + (now - *start_);
        return last_;
    }

private:
    std::chrono::microseconds last_{0};
    std::optional<std::chrono::microseconds> start_;
};

}  // namespace lumora::ui
