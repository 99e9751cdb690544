import QtQuick
import Lumora

// The library pane's header: a line on top, the title, the sort menu and "Create
// playlist".
Item {
    id: header
    objectName: "library-header"

    implicitHeight: Theme.libraryHeaderHeight

    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.dividerThickness
        color: Theme.divider
    }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingL
        anchors.right: sortButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("shell.library.title")
        font: ShellStyles.libraryTitle.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    IconButton {
        id: sortButton
        objectName: "library-sort"
        anchors.right: createButton.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: "sort"
        iconSize: Theme.iconSizeS
        tooltip: qsTrId("shell.library.sort")
        onClicked: sortMenu.openAt(sortButton, 0, sortButton.height)
    }

    IconButton {
        id: createButton
        objectName: "library-create-playlist"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "add"
        iconSize: Theme.iconSizeS
        tooltip: qsTrId("shell.library.createPlaylist")
        onClicked: createFlow.start()
    }

    CreatePlaylistFlow {
        id: createFlow
    }

    AppMenu {
        id: sortMenu
        objectName: "library-sort-menu"

        ChoiceMenuItem {
            objectName: "library-sort-recent"
            text: qsTrId("shell.library.sort.recent")
            current: LayoutPrefs.librarySort === "recent"
            onTriggered: LayoutPrefs.setLibrarySort("recent")
        }
        ChoiceMenuItem {
            objectName: "library-sort-added"
            text: qsTrId("shell.library.sort.added")
            current: LayoutPrefs.librarySort === "added"
            onTriggered: LayoutPrefs.setLibrarySort("added")
        }
        ChoiceMenuItem {
            objectName: "library-sort-alphabetical"
            text: qsTrId("shell.library.sort.alphabetical")
            current: LayoutPrefs.librarySort === "alphabetical"
            onTriggered: LayoutPrefs.setLibrarySort("alphabetical")
        }
    }
}
