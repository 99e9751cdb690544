#pragma once

#include "core/service_container.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQuickWindow;

namespace lumora {

class AppLifecycle;
class LicenseRegistry;
class MethodMessenger;

namespace player {
class PlaybackSessionPersistor;
}
namespace shell {
class WindowLifecycle;
}

// What lives as long as the application code runs: the service container and the
// services start-up creates beside it. Parented to the QML engine, it goes after the
// views. At quit the lifecycle turns detached first, so the session and the heard time
// are written, and only then is the container released.
class Application final : public QObject {
    Q_OBJECT

public:
    Application(MethodMessenger* messenger, QObject* parent);
    ~Application() override;

    ServiceContainer& services() noexcept { return services_; }
    MethodMessenger* messenger() const noexcept { return messenger_; }

    // Follows the main window's lifecycle and runs the library updater after its first
    // frame.
    void attachWindow(QQuickWindow& window);

    // Starts the media controls, the event log and the session persistor.
    void startPlaybackServices();

    // Reports detached and saves what must survive; later calls do nothing.
    void detach();

private:
    void startSessionPersistence();
    void onLifecycle();

    MethodMessenger* messenger_;
    ServiceContainer services_;
    std::unique_ptr<shell::WindowLifecycle> windowLifecycle_;
    std::unique_ptr<player::PlaybackSessionPersistor> persistor_;
    bool detached_ = false;
};

}  // namespace lumora
