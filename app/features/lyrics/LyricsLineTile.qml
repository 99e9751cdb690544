pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One line of the lyrics list at its measured top and height: the text and, below it, the
// translation, each line of them exactly as high as the layout measured; an instrumental
// break draws the marker, any other empty line nothing. A tap plays from the line. For
// assistive technology the line is one text, its words then its translation (an
// instrumental break by name), selected while it is the sung line.
Item {
    id: tile

    required property int lineIndex
    required property real rowTop
    required property real rowHeight
    required property string text
    required property string translation
    required property bool marker
    required property real textOpacity
    required property real translationOpacity
    required property LyricsListModel listModel

    objectName: "lyrics-line-" + lineIndex
    y: rowTop
    height: rowHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: tile.marker ? qsTrId("player.lyrics.instrumental")
                                 : ControlRules.spokenName([tile.text, tile.translation])
    Accessible.selectable: true
    Accessible.selected: tile.listModel.currentIndex === tile.lineIndex
    Accessible.ignored: !tile.marker && tile.text.length === 0 && tile.translation.length === 0

    Column {
        width: tile.width
        spacing: Theme.spacingXs

        Text {
            objectName: "lyrics-line-text"
            width: parent.width
            visible: tile.text.length > 0
            text: tile.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: tile.listModel.lineStyle.font
            lineHeightMode: Text.FixedHeight
            lineHeight: tile.listModel.lineStyle.lineHeight
            color: Theme.textPrimary
            opacity: tile.textOpacity
            Accessible.ignored: true
        }

        Text {
            objectName: "lyrics-line-translation"
            width: parent.width
            visible: tile.translation.length > 0
            text: tile.translation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: tile.listModel.translationStyle.font
            lineHeightMode: Text.FixedHeight
            lineHeight: tile.listModel.translationStyle.lineHeight
            color: tile.listModel.translationColor(Theme.accent, Theme.textPrimary)
            opacity: tile.translationOpacity
            Accessible.ignored: true
        }

        Text {
            objectName: "lyrics-line-marker"
            width: parent.width
            visible: tile.marker
            text: tile.listModel.marker
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: tile.listModel.dotsStyle.font
            lineHeightMode: Text.FixedHeight
            lineHeight: tile.listModel.dotsStyle.lineHeight
            color: Theme.textPrimary
            opacity: tile.textOpacity
            Accessible.ignored: true
        }
    }

    TapHandler {
        enabled: tile.listModel.synced
        onTapped: tile.listModel.seekTo(tile.lineIndex)
    }
}
