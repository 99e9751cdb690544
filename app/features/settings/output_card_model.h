#pragma once

#include "audio/engine/engine_types.h"
#include "ui/output/output_devices.h"
#include "ui/sheets/sheet_models.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// The output device card (QML: OutputCardModel): the chosen device if the engine lists
// it, else the automatic choice, with its note; a tap offers the automatic choice and
// every listed device. It keeps the engine's device list loaded while it lives.
class OutputCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)

public:
    explicit OutputCardModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    // The engine's devices without the system default.
    QList<engine::OutputDevice> devices() const;
    // The saved device when the engine lists it; none means automatic.
    std::optional<engine::OutputDevice> current() const;
    QString title() const;
    QString note() const;
    // The sheet's options: "auto" first, then each listed device by its id.
    QList<ui::ChoiceOption> options() const;

    Q_INVOKABLE void open();
    // The sheet's answer: "auto" or a listed device's id.
    void choose(const QString& id);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    ServiceContainer* services_ = nullptr;
    ui::OutputDevicesEntry::Watch watch_;
};

}  // namespace lumora::settings_views
