import QtQuick
import Lumora

// The library page's five filter chips (16 px in at both ends); each can be deselected,
// which returns to all; no chip stands for all.
AppChipRow {
    id: row

    objectName: "library-filter-chips"
    padding: Theme.spacingL

    Repeater {
        model: [
            { value: "playlists", label: qsTrId("shell.library.filter.playlists") },
            { value: "albums", label: qsTrId("shell.library.filter.albums") },
            { value: "artists", label: qsTrId("shell.library.filter.artists") },
            { value: "songs", label: qsTrId("library.filter.songs") },
            { value: "folders", label: qsTrId("library.filter.folders") }
        ]

        AppChip {
            required property var modelData

            objectName: "library-chip-" + modelData.value
            label: modelData.label
            selected: LayoutPrefs.libraryFilter === modelData.value
            deselectable: true
            onSelectionRequested: selected => LayoutPrefs.chooseLibraryFilter(modelData.value, selected)
        }
    }
}
