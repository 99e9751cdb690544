#pragma once

#include "core/settings/settings_registry.h"

#include <QObject>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// Which pages and rows may show, as the container says: a library scanner is declared or
// not (fixed for the container's life), developer tools follow their switch.
class SettingsEnvironment final : public QObject {
    Q_OBJECT

public:
    explicit SettingsEnvironment(ServiceContainer& services, QObject* parent = nullptr);

    const settings::SettingsEnv& env() const noexcept { return env_; }

signals:
    void changed();

private:
    settings::SettingsEnv env_;
};

}  // namespace lumora::settings_views
