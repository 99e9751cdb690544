pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The labels under a bar chart, each centred on its bar; empty places stay empty.
Item {
    id: axis

    property var labels: []

    implicitHeight: probe.implicitHeight + 5

    Text {
        id: probe
        visible: false
        text: "0"
        font: Theme.text.labelSmall.font
    }

    Repeater {
        model: axis.labels.length

        delegate: Text {
            required property int index

            width: 64
            x: axis.width / axis.labels.length * (index + 0.5) - width / 2
            y: 5
            horizontalAlignment: Text.AlignHCenter
            text: axis.labels[index]
            wrapMode: Text.NoWrap
            font.family: Theme.fontFamily
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
}
