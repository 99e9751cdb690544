pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// One home section: nothing while its list is empty; the quick grid (16 px in at both
// sides, 56 px cells 8 px apart, columns by the window class and width) or a shelf.
Item {
    id: section

    required property HomePageModel home
    property string sectionId
    property string layout
    property string titleId

    readonly property LibraryEntriesModel entries: layout === "quickGrid" ? home.quick
                                                   : sectionId === "recently-played" ? home.played
                                                   : home.added
    readonly property bool mobile: Theme.screenSizeFor(Window.width) === Theme.Mobile

    objectName: "home-section-" + sectionId
    visible: entries.count > 0
    implicitHeight: visible ? (layout === "quickGrid" ? grid.height : shelf.implicitHeight) : 0

    Grid {
        id: grid
        objectName: "home-quick-grid"
        visible: section.layout === "quickGrid"
        x: Theme.spacingL
        width: section.width - 2 * Theme.spacingL
        columns: section.home.quickColumns(section.mobile, width)
        rowSpacing: Theme.spacingS
        columnSpacing: Theme.spacingS
        // The tiles are one stop for Tab; the arrows move among them.
        FocusGroup.list: true

        Repeater {
            model: grid.visible ? section.entries : null
            delegate: HomeQuickTile {
                width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                playable: !section.mobile
            }
        }
    }

    EntryShelf {
        id: shelf
        visible: section.layout !== "quickGrid"
        width: section.width
        title: section.titleId === "" ? "" : qsTrId(section.titleId)
        circular: section.layout === "roundShelf"
        entries: shelf.visible ? section.entries : null
    }
}
