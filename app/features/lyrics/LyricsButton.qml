import QtQuick
import Lumora

// Opens the lyrics screen; dimmed while the current track has no lyrics, and opening the
// screen all the same (which then tells where lyrics come from).
IconButton {
    id: button
    objectName: "lyrics-button"

    iconName: "lyrics"
    iconSize: Theme.iconSize
    iconColor: Theme.textSecondary
    tooltip: qsTrId("lyrics.button")
    opacity: model.hasLyrics ? 1 : 0.4

    LyricsButtonModel {
        id: model
    }

    onClicked: model.open(button)
}
