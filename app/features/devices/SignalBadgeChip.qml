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

    implicitWidth: content.implicitWidth + 2 * Theme.spacingS
    implicitHeight: content.implicitHeight + 2 * Theme.spacingXxs
    radius: height / 2
    color: "transparent"
    border.width: Theme.badgeOutlineWidth
    border.color: toneColor

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: content
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 2 * Theme.spacingS)
        spacing: Theme.spacingXxs

        MaterialIcon {
            id: icon
            objectName: "signal-badge-warning"
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.warning
            name: "warning"
            outlined: true
            size: Math.round(text.font.pixelSize * 1.15)
            color: chip.toneColor
        }

        Text {
            id: text
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            content.width - (icon.visible ? icon.width + content.spacing : 0))
            text: chip.label
            font.family: Theme.text.labelSmall.font.family
            font.pixelSize: Theme.text.labelSmall.font.pixelSize
            font.weight: Font.DemiBold
            color: chip.toneColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
