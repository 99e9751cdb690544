import QtQuick
import Lumora

// The sort row of the library's entries: the current sort, which opens the "Sort by"
// choice sheet, and the view-mode control (two toggles when wide, else one button that
// shows the other mode).
SortRow {
    id: row

    property bool wide: false
    readonly property var sortLabels: ({
        recent: qsTrId("shell.library.sort.recent"),
        added: qsTrId("shell.library.sort.added"),
        alphabetical: qsTrId("shell.library.sort.alphabetical")
    })
    readonly property bool grid: LayoutPrefs.libraryViewMode === "grid"

    objectName: "library-sort-row"
    label: sortLabels[LayoutPrefs.librarySort] ?? ""

    onTapped: Sheets.showChoiceSheet(row, qsTrId("library.sortBy"), [
        { value: "recent", label: row.sortLabels.recent },
        { value: "added", label: row.sortLabels.added },
        { value: "alphabetical", label: row.sortLabels.alphabetical }
    ], LayoutPrefs.librarySort, value => LayoutPrefs.setLibrarySort(value))

    trailing: [
        Row {
            visible: row.wide
            spacing: Theme.spacingXs

            ViewToggle {
                objectName: "library-view-list"
                label: qsTrId("library.view.list")
                iconName: "view_list"
                selected: !row.grid
                onClicked: LayoutPrefs.setLibraryViewMode("list")
            }
            ViewToggle {
                objectName: "library-view-grid"
                label: qsTrId("library.view.grid")
                iconName: "grid_view"
                selected: row.grid
                onClicked: LayoutPrefs.setLibraryViewMode("grid")
            }
        },
        IconButton {
            objectName: "library-view-switch"
            visible: !row.wide
            iconName: row.grid ? "view_list" : "grid_view"
            iconSize: Theme.iconSizeM
            iconColor: Theme.textPrimary
            tooltip: row.grid ? qsTrId("library.view.list") : qsTrId("library.view.grid")
            onClicked: LayoutPrefs.setLibraryViewMode(row.grid ? "list" : "grid")
        }
    ]
}
