#pragma once

#include "audio/engine/engine_types.h"
#include "ui/output/output_devices.h"
#include "ui/tracks/keyed_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// One row of the devices panel.
struct DeviceRow {
    QString id;
    QString title;
    QString note;  // empty: none
    bool selected = false;

    friend bool operator==(const DeviceRow&, const DeviceRow&) = default;
};

// The panel's device rows, keyed by device id.
class DeviceRowsModel final : public ui::KeyedListModel {
    Q_OBJECT

public:
    enum Role { DeviceIdRole = Qt::UserRole + 1, TitleRole, NoteRole, SelectedRole };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<DeviceRow>& rows() const noexcept { return rows_; }
    void setRows(const std::vector<DeviceRow>& next);

private:
    std::vector<DeviceRow> rows_;
};

// What DevicesPanel shows: the engine's devices with the selected one, the exclusive
// switch with its refusal, and the volume note. It keeps the device list loaded while
// it lives. Created by QML, it takes its entries from its engine's container.
class DevicesPanelModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The engine's devices in its order.
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged FINAL)
    Q_PROPERTY(bool exclusive READ exclusive NOTIFY outputChanged FINAL)
    Q_PROPERTY(bool exclusiveRefused READ exclusiveRefused NOTIFY outputChanged FINAL)
    // The id of the volume row's description.
    Q_PROPERTY(QString volumeTextId READ volumeTextId NOTIFY volumeChanged FINAL)

public:
    explicit DevicesPanelModel(QObject* parent = nullptr);
    ~DevicesPanelModel() override;

    void bind(ServiceContainer& services);

    DeviceRowsModel* rows() noexcept { return &rows_; }
    bool empty() const noexcept { return rows_.rows().empty(); }
    bool exclusive() const noexcept { return exclusive_; }
    bool exclusiveRefused() const noexcept { return exclusiveRefused_; }
    QString volumeTextId() const;

    // A listed device by id; "auto" clears the stored choice.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void setExclusive(bool value);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void emptyChanged();
    void outputChanged();
    void volumeChanged();

private:
    void refresh();

    ServiceContainer* services_ = nullptr;
    ui::OutputDevicesEntry::Watch watch_;
    DeviceRowsModel rows_;
    bool exclusive_ = false;
    bool exclusiveRefused_ = false;
    bool hardwareVolume_ = false;
};

// The listed device the stored id names, else "auto".
QString selectedDeviceId(const QList<engine::OutputDevice>& devices,
                         const std::optional<QString>& storedId);

}  // namespace lumora::devices
