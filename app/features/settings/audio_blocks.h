#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// The audio page's blocks (QML: AudioBlocksModel): exclusive output with the line shown
// after the device refused it, and the volume sentence that follows the signal path.
class AudioBlocksModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool exclusive READ exclusive NOTIFY changed FINAL)
    Q_PROPERTY(bool exclusiveRefused READ exclusiveRefused NOTIFY changed FINAL)
    Q_PROPERTY(QString volumeSentence READ volumeSentence NOTIFY changed FINAL)

public:
    explicit AudioBlocksModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    bool exclusive() const;
    bool exclusiveRefused() const;
    QString volumeSentence() const;

    // Shows the new value at once, clears a refusal, stores it and tells the engine.
    Q_INVOKABLE void setExclusive(bool on);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    bool hardwareVolume() const;

    ServiceContainer* services_ = nullptr;
};

}  // namespace lumora::settings_views
