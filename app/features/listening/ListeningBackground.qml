import QtQuick
import Lumora

// Listening mode's backdrop: the current artwork's colour (the primary colour with
// nothing current) fading down to the surface colour at 85 % of the height. A new
// colour blends in over 700 ms.
Rectangle {
    id: background
    objectName: "listening-background"

    readonly property color tint: CurrentTrack.hasTrack ? artworkColor.color : Theme.primary
    readonly property real topAlpha: ListeningRules.backgroundTopAlpha(Theme.dark)
    property color shownTint: tint

    Behavior on shownTint {
        enabled: !Theme.reducedMotion
        ColorAnimation { duration: 700; easing.type: Easing.InOutQuad }
    }

    ArtworkColor {
        id: artworkColor
        seed: CurrentTrack.artworkSeed
        path: CurrentTrack.artworkPath
    }

    gradient: Gradient {
        GradientStop {
            position: 0
            color: Qt.rgba(background.shownTint.r, background.shownTint.g, background.shownTint.b,
                           background.topAlpha)
        }
        GradientStop {
            position: 0.85
            color: Theme.surface
        }
    }
}
