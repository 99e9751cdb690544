/*
 * Joins a stored layout preference with a full-screen state that lives only in memory. Views act
 * through ListeningModeControl, which writes the mode to the preferences and passes full-screen
 * requests to WindowFullscreen, where the setter asks the host. Changes in either holder come back
 * as signals, so one made elsewhere reaches views the same way.
 */
#include "ui/player/listening_mode.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "lumora/method_channel.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace lumora::ui {

void WindowFullscreen::set(bool on) {
    if (on == value())
        return;
    // An empty setter or a refusal leaves the holder untouched, so the same request can be made
    // again later.
    if (setter_ && setter_(on))
        holder_.set(on);
}

WindowFullscreen::Setter channelFullscreenSetter(MethodMessenger* messenger) {
    // The lambda keeps the bare pointer, so a messenger that is given must outlive the setter.
    return [messenger](bool on) {
        if (!messenger)
            return false;
        const std::optional<QVariant> answer = messenger->invokeMethod(
            QStringLiteral("app/window_effects"), QStringLiteral("setFullscreen"),
            QVariantMap{{QStringLiteral("on"), on}});
        // toBool() would also turn a number such as 1 into true, hence the type check before it.
        return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
    };
}

void setListeningMode(settings::LayoutPrefsController& prefs, WindowFullscreen& fullscreen,
                      bool on) {
    const Result<void> stored = prefs.setListeningMode(on);
    if (!stored)
        appLogger().warning(QStringLiteral("Could not store listening mode"),
                            stored.error().message);
    // Runs even when storing failed, so the window doesn't stay in full screen because of a
    // preferences error.
    if (!on)
        fullscreen.set(false);
}

// active() reads prefs_, so last_ must stay declared after it.
ListeningModeControl::ListeningModeControl(settings::LayoutPrefsController& prefs,
                                           WindowFullscreen& fullscreen, QObject* parent)
    : QObject(parent), prefs_(prefs), fullscreen_(fullscreen), last_(active()) {
    connect(&prefs.holder(), &ValueHolderBase::changed, this, [this] {
        // The holder covers the other layout preferences too; comparing with last_ drops changes
        // that leave the mode alone.
        if (active() == last_)
            return;
        last_ = active();
        emit activeChanged();
    });
    connect(&fullscreen.holder(), &ValueHolderBase::changed, this,
            &ListeningModeControl::fullscreenChanged);
}

ListeningModeControl* ListeningModeControl::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<ListeningModeControl>(engine, "ListeningMode");
}

bool ListeningModeControl::active() const {
    return prefs_.value().listeningMode;
}

void ListeningModeControl::set(bool on) {
    setListeningMode(prefs_, fullscreen_, on);
}

}  // namespace lumora::ui
