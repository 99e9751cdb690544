import QtQuick
import QtQuick.Controls
import Lumora

// A running analysis: a ring with the percentage in it, spinning until the first
// progress, and "Analysing…".
Row {
    id: running

    property bool indeterminate: true
    property real progress: 0
    property int percent: 0

    spacing: 12

    Item {
        objectName: "qc-progress"
        width: 36
        height: 36

        BusyIndicator {
            anchors.fill: parent
            padding: 0
            running: running.indeterminate && running.visible
            visible: running.indeterminate
        }

        LosslessProgressRing {
            anchors.fill: parent
            visible: !running.indeterminate
            value: running.progress
            color: Theme.primary
        }

        Text {
            objectName: "qc-percent"
            anchors.centerIn: parent
            text: running.percent
            font.family: Theme.fontFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: running.width - 36 - running.spacing
        wrapMode: Text.Wrap
        text: qsTrId("quality.section.running")
        font: Theme.text.bodySmall.font
        color: Theme.text.bodySmall.color
    }
}
