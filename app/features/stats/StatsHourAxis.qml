pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The hour labels over the full width: the first at the start edge, the last at the end
// edge, the others spread evenly between.
Item {
    id: axis

    property var labels: []

    implicitHeight: probe.implicitHeight + 5

    Text {
        id: probe
        visible: false
        text: "0"
        font.family: Theme.fontFamily
        font.pixelSize: 11
    }

    Repeater {
        model: axis.labels

        delegate: Text {
            required property string modelData
            required property int index

            x: axis.labels.length > 1
               ? (axis.width - implicitWidth) * index / (axis.labels.length - 1) : 0
            y: 5
            text: modelData
            font.family: Theme.fontFamily
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
}
