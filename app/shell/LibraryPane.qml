pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora

// The user's playlists, albums and artists under the sidebar's destinations; the entry
// whose page is open is marked. Expanded it has a header and filter chips above.
Item {
    id: pane
    objectName: "library-pane"

    property bool collapsed: false

    LibraryHeader {
        id: header
        visible: !pane.collapsed
        width: parent.width
    }

    SidebarFilterChips {
        id: chips
        visible: !pane.collapsed
        anchors.top: header.bottom
        width: parent.width
    }

    ListView {
        id: list
        objectName: "library-list"
        // No current row of the view's own, and its (invisible) highlight stays put: it
        // glided after a current row that rows coming in above it moved, a frame at a
        // time, so the window kept drawing for seconds after each scan.
        currentIndex: -1
        highlightFollowsCurrentItem: false
        anchors.top: pane.collapsed ? parent.top : chips.bottom
        anchors.topMargin: pane.collapsed ? 0 : Theme.spacingS
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingS
        anchors.rightMargin: Theme.spacingS
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // One stop for Tab; the arrows move among the entries.
        FocusGroup.list: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        model: LibraryEntriesModel {
            location: AppRouter.location
        }

        delegate: LibraryEntryTile {
            width: list.width
            height: pane.collapsed ? Theme.leadingSize : Theme.libraryRowExtent
            artworkSize: Theme.leadingSize
            collapsed: pane.collapsed
        }
    }
}
