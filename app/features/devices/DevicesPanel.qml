pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The right panel's and listening mode's devices list: the engine's output devices (the
// system default among them), the exclusive switch with its refusal, and the volume note.
Flickable {
    id: panel
    objectName: "devices-panel"

    readonly property real availableWidth: width - leftMargin - rightMargin

    contentWidth: availableWidth
    contentHeight: content.implicitHeight
    leftMargin: Theme.spacingS
    rightMargin: Theme.spacingS
    topMargin: Theme.spacingXs
    bottomMargin: Theme.spacingL
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    DevicesPanelModel {
        id: devices
    }

    Column {
        id: content
        width: panel.availableWidth

        Text {
            objectName: "devices-empty"
            visible: devices.empty
            width: parent.width
            text: qsTrId("devices.none")
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }

        Repeater {
            model: devices.rows

            delegate: DevicesPanelRow {
                id: deviceRow
                width: content.width
                onClicked: devices.select(deviceRow.deviceId)
            }
        }

        Item {
            width: 1
            height: Theme.spacingS
        }
        Rectangle {
            width: parent.width
            height: Theme.dividerThickness
            color: Theme.divider
        }

        DevicesInfoRow {
            objectName: "devices-exclusive"
            width: parent.width
            title: qsTrId("devices.exclusive.title")
            description: qsTrId("devices.exclusive.description")
            hasSwitch: true
            checked: devices.exclusive
            onToggled: value => devices.setExclusive(value)
        }

        Text {
            objectName: "devices-exclusive-refused"
            visible: devices.exclusiveRefused
            width: parent.width
            text: qsTrId("devices.exclusive.refused")
            font: Theme.text.bodySmall.font
            color: Theme.error
            wrapMode: Text.Wrap
        }

        Rectangle {
            width: parent.width
            height: Theme.dividerThickness
            color: Theme.divider
        }

        DevicesInfoRow {
            objectName: "devices-volume"
            width: parent.width
            title: qsTrId("devices.volume.title")
            description: qsTrId(devices.volumeTextId)
        }
    }
}
