/*
 * Carries out named calls on the attached window and keeps what they leave behind: the placement
 * to return to after full screen and the app's last brightness. handle() picks the action by
 * method name, and setFullscreen() saves the placement on the way in and uses it up on the way
 * out.
 */
#include "window_effects_channel.h"

#include "normal_geometry_tracker.h"

#include <QVariantMap>

namespace lumora::host {

namespace {

// A key's value when it is a boolean, else false.
bool flag(const QVariant& arguments, const QString& key) {
    if (arguments.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant value = arguments.toMap().value(key);
    // The type is checked first because toBool() would also convert numbers and strings; a 1
    // counts as false here.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

}  // namespace

WindowEffectsChannel::WindowEffectsChannel(QObject* parent) : QObject(parent) {}

void WindowEffectsChannel::attach(QWindow* window, const NormalGeometryTracker* tracker) {
    window_ = window;
    tracker_ = window ? tracker : nullptr;
    fullScreen_ = false;
}

std::optional<QVariant> WindowEffectsChannel::handle(const QString& method,
                                                     const QVariant& arguments) {
    if (method == QLatin1String("setCaption"))
        return false;
    if (method == QLatin1String("setFullscreen"))
        return setFullscreen(flag(arguments, QStringLiteral("on")));
    if (method == QLatin1String("setGlass")) {
        const bool dark = flag(arguments, QStringLiteral("dark"));
        // An empty optional equals neither true nor false, so the first "setGlass" emits even when
        // dark is false; repeats of the same value do not.
        if (glassDark_ != dark) {
            glassDark_ = dark;
            emit glassDarkChanged();
        }
        return false;
    }
    return std::nullopt;
}

bool WindowEffectsChannel::setFullscreen(bool on) {
    if (!window_)
        return false;
    if (on == fullScreen_)
        return true;
    if (on) {
        if (!window_->screen())
            return false;
        // Read before showFullScreen(), which changes both the geometry and the states.
        const QRect normal = tracker_ ? tracker_->normalGeometry() : window_->geometry();
        saved_ = {normal, window_->windowStates().testFlag(Qt::WindowMaximized)};
        window_->showFullScreen();
    } else if (saved_.maximized) {
        window_->showMaximized();
    } else {
        window_->showNormal();
        // An empty rectangle would give the window no usable size, so the one showNormal() chose
        // stays.
        if (!saved_.normal.isEmpty())
            window_->setGeometry(saved_.normal);
    }
    fullScreen_ = on;
    return window_->windowStates().testFlag(Qt::WindowFullScreen) == on;
}

std::optional<WindowPlacement> WindowEffectsChannel::beforeFullScreen() const {
    return fullScreen_ ? std::optional<WindowPlacement>(saved_) : std::nullopt;
}

}  // namespace lumora::host
