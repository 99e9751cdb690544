#include "ui/controls/marquee_scroller.h"

#include "core/app_lifecycle.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <cmath>
#include <exception>

namespace lumora::ui {

using std::chrono::milliseconds;

milliseconds marqueeScrollDuration(double extent) noexcept {
    return milliseconds(std::llround(extent / MarqueeScroller::kSpeed * 1000.0));
}

double marqueeOffset(milliseconds elapsed, double extent) noexcept {
    if (extent <= 0 || elapsed < MarqueeScroller::kPause)
        return 0.0;
    const milliseconds scroll = marqueeScrollDuration(extent);
    const milliseconds cycle = scroll + 2 * MarqueeScroller::kPause;
    const milliseconds at = (elapsed - MarqueeScroller::kPause) % cycle;
    if (at < scroll)
        return extent * static_cast<double>(at.count()) / static_cast<double>(scroll.count());
    if (at < scroll + MarqueeScroller::kPause)
        return extent;
    return 0.0;
}

bool marqueeOverflows(double textWidth, double availableWidth) noexcept {
    return std::isfinite(availableWidth) && textWidth > availableWidth + 0.5;
}

MarqueeScroller::MarqueeScroller(QObject* parent) : QObject(parent) {}

void MarqueeScroller::bind(FrameClock& frames, AppLifecycle* lifecycle) {
    frame_.reset();
    disconnect(lifecycleConnection_);
    frames_ = &frames;
    lifecycle_ = lifecycle;
    if (lifecycle)
        lifecycleConnection_ =
            connect(lifecycle, &AppLifecycle::visibleChanged, this, &MarqueeScroller::sync);
    scrolling_ = false;
    sync();
}

bool MarqueeScroller::overflows() const noexcept {
    return marqueeOverflows(textWidth_, availableWidth_);
}

void MarqueeScroller::setHovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    emit inputsChanged();
    sync();
}

void MarqueeScroller::setReducedMotion(bool reducedMotion) {
    if (reducedMotion == reducedMotion_)
        return;
    reducedMotion_ = reducedMotion;
    emit inputsChanged();
    sync();
}

void MarqueeScroller::setTextWidth(double width) {
    if (width == textWidth_)
        return;
    textWidth_ = width;
    emit inputsChanged();
    sync();
}

void MarqueeScroller::setAvailableWidth(double width) {
    if (width == availableWidth_)
        return;
    availableWidth_ = width;
    emit inputsChanged();
    sync();
}

void MarqueeScroller::componentComplete() {
    if (frames_)
        return;
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& services = context->services();
        AppLifecycle* lifecycle =
            services.isDeclared<AppLifecycle>() ? &services.get<AppLifecycle>() : nullptr;
        bind(services.get<FrameClock>(), lifecycle);
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Frame clock unavailable"), QString::fromUtf8(e.what()));
    }
}

void MarqueeScroller::sync() {
    const bool seen = !lifecycle_ || lifecycle_->visible();
    const bool wanted = frames_ && hovered_ && !reducedMotion_ && seen && overflows();
    if (wanted == scrolling_)
        return;
    scrolling_ = wanted;
    if (wanted) {
        start_ = frames_->now();
        frame_ = frames_->subscribe([this](std::chrono::microseconds now) { onFrame(now); });
    } else {
        frame_.reset();
    }
    setOffset(0);
    emit scrollingChanged();
}

void MarqueeScroller::onFrame(std::chrono::microseconds now) {
    const auto elapsed = std::chrono::duration_cast<milliseconds>(now - start_);
    setOffset(marqueeOffset(elapsed, textWidth_ - availableWidth_));
}

void MarqueeScroller::setOffset(double offset) {
    if (offset == offset_)
        return;
    offset_ = offset;
    emit offsetChanged();
}

}  // namespace lumora::ui
