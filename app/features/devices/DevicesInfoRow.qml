import QtQuick
import Lumora

// A titled note of the devices panel, with a switch at its end when it has one.
Item {
    id: row

    property string title
    property string description
    property bool hasSwitch: false
    property bool checked: false

    signal toggled(bool value)

    implicitHeight: Math.max(texts.implicitHeight, toggle.visible ? toggle.implicitHeight : 0)
                    + 2 * Theme.spacingM

    TitleDescription {
        id: texts
        anchors.left: parent.left
        anchors.right: toggle.visible ? toggle.left : parent.right
        anchors.leftMargin: Theme.dragHandleMargin
        anchors.rightMargin: Theme.dragHandleMargin
        anchors.verticalCenter: parent.verticalCenter
        title: row.title
        description: row.description
    }

    AppSwitch {
        id: toggle
        objectName: "devices-exclusive-switch"
        visible: row.hasSwitch
        anchors.right: parent.right
        anchors.rightMargin: Theme.dragHandleMargin
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        accessibleName: row.title
        onToggled: row.toggled(toggle.checked)
    }
}
