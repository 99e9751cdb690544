pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The wide layout's left column: the logo (and the name when expanded), the four
// destinations and the library pane; a 72 px rail of icons when collapsed. It draws
// what the layout gives it.
Rectangle {
    id: sidebar
    objectName: "sidebar"

    property real expandedWidth: 300
    property bool collapsed: false
    property int currentIndex: 0
    // The layout offers collapsing and expanding.
    property bool collapseToggle: false

    signal select(int index)
    signal toggleCollapse

    color: Theme.surface
    radius: Theme.radiusMedium
    clip: true

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.sidebarHeaderHeight

        AppLogo {
            id: logo
            size: Theme.logoSizeSmall
            anchors.verticalCenter: parent.verticalCenter
            x: sidebar.collapsed ? (parent.width - width) / 2 : Theme.spacingL
        }

        Text {
            visible: !sidebar.collapsed
            anchors.left: logo.right
            anchors.leftMargin: Theme.spacingM
            anchors.right: collapseButton.visible ? collapseButton.left : parent.right
            anchors.rightMargin: Theme.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("shell.productName")
            font: ShellStyles.productName.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        IconButton {
            id: collapseButton
            objectName: "sidebar-collapse"
            visible: !sidebar.collapsed && sidebar.collapseToggle
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            iconName: "chevron_left"
            tooltip: qsTrId("shell.sidebar.collapse")
            onClicked: sidebar.toggleCollapse()
        }
    }

    Column {
        id: destinations
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingS
        anchors.rightMargin: Theme.spacingS
        spacing: Theme.spacingXxs

        Repeater {
            model: NavTargetsModel {}

            SidebarItem {
                required property int targetIndex

                objectName: "sidebar-item-" + targetIndex
                anchors.horizontalCenter: parent.horizontalCenter
                width: sidebar.collapsed ? Theme.railItemWidth : destinations.width
                collapsed: sidebar.collapsed
                selected: targetIndex === sidebar.currentIndex
                onClicked: sidebar.select(targetIndex)
            }
        }
    }

    // A short line on the rail, a gap when expanded.
    Item {
        id: separator
        anchors.top: destinations.bottom
        width: parent.width
        height: sidebar.collapsed ? Theme.sidebarRailSeparatorHeight : Theme.spacingS

        Rectangle {
            visible: sidebar.collapsed
            anchors.centerIn: parent
            width: Theme.sidebarCollapsedDividerWidth
            height: Theme.dividerThickness
            color: Theme.divider
        }
    }

    LibraryPane {
        anchors.top: separator.bottom
        anchors.bottom: expandButton.visible ? expandButton.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottomMargin: Theme.spacingS
        collapsed: sidebar.collapsed
    }

    IconButton {
        id: expandButton
        objectName: "sidebar-expand"
        visible: sidebar.collapsed && sidebar.collapseToggle
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingS
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "chevron_right"
        tooltip: qsTrId("shell.sidebar.expand")
        onClicked: sidebar.toggleCollapse()
    }
}
