import QtQuick
import Lumora

// Small equaliser bars in the primary colour that mark what plays: a square of `size`
// with barCount bars (3 or 4), moving while `playing` unless the desktop asks for
// reduced motion.
NowPlayingBars {
    id: indicator

    property real size: Theme.iconSizeXxs

    width: size
    height: size
    color: Theme.primary
    reducedMotion: Theme.reducedMotion

    Accessible.role: Accessible.Indicator
    Accessible.name: qsTrId("controls.nowPlaying")
}
