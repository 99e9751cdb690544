import QtQuick
import Lumora

// Listening mode's output device: the device the signal path reports, and a chooser of
// the engine's devices on a tap (only while another view keeps the list loaded).
AppAbstractButton {
    id: button
    objectName: "listening-device-button"

    padding: Theme.spacingXs
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    // From the label's own width: the label's shown width follows the button's, so the
    // content's implicit width would only echo the button back (and once left it 8 px
    // wide, its label spilling out past the part that takes the pointer).
    implicitWidth: leftPadding + Theme.iconSizeXs + Theme.inlineGap + label.implicitWidth
                   + rightPadding
    implicitHeight: Math.max(Theme.iconSizeXs, label.implicitHeight) + topPadding + bottomPadding

    accessibleName: qsTrId("devices.outputDevice")

    tooltip: qsTrId("devices.outputDevice")

    DeviceButtonModel {
        id: device
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    onClicked: device.choose(button)

    background: Rectangle {
        radius: Theme.radiusSmall
        color: button.pressed || button.hovered ? Theme.surfaceHigh : "transparent"
    }

    // A child rather than the content item, so that the button's width can name the label.
    Row {
        x: button.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.inlineGap

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "speaker_group"
            size: Theme.iconSizeXs
            color: Theme.primary
        }

        Text {
            id: label
            objectName: "listening-device-label"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth,
                                        button.availableWidth - Theme.iconSizeXs - Theme.inlineGap))
            text: device.label
            font: Theme.text.labelMedium.font
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
