import QtQuick
import Lumora

// A measurement run's lines: how far it is, the track being measured and the tracks
// that could not be read; the last two only when there is something to say.
Column {
    id: lines

    property string progressText
    property string currentTitle
    property string failedLine

    spacing: Theme.spacingXxs

    TabularText {
        objectName: "replay-gain-measure-progress"
        width: lines.width
        height: implicitHeight
        text: lines.progressText
        font: Theme.text.bodySmall.font
        color: Theme.textPrimary
    }
    Text {
        objectName: "replay-gain-measure-current"
        width: lines.width
        visible: lines.currentTitle !== ""
        text: lines.currentTitle
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        objectName: "replay-gain-measure-failed"
        width: lines.width
        visible: lines.failedLine !== ""
        text: lines.failedLine
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
