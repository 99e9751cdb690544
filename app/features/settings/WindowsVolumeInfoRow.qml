import QtQuick
import Lumora

// How the volume reaches the output on the current signal path.
RowFrame {
    objectName: "audio-volume-info"
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(Theme.settingsRowHeight, info.implicitHeight + 2 * Theme.spacingS)
    accessibleName: ControlRules.spokenName([info.title, info.description])

    AudioBlocksModel {
        id: audio
    }

    TitleDescription {
        id: info
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        title: qsTrId("settingsView.audio.volume")
        description: audio.volumeSentence
    }
}
