import QtQuick
import Lumora

// One destination of the narrow layout's bottom bar: its icon over a pill while
// selected, and its label.
AppAbstractButton {
    id: destination

    required property string iconName
    required property bool iconOutlined
    required property string selectedIconName
    required property bool selectedOutlined
    required property bool productIcon
    required property string labelId
    property bool selected: false

    readonly property string label: qsTrId(labelId)
    readonly property color iconColor: selected ? Theme.textPrimary : Theme.textSecondary

    focusPolicy: Qt.TabFocus

    accessibleName: label
    accessibleCheckable: true
    accessibleChecked: selected

    // The content, drawn over the background.
    Item {
        anchors.fill: parent
        anchors.leftMargin: destination.leftPadding
        anchors.rightMargin: destination.rightPadding
        Rectangle {
            id: pill
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacingXs
            width: Theme.navigationIndicatorWidth
            height: Theme.navigationIndicatorHeight
            radius: height / 2
            color: destination.selected ? Theme.navigationIndicator : "transparent"

            MaterialIcon {
                visible: !destination.productIcon
                anchors.centerIn: parent
                size: Theme.navigationIconSize
                name: destination.selected ? destination.selectedIconName : destination.iconName
                outlined: destination.selected ? destination.selectedOutlined
                                               : destination.iconOutlined
                color: destination.iconColor
            }

            LumIcon {
                visible: destination.productIcon
                anchors.centerIn: parent
                width: Theme.navigationIconSize
                height: Theme.navigationIconSize
                selected: destination.selected
                color: destination.iconColor
            }
        }

        Text {
            anchors.top: pill.bottom
            anchors.topMargin: Theme.spacingXxs
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: destination.label
            font: ShellStyles.navigationLabel.font
            color: destination.selected ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
