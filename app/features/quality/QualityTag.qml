import QtQuick
import Lumora

// A suspicious verdict's short label, outlined in the theme's third text tone.
Item {
    id: tag

    property string label

    implicitWidth: Math.min(tagText.implicitWidth, (Window.window ? Window.window.width : 800) / 2)
                   + 10 + 6
    implicitHeight: tagText.implicitHeight + 2

    Rectangle {
        x: 0
        y: 0
        width: tag.implicitWidth - 6
        height: tag.height
        radius: 4
        color: "transparent"
        border.width: 1.3
        border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.7)
    }
    Text {
        id: tagText
        objectName: "quality-tag"
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        width: tag.implicitWidth - 16
        text: tag.label
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Bold
        lineHeight: 1.55
        color: Theme.accent
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
