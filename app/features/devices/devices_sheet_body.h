#pragma once

#include "features/devices/output_device_model.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace lumora {
class ServiceContainer;
}
namespace lumora::player {
class Timer;
}

namespace lumora::devices {

// The devices sheet's body: the merged outputs of the mobile build (USB DACs, wired,
// Bluetooth, HDMI, speaker) with the current one marked and its badges. The desktop has
// none of those sources, so it shows its header and footer only.
class DevicesSheetBody final : public lumora::ui::DialogModel {
    Q_OBJECT
    // [{ title, subtitle, icon, selected, badges: [{ label, tone, warning }] }].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged FINAL)

public:
    explicit DevicesSheetBody(ServiceContainer& services, QObject* parent = nullptr);
    ~DevicesSheetBody() override;

    QVariantList rows() const { return rows_; }
    bool busy() const noexcept { return busy_; }

    // Moves the sound to the row's output; a tap while one runs does nothing.
    Q_INVOKABLE void select(int row);

signals:
    void rowsChanged();

protected:
    void answer() override {}

private:
    void refresh();
    bool usbActive() const;
    void finishSelect(const OutputDevice& entry);
    void close();

    ServiceContainer& services_;
    QList<OutputDevice> outputs_;
    QVariantList rows_;
    bool busy_ = false;
    std::unique_ptr<player::Timer> pause_;
};

// Opens the devices sheet; false when no view shows it.
bool showDevicesSheet(ServiceContainer& services);

}  // namespace lumora::devices
