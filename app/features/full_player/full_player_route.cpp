/*
 * Moves the page's value between 0 and 1, by frame-clock animation or by the finger, and derives
 * the drawn position and the backdrop from it and the mode. Timed moves go through animate;
 * onFrame then steps the value until finishAt settles the status. A drag runs through beginDrag,
 * dragBy and endDrag, and the last two do nothing unless the mode is still Dragging. PageDrag sits
 * between the page and the route and measures the distance itself when the route refuses a drag.
 */
#include "features/full_player/full_player_route.h"

#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <algorithm>
#include <cmath>

namespace lumora::full_player {

namespace {

using std::chrono::microseconds;

double routeEaseOutCubic(double t) noexcept {
    const double u = 1.0 - t;
    return 1.0 - u * u * u;
}

double routeEaseInCubic(double t) noexcept {
    return t * t * t;
}

}  // namespace

FullPlayerRoute::FullPlayerRoute(QObject* parent) : QObject(parent) {}

FullPlayerRoute::~FullPlayerRoute() = default;

void FullPlayerRoute::bind(ui::FrameClock& frames) {
    frames_ = &frames;
}

void FullPlayerRoute::componentComplete() {
    if (frames_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        ServiceContainer& services = context->services();
        if (services.isDeclared<ui::FrameClock>())
            bind(services.get<ui::FrameClock>());
    }
}

double FullPlayerRoute::position() const noexcept {
    switch (mode_) {
    case Mode::Normal:
        // The value runs linearly in this mode and gets its easing here: while opening, 0.5 is
        // drawn at 0.875.
        return status_ == Status::Reverse ? routeEaseInCubic(value_) : routeEaseOutCubic(value_);
    case Mode::Dragging:
    case Mode::SpringBack:
        return value_;
    case Mode::Closing:
        // Starts exactly at closeFrom_, so the page does not jump when let go, and slows towards
        // 0: from 0.6, a value of 0.3 is drawn at 0.15.
        return closeFrom_ > 0 ? value_ * value_ / closeFrom_ : 0.0;
    }
    return value_;
}

double FullPlayerRoute::backdrop() const noexcept {
    return mode_ == Mode::Normal ? 0.0 : position();
}

void FullPlayerRoute::setCurrent(bool current) {
    if (current == current_)
        return;
    current_ = current;
    emit currentChanged();
}

bool FullPlayerRoute::standing() const noexcept {
    return status_ == Status::Completed && mode_ == Mode::Normal;
}

void FullPlayerRoute::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    emit reducedMotionChanged();
}

microseconds FullPlayerRoute::now() const {
    return frames_ ? frames_->now() : microseconds{0};
}

microseconds FullPlayerRoute::remaining() const {
    if (!animating_)
        return microseconds{0};
    // Between the end of the duration and the next frame the difference is negative, hence the
    // floor at 0.
    return std::max(microseconds{0}, animation_.start + animation_.duration - now());
}

void FullPlayerRoute::open() {
    // started_ is never cleared, so a route opens only once.
    if (started_)
        return;
    started_ = true;
    animate(1.0, kOpenDuration, Curve::Linear,
            Status::Forward);
}

void FullPlayerRoute::close() {
    if (status_ == Status::Reverse || status_ == Status::Dismissed)
        return;
    if (mode_ == Mode::SpringBack)
        setMode(Mode::Normal);
    // Closed under the finger (Back while dragging): the page leaves from where it is, and
    // the rest of the drag no longer moves it.
    if (mode_ == Mode::Dragging) {
        closeFrom_ = value_;
        setMode(Mode::Closing);
    }
    // A reverse covers what is left of the whole range at the reverse duration's pace.
    const auto duration = microseconds{
        static_cast<microseconds::rep>(std::llround(reverseDuration_.count() * value_))};
    animate(0.0, duration, Curve::Linear, Status::Reverse);
}

bool FullPlayerRoute::beginDrag() {
    if (!started_)
        return false;
    if (!current_ || status_ != Status::Completed || animating_)
        return false;
    setMode(Mode::Dragging);
    return true;
}

void FullPlayerRoute::dragBy(double fraction) {
    if (mode_ != Mode::Dragging)
        return;
    // The lower bound keeps the value above 0, because endDrag divides by it.
    setValue(std::clamp(value_ - fraction, kLowestDragValue, 1.0));
}

void FullPlayerRoute::endDrag(double velocityY, double height) {
    if (mode_ != Mode::Dragging)
        return;
    const double value = value_;
    // An upward fling cancels even a long pull: let go at value 0.7 with -800 px/s, the page
    // springs back.
    const bool pulled = (1.0 - value) > kCloseFraction && velocityY > -kFlingVelocity;
    if ((pulled || velocityY > kFlingVelocity) && current_) {
        // Set before the mode, because setMode emits valueChanged and position() then already
        // divides by closeFrom_.
        closeFrom_ = value;
        setMode(Mode::Closing);
        // The Closing curve starts at twice its average speed, so this duration makes the slide
        // begin at the finger's speed. Value 0.6, height 800 and 4000 px/s give 0.24 s. The floor
        // of 1 covers slow and upward releases, whose long times the clamp then cuts.
        const double seconds = 2.0 * value * height / std::max(velocityY, 1.0);
        const double t = std::clamp(seconds * 1e6,
                                    double(microseconds(kFastestDragClose).count()),
                                    double(microseconds(kSlowestDragClose).count()));
        // Scaled up to the whole range because close() multiplies by the value again: 240 ms at
        // 0.6 is stored as 400 ms and comes back as 240.
        reverseDuration_ = microseconds{static_cast<microseconds::rep>(std::llround(t / value))};
        close();
        // Comes after close(), so with reduced motion dismissed has already been emitted by now.
        emit popRequested();
        return;
    }
    setMode(Mode::SpringBack);
    // Eased here because position() returns the bare value in SpringBack. The stop() inside
    // animate leaves that mode alone, as no animation runs during a drag.
    animate(1.0, kSpringDuration, Curve::EaseOut, Status::Forward);
}

void FullPlayerRoute::animate(double to, microseconds duration, Curve curve, Status status) {
    stop();
    // A jump goes straight to the final status and never takes the one passed in.
    if (reducedMotion_ || !frames_ || duration <= microseconds{0}) {
        setValue(to);
        animating_ = false;
        finishAt(to);
        return;
    }
    animation_ = Animation{value_, to, now(), duration, curve};
    animating_ = true;
    setStatus(status);
    frame_ = frames_->subscribe([this](microseconds at) { onFrame(at); });
}

void FullPlayerRoute::stop() {
    if (!animating_)
        return;
    animating_ = false;
    frame_.reset();
    // A spring cut short leaves the page where it was, back in its ordinary mode.
    if (mode_ == Mode::SpringBack)
        setMode(Mode::Normal);
}

void FullPlayerRoute::onFrame(microseconds at) {
    const double elapsed = double((at - animation_.start).count());
    const double t = std::clamp(elapsed / double(animation_.duration.count()), 0.0, 1.0);
    const double eased = animation_.curve == Curve::EaseOut ? routeEaseOutCubic(t) : t;
    if (t >= 1.0) {
        // The old animation is cleared before finishAt emits, so a handler may start a new one
        // without its subscription being dropped here.
        animating_ = false;
        frame_.reset();
        setValue(animation_.to);
        finishAt(animation_.to);
        return;
    }
    setValue(animation_.from + (animation_.to - animation_.from) * eased);
}

void FullPlayerRoute::finishAt(double to) {
    if (to <= 0.0) {
        setStatus(Status::Dismissed);
        emit dismissed();
        return;
    }
    // Written directly, so that listeners to the signals below find mode and status both settled.
    if (mode_ == Mode::SpringBack)
        mode_ = Mode::Normal;
    setStatus(Status::Completed);
    emit modeChanged();
    emit valueChanged();
    emit shown();
}

void FullPlayerRoute::setMode(Mode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    emit modeChanged();
    // Position and backdrop depend on the mode as well as on the value.
    emit valueChanged();
    // Standing depends on the mode too, so it is checked again with the status unchanged.
    setStatus(status_);
}

void FullPlayerRoute::setValue(double value) {
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged();
}

void FullPlayerRoute::setStatus(Status status) {
    status_ = status;
    const bool standingNow = standing();
    if (standingNow != wasStanding_) {
        wasStanding_ = standingNow;
        emit standingChanged();
    }
}

void PageDrag::start(FullPlayerRoute& route) {
    distance = 0;
    routeDrag = route.beginDrag();
}

void PageDrag::update(FullPlayerRoute& route, double dy, double height) {
    // Pixels become a share of the height: 80 of 800 moves the route by 0.1. Without a height the
    // page stays put.
    if (routeDrag)
        route.dragBy(height > 0 ? dy / height : 0.0);
    else
        distance += dy;
}

bool PageDrag::end(FullPlayerRoute& route, double velocityY, double height) {
    if (routeDrag) {
        routeDrag = false;
        route.endDrag(velocityY, height);
        return false;
    }
    // The distance is a signed sum, so moving back up reduces it. A slow pull of 130 px closes,
    // and so does one of 60 px released at 800 px/s.
    return distance > kCloseDistance || velocityY > FullPlayerRoute::kFlingVelocity;
}

}  // namespace lumora::full_player
