#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::player_views {

// What the mini player reads besides the player (QML: MiniPlayerModel): whether its card
// takes its colour from the artwork. Created by QML, it takes the setting from its
// engine's container.
class MiniPlayerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool colorFromArtwork READ colorFromArtwork NOTIFY colorFromArtworkChanged FINAL)

public:
    explicit MiniPlayerModel(QObject* parent = nullptr);

    void bind(settings::SettingNotifier& colorFromArtwork);

    bool colorFromArtwork() const noexcept { return colorFromArtwork_; }

    // A sideways swipe ended at velocity px/s: the previous or the next track, or nothing.
    Q_INVOKABLE void swiped(double velocity, bool rightToLeft) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void colorFromArtworkChanged();
    void previousRequested() const;
    void nextRequested() const;

private:
    void refresh();

    QPointer<settings::SettingNotifier> setting_;
    bool colorFromArtwork_ = true;
};

}  // namespace lumora::player_views
