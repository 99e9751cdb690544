#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::full_player {

// What the full player page reads and starts beyond the shared views: the artwork-colour
// setting for its backdrop, and the name editor of the current track. Created by QML, it
// takes the services of its engine's container.
class FullPlayerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool colorFromArtwork READ colorFromArtwork NOTIFY colorFromArtworkChanged FINAL)

public:
    explicit FullPlayerModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    bool colorFromArtwork() const noexcept { return colorFromArtwork_; }

    // Opens the name edit sheet for the track; false when the library does not hold it
    // or no editor is declared.
    Q_INVOKABLE bool editNames(const QString& trackId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void colorFromArtworkChanged();

private:
    void refresh();

    ServiceContainer* services_ = nullptr;
    QPointer<settings::SettingNotifier> setting_;
    bool colorFromArtwork_ = true;
};

}  // namespace lumora::full_player
