/*
 * Registers the sleep timer's clock and controller with the service container and builds the
 * source that hands the controller a fader. The engine is looked up when a fade or level change is
 * asked for, not when the timer is created.
 */
#include "audio/sleep/sleep_providers.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/engine/engine_providers.h"
#include "audio/sleep/engine_fader.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"

#include <QDateTime>

#include <exception>
#include <memory>

namespace lumora::audio {

FaderSource engineFaderSource(ServiceContainer& container) {
    // The fader is remade on each use: the engine entry may have been released and
    // created anew since the last fade.
    auto fader = std::make_shared<std::unique_ptr<EngineFader>>();
    // The container is held by reference and must outlive this source. The shared pointer owns the
    // latest fader; if the lookup throws, the previous one stays in place.
    return [&container, fader]() -> Result<SleepFader*> {
        try {
            *fader =
                std::make_unique<EngineFader>(container.get<engine::AudioEngineEntry>().engine());
            return static_cast<SleepFader*>(fader->get());
        } catch (const std::exception& e) {
            // Turning the exception into an error lets the timer carry on without a fade.
            return Error{QString::fromUtf8(e.what())};
        }
    };
}

void declareSleepTimerServices(ServiceContainer& container) {
    container.declare<SleepTimerClock>([](ServiceContainer&) {
        return std::make_unique<SleepTimerClock>(
            SleepTimerClock{[] { return QDateTime::currentDateTime(); }});
    });
    container.declare<SleepTimerController>([](ServiceContainer& c) {
        WallClock clock = c.get<SleepTimerClock>().now;
        return std::make_unique<SleepTimerController>(
            c.get<engine::EnginePlayerController>(), engineFaderSource(c),
            &c.get<settings::PreferenceStore>(), std::move(clock), settings::qtTimerFactory());
    });
}

}  // namespace lumora::audio
