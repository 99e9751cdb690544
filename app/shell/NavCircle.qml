import QtQuick
import Lumora

// A round history button of the top bar; its label is its tooltip.
AppAbstractButton {
    id: circle

    property string iconName
    property string label

    implicitWidth: Theme.historyButtonSize
    implicitHeight: Theme.historyButtonSize
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: label

    tooltip: circle.label

    HoverHandler {
        cursorShape: circle.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    background: Rectangle {
        radius: width / 2
        color: Theme.historyButton
        border.width: circle.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.focusRing

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: circle.enabled && (circle.hovered || circle.pressed)
            color: circle.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    contentItem: Item {
        MaterialIcon {
            anchors.centerIn: parent
            name: circle.iconName
            size: Theme.iconSizeXs
            color: circle.enabled ? Theme.textPrimary : Theme.textSecondary
            opacity: circle.enabled ? 1 : 0.5
        }
    }
}
