/*
 * Turns the engine's output devices and output settings into what the devices panel binds to, and
 * passes the panel's choices back to the audio output controller. bind() subscribes to the device
 * list, the output settings, the signal info and the language; a change in one of them reruns
 * refresh(), which rebuilds the rows and flags from the current values. select() and
 * setExclusive() alter no field here: they call the controller, and the panel follows once the
 * controller's holder reports a change. Until bind() has run, directly or through
 * componentComplete(), services_ is null and these methods return early.
 */
#include "features/devices/devices_panel_model.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_providers.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::devices {

// A stored id counts only while its device is listed. With "dac1" stored and only "auto" and
// "hdmi" in the list, the result is "auto", so the panel doesn't point at a missing row.
QString selectedDeviceId(const QList<engine::OutputDevice>& devices,
                         const std::optional<QString>& storedId) {
    if (storedId) {
        for (const engine::OutputDevice& device : devices) {
            if (device.id == *storedId)
                return device.id;
        }
    }
    return QStringLiteral("auto");
}

int DeviceRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DeviceRowsModel::data(const QModelIndex& index, int role) const {
    // Rejects stale or foreign indexes before the row number is cast to an unsigned type and used
    // to index the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeviceRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case DeviceIdRole:
            return row.id;
        case TitleRole:
            return row.title;
        case NoteRole:
            return row.note;
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> DeviceRowsModel::roleNames() const {
    return {{DeviceIdRole, "deviceId"},
            {TitleRole, "title"},
            {NoteRole, "note"},
            {SelectedRole, "selected"}};
}

void DeviceRowsModel::setRows(const std::vector<DeviceRow>& next) {
    replaceRows(rows_, next, [](const DeviceRow& row) { return row.id; });
}

DevicesPanelModel::DevicesPanelModel(QObject* parent) : QObject(parent) {}

DevicesPanelModel::~DevicesPanelModel() {
    // Dropping the watch publishes the emptied list, which this model must not hear while
    // its members go.
    services_ = nullptr;
    watch_.reset();
}

// Must run once per model, as a second call would connect each signal again and refresh twice per
// change.
void DevicesPanelModel::bind(ServiceContainer& services) {
    services_ = &services;
    const auto refreshNow = [this] { refresh(); };
    auto& devices = services.get<ui::OutputDevicesEntry>();
    connect(&devices.holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<engine::AudioOutputController>().holder(), &ValueHolderBase::changed,
            this, refreshNow);
    connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, refreshNow);
    // Taken after the connections are made, so a change that the watch sets off is heard. The
    // refresh() below fills the panel even if nothing changes.
    watch_ = devices.watch();
    refresh();
}

void DevicesPanelModel::componentComplete() {
    // A model that was bound by hand before QML completed it keeps that container.
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Output devices unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

QString DevicesPanelModel::volumeTextId() const {
    return hardwareVolume_ ? QStringLiteral("devices.volume.hardware")
                           : QStringLiteral("devices.volume.software");
}

void DevicesPanelModel::refresh() {
    // Covers a signal that arrives while the destructor runs, after it has cleared services_.
    if (!services_)
        return;
    const QList<engine::OutputDevice>& devices = services_->get<ui::OutputDevicesEntry>().value();
    const engine::AudioOutputSettings& output =
        services_->get<engine::AudioOutputController>().settings();
    const l10n::AppLocalizations l10n = services_->get<l10n::LanguageController>().localizations();
    const QString selected = selectedDeviceId(devices, output.deviceId);

    std::vector<DeviceRow> rows;
    for (const engine::OutputDevice& device : devices) {
        const bool automatic = device.id == QLatin1String("auto");
        rows.push_back({device.id, automatic ? l10n.text("devices.auto") : device.description,
                        ui::deviceNote(l10n, device).value_or(QString()), device.id == selected});
    }
    // empty() reads the rows themselves, so the old answer has to be taken before setRows()
    // replaces them.
    const bool wasEmpty = empty();
    rows_.setRows(rows);
    if (empty() != wasEmpty)
        emit emptyChanged();
    if (output.exclusive != exclusive_ || output.exclusiveRefused != exclusiveRefused_) {
        // Both fields are stored before the signal goes out, because its listeners read them back
        // through the getters at once.
        exclusive_ = output.exclusive;
        exclusiveRefused_ = output.exclusiveRefused;
        emit outputChanged();
    }
    const auto& signal = services_->get<engine::SignalInfoSource>().holder().value();
    // No signal, or a signal that doesn't report the flag, counts as software volume.
    const bool hardware = signal && signal->hardwareVolume.value_or(false);
    if (hardware != hardwareVolume_) {
        hardwareVolume_ = hardware;
        emit volumeChanged();
    }
}

void DevicesPanelModel::select(const QString& id) {
    if (!services_)
        return;
    auto& controller = services_->get<engine::AudioOutputController>();
    if (id == QLatin1String("auto")) {
        controller.setDevice(std::nullopt);
        return;
    }
    // The id is looked up in the current list, so an id that has since vanished changes nothing,
    // and the controller gets the whole device, not just its id.
    for (const engine::OutputDevice& device : services_->get<ui::OutputDevicesEntry>().value()) {
        if (device.id == id) {
            controller.setDevice(device);
            return;
        }
    }
}

void DevicesPanelModel::setExclusive(bool value) {
    if (services_)
        services_->get<engine::AudioOutputController>().setExclusive(value);
}

}  // namespace lumora::devices
