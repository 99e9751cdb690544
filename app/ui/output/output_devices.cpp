/*
 * Keeps a list of output devices loaded for as long as at least one watch exists, and words device
 * labels and notes. The first watch starts a round of asking; each empty answer schedules another
 * through the timer, and the first list that has devices is published through the value holder.
 * Watches share one counter, so gaining and losing them must stay balanced.
 */
#include "ui/output/output_devices.h"

#include "audio/engine/audio_engine.h"
#include "audio/player/clock.h"
#include "core/app_logger.h"

#include <exception>

namespace lumora::ui {

OutputDevicesEntry::Watch::Watch(OutputDevicesEntry* entry) : entry_(entry) {
    if (entry)
        entry->addWatcher();
}

OutputDevicesEntry::Watch& OutputDevicesEntry::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        // Gives up this watch's own count before taking over the other's, which moves without
        // touching the counter. Two watches on one entry thus go from 2 to 1, never through 0, and
        // the loaded list survives.
        reset();
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void OutputDevicesEntry::Watch::reset() noexcept {
    // The pointer turns null once the entry is destroyed, so a late watch skips the counter.
    // Clearing it afterwards makes a second reset do nothing.
    if (OutputDevicesEntry* entry = entry_.data())
        entry->removeWatcher();
    entry_ = nullptr;
}

OutputDevicesEntry::OutputDevicesEntry(EngineAccess engine, player::Clock& clock, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), clock_(clock), retry_(clock.createTimer()) {}

OutputDevicesEntry::~OutputDevicesEntry() = default;

void OutputDevicesEntry::addWatcher() {
    // Later watchers share the list or the round of tries already under way.
    if (watchers_++ > 0)
        return;
    tries_ = 0;
    ask();
}

void OutputDevicesEntry::removeWatcher() noexcept {
    if (--watchers_ > 0)
        return;
    // Stopping the timer keeps a pending retry from filling the list again after it was dropped.
    retry_->stop();
    value_.set({});
}

void OutputDevicesEntry::ask() {
    QList<engine::OutputDevice> devices;
    try {
        if (engine::AudioEngine* engine = engine_ ? engine_() : nullptr)
            devices = engine->outputDevices();
        else
            tries_ = maxTries;
    } catch (const std::exception& e) {
        appLogger().warning(QStringLiteral("Could not list output devices"),
                            QString::fromUtf8(e.what()));
        // Using up the tries makes a failure final for this round: the increment below gives 11,
        // so no retry starts. Only a new first watcher resets the count.
        tries_ = maxTries;
    }
    if (devices.isEmpty()) {
        // Nine empty answers each start a retry; the tenth makes the count 10 and ends the round.
        if (++tries_ < maxTries)
            retry_->start(retryWait, false, [this] { ask(); });
        return;
    }
    for (engine::OutputDevice& device : devices) {
        if (device.description.isEmpty())
            device.description = device.id;
    }
    value_.set(std::move(devices));
}

QString outputDeviceLabel(const l10n::AppLocalizations& l10n, const engine::SignalInfo& signal) {
    if (signal.outputDeviceId == QLatin1String("auto"))
        return l10n.text("devices.auto");
    return signal.outputDeviceName.value_or(QString());
}

std::optional<QString> deviceNote(const l10n::AppLocalizations& l10n,
                                  const engine::OutputDevice& device) {
    if (device.id == QLatin1String("auto"))
        return l10n.text("devices.note.systemDefault");
    const QString description = device.description.toLower();
    // Bluetooth is tested before USB, so a description naming both gets the Bluetooth note.
    if (description.contains(QLatin1String("bluetooth")) ||
        description.contains(QLatin1String("airpods")))
        return l10n.text("devices.note.bluetooth");
    if (description.contains(QLatin1String("usb")))
        return l10n.text("devices.note.usb");
    return std::nullopt;
}

}  // namespace lumora::ui
