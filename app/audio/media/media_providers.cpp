/*
 * Puts the system media session into the service container and brings it up at program start.
 * initSystemMedia makes sure the entry is declared, lets the container build the session from the
 * player controller and the catalogue, and calls start, which registers the bridge on the bus.
 */
#include "audio/media/media_providers.h"

#include "audio/engine/engine_player_controller.h"
#include "core/app_logger.h"
#include "core/playback_event_log.h"
#include "core/service_container.h"
#include "domain/repositories.h"

#include <exception>

namespace lumora::audio {

namespace {

const QString kUnavailable = QStringLiteral("System media integration unavailable");

}  // namespace

SystemMediaSession::SystemMediaSession(player::QueueingPlayerController& player,
                                       MediaItemSource items, SystemMediaOptions options)
    : options_(std::move(options)) {
    // Read from options_, since the parameter has already been moved from.
    PlaybackEventLog* log = options_.eventLog ? options_.eventLog : &PlaybackEventLog::instance();
    bridge_ = std::make_unique<SystemMediaBridge>(player, std::move(items), log);
}

bool SystemMediaSession::start() {
    // An empty started_ means not tried yet. A false is remembered just like a true, so a failed
    // registration is not tried again.
    if (!started_) {
        const QDBusConnection bus = options_.bus ? options_.bus() : QDBusConnection::sessionBus();
        started_ = bridge_->start(bus, options_.serviceName);
    }
    return *started_;
}

void declareSystemMediaServices(ServiceContainer& container, SystemMediaOptions options) {
    container.declare<SystemMediaSession>([options = std::move(options)](ServiceContainer& c) {
        return std::make_unique<SystemMediaSession>(
            c.get<engine::EnginePlayerController>(),
            catalogMediaItemSource(c.get<CatalogRepository>()), options);
    });
}

bool initSystemMedia(ServiceContainer& container) noexcept {
    try {
        // An entry declared earlier keeps its own options.
        if (!container.isDeclared<SystemMediaSession>())
            declareSystemMediaServices(container);
        // Creating the entry can throw as well, so it sits inside the try; an exception leaving
        // this noexcept function would end the program.
        return container.get<SystemMediaSession>().start();
    } catch (const std::exception& e) {
        appLogger().warning(kUnavailable, QString::fromUtf8(e.what()));
    } catch (...) {
        appLogger().warning(kUnavailable, QStringLiteral("unknown error"));
    }
    return false;
}

}  // namespace lumora::audio
