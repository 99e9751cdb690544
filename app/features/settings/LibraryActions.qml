import QtQuick
import Lumora

// "Add music folder" and "Rescan", side by side, wrapping when narrow; neither while a
// scan runs, and no rescan without a folder.
Flow {
    id: actions

    readonly property LibraryBlocksModel library: LibraryBlocksModel {
        counts: false
    }

    width: parent ? parent.width : implicitWidth
    leftPadding: Theme.spacingL
    rightPadding: Theme.spacingL
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS
    spacing: Theme.spacingS

    ActionButton {
        objectName: "library-add-folder"
        text: qsTrId("row.folders.title")
        iconName: "create_new_folder"
        enabled: !actions.library.scanning
        onClicked: actions.library.addFolder(this)
    }
    ActionButton {
        objectName: "library-rescan"
        text: qsTrId("row.rescan.title")
        iconName: "refresh"
        kind: ActionButton.Outlined
        enabled: !actions.library.scanning && actions.library.hasFolders
        onClicked: actions.library.rescan(this)
    }
}
