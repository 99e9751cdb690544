import QtQuick
import Lumora

// The title block of an album or artist header: the stored name (headline, up to 3 lines),
// then the alternative name and the Han-Viet reading when present (up to 2 lines each):
//   HeaderNames { entityType: "album"; entityId: album.id; originalName: album.title }
// titleSize > 0 replaces the headline size (line height 1.05): the wide album view's 52.
Column {
    id: block

    property real titleSize: 0
    property string originalName
    // "album" or "artist".
    property string entityType: "album"
    property string entityId
    property bool centred: false

    spacing: Theme.spacingXxs

    readonly property NameDetailModel names: NameDetailModel {
        entityType: block.entityType
        trackId: block.entityId
        title: block.originalName
    }

    Text {
        objectName: "header-names-original"
        width: block.width
        text: block.names.originalText
        textFormat: Text.StyledText
        font.family: Theme.text.headlineMedium.font.family
        font.pixelSize: block.titleSize > 0 ? block.titleSize : Theme.text.headlineMedium.font.pixelSize
        font.weight: Theme.text.headlineMedium.font.weight
        lineHeight: block.titleSize > 0 ? 1.05 : 1
        color: Theme.textPrimary
        horizontalAlignment: block.centred ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
    Text {
        objectName: "header-names-alt"
        visible: text !== ""
        width: block.width
        text: block.names.altText
        textFormat: Text.StyledText
        font: ControlStyles.headerSubtitle.font
        color: Theme.textSecondary
        horizontalAlignment: block.centred ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Text {
        objectName: "header-names-reading"
        visible: text !== ""
        width: block.width
        text: block.names.readingText
        textFormat: Text.StyledText
        font: ControlStyles.headerSubtitle.font
        color: Theme.textSecondary
        horizontalAlignment: block.centred ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
}
