/*
 * Connects two player buttons to the service container found through the QML context. The device
 * button copies the reported device's name and id out of the signal info, builds its label from
 * that copy and the current language, and writes a choice back through the output controller. The
 * new device reaches the label only when the signal path reports it, not at the moment of the
 * choice. The other button just keeps the container and opens the sheet.
 */
#include "features/devices/device_button_model.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_providers.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/devices/devices_panel_model.h"
#include "features/devices/devices_sheet_body.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/output/output_devices.h"
#include "ui/sheets/sheet_host.h"

#include <exception>

namespace lumora::devices {

namespace {

// Gives null both when object has no context and when fetching the container throws; only the
// throw is logged, with what as its title. Callers then stay unbound and their actions do nothing.
ServiceContainer* containerOf(QObject* object, const char* what) {
    ui::AppContext* context = ui::AppContext::of(object);
    if (!context)
        return nullptr;
    try {
        return &context->services();
    } catch (const std::exception& e) {
        appLogger().error(QString::fromUtf8(what), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

}  // namespace

DeviceButtonModel::DeviceButtonModel(QObject* parent) : QObject(parent) {}

void DeviceButtonModel::bind(ServiceContainer& services) {
    services_ = &services;
    connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed, this,
            [this] { refresh(); });
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &DeviceButtonModel::labelChanged);
    refresh();
    // refresh() emits only when the device differs, but binding alone already changes the label
    // from empty to the automatic text, so it is announced here.
    emit labelChanged();
}

void DeviceButtonModel::componentComplete() {
    if (!services_) {
        if (ServiceContainer* services = containerOf(this, "Device button unavailable"))
            bind(*services);
    }
}

void DeviceButtonModel::refresh() {
    // While the next path loads the last device stays.
    const auto& signal = services_->get<engine::SignalInfoSource>().holder().value();
    if (!signal)
        return;
    // Only name and id are compared, so a new report that differs just in sample rate does not
    // touch the label.
    if (signal->outputDeviceName != device_.outputDeviceName ||
        signal->outputDeviceId != device_.outputDeviceId) {
        device_.outputDeviceName = signal->outputDeviceName;
        device_.outputDeviceId = signal->outputDeviceId;
        emit labelChanged();
    }
}

// Empty until bound; a device without a usable name falls back to the automatic text.
QString DeviceButtonModel::label() const {
    if (!services_)
        return {};
    const l10n::AppLocalizations l10n = services_->get<l10n::LanguageController>().localizations();
    const QString name = ui::outputDeviceLabel(l10n, device_);
    return name.isEmpty() ? l10n.text("devices.auto") : name;
}

bool DeviceButtonModel::choose(QObject* opener) {
    if (!services_)
        return false;
    // Read once, without loading it.
    const QList<engine::OutputDevice> devices = services_->get<ui::OutputDevicesEntry>().value();
    if (devices.isEmpty())
        return false;
    const l10n::AppLocalizations l10n = services_->get<l10n::LanguageController>().localizations();
    // The row marked as selected comes from the saved output setting, not from the device the
    // label shows.
    const QString selected = selectedDeviceId(
        devices, services_->get<engine::AudioOutputController>().settings().deviceId);
    QList<ui::ChoiceOption> options;
    for (const engine::OutputDevice& device : devices) {
        ui::ChoiceOption option;
        option.value = device.id;
        option.label =
            device.id == QLatin1String("auto") ? l10n.text("devices.auto") : device.description;
        options << option;
    }
    // The callback captures the container and a copy of the list rather than this, so a pick still
    // works if the button is destroyed while the sheet is open. The container must outlive the
    // sheet.
    ServiceContainer* services = services_;
    services->get<ui::SheetHost>().showChoiceSheet(
        l10n.text("devices.chooserTitle"), options, QVariant(selected), opener,
        [services, devices](std::optional<QVariant> picked) {
            if (!picked)
                return;
            const QString id = picked->toString();
            auto& controller = services->get<engine::AudioOutputController>();
            // The automatic choice is stored as no device at all, not as the list's "auto" entry.
            if (id == QLatin1String("auto")) {
                controller.setDevice(std::nullopt);
                return;
            }
            // Looks the id up in the copied list, so it matches what was offered even if the
            // engine's list has changed since. An id that is not found changes nothing.
            for (const engine::OutputDevice& device : devices) {
                if (device.id == id) {
                    controller.setDevice(device);
                    return;
                }
            }
        });
    return true;
}

DevicesButtonModel::DevicesButtonModel(QObject* parent) : QObject(parent) {}

void DevicesButtonModel::componentComplete() {
    services_ = containerOf(this, "Devices button unavailable");
}

void DevicesButtonModel::open() {
    if (services_)
        showDevicesSheet(*services_);
}

}  // namespace lumora::devices
