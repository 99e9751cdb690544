import QtQuick
import Lumora

// The songs view's sort row: the current order (opens "Sort by" with the five orders) and
// the direction button (up while ascending).
SortRow {
    id: bar

    required property SongsView songs

    objectName: "songs-sort-menu"
    label: songs.sortLabel
    // The new order is asked for at the pick: it is sorted while the sheet slides away.
    onTapped: Sheets.showChoiceSheet(bar, songs.sortSheetTitle, songs.sortOptions(), songs.sortName,
                                     value => bar.songs.chooseSort(value), true)

    trailing: IconButton {
        objectName: "songs-sort-direction"
        iconName: bar.songs.ascending ? "arrow_upward" : "arrow_downward"
        iconSize: Theme.iconSizeM
        iconColor: Theme.textPrimary
        tooltip: bar.songs.directionTooltip
        onClicked: bar.songs.toggleDirection()
    }
}
