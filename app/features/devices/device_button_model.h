#pragma once

#include "audio/engine/signal_info.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// Listening mode's device button: its label is the device the signal path reports (the
// last known one while the next loads), and a tap offers the engine's devices in a
// choice sheet. The button does not load the device list itself: the chooser opens only
// while another view (the devices tab) keeps it loaded.
class DeviceButtonModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged FINAL)

public:
    explicit DeviceButtonModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    QString label() const;

    // Opens the chooser for opener; false when there is nothing to choose from.
    Q_INVOKABLE bool choose(QObject* opener);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void labelChanged();

private:
    void refresh();

    ServiceContainer* services_ = nullptr;
    // The device of the last path reported (its name and id only).
    engine::SignalInfo device_;
};

// The devices button of the mini player and the full player: opens the devices sheet.
class DevicesButtonModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit DevicesButtonModel(QObject* parent = nullptr);

    Q_INVOKABLE void open();

    void classBegin() override {}
    void componentComplete() override;

private:
    ServiceContainer* services_ = nullptr;
};

}  // namespace lumora::devices
