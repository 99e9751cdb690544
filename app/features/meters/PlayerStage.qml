import QtQuick
import Lumora

// The square centre piece of the full player and of listening mode: the current track's
// cover, or the meter the player-meter setting chooses while the track's meter timeline
// loads or is in. A tap anywhere on the square steps to the next display; the dots under
// it show the choice for a moment after each change. Cover and meter cross-fade (at
// once under reduced motion).
Item {
    id: playerStage

    // The current track's cover.
    property string seed
    property string path

    readonly property alias model: stageModel

    implicitHeight: width

    Accessible.role: Accessible.Button
    Accessible.description: qsTrId("player.stage.changeDisplay")
    function accessiblePressAction() {
        stageModel.cycle()
    }

    PlayerStageModel {
        id: stageModel
    }

    TapHandler {
        onTapped: stageModel.cycle()
    }

    ArtworkStage {
        objectName: "player-stage-art"
        anchors.fill: parent
        seed: playerStage.seed
        path: playerStage.path
        opacity: stageModel.showsMeter ? 0 : 1
        visible: opacity > 0
        Behavior on opacity {
            enabled: Theme.fadeDuration > 0
            NumberAnimation { duration: Theme.fadeDuration }
        }
    }

    // The meter face lives while it shows or fades out; a new one starts at rest.
    Loader {
        id: meter
        anchors.fill: parent
        active: stageModel.showsMeter || opacity > 0
        opacity: stageModel.showsMeter ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: Theme.fadeDuration > 0
            NumberAnimation { duration: Theme.fadeDuration }
        }
        // The component is unbound (Qt 6.4's Loader takes no bound one), so it reaches the
        // stage by its ids.
        // qmllint disable unqualified
        sourceComponent: Component {
            MeterDriver {
                objectName: "player-stage-meter"
                stage: stageModel
                seed: playerStage.seed
                path: playerStage.path
            }
        }
        // qmllint enable unqualified
    }

    MeterDots {
        objectName: "player-stage-dots"
        anchors.left: parent.left
        anchors.right: parent.right
        // Outside the square: its bottom below the stage's.
        y: playerStage.height + Theme.meterDotsDrop - height
        height: Theme.meterDotSize
        index: stageModel.modeIndex
        count: stageModel.dotCount
        opacity: stageModel.dotsShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: Theme.fadeDuration > 0
            NumberAnimation { duration: Theme.fadeDuration }
        }
    }
}
