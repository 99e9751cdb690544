/*
 * Names the lifecycle states and stores the current one, signalling a change of visibility apart
 * from a change of state.
 */
#include "core/app_lifecycle.h"

namespace lumora {

QString lifecycleStateName(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::Resumed:
            return QStringLiteral("resumed");
        case AppLifecycleState::Inactive:
            return QStringLiteral("inactive");
        case AppLifecycleState::Hidden:
            return QStringLiteral("hidden");
        case AppLifecycleState::Paused:
            return QStringLiteral("paused");
        case AppLifecycleState::Detached:
            return QStringLiteral("detached");
    }
    return {};
}

AppLifecycle::AppLifecycle(QObject* parent) : QObject(parent) {}

void AppLifecycle::set(AppLifecycleState state) {
    // Read before the store changes, because visible() is computed from it: Resumed to Inactive
    // stays visible, so nothing is emitted.
    const bool wasVisible = visible();
    if (state_.set(state) && wasVisible != visible())
        emit visibleChanged();
}

}  // namespace lumora
