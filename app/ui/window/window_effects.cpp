/*
 * Turns requests for the window's backdrop and title bar into calls on a method channel, then
 * hands each outcome to the caller's callback through the event loop. Colours are packed by
 * argbValue before they go out, and call() reduces whatever comes back to one bool. The effects
 * object only borrows the messenger, so the messenger must outlive it.
 */
#include "ui/window/window_effects.h"

#include "core/service_container.h"
#include "lumora/method_channel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

quint32 component(float value) {
    return static_cast<quint32>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Answers come back as a real channel's would: later, from the event loop, so the
// caller has finished its own step first.
void answerLater(WindowEffects::Done done, bool result) {
    if (!done)
        return;
    // The application is the queued call's context, so the callback runs on its thread. With no
    // application there is no loop to wait for, and done runs inside the caller's own step.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
    } else {
        done(result);
    }
}

}  // namespace

QVariant argbValue(const std::optional<QColor>& colour) {
    if (!colour)
        return QVariant::fromValue(nullptr);
    const QColor rgb = colour->toRgb();
    const quint32 argb = component(rgb.alphaF()) << 24 | component(rgb.redF()) << 16 |
                         component(rgb.greenF()) << 8 | component(rgb.blueF());
    // The top alpha bit decides: alpha 127 or less fits an int, while opaque black, 0xFF000000 =
    // 4278190080, needs the qint64.
    if (argb < 0x80000000u)
        return static_cast<int>(argb);
    return static_cast<qint64>(argb);
}

bool ChannelWindowEffects::call(const QString& method, const QVariantMap& arguments) const {
    if (!messenger_)
        return false;
    const std::optional<QVariant> reply = messenger_->invokeMethod(channel, method, arguments);
    // The type check comes first because toBool would also turn a number such as 1 into true.
    return reply && reply->typeId() == QMetaType::Bool && reply->toBool();
}

void ChannelWindowEffects::setGlass(double transparency, bool blur, bool dark, Done done) {
    const bool applied =
        call(QStringLiteral("setGlass"), {{QStringLiteral("transparency"), transparency},
                                          {QStringLiteral("blur"), blur},
                                          {QStringLiteral("dark"), dark}});
    // Glass at no transparency is no glass, whatever the host says (NaN included).
    answerLater(std::move(done), applied && transparency > 0.0);
}

void ChannelWindowEffects::setCaption(std::optional<QColor> background, std::optional<QColor> text,
                                      Done done) {
    const bool applied = call(
        QStringLiteral("setCaption"),
        {{QStringLiteral("bg"), argbValue(background)}, {QStringLiteral("fg"), argbValue(text)}});
    answerLater(std::move(done), applied);
}

void declareWindowEffectsServices(ServiceContainer& container, MethodMessenger* messenger) {
    container.declare<WindowEffects>(
        [messenger](ServiceContainer&) -> std::unique_ptr<WindowEffects> {
            return std::make_unique<ChannelWindowEffects>(messenger);
        });
    // Starts false, and setGlass does not touch it: whoever receives setGlass's answer has to
    // store it here.
    container.declare<NativeGlassActive>(
        [](ServiceContainer&) { return std::make_unique<NativeGlassActive>(); });
}

}  // namespace lumora::ui
