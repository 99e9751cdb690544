#pragma once

#include <QObject>
#include <QString>

namespace lumora::ui {

// What the volume control shows for a volume and mute flag (QML: VolumeModel inside
// VolumeControl): a muted control shows 0 whatever the volume, and unmuting brings the
// volume's own icon back.
class VolumeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY changed FINAL)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY changed FINAL)

    Q_PROPERTY(double shownVolume READ shownVolume NOTIFY changed FINAL)
    Q_PROPERTY(QString iconName READ iconName NOTIFY changed FINAL)
    Q_PROPERTY(QString muteTooltipId READ muteTooltipId NOTIFY changed FINAL)
    // "35%"
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed FINAL)
    // Assistive technology's steps from the shown volume, within 0..1.
    Q_PROPERTY(double increasedVolume READ increasedVolume NOTIFY changed FINAL)
    Q_PROPERTY(double decreasedVolume READ decreasedVolume NOTIFY changed FINAL)
    // One step of the keys and of assistive technology.
    Q_PROPERTY(double step READ step CONSTANT FINAL)

public:
    static constexpr double kStep = 0.1;

    using QObject::QObject;

    double volume() const noexcept { return volume_; }
    void setVolume(double volume);
    bool muted() const noexcept { return muted_; }
    void setMuted(bool muted);

    double shownVolume() const noexcept { return muted_ ? 0.0 : volume_; }
    QString iconName() const;
    QString muteTooltipId() const;
    QString valueText() const;
    double increasedVolume() const noexcept;
    double decreasedVolume() const noexcept;
    static double step() noexcept { return kStep; }

signals:
    void changed();

private:
    double volume_ = 1.0;
    bool muted_ = false;
};

}  // namespace lumora::ui
