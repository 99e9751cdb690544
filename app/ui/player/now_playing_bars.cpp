/*
 * Draws a row of rounded bars and animates them from a frame clock. Changes of play, reduced
 * motion, item visibility and application visibility lead to sync(), which takes or drops the
 * frame subscription. While subscribed, onFrame() moves phase_ on and asks for a repaint, and
 * paint() turns the phase into heights and then rectangles. Without a clock from bind() the bars
 * can still be painted, but the phase stands still.
 */
#include "ui/player/now_playing_bars.h"

#include "core/app_lifecycle.h"
#include "core/app_logger.h"
#include "ui/context/app_context.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>

namespace lumora::ui {

namespace {

// Offsets in fractions of a cycle: 0.35 puts the second bar 315 ms ahead of the first. Both tables
// need a value for every bar up to kMaxBars; if that grows and they don't, the new entries are
// silently zero.
constexpr std::array<double, NowPlayingBars::kMaxBars> kPhases{0.0, 0.35, 0.7, 0.15};
constexpr std::array<double, NowPlayingBars::kMaxBars> kStillHeights{0.45, 0.8, 0.6, 0.35};

}  // namespace

std::vector<double> nowPlayingBarHeights(double t, int barCount, bool moving) {
    // Keeps the index inside the tables. Zero or a negative count gives no heights, and so no
    // rectangles.
    const int count = std::clamp(barCount, 0, NowPlayingBars::kMaxBars);
    std::vector<double> heights;
    heights.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (!moving) {
            heights.push_back(kStillHeights[i]);
            continue;
        }
        // The sine is moved from -1..1 to 0..1, and the next line maps that to 0.25..1 so a bar
        // doesn't vanish. At t = 0 the first bar has wave 0.5 and height 0.625.
        const double wave = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (t + kPhases[i]));
        heights.push_back(0.25 + 0.75 * wave);
    }
    return heights;
}

std::vector<QRectF> nowPlayingBarRects(const QSizeF& size, const std::vector<double>& heights) {
    std::vector<QRectF> rects;
    if (heights.empty())
        return rects;
    const double n = static_cast<double>(heights.size());
    const double gap = 0.1 * size.width();
    // Gaps lie only between bars. A width of 20 with three bars gives gaps of 2 and bars of 16 /
    // 3, about 5.33, so the last one ends at 20.
    const double barWidth = (size.width() - (n - 1) * gap) / n;
    rects.reserve(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // y grows downward: in a height of 20, a bar of 0.25 starts at 15 and is 5 tall.
        const double top = size.height() * (1.0 - heights[i]);
        rects.emplace_back(static_cast<double>(i) * (barWidth + gap), top, barWidth,
                           size.height() - top);
    }
    return rects;
}

NowPlayingBars::NowPlayingBars(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

NowPlayingBars::~NowPlayingBars() = default;

void NowPlayingBars::bind(FrameClock& frames, AppLifecycle* lifecycle) {
    // Dropped first so that sync() finds no active subscription and takes one from the new clock;
    // otherwise it could return early and stay on the old one.
    frame_.reset();
    disconnect(lifecycleConnection_);
    frames_ = &frames;
    lifecycle_ = lifecycle;
    if (lifecycle)
        lifecycleConnection_ =
            connect(lifecycle, &AppLifecycle::visibleChanged, this, &NowPlayingBars::sync);
    sync();
}

void NowPlayingBars::setPlaying(bool playing) {
    if (playing == playing_)
        return;
    playing_ = playing;
    emit playingChanged();
    sync();
}

void NowPlayingBars::setReducedMotion(bool reducedMotion) {
    if (reducedMotion == reducedMotion_)
        return;
    reducedMotion_ = reducedMotion;
    emit reducedMotionChanged();
    sync();
}

void NowPlayingBars::setBarCount(int count) {
    // Clamped before the comparison, so asking for 9 bars when there are already 4 announces
    // nothing.
    count = std::clamp(count, 1, kMaxBars);
    if (count == barCount_)
        return;
    barCount_ = count;
    emit barCountChanged();
    update();
}

void NowPlayingBars::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void NowPlayingBars::paint(QPainter* painter) {
    const QSizeF area(width(), height());
    const auto rects = nowPlayingBarRects(area, heights());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    for (const QRectF& bar : rects) {
        const double radius = bar.width() / 2;
        painter->drawRoundedRect(bar, radius, radius);
    }
}

void NowPlayingBars::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // A clock bound by hand before completion is kept.
    if (frames_)
        return;
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& services = context->services();
        // The lifecycle is optional, so it is looked up only if declared. The clock is required:
        // an exception while getting it is logged and the bars go without frames.
        AppLifecycle* lifecycle =
            services.isDeclared<AppLifecycle>() ? &services.get<AppLifecycle>() : nullptr;
        bind(services.get<FrameClock>(), lifecycle);
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Frame clock unavailable"), QString::fromUtf8(e.what()));
    }
}

void NowPlayingBars::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged)
        sync();
}

void NowPlayingBars::sync() {
    const bool nowMoving = moving();
    // Moving and standing bars have different heights, so the switch needs its own repaint; once
    // the bars stand, no frame will ask for one.
    if (nowMoving != wasMoving_) {
        // Stored before the signal, so a handler that leads back into sync() doesn't announce the
        // same change again.
        wasMoving_ = nowMoving;
        emit movingChanged();
        update();
    }
    const bool seen = isVisible() && (!lifecycle_ || lifecycle_->visible());
    const bool wanted = frames_ && nowMoving && seen;
    if (wanted == frame_.active())
        return;
    if (wanted) {
        // The first frame after a start only sets the reference time. Otherwise the whole pause
        // would count as one step and the bars would jump.
        lastFrame_.reset();
        frame_ = frames_->subscribe([this](std::chrono::microseconds now) { onFrame(now); });
    } else {
        frame_.reset();
    }
    emit tickingChanged();
}

void NowPlayingBars::onFrame(std::chrono::microseconds now) {
    if (lastFrame_) {
        // The step is in cycles: 18 ms of 900 ms is 0.02. A clock that runs backwards counts as no
        // step, and fmod keeps the phase below 1, so 0.99 becomes 0.01.
        const double step = std::chrono::duration<double>(now - *lastFrame_).count() /
                            std::chrono::duration<double>(kCycle).count();
        phase_ = std::fmod(phase_ + std::max(step, 0.0), 1.0);
        update();
    }
    lastFrame_ = now;
}

}  // namespace lumora::ui
