import QtQuick
import Lumora

// The audio page's row to the ReplayGain page, its mode and path under the title.
SettingsNavRow {
    objectName: "replay-gain-entry-row"
    width: parent ? parent.width : implicitWidth
    title: qsTrId("settingsView.rg.title")
    description: replayGain.entrySummary
    onTapped: replayGain.openPage()

    ReplayGainPageModel {
        id: replayGain
    }
}
