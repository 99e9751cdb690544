pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The folder-playlist form in a large dialog, or a sheet on narrow windows.
FlowPopup {
    id: sheet
    objectName: "folder-playlist-sheet"

    required property FolderPlaylistFormModel model
    dialogModel: model
    maxWidth: Theme.dialogWidthLarge

    Flickable {
        anchors.fill: parent
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true

        FolderPlaylistForm {
            id: content
            width: parent.width
            model: sheet.model
        }
    }
}
