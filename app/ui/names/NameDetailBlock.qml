import QtQuick
import Lumora

// Every name a track has, stacked: the stored title, the alternative (or the reading),
// and the reading when it differs from the line above. Assistive technology reads them as
// one plain text.
Column {
    id: block

    Accessible.role: Accessible.StaticText
    Accessible.name: block.names.spokenText

    property string trackId
    property string title
    property int maximumLineCount: 3

    spacing: Theme.spacingXxs

    readonly property NameDetailModel names: NameDetailModel {
        trackId: block.trackId
        title: block.title
    }

    Text {
        objectName: "name-detail-original"
        width: block.width
        text: block.names.originalText
        textFormat: Text.StyledText
        font.family: Theme.text.headlineMedium.font.family
        font.pixelSize: Theme.text.headlineMedium.font.pixelSize
        font.weight: Font.Normal
        color: Theme.textPrimary
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        maximumLineCount: block.maximumLineCount
        Accessible.ignored: true
    }
    Text {
        objectName: "name-detail-alt"
        visible: text !== ""
        width: block.width
        text: block.names.altText
        textFormat: Text.StyledText
        font.family: Theme.text.titleMedium.font.family
        font.pixelSize: Theme.text.titleMedium.font.pixelSize
        font.weight: Font.Normal
        color: Theme.textSecondary
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
        Accessible.ignored: true
    }
    Text {
        objectName: "name-detail-reading"
        visible: text !== ""
        width: block.width
        text: block.names.readingText
        textFormat: Text.StyledText
        font.family: Theme.text.bodyMedium.font.family
        font.pixelSize: Theme.text.bodyMedium.font.pixelSize
        font.weight: Font.Normal
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
