pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The library's folders: each with its track count, a menu button and a remove button
// (disabled while a scan runs); one line when there is none.
Column {
    id: block

    readonly property LibraryBlocksModel library: LibraryBlocksModel {
    }

    width: parent ? parent.width : implicitWidth

    Text {
        objectName: "library-folders-empty"
        x: Theme.spacingL
        width: block.width - 2 * Theme.spacingL
        visible: !block.library.hasFolders
        text: qsTrId("page.library.empty")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }

    Repeater {
        model: block.library

        EntityRow {
            id: row

            required property var folderId
            required property string path
            required property string countText

            objectName: "library-folder-" + folderId
            width: block.width
            iconName: "folder"
            title: path
            subtitle: countText
            accessibleLabel: path

            trailing: Row {
                IconButton {
                    objectName: "library-folder-menu-" + row.folderId
                    iconName: "more_vert"
                    tooltip: qsTrId("settingsView.library.more")
                    onClicked: block.library.showMenu(this, row.path)
                }
                IconButton {
                    objectName: "library-folder-remove-" + row.folderId
                    iconName: "delete_outline"
                    tooltip: qsTrId("settingsView.library.removeTitle")
                    enabled: !block.library.scanning
                    onClicked: block.library.remove(this, row.folderId)
                }
            }
        }
    }
}
