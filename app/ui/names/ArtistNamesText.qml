import QtQuick
import Lumora

// The names of several artists as one text, always as a subtitle.
Text {
    id: view

    // The artists' ids (a list of strings).
    property var artistIds: []
    property textStyle nameStyle: Theme.text.bodySmall

    readonly property ArtistNamesModel names: ArtistNamesModel {
        artistIds: view.artistIds
    }

    text: view.names.text
    textFormat: Text.StyledText
    font.family: view.nameStyle.font.family
    font.pixelSize: view.nameStyle.font.pixelSize
    font.weight: Font.Normal
    color: Theme.textSecondary
    elide: Text.ElideRight
    wrapMode: maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
    maximumLineCount: 1
}
