import QtQuick
import Lumora

// The library's loudness measurement: what is left to measure and the button that starts
// it while the queue is idle; the run's progress with pause or resume while it works;
// then what the measurement is and where its results stay.
Column {
    id: measure

    readonly property ReplayGainMeasureModel model: ReplayGainMeasureModel {
    }
    readonly property bool beside: model.buttonBeside(Window.width, Theme.textScale)
    readonly property bool measuring: model.face === "running" || model.face === "paused"

    spacing: Theme.spacingS

    Text {
        objectName: "replay-gain-measure-empty"
        width: measure.width
        visible: measure.model.face === "empty"
        text: measure.model.text
        font.family: Theme.fontFamily
        font.pixelSize: 12
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    ReplayGainTextAndButton {
        width: measure.width
        visible: measure.model.face === "idle"
        beside: measure.beside
        filled: true
        buttonText: measure.model.buttonText
        buttonKey: "replay-gain-measure-start"
        onPressed: measure.model.press()

        Text {
            objectName: "replay-gain-breakdown"
            width: parent.width
            text: measure.model.text
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
    }
    ReplayGainTextAndButton {
        width: measure.width
        visible: measure.measuring
        beside: measure.beside
        buttonText: measure.measuring ? measure.model.buttonText : ""
        buttonKey: "replay-gain-measure-pause"
        onPressed: measure.model.press()

        ReplayGainProgressText {
            width: parent.width
            progressText: measure.model.text
            currentTitle: measure.model.currentTitle
            failedLine: measure.model.failedLine
        }
    }
    ReplayGainBar {
        objectName: "replay-gain-measure-bar"
        width: measure.width
        visible: measure.measuring
        progress: measure.model.progress
    }
    Text {
        objectName: "replay-gain-measure-hint"
        width: measure.width
        visible: measure.model.hint !== ""
        text: measure.model.hint
        font.family: Theme.fontFamily
        font.pixelSize: 12
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
