#pragma once

#include "core/value_holder.h"

#include <QObject>
#include <QString>

namespace lumora {

// The application's lifecycle as the shell reports it to the services that care.
enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

QString lifecycleStateName(AppLifecycleState state);

// The application's current lifecycle state, one per container; the shell feeds it
// from the main window. It starts resumed.
class AppLifecycle final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)

public:
    explicit AppLifecycle(QObject* parent = nullptr);

    AppLifecycleState state() const noexcept { return state_.value(); }
    ValueHolder<AppLifecycleState>& holder() noexcept { return state_; }

    // Whether the window can be seen: resumed, or shown without the focus. Per-frame
    // work (a turning disc, meters) runs only while this holds; losing the focus to
    // another window does not stop what the user is still looking at.
    bool visible() const noexcept { return isVisible(state()); }
    static bool isVisible(AppLifecycleState state) noexcept {
        return state == AppLifecycleState::Resumed || state == AppLifecycleState::Inactive;
    }

    void set(AppLifecycleState state);

signals:
    void visibleChanged();

private:
    ValueHolder<AppLifecycleState> state_{AppLifecycleState::Resumed};
};

}  // namespace lumora
