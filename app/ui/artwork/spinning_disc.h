#pragma once

#include <chrono>
#include <optional>

namespace lumora::ui {

// The turning of a record or CD on the player stage: a turn value in [0, 1) that the
// view shows as a rotation, and a speed that eases toward one turn every 14 seconds
// while the disc should spin and toward rest otherwise. Frames are wanted only while
// it turns or slows down (ticking). Reduced motion, or an application that cannot be
// seen, stops it at once where it stands. Plain state; the view model feeds it frames.
class SpinningDisc {
public:
    static constexpr double kTurnsPerSecond = 1.0 / 14.0;
    static constexpr double kTimeConstant = 0.45;  // seconds
    static constexpr double kMaxStep = 0.05;       // seconds per frame at most
    static constexpr double kRestSpeed = 0.002;    // turns per second

    struct Inputs {
        bool spinning = false;       // the player plays and spinning is on
        bool reducedMotion = false;  // the desktop asks for no animation
        bool visible = true;         // the application can be seen
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // Applies new inputs and decides whether frames run.
    void setInputs(const Inputs& inputs);
    const Inputs& inputs() const noexcept { return inputs_; }

    // One frame at time now; nothing while not ticking. The first frame after a start
    // only sets the clock.
    void frame(std::chrono::microseconds now);

    double turn() const noexcept { return turn_; }
    double speed() const noexcept { return speed_; }
    bool ticking() const noexcept { return ticking_; }
    bool wantsSpin() const noexcept;

private:
    void sync();

    Inputs inputs_;
    double turn_ = 0.0;
    double speed_ = 0.0;
    bool ticking_ = false;
    std::optional<std::chrono::microseconds> lastFrame_;
};

}  // namespace lumora::ui
