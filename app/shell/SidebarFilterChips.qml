import QtQuick
import Lumora

// The library pane's filter chips; the selected one can be tapped again to show all.
// The row fades out over its last 15 %.
Item {
    id: chips
    objectName: "sidebar-filter-chips"

    implicitHeight: row.implicitHeight

    AppChipRow {
        id: row
        anchors.fill: parent
        padding: Theme.spacingM

        AppChip {
            objectName: "filter-chip-playlists"
            label: qsTrId("shell.library.filter.playlists")
            selected: LayoutPrefs.libraryFilter === "playlists"
            deselectable: true
            onSelectionRequested: selected => LayoutPrefs.chooseLibraryFilter("playlists", selected)
        }
        AppChip {
            objectName: "filter-chip-albums"
            label: qsTrId("shell.library.filter.albums")
            selected: LayoutPrefs.libraryFilter === "albums"
            deselectable: true
            onSelectionRequested: selected => LayoutPrefs.chooseLibraryFilter("albums", selected)
        }
        AppChip {
            objectName: "filter-chip-artists"
            label: qsTrId("shell.library.filter.artists")
            selected: LayoutPrefs.libraryFilter === "artists"
            deselectable: true
            onSelectionRequested: selected => LayoutPrefs.chooseLibraryFilter("artists", selected)
        }
    }

    // Fully visible up to 85 % of the width, the sidebar's colour at the end.
    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: parent.width * 0.15
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: Theme.surfaceFaded
            }
            GradientStop {
                position: 1
                color: Theme.surface
            }
        }
    }
}
