import QtQuick
import Lumora

// Wraps the shell and gives the player its keyboard shortcuts wherever the focus is
// (except in text fields), and a notice when a track fails and is skipped. It shows its
// content unchanged.
Item {
    id: shortcuts
    objectName: "player-shortcuts"

    default property alias content: holder.data

    PlayerKeys {
        view: shortcuts
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
