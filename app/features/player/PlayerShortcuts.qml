import QtQuick

// Wraps the shell and will give the player its keyboard shortcuts; it shows its content
// unchanged.
Item {
    objectName: "player-shortcuts"

    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
