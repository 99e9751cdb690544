#pragma once

#include "audio/engine/engine_types.h"
#include "ui/output/output_devices.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// What DevicesPanel shows: the engine's devices with the selected one, the exclusive
// switch with its refusal, and the volume note. It keeps the device list loaded while
// it lives. Created by QML, it takes its entries from its engine's container.
class DevicesPanelModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // [{ id, title, note, selected }] in the engine's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged FINAL)
    Q_PROPERTY(bool exclusive READ exclusive NOTIFY outputChanged FINAL)
    Q_PROPERTY(bool exclusiveRefused READ exclusiveRefused NOTIFY outputChanged FINAL)
    // The id of the volume row's description.
    Q_PROPERTY(QString volumeTextId READ volumeTextId NOTIFY volumeChanged FINAL)

public:
    explicit DevicesPanelModel(QObject* parent = nullptr);
    ~DevicesPanelModel() override;

    void bind(ServiceContainer& services);

    QVariantList rows() const { return rows_; }
    bool exclusive() const noexcept { return exclusive_; }
    bool exclusiveRefused() const noexcept { return exclusiveRefused_; }
    QString volumeTextId() const;

    // A listed device by id; "auto" clears the stored choice.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void setExclusive(bool value);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void rowsChanged();
    void outputChanged();
    void volumeChanged();

private:
    void refresh();

    ServiceContainer* services_ = nullptr;
    ui::OutputDevicesEntry::Watch watch_;
    QVariantList rows_;
    bool exclusive_ = false;
    bool exclusiveRefused_ = false;
    bool hardwareVolume_ = false;
};

// The listed device the stored id names, else "auto".
QString selectedDeviceId(const QList<engine::OutputDevice>& devices,
                         const std::optional<QString>& storedId);

}  // namespace lumora::devices
