import QtQuick
import Lumora

// The stadium at the stage's top start that leaves listening mode.
AppAbstractButton {
    id: pill
    objectName: "listening-exit"

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    text: qsTrId("player.listening.exit")

    accessibleName: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.55)
        border.width: pill.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.primary

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: pill.hovered || pill.pressed
            color: pill.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    contentItem: Row {
        spacing: Theme.spacingS

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "close_fullscreen"
            size: 16
            color: Theme.textPrimary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            font.family: Theme.fontFamily
            font.pixelSize: 12.5 * Theme.listTextScaler
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
    }

    onClicked: ListeningMode.set(false)
}
