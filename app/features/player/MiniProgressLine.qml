import QtQuick
import Lumora

// The mini player's 2 px progress line: a track in the contrast colour at 30 % and the
// played part in the primary colour, or in the contrast colour where the primary would
// not stand out from the card.
Item {
    id: line

    property color cardColor: Theme.surfaceHighOpaque

    readonly property color contrast: PlayerViewRules.progressContrast(Theme.textPrimary,
                                                                      Theme.background,
                                                                      cardColor)

    implicitHeight: Theme.progressLineHeight

    Rectangle {
        objectName: "mini-progress"
        anchors.fill: parent
        radius: height / 2
        color: PlayerViewRules.progressTrack(line.contrast)
    }

    Rectangle {
        objectName: "mini-progress-fill"
        height: parent.height
        width: parent.width * PlayerViewRules.fraction(PlayerState.position, PlayerState.duration)
        radius: height / 2
        color: PlayerViewRules.progressFill(Theme.primary, line.contrast, line.cardColor)
    }
}
