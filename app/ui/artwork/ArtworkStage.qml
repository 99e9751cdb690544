import QtQuick
import Lumora

// The big cover of the player screens in the style chosen in the settings: a square
// cover on a soft shadow, or a record or CD that turns while music plays. A square of
// the width it is given; the disc fills the shorter side of its box.
Item {
    id: stage

    property string seed
    property string path

    readonly property alias style: model.style
    readonly property real side: Math.min(width, height)

    implicitHeight: width

    ArtworkStageModel {
        id: model
    }

    // Frames only while the disc turns or slows down; each step reads the frame clock.
    FrameAnimation {
        running: model.ticking && stage.visible
        onTriggered: model.frame()
    }

    Item {
        objectName: "artwork-stage-square"
        anchors.centerIn: parent
        width: stage.side
        height: stage.side
        visible: model.style === ArtworkStageModel.Square

        SoftShadow {
            anchors.fill: parent
            radius: Theme.radiusMedium
            blurRadius: 40
            offsetY: 16
            strength: 0.4
        }

        Artwork {
            anchors.fill: parent
            seed: stage.seed
            path: stage.path
            radius: Theme.radiusMedium
        }
    }

    Item {
        objectName: "artwork-stage-disc"
        anchors.centerIn: parent
        width: stage.side
        height: stage.side
        visible: model.style !== ArtworkStageModel.Square

        SoftShadow {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: stage.side * 0.05
            width: stage.side * 0.96
            height: width
            circle: true
            sigma: 18
            strength: model.shadowStrength
        }

        DiscFace {
            objectName: "artwork-stage-rotor"
            anchors.fill: parent
            seed: stage.seed
            path: stage.path
            cd: model.style === ArtworkStageModel.Cd
            rotation: model.angle
            smooth: true
        }
    }
}
