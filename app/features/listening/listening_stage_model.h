#pragma once

// The shape of listening mode's stage as the settings choose it (QML:
// ListeningStageModel): a circle or a rounded square, with or without its shadow.

#include "features/listening/listening_rules.h"

#include <QObject>
#include <QQmlParserStatus>

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::listening {

class ListeningStageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool circle READ circle NOTIFY shapeChanged FINAL)
    Q_PROPERTY(bool shadow READ shadow NOTIFY shapeChanged FINAL)

public:
    explicit ListeningStageModel(QObject* parent = nullptr);

    void bind(settings::SettingNotifier& artworkStyle, settings::SettingNotifier& playerMeter);

    bool circle() const noexcept { return shape_.circle; }
    bool shadow() const noexcept { return shape_.shadow; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void shapeChanged();

private:
    void refresh();

    settings::SettingNotifier* artworkStyle_ = nullptr;
    settings::SettingNotifier* playerMeter_ = nullptr;
    ListeningStageShape shape_ = listeningStageShape(settings::ArtworkStyle::vinyl,
                                                     settings::PlayerMeterMode::off);
};

}  // namespace lumora::listening
