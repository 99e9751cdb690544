import QtQuick
import Lumora

// A format's short label ("FLAC 24/96", "MP3 320") in a 1 px outline: primary for a
// hi-res format, muted otherwise.
Rectangle {
    id: badge

    property audioFormat format

    implicitWidth: label.implicitWidth + 2 * Theme.spacingS
    implicitHeight: label.implicitHeight + 2 * Theme.spacingXxs
    radius: Theme.radiusSmall
    color: "transparent"
    border.width: 1
    border.color: format.hiRes ? Theme.primary : Theme.divider

    Accessible.role: Accessible.StaticText
    Accessible.name: format.shortLabel

    TabularText {
        id: label
        anchors.centerIn: parent
        text: badge.format.shortLabel
        font: ControlStyles.formatBadge.font
        color: badge.format.hiRes ? Theme.primary : Theme.textSecondary
    }
}
