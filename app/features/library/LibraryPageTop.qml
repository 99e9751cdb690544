import QtQuick
import Lumora

// What stands above the library page's body: the header (the root page header in mobile
// windows, else the title and "Create playlist"), the filter chips and, for the entry
// filters, the sort row.
Column {
    id: top

    property bool mobile: false
    property bool sortRow: true

    signal createPlaylist()

    RootPageHeader {
        visible: top.mobile
        width: top.width
        title: qsTrId("library.title")

        IconButton {
            objectName: "library-search"
            iconName: "search"
            iconColor: Theme.textPrimary
            tooltip: qsTrId("library.search")
            onClicked: AppRouter.go("/search")
        }
        IconButton {
            objectName: "library-create-playlist"
            iconName: "add"
            iconColor: Theme.textPrimary
            tooltip: qsTrId("shell.library.createPlaylist")
            onClicked: top.createPlaylist()
        }
    }
    Item {
        visible: !top.mobile
        width: top.width
        height: Theme.headerBarHeight

        Text {
            objectName: "library-title"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingL
            anchors.right: addButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("library.title")
            font: Theme.text.headlineMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        IconButton {
            id: addButton

            objectName: "library-create-playlist-wide"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            iconName: "add"
            iconColor: Theme.textPrimary
            tooltip: qsTrId("shell.library.createPlaylist")
            onClicked: top.createPlaylist()
        }
    }
    LibraryFilterChips {
        width: top.width
    }
    Item {
        width: 1
        height: Theme.spacingS
    }
    LibrarySortRow {
        visible: top.sortRow
        width: top.width
        wide: !top.mobile
    }
}
