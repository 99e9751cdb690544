#pragma once

// The entries the device views read beside the engine's: the system's output routes, the
// current route, the USB engine's DAC list and the system's output switcher (each of the
// mobile build; constant answers here), and the live signal badges.

#include "audio/engine/signal_info.h"
#include "audio/platform_clients/mobile_audio_clients.h"
#include "core/value_holder.h"
#include "features/devices/signal_badges.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// audioOutputsProvider: the system's output routes.
class AudioOutputsEntry final {
public:
    AudioOutputsEntry();
    ValueHolder<QList<audio::AudioRoute>>& holder() noexcept { return holder_; }
    const QList<audio::AudioRoute>& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<QList<audio::AudioRoute>> holder_;
};

// audioRouteProvider: the route sound goes to now.
class AudioRouteEntry final {
public:
    AudioRouteEntry();
    ValueHolder<std::optional<audio::AudioRoute>>& holder() noexcept { return holder_; }
    const std::optional<audio::AudioRoute>& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<std::optional<audio::AudioRoute>> holder_;
};

// usbDacListProvider: the DACs the USB engine lists.
class UsbDacListEntry final {
public:
    UsbDacListEntry();
    ValueHolder<QList<audio::UsbDac>>& holder() noexcept { return holder_; }
    const QList<audio::UsbDac>& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<QList<audio::UsbDac>> holder_;
};

// showOutputSwitcherProvider: opens the system's output switcher; true when one showed.
struct OutputSwitcher {
    std::function<bool()> show;
};

// watchSignalBadges: the badges of the current signal path for a file of the given rate,
// recomputed when the report, the route, the USB-exclusive setting, whether the
// equaliser is active or the language changes.
class SignalBadgesWatch final : public QObject {
public:
    explicit SignalBadgesWatch(ServiceContainer& services, QObject* parent = nullptr);

    // The file's rate in Hz (0: unknown) and whether it is DSD.
    void setSource(int fileRate, bool dsdSource);

    ValueHolder<QList<SignalBadgeData>>& holder() noexcept { return badges_; }
    const QList<SignalBadgeData>& value() const noexcept { return badges_.value(); }

private:
    void refresh();

    ServiceContainer& services_;
    int fileRate_ = 0;
    bool dsdSource_ = false;
    ValueHolder<QList<SignalBadgeData>> badges_;
};

// Publishes the badges of the current track's signal path into target (the quality
// line's and the player bar's SignalBadgesEntry).
class SignalBadgesFeed final : public QObject {
public:
    SignalBadgesFeed(ServiceContainer& services, ValueHolder<QList<SignalBadgeData>>& target,
                     QObject* parent = nullptr);

private:
    SignalBadgesWatch watch_;
};

}  // namespace lumora::devices
