import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The progress of a running scan: a bar (indeterminate until the total is known), the
// status line and the current file.
ColumnLayout {
    id: view
    objectName: "scan-progress"

    readonly property ScanStatusModel status: ScanStatusModel {}

    visible: status.running
    spacing: Theme.spacingXs

    ProgressBar {
        Layout.fillWidth: true
        indeterminate: !view.status.determinate
        value: view.status.fraction
    }
    Text {
        Layout.fillWidth: true
        text: view.status.line
        font: Theme.text.bodyMedium.font
        color: Theme.textPrimary
    }
    Text {
        Layout.fillWidth: true
        visible: view.status.currentFile !== ""
        text: view.status.currentFile
        elide: Text.ElideRight
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
    }
}
