#pragma once

// Start-up wiring of the system media controls: the bridge over the container's
// player controller and catalogue, registered on the session bus once.

#include "audio/media/system_media_bridge.h"

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {
class PlaybackEventLog;
class ServiceContainer;
}  // namespace lumora

namespace lumora::audio {

struct SystemMediaOptions {
    QString serviceName = QStringLiteral("org.mpris.MediaPlayer2.lumora");
    // Where the "media" command traces go; the process-wide log when null.
    PlaybackEventLog* eventLog = nullptr;
    // The bus to register on; the session bus when empty.
    std::function<QDBusConnection()> bus;
};

// The program's one media session: the bridge and whether it started.
class SystemMediaSession final {
public:
    SystemMediaSession(player::QueueingPlayerController& player, MediaItemSource items,
                       SystemMediaOptions options);

    // Registers the bridge on the bus. Only the first call registers; later calls
    // return its outcome. A failure is logged and playback goes on without it.
    bool start();
    std::optional<bool> started() const noexcept { return started_; }
    SystemMediaBridge& bridge() noexcept { return *bridge_; }

private:
    SystemMediaOptions options_;
    std::unique_ptr<SystemMediaBridge> bridge_;
    std::optional<bool> started_;
};

// Declares the SystemMediaSession entry over the container's player controller and
// catalogue.
void declareSystemMediaServices(ServiceContainer& container, SystemMediaOptions options = {});

// Creates the media session (declaring it with default options when nobody has) and
// starts it. Returns whether the system media controls are up; every failure is logged
// as "System media integration unavailable" and nothing is thrown.
bool initSystemMedia(ServiceContainer& container) noexcept;

}  // namespace lumora::audio
