import QtQuick
import Lumora

// Opens the devices sheet: the mini player's (larger, emphasised) and the full player's
// bottom row's button.
IconButton {
    id: button

    // The icon in the primary text colour rather than the secondary one.
    property bool emphasis: false

    iconName: "speaker_group"
    iconColor: emphasis ? Theme.textPrimary : Theme.textSecondary
    padding: Theme.spacingS
    tooltip: qsTrId("player.devices")
    onClicked: opener.open()

    DevicesButtonModel {
        id: opener
    }
}
