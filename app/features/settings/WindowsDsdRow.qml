import QtQuick
import Lumora

// How DSD plays on the desktop: converted to PCM, the other two modes shown but out of
// reach.
Column {
    objectName: "windows-dsd-row"
    width: parent ? parent.width : implicitWidth
    spacing: Theme.spacingS
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingM

    Text {
        x: Theme.spacingL
        text: qsTrId("row.dsd-windows.title")
        font: Theme.text.titleMedium.font
        color: Theme.textPrimary
    }
    AppChipRow {
        width: parent.width
        padding: Theme.spacingL

        AppChip {
            label: "Native"
            opacity: 0.45
            enabled: false
            Accessible.ignored: true
        }
        AppChip {
            label: "DoP"
            opacity: 0.45
            enabled: false
            Accessible.ignored: true
        }
        AppChip {
            objectName: "dsd-chip-pcm"
            label: qsTrId("settingsView.audio.dsd.pcm")
            selected: true
        }
    }
    Text {
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        text: qsTrId("settingsView.audio.dsd.note")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
