import QtQuick
import Lumora

// A 36 px figure of one cover style: a rounded square, a vinyl disc with its label, or a
// CD with its hole. Decorative: the option's label speaks for it.
Item {
    id: preview

    property string style: "square"

    objectName: "cover-style-preview-" + style
    implicitWidth: 36
    implicitHeight: 36
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        visible: preview.style === "square"
        radius: 4
        color: Theme.primary
    }

    Rectangle {
        anchors.fill: parent
        visible: preview.style !== "square"
        radius: width / 2
        color: preview.style === "vinyl" ? Theme.surfaceHigh : Theme.primary
        border.width: 1
        border.color: Theme.textSecondary

        Rectangle {
            readonly property real inset: preview.style === "vinyl" ? 12 : 14.4

            x: inset
            y: inset
            width: parent.width - 2 * inset
            height: width
            radius: width / 2
            color: preview.style === "vinyl" ? Theme.primary : Theme.background
        }
    }
}
