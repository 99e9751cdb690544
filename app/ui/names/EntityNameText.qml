import QtQuick
import Lumora

// One name of a track, album or artist, as the display settings show it: watches only
// that entity's override.
Text {
    id: view

    // "track", "artist" or "album".
    property string entityType: "track"
    property string entityId
    property string originalName
    property textStyle nameStyle: Theme.text.bodyMedium
    property bool subtitle: false

    readonly property EntityNameModel names: EntityNameModel {
        entityType: view.entityType
        entityId: view.entityId
        originalName: view.originalName
        subtitle: view.subtitle
    }

    text: view.names.text
    textFormat: Text.StyledText
    // The segments carry their own colour, weight and slant.
    font.family: view.nameStyle.font.family
    font.pixelSize: view.nameStyle.font.pixelSize
    font.weight: Font.Normal
    color: Theme.textPrimary
    elide: Text.ElideRight
    wrapMode: maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
    maximumLineCount: 1
}
