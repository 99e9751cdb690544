import QtQuick
import Lumora

// The full player's progress slider with the elapsed and the total time beneath it. A
// drag only moves the labels; the one seek comes when it ends.
Column {
    id: progress
    objectName: "player-progress"

    spacing: 2

    SeekBarModel {
        id: model
        position: PlayerState.position
        duration: PlayerState.duration
        seekable: PlayerState.hasCurrent
        onSeekRequested: (position) => Player.seek(position)
    }

    ThinSlider {
        objectName: "player-progress-slider"
        width: progress.width
        value: model.fraction
        interactive: model.enabled
        previewText: model.previewText
        semanticLabel: qsTrId("controls.playbackPosition")
        semanticValue: model.semanticValue
        onMoved: (fraction) => model.drag(fraction)
        onReleased: (fraction) => model.release(fraction)
        onIncreaseRequested: model.increase()
        onDecreaseRequested: model.decrease()
    }

    Item {
        objectName: "player-times"
        width: progress.width
        height: shown.implicitHeight

        TabularText {
            id: shown
            objectName: "player-times-position"
            anchors.left: parent.left
            text: model.positionText
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }

        TabularText {
            objectName: "player-times-duration"
            anchors.right: parent.right
            text: model.durationText
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
    }
}
