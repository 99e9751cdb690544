import QtQuick
import QtQuick.Controls
import Lumora

// A round icon button with a tooltip, which is also its name for assistive technology.
AppAbstractButton {
    id: button

    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: Theme.textSecondary
    property string tooltip

    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    padding: Theme.spacingS
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    HoverTip {
        id: tip
        hovered: button.hovered
        pressed: button.pressed
        text: button.tooltip
    }
    ToolTip.visible: tip.shown
    ToolTip.text: tooltip
    ToolTip.delay: Theme.tooltipDelay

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
