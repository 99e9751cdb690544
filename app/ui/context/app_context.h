#pragma once

#include "core/app_logger.h"
#include "core/service_container.h"

#include <QJSEngine>
#include <QObject>

#include <exception>
#include <functional>

class QQmlEngine;

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// What an area serves every engine a context attaches to (the covers' image provider),
// declared by that area; attach() runs it when it is declared.
struct EngineImageProviders {
    std::function<void(QQmlEngine&)> install;
};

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

    // A container entry served as a QML singleton of engine: kept in C++ hands (the
    // engine never deletes it). nullptr, with an error logged, when the engine has no
    // context or the entry cannot be made; QML then reports the singleton unavailable.
    template <class T>
    static T* singleton(QQmlEngine* engine, const char* name) noexcept;

private:
    AppContext(ServiceContainer& container, QQmlEngine& engine);

    ServiceContainer& services_;
};

template <class T>
T* AppContext::singleton(QQmlEngine* engine, const char* name) noexcept {
    AppContext* context = of(engine);
    if (!context) {
        appLogger().error(QStringLiteral("No app context for a QML singleton"),
                          QString::fromLatin1(name));
        return nullptr;
    }
    try {
        T* object = &context->services().get<T>();
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    } catch (const std::exception& e) {
        appLogger().error(
            QStringLiteral("QML singleton unavailable"),
            QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

}  // namespace lumora::ui
