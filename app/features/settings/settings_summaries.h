#pragma once

#include "core/settings/settings_registry.h"
#include "ui/output/output_devices.h"

#include <QObject>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// The second line of each page's entry in the settings list, read from the neighbouring
// services the registry names (folders, output device, version) and from the current
// values of the rows that summarise themselves; changed() tells when any of them moved.
class SettingsSummaries final : public QObject {
    Q_OBJECT

public:
    explicit SettingsSummaries(ServiceContainer& services, QObject* parent = nullptr);

    QString summaryOf(settings::SettingsPageId page) const;
    const settings::SettingsNeighbours& neighbours() const noexcept { return neighbours_; }

signals:
    void changed();

private:
    ServiceContainer& services_;
    settings::SettingsNeighbours neighbours_;
    // Keeps the device list loaded so the audio page names its device.
    ui::OutputDevicesEntry::Watch outputDevicesWatch_;
};

}  // namespace lumora::settings_views
