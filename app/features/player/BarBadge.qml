import QtQuick
import Lumora

// The player bar's outlined signal badge: the label in upper case in the tone's colour.
Rectangle {
    id: badge

    property string label
    property color toneColor: Theme.textSecondary

    implicitWidth: text.implicitWidth + 10
    implicitHeight: 17
    radius: 3
    color: "transparent"
    border.width: 1.5
    border.color: toneColor

    Text {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 10)
        text: badge.label
        color: badge.toneColor
        font.family: Theme.text.labelSmall.font.family
        font.pixelSize: 10
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.4
        lineHeight: 1.5
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
