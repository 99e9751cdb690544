import QtQuick
import Lumora

// A small round button over the stage: an icon on a veil of the background colour, its
// text as tooltip and screen-reader label.
AppAbstractButton {
    id: button

    property string iconName

    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: text

    tooltip: button.text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.55)
        border.width: button.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.primary

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.hovered || button.pressed
            color: button.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    contentItem: Item {
        MaterialIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: 18
            color: Theme.textPrimary
        }
    }
}
