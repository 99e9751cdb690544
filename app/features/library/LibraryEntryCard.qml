import QtQuick
import Lumora

// A library entry in the library's grids and the home shelves, at `size`: an artist's
// card, an album's card (round with `circle`, "Album · " and its artists below), a
// playlist's card, else a media card of the entry (its display title, its second line
// without icons) that opens the entry and plays it from the hover button. The properties
// carry LibraryEntriesModel's roles.
Item {
    id: cell

    required property string entryKey
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required property string artworkSeed
    required property string artworkPath
    required property var artistIds
    required property int entryCount
    property real size: 144
    property bool circle: false

    readonly property LibraryEntryCardChoice choice: LibraryEntryCardChoice {
        entryKind: cell.entryKind
        entryId: cell.entryId
    }

    objectName: entryKey
    implicitWidth: size
    implicitHeight: ControlRules.mediaCardHeight(size, Theme.textScale)

    // Only the card of the entry's kind is made. A Loader cannot make a bound component
    // (Qt 6.4), so the cards reach the entry through the cell's id.
    Loader {
        sourceComponent: {
            switch (cell.choice.card) {
            case LibraryEntryCardChoice.Artist:
                return artistCard
            case LibraryEntryCardChoice.Album:
                return albumCard
            case LibraryEntryCardChoice.Playlist:
                return playlistCard
            default:
                return entryCard
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: artistCard

        ArtistCard {
            size: cell.size
            artistId: cell.entryId
        }
    }

    Component {
        id: albumCard

        AlbumCard {
            size: cell.size
            circle: cell.circle
            albumId: cell.entryId
            subtitleKind: AlbumCardModel.TypeAndArtists
        }
    }

    Component {
        id: playlistCard

        PlaylistCard {
            size: cell.size
            circle: cell.circle
            playlistId: cell.entryId
            name: cell.entryTitle
            trackCount: cell.entryCount
            artworkSeed: cell.artworkSeed
            artworkPath: cell.artworkPath
        }
    }

    Component {
        id: entryCard

        MediaCard {
            size: cell.size
            circle: cell.circle || cell.entryKind === "artist"
            artworkSeed: cell.artworkSeed
            artworkPath: cell.artworkPath
            playable: true
            accessibleLabel: cell.entryKind === "liked" ? qsTrId("shell.library.favorites") : cell.entryTitle
            titleContent: LibraryEntryTitle {
                width: cell.size
                entryKind: cell.entryKind
                entryId: cell.entryId
                entryTitle: cell.entryTitle
                style: Theme.text.titleSmall
            }
            subtitleContent: LibraryEntrySubtitle {
                width: cell.size
                entryKind: cell.entryKind
                artistIds: cell.artistIds
                count: cell.entryCount
                icons: false
            }
            onOpened: LibraryEntryActions.open(cell.entryKind, cell.entryId)
            onPlayed: LibraryEntryActions.play(cell.entryKind, cell.entryId, cell.entryTitle)
        }
    }
    // qmllint enable unqualified
}
