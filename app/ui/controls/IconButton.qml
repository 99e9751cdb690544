import QtQuick
import Lumora

// A round icon button with a tooltip, which is also its name for assistive technology
// unless `accessibleName` says otherwise.
AppAbstractButton {
    id: button

    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: Theme.textSecondary

    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    padding: Theme.spacingS
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    hoverEnabled: true

    HoverHandler {
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    contentItem: MaterialIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.5
    }

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Theme.pressedOverlay
                              : button.hovered ? Theme.hoverOverlay : "transparent"
        border.width: button.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.focusRing
    }
}
