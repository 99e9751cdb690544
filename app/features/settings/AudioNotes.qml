import QtQuick
import Lumora

// The refused-exclusive line while it holds, then the notes on bit-perfect output.
Column {
    width: parent ? parent.width : implicitWidth
    bottomPadding: Theme.spacingM

    AudioBlocksModel {
        id: audio
    }

    Text {
        objectName: "audio-exclusive-refused"
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        topPadding: Theme.spacingS
        visible: audio.exclusiveRefused
        text: qsTrId("settingsView.audio.refused")
        font: Theme.text.bodySmall.font
        color: Theme.error
        wrapMode: Text.Wrap
    }
    SettingsSectionTitle {
        width: parent.width
        text: qsTrId("settingsView.audio.notes")
    }
    Text {
        objectName: "audio-notes-windows"
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        text: qsTrId("settingsView.audio.notes.text")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
