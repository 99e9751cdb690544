import QtQuick
import Lumora

// The small button that opens the name editor.
AppAbstractButton {
    id: button

    property real iconSize: Theme.iconSize

    objectName: "edit-names-button"
    implicitWidth: iconSize + 2 * Theme.spacingXs
    implicitHeight: iconSize + 2 * Theme.spacingXs
    hoverEnabled: true

    contentItem: Text {
        text: "edit"
        font.family: Theme.iconOutlinedFamily
        font.pixelSize: button.iconSize
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        visible: button.hovered
        color: Theme.hoverOverlay
    }

    tooltip: qsTrId("tracks.names.edit")
    accessibleName: qsTrId("tracks.names.edit")
}
