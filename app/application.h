#pragma once

#include "core/service_container.h"

#include <QObject>

#include <memory>

namespace lumora {

class MethodMessenger;

// Owns what lives as long as the application code runs: the service container and
// the messenger to the host.
class Application final : public QObject {
    Q_OBJECT

public:
    Application(MethodMessenger* messenger, QObject* parent);
    ~Application() override;

    ServiceContainer& services() noexcept { return services_; }
    MethodMessenger* messenger() const noexcept { return messenger_; }

private:
    MethodMessenger* messenger_;
    ServiceContainer services_;
};

}  // namespace lumora
