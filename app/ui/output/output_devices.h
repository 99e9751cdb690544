#pragma once

#include "audio/engine/engine_types.h"
#include "audio/engine/signal_info.h"
#include "core/value_holder.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lumora::engine {
class AudioEngine;
}
namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::ui {

// The engine's output devices as the device views list them, in the engine's order,
// "auto" (the system default) among them; a device without a description is described
// by its id. libmpv lists its devices a moment after it starts, so the list is asked
// for up to ten times, 200 ms apart, until it is not empty. Nothing is asked while no
// view holds a watch, and the list is dropped when the last watch goes: a view that only
// reads the list (the listening device button) finds it empty unless another view keeps
// it loaded. UI thread only.
class OutputDevicesEntry final : public QObject {
public:
    // Held by a view that shows the list. Movable; outliving the entry is harmless.
    class Watch {
    public:
        Watch() = default;
        explicit Watch(OutputDevicesEntry* entry);
        Watch(Watch&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
        Watch& operator=(Watch&& other) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch() { reset(); }

        void reset() noexcept;
        bool isActive() const noexcept { return !entry_.isNull(); }

    private:
        QPointer<OutputDevicesEntry> entry_;
    };

    // The engine, or none when it cannot be had (then the list stays empty).
    using EngineAccess = std::function<engine::AudioEngine*()>;

    static constexpr int maxTries = 10;
    static constexpr std::chrono::milliseconds retryWait{200};

    OutputDevicesEntry(EngineAccess engine, player::Clock& clock, QObject* parent = nullptr);
    ~OutputDevicesEntry() override;

    [[nodiscard]] Watch watch() { return Watch(this); }
    bool isWatched() const noexcept { return watchers_ > 0; }

    // Empty while it loads, when nothing watches it and after ten empty answers.
    const QList<engine::OutputDevice>& value() const noexcept { return value_.value(); }
    ValueHolder<QList<engine::OutputDevice>>& holder() noexcept { return value_; }

private:
    void addWatcher();
    void removeWatcher() noexcept;
    void ask();

    EngineAccess engine_;
    player::Clock& clock_;
    std::unique_ptr<player::Timer> retry_;
    ValueHolder<QList<engine::OutputDevice>> value_;
    int watchers_ = 0;
    int tries_ = 0;
};

// The short note under a device's name: the system default says so, Bluetooth (AirPods
// included) is always compressed, a USB device says USB; others have none.
std::optional<QString> deviceNote(const l10n::AppLocalizations& l10n,
                                  const engine::OutputDevice& device);

// The name of the device a signal path reports, as every view shows it: the system default
// by the program's own words for it (the devices list's name), any other device by the
// engine's description; empty when the path names none.
QString outputDeviceLabel(const l10n::AppLocalizations& l10n, const engine::SignalInfo& signal);

}  // namespace lumora::ui
