import QtQuick
import Lumora

// The now-playing panel's cover in the chosen style; a square cover sits on a soft drop
// shadow, a disc stands alone.
Item {
    id: cover
    objectName: "now-playing-cover"

    property string seed
    property string path
    readonly property bool shadowed: stage.style === ArtworkStageModel.Square

    SoftShadow {
        objectName: "now-playing-cover-shadow"
        anchors.fill: parent
        visible: cover.shadowed
        radius: Theme.radiusMedium
        blurRadius: 26
        offsetY: 10
        strength: 0.35
    }

    ArtworkStage {
        id: stage
        anchors.fill: parent
        seed: cover.seed
        path: cover.path
    }
}
