import QtQuick
import Lumora

// A stadium-shaped tab of the right panel.
AppAbstractButton {
    id: tab

    property bool selected: false
    property real sidePadding: Theme.panelTabPadding
    // Below 1 where the strip is too narrow for the labels at their full size.
    property real labelScale: 1

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.chipHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: Theme.compactPadding
    bottomPadding: Theme.compactPadding
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: text
    accessibleCheckable: true
    accessibleChecked: selected

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: height / 2
        color: tab.selected ? Theme.surfaceHigh : "transparent"
        border.width: tab.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.focusRing

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: tab.hovered || tab.pressed
            color: tab.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    contentItem: Text {
        text: tab.text
        font.family: ShellStyles.panelTab.font.family
        font.weight: ShellStyles.panelTab.font.weight
        font.pixelSize: Math.max(1, Math.floor(ShellStyles.panelTab.font.pixelSize * tab.labelScale))
        color: tab.selected ? Theme.textPrimary : Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        maximumLineCount: 1
    }
}
