import QtQuick
import Lumora

// Exclusive output: a switch that also clears an earlier refusal.
SettingsSwitchRow {
    objectName: "audio-exclusive-switch"
    width: parent ? parent.width : implicitWidth
    title: qsTrId("settingsView.audio.exclusive")
    description: qsTrId("settingsView.audio.exclusive.description")
    checked: audio.exclusive
    onSwitched: checked => audio.setExclusive(checked)

    AudioBlocksModel {
        id: audio
    }
}
