import QtQuick
import Lumora

// The "Library" section of the ReplayGain page: how many tracks have ReplayGain values,
// as a line with its share and a bar, then the loudness measurement of the rest.
Column {
    id: block

    required property ReplayGainPageModel replayGain

    objectName: "replay-gain-library"
    spacing: Theme.spacingS

    Row {
        width: block.width

        Text {
            objectName: "replay-gain-coverage"
            width: parent.width - percent.width
            text: block.replayGain.markup(block.replayGain.coverageLine, Theme.textPrimary)
            textFormat: Text.StyledText
            font.family: Theme.fontFamily
            font.pixelSize: 13
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        Text {
            id: percent
            objectName: "replay-gain-coverage-percent"
            text: block.replayGain.coveragePercent
            font.family: Theme.fontFamily
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
    ReplayGainBar {
        objectName: "replay-gain-library-bar"
        width: block.width
        progress: block.replayGain.coverageFraction
    }
    ReplayGainMeasure {
        width: block.width
    }
}
