import QtQuick
import Lumora

// One figure of the verdict: its value over its label.
Rectangle {
    id: tile

    property string value
    property string label
    property bool wide: false

    implicitHeight: column.implicitHeight + 2 * column.y
    radius: 10
    color: Theme.surfaceHigh

    Column {
        id: column
        x: tile.wide ? 11 : 10
        y: tile.wide ? 9 : 8
        width: tile.width - 2 * x

        TabularText {
            width: column.width
            text: tile.value
            font.family: Theme.text.titleMedium.font.family
            font.pixelSize: tile.wide ? 16 : 15
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Text {
            width: column.width
            wrapMode: Text.Wrap
            text: tile.label
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Math.round(11.5)
            color: Theme.text.bodySmall.color
        }
    }
}
