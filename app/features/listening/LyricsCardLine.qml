import QtQuick
import Lumora

// One line of the lyrics card, and under the current one its translation, tinted halfway
// between the warm accent and the line's colour.
Column {
    id: line

    property string text
    property string translation
    property bool current: false
    property real alpha: 1

    readonly property color lineColor: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g,
                                               Theme.textPrimary.b, alpha)

    spacing: 2

    Text {
        width: line.width
        text: line.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 16 * Theme.listTextScaler
        font.weight: Font.DemiBold
        lineHeight: 1.3
        color: line.lineColor
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
    Text {
        width: line.width
        visible: line.translation !== ""
        text: line.translation
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 13 * Theme.listTextScaler
        font.italic: true
        color: Qt.rgba((Theme.accent.r + line.lineColor.r) / 2, (Theme.accent.g + line.lineColor.g) / 2,
                       (Theme.accent.b + line.lineColor.b) / 2, (Theme.accent.a + line.lineColor.a) / 2)
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
}
