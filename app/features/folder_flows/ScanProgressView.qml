import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The progress of a running scan: a bar (indeterminate until the total is known), the
// status line and the current file; after a failed scan, only the line that says so.
// Its lines align as the texts around them do (centred on the cards).
ColumnLayout {
    id: view
    objectName: "scan-progress"

    readonly property ScanStatusModel status: ScanStatusModel {}
    property int textAlignment: Text.AlignLeft

    visible: status.running || status.failed
    spacing: Theme.spacingXs

    ProgressBar {
        objectName: "scan-progress-bar"
        Layout.fillWidth: true
        visible: view.status.running
        // Its animation runs only while a scan does.
        indeterminate: view.status.running && !view.status.determinate
        value: view.status.fraction
    }
    Text {
        objectName: "scan-progress-line"
        Layout.fillWidth: true
        text: view.status.line
        horizontalAlignment: view.textAlignment
        wrapMode: Text.Wrap
        font: Theme.text.bodyMedium.font
        color: Theme.textPrimary
    }
    Text {
        Layout.fillWidth: true
        visible: view.status.currentFile !== ""
        text: view.status.currentFile
        horizontalAlignment: view.textAlignment
        elide: Text.ElideRight
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
    }
}
