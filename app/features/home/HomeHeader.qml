import QtQuick
import Lumora

// The home header: 16 px, the logo in the mobile window class, and with filters the
// chips "All", "Playlists", "Albums", "Artists"; 8 px above and 12 below.
Row {
    id: header

    required property HomePageModel home
    property bool showFilters: true

    objectName: "home-header"
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingM
    leftPadding: Theme.spacingL
    spacing: 0

    HeaderLogo {
        visible: Theme.screenSizeFor(Window.width) === Theme.Mobile
        anchors.verticalCenter: parent.verticalCenter
    }
    Item {
        visible: Theme.screenSizeFor(Window.width) === Theme.Mobile
        width: Theme.spacingS
        height: 1
    }
    AppChipRow {
        id: chips
        visible: header.showFilters
        anchors.verticalCenter: parent.verticalCenter
        width: header.width - x

        AppChip {
            objectName: "home-chip-all"
            label: qsTrId("home.chip.all")
            selected: header.home.selectedChip === 0
            onSelectionRequested: header.home.tapChip(0)
        }
        AppChip {
            objectName: "home-chip-playlists"
            label: qsTrId("home.chip.playlists")
            selected: header.home.selectedChip === 1
            deselectable: true
            onSelectionRequested: header.home.tapChip(1)
        }
        AppChip {
            objectName: "home-chip-albums"
            label: qsTrId("home.chip.albums")
            selected: header.home.selectedChip === 2
            deselectable: true
            onSelectionRequested: header.home.tapChip(2)
        }
        AppChip {
            objectName: "home-chip-artists"
            label: qsTrId("home.chip.artists")
            selected: header.home.selectedChip === 3
            deselectable: true
            onSelectionRequested: header.home.tapChip(3)
        }
    }
}
