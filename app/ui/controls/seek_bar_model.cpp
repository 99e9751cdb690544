#include "ui/controls/seek_bar_model.h"

#include "ui/formats/format_duration.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lumora::ui {

namespace {

QString timeText(qint64 ms) {
    return formatDuration(std::chrono::milliseconds(ms));
}

}  // namespace

qint64 SeekBarModel::wholeMs(double ms) noexcept {
    return std::isfinite(ms) ? static_cast<qint64>(std::trunc(ms)) : 0;
}

void SeekBarModel::setPosition(qint64 position) {
    if (position == position_)
        return;
    position_ = position;
    // A new report from the player ends the wait after a release.
    if (!dragging_)
        drag_.reset();
    emit changed();
}

void SeekBarModel::setDuration(qint64 duration) {
    if (duration == duration_)
        return;
    duration_ = duration;
    emit changed();
}

void SeekBarModel::setSeekable(bool seekable) {
    if (seekable == seekable_)
        return;
    seekable_ = seekable;
    emit changed();
}

double SeekBarModel::fraction() const noexcept {
    if (drag_)
        return *drag_;
    if (duration_ < 1)
        return 0.0;
    return std::clamp(static_cast<double>(position_) / static_cast<double>(duration_), 0.0, 1.0);
}

double SeekBarModel::stepFraction() const noexcept {
    // Without a track one step spans the whole bar, as for a track shorter than a step.
    if (duration_ < 1)
        return 1.0;
    return std::min(1.0, static_cast<double>(kStepMs) / static_cast<double>(duration_));
}

qint64 SeekBarModel::positionAt(double fraction) const noexcept {
    return std::llround(static_cast<double>(duration_) * fraction);
}

qint64 SeekBarModel::shownPosition() const noexcept {
    return drag_ ? positionAt(*drag_) : position_;
}

QString SeekBarModel::positionText() const {
    return timeText(shownPosition());
}

QString SeekBarModel::durationText() const {
    return timeText(duration_);
}

QString SeekBarModel::previewText() const {
    return drag_ ? timeText(positionAt(*drag_)) : QString();
}

QString SeekBarModel::semanticValue() const {
    return positionText() + QStringLiteral(" / ") + durationText();
}

qint64 SeekBarModel::clamped(qint64 position) const noexcept {
    return std::clamp<qint64>(position, 0, std::max<qint64>(duration_, 0));
}

void SeekBarModel::drag(double fraction) {
    if (!enabled())
        return;
    dragging_ = true;
    drag_ = std::clamp(fraction, 0.0, 1.0);
    emit changed();
}

void SeekBarModel::release(double fraction) {
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (wasDragging)
        emit changed();
    if (enabled())
        emit seekRequested(static_cast<double>(positionAt(std::clamp(fraction, 0.0, 1.0))));
}

void SeekBarModel::increase() {
    if (enabled())
        emit seekRequested(static_cast<double>(clamped(position_ + kStepMs)));
}

void SeekBarModel::decrease() {
    if (enabled())
        emit seekRequested(static_cast<double>(clamped(position_ - kStepMs)));
}

}  // namespace lumora::ui
