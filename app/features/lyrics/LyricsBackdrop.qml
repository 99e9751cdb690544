import QtQuick
import Lumora

// The lyrics screen's backdrop: with colours from the artwork on, a gradient from the
// current track's artwork colour down into the opaque page background (it follows the
// track as it changes); off, the plain background.
Rectangle {
    id: backdrop
    objectName: "lyrics-backdrop"

    property bool colorFromArtwork: true

    color: Theme.backgroundOpaque
    gradient: backdrop.colorFromArtwork ? tinted : null

    ArtworkColor {
        id: tint
        seed: CurrentTrack.artworkSeed
        path: CurrentTrack.artworkPath
    }

    LyricsBackdropModel {
        id: colors
        background: Theme.backgroundOpaque
        artwork: tint.color
    }

    Gradient {
        id: tinted
        GradientStop { position: 0; color: colors.top }
        GradientStop { position: 0.55; color: colors.middle }
        GradientStop { position: 1; color: colors.background }
    }
}
