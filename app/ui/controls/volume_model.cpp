#include "ui/controls/volume_model.h"

#include "ui/controls/control_rules.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

void VolumeModel::setVolume(double volume) {
    if (volume == volume_)
        return;
    volume_ = volume;
    emit changed();
}

void VolumeModel::setMuted(bool muted) {
    if (muted == muted_)
        return;
    muted_ = muted;
    emit changed();
}

QString VolumeModel::iconName() const {
    return volumeIconName(volume_, muted_);
}

QString VolumeModel::muteTooltipId() const {
    return QString::fromLatin1(muted_ ? QT_TRID_NOOP("controls.unmute")
                                      : QT_TRID_NOOP("controls.mute"));
}

QString VolumeModel::valueText() const {
    return percentText(shownVolume());
}

double VolumeModel::increasedVolume() const noexcept {
    return std::clamp(shownVolume() + kStep, 0.0, 1.0);
}

double VolumeModel::decreasedVolume() const noexcept {
    return std::clamp(shownVolume() - kStep, 0.0, 1.0);
}

}  // namespace lumora::ui
