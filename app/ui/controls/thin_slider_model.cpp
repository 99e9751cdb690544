#include "ui/controls/thin_slider_model.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

constexpr double kBubbleWidth = 56.0;

double unit(double fraction) noexcept {
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

}  // namespace

double sliderFractionAt(double x, double width, bool rightToLeft) noexcept {
    const double fraction = width > 0 ? unit(x / width) : 0.0;
    return rightToLeft ? 1.0 - fraction : fraction;
}

double previewBubbleX(double fraction, double width, bool rightToLeft) noexcept {
    const double along = rightToLeft ? 1.0 - fraction : fraction;
    return std::clamp(along * width - kBubbleWidth / 2, 0.0, std::max(width - kBubbleWidth, 0.0));
}

SliderSpan sliderSpan(double fraction, double width, bool rightToLeft) noexcept {
    const double length = unit(fraction) * std::max(width, 0.0);
    if (rightToLeft)
        return {width - length, width, width - length};
    return {0.0, length, length};
}

void ThinSliderModel::setValue(double value) {
    if (value == value_)
        return;
    value_ = value;
    emit changed();
}

void ThinSliderModel::setInteractive(bool interactive) {
    if (interactive == interactive_)
        return;
    interactive_ = interactive;
    emit changed();
}

void ThinSliderModel::setWidth(double width) {
    if (width == width_)
        return;
    width_ = width;
    emit changed();
}

void ThinSliderModel::setRightToLeft(bool rightToLeft) {
    if (rightToLeft == rightToLeft_)
        return;
    rightToLeft_ = rightToLeft;
    emit changed();
}

void ThinSliderModel::setHovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    emit changed();
}

double ThinSliderModel::shownFraction() const noexcept {
    return unit(drag_.value_or(value_));
}

void ThinSliderModel::update(double x) {
    if (!interactive_)
        return;
    const double fraction = sliderFractionAt(x, width_, rightToLeft_);
    drag_ = fraction;
    emit changed();
    emit moved(fraction);
}

void ThinSliderModel::end() {
    if (!drag_)
        return;
    const double fraction = *drag_;
    drag_.reset();
    emit changed();
    emit released(fraction);
}

}  // namespace lumora::ui
