#include "ui/controls/hover_tip.h"

namespace lumora::ui {

void HoverTip::setHovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    if (!hovered)
        pressedSinceEntered_ = false;
    emit changed();
}

void HoverTip::setPressed(bool pressed) {
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    if (pressed)
        pressedSinceEntered_ = true;
    emit changed();
}

void HoverTip::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit changed();
}

}  // namespace lumora::ui
