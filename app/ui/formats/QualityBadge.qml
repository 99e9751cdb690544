import QtQuick
import Lumora

// The quality of a lossless or DSD format ("24/96", "DSD128") in a small outline, then
// 6 px; nothing at all for lossy formats. Primary for hi-res, muted otherwise.
Item {
    id: badge

    property audioFormat format

    visible: format.hasQualityBadge
    implicitWidth: visible ? box.width + Theme.inlineGap : 0
    implicitHeight: visible ? box.height : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: format.shortLabel

    Rectangle {
        id: box
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 2 * Theme.spacingXs
        height: ControlStyles.qualityBadge.lineHeight + 1
        radius: Theme.radiusBadge
        color: "transparent"
        border.width: 1
        border.color: badge.format.hiRes ? Theme.primary : Theme.textSecondary

        TabularText {
            id: label
            anchors.centerIn: parent
            text: badge.format.qualityLabel
            font: ControlStyles.qualityBadge.font
            color: badge.format.hiRes ? Theme.primary : Theme.textSecondary
        }
    }
}
