import QtQuick
import Lumora

// A small pill: a one-pixel outline and semi-bold small label text in one colour.
Rectangle {
    id: tag

    property string label
    property color tint: Theme.primary

    implicitWidth: text.implicitWidth + 2 * Theme.spacingS
    implicitHeight: text.implicitHeight + 2 * Theme.spacingXxs
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: tint

    Text {
        id: text
        anchors.centerIn: parent
        text: tag.label
        font.family: Theme.text.labelSmall.font.family
        font.pixelSize: Theme.text.labelSmall.font.pixelSize
        font.weight: Font.DemiBold
        color: tag.tint
    }
}
