import QtQuick
import Lumora

// A page in the two-pane frame's category column: icon and title, 40 px times the list
// text scale; the selected page's tile is filled and drawn in primary.
AppAbstractButton {
    id: tile

    property string iconName
    property bool iconOutlined: false
    property string label
    property bool selected: false

    implicitWidth: 240
    implicitHeight: 40 * Theme.listTextScaler
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: label
    accessibleCheckable: true
    accessibleChecked: selected

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 6
        color: tile.selected ? Theme.surfaceHigh : "transparent"

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: !tile.selected && (tile.hovered || tile.pressed)
            color: tile.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }

        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            shown: tile.visualFocus
        }
    }

    contentItem: Row {
        spacing: Theme.spacingM

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tile.iconName
            outlined: tile.iconOutlined
            size: 20
            color: tile.selected ? Theme.primary : Theme.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: tile.availableWidth - 20 - Theme.spacingM
            text: tile.label
            font.family: Theme.fontFamily
            font.pixelSize: 13.5 * Theme.listTextScaler
            font.weight: Font.DemiBold
            color: tile.selected ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
