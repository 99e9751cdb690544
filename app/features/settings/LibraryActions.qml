import QtQuick
import QtQuick.Controls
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

    Button {
        objectName: "library-add-folder"
        text: qsTrId("row.folders.title")
        icon.name: "create_new_folder"
        highlighted: true
        enabled: !actions.library.scanning
        onClicked: actions.library.addFolder(this)
    }
    Button {
        objectName: "library-rescan"
        text: qsTrId("row.rescan.title")
        icon.name: "refresh"
        flat: true
        enabled: !actions.library.scanning && actions.library.hasFolders
        onClicked: actions.library.rescan(this)
    }
}
