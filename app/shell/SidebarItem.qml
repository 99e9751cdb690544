import QtQuick
import Lumora

// One destination of the sidebar: its icon and label, or on the rail its icon alone
// with the label as tooltip. Takes the destination's roles from NavTargetsModel.
AppAbstractButton {
    id: item

    required property string iconName
    required property bool iconOutlined
    required property string selectedIconName
    required property bool selectedOutlined
    required property bool productIcon
    required property string labelId
    property bool collapsed: false
    property bool selected: false

    readonly property string label: qsTrId(labelId)
    readonly property color iconColor: selected ? Theme.primary : Theme.textSecondary

    implicitHeight: Theme.sidebarItemExtent
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: label
    accessibleCheckable: true
    accessibleChecked: selected
    checked: selected

    tooltip: item.collapsed ? item.label : ""

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: Theme.radiusSmall
        color: item.selected ? Theme.sidebarSelection : "transparent"
        border.width: item.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.focusRing

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: item.hovered || item.pressed
            color: item.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    // The content, drawn over the background.
    Item {
        anchors.fill: parent
        anchors.leftMargin: item.leftPadding
        anchors.rightMargin: item.rightPadding
        Item {
            id: icon
            width: Theme.iconSizeM
            height: Theme.iconSizeM
            anchors.verticalCenter: parent.verticalCenter
            x: item.collapsed ? (parent.width - width) / 2 : Theme.spacingM

            MaterialIcon {
                visible: !item.productIcon
                anchors.fill: parent
                size: Theme.iconSizeM
                name: item.selected ? item.selectedIconName : item.iconName
                outlined: item.selected ? item.selectedOutlined : item.iconOutlined
                color: item.iconColor
            }

            LumIcon {
                visible: item.productIcon
                anchors.fill: parent
                selected: item.selected
                color: item.iconColor
            }
        }

        Text {
            visible: !item.collapsed
            anchors.left: icon.right
            anchors.leftMargin: Theme.sidebarLabelGap
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            font: ShellStyles.sidebarLabel.font
            color: item.selected ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
