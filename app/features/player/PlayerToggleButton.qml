import QtQuick
import Lumora

// The full player's 48 px icon button. active: undefined for a button that is no toggle;
// true or false colours the icon and shows the dot while on.
Item {
    id: toggle

    property string iconName
    property string tooltip
    property var active: undefined

    signal clicked()

    readonly property bool isToggle: active !== undefined

    implicitWidth: Theme.touchTargetSize
    implicitHeight: Theme.touchTargetSize

    IconButton {
        anchors.fill: parent
        padding: Theme.compactPadding
        iconName: toggle.iconName
        iconSize: Theme.iconSizeL
        enabled: toggle.enabled
        iconColor: !toggle.isToggle ? Theme.textPrimary
                                    : toggle.active ? Theme.primary : Theme.textSecondary
        tooltip: toggle.tooltip
        onClicked: toggle.clicked()
    }

    Rectangle {
        objectName: "toggle-dot"
        visible: toggle.isToggle && toggle.active === true
        width: Theme.toggleDotSize
        height: Theme.toggleDotSize
        radius: width / 2
        color: Theme.primary
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
    }
}
