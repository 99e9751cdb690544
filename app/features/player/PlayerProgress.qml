import QtQuick
import Lumora

// The full player's progress slider with the elapsed and the total time beneath it. A
// drag only moves the labels; the one seek comes when it ends.
Column {
    id: progress
    objectName: "player-progress"

    spacing: Theme.spacingXxs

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
        fraction: model.fraction
        stepSize: model.stepFraction
        interactive: model.enabled
        previewText: model.previewText
        semanticLabel: qsTrId("controls.playbackPosition")
        semanticValue: model.semanticValue
        onMoved: (fraction) => model.drag(fraction)
        onReleased: (fraction) => model.release(fraction)
        onIncreaseRequested: model.increase()
        onDecreaseRequested: model.decrease()
    }

    // Both times sit in cells as wide as the wider of the two lines, so neither is cut
    // and the row keeps its layout while the position counts up to the duration.
    Item {
        id: times
        objectName: "player-times"
        width: progress.width
        height: shown.implicitHeight

        readonly property real cellWidth: Math.max(shown.implicitWidth, total.implicitWidth)

        TabularText {
            id: shown
            objectName: "player-times-position"
            anchors.left: parent.left
            width: times.cellWidth
            height: implicitHeight
            text: model.positionText
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }

        TabularText {
            id: total
            objectName: "player-times-duration"
            anchors.right: parent.right
            width: times.cellWidth
            height: implicitHeight
            horizontalAlignment: Qt.AlignRight
            text: model.durationText
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
    }
}
