#pragma once

#include <QObject>

class QQmlEngine;

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// Hangs the application's service container on a QML engine, so that view models and
// singletons created by that engine reach the services without any global. Start-up (and
// the test harness) attaches one per engine; the engine owns it, the container outlives it.
class AppContext final : public QObject {
    Q_OBJECT

public:
    // Attaches a context for container to engine, replacing an earlier one.
    static AppContext* attach(QQmlEngine& engine, ServiceContainer& container);

    // The context of engine, or nullptr when none was attached.
    static AppContext* of(const QQmlEngine* engine) noexcept;
    // The context of the engine that created object (a QML object or a singleton).
    static AppContext* of(const QObject* object) noexcept;

    ServiceContainer& services() const noexcept { return services_; }

private:
    AppContext(ServiceContainer& container, QQmlEngine& engine);

    ServiceContainer& services_;
};

}  // namespace lumora::ui
