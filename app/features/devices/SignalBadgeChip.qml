import QtQuick
import Lumora

// One signal badge: an outlined pill in its tone's colour, with a warning icon before the
// label when the badge warns. The label gives way (with an ellipsis) before the icon.
Rectangle {
    id: chip

    property string label
    property int tone: 1
    property bool warning: false

    readonly property color toneColor: PlayerViewRules.toneColor(chip.tone, Theme.primary,
                                                                 Theme.textSecondary, Theme.error)

    implicitWidth: (warning ? icon.width + Theme.spacingXxs : 0) + caption.implicitWidth
                   + 2 * Theme.spacingS
    implicitHeight: Math.max(caption.implicitHeight, warning ? icon.height : 0) + 2 * Theme.spacingXxs
    radius: height / 2
    color: "transparent"
    border.width: Theme.badgeOutlineWidth
    border.color: toneColor

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    MaterialIcon {
        id: icon
        objectName: "signal-badge-warning"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        visible: chip.warning
        name: "warning"
        outlined: true
        size: Math.round(caption.font.pixelSize * 1.15)
        color: chip.toneColor
    }

    BadgeText {
        id: caption
        anchors.left: chip.warning ? icon.right : parent.left
        anchors.leftMargin: chip.warning ? Theme.spacingXxs : Theme.spacingS
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        font.family: Theme.text.labelSmall.font.family
        font.pixelSize: Theme.text.labelSmall.font.pixelSize
        font.weight: Font.DemiBold
        color: chip.toneColor
    }
}
