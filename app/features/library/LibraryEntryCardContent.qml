import QtQuick
import Lumora

// The card of a library entry at `size`: an artist's card, an album's card (round with
// `circle`, "Album · " and its artists below), a playlist's card, else a media card of the
// entry (its display title, its second line without icons) that opens the entry and plays
// it from the hover button. It reads the entry from the delegate that holds it (see
// LibraryEntryDelegate for why it does not take the roles itself).
Item {
    id: content

    required property LibraryEntryDelegate entry
    property real size: Theme.cardSizeMedium
    property bool circle: false

    readonly property LibraryEntryCardChoice choice: LibraryEntryCardChoice {
        entryKind: content.entry.entryKind
        entryId: content.entry.entryId
    }

    implicitWidth: size
    implicitHeight: ControlRules.mediaCardHeight(size, Theme.textScale)

    // Only the card of the entry's kind is made. A Loader cannot make a bound component
    // (Qt 6.4), so the file stays unbound and the cards reach the entry through the
    // content's id, which the lint check cannot follow into them.
    Loader {
        sourceComponent: {
            switch (content.choice.card) {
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
            size: content.size
            artistId: content.entry.entryId
        }
    }

    Component {
        id: albumCard

        AlbumCard {
            size: content.size
            circle: content.circle
            albumId: content.entry.entryId
            subtitleKind: AlbumCardModel.TypeAndArtists
        }
    }

    Component {
        id: playlistCard

        PlaylistCard {
            size: content.size
            circle: content.circle
            playlistId: content.entry.entryId
            name: content.entry.entryTitle
            trackCount: content.entry.entryCount
            artworkSeed: content.entry.artworkSeed
            artworkPath: content.entry.artworkPath
        }
    }

    Component {
        id: entryCard

        MediaCard {
            size: content.size
            circle: content.circle || content.entry.entryKind === "artist"
            artworkSeed: content.entry.artworkSeed
            artworkPath: content.entry.artworkPath
            playable: true
            accessibleLabel: content.entry.entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                                 : content.entry.entryTitle
            titleContent: LibraryEntryTitle {
                width: content.size
                entryKind: content.entry.entryKind
                entryId: content.entry.entryId
                entryTitle: content.entry.entryTitle
                style: Theme.text.titleSmall
            }
            subtitleContent: LibraryEntrySubtitle {
                width: content.size
                entryKind: content.entry.entryKind
                artistIds: content.entry.artistIds
                count: content.entry.entryCount
                icons: false
            }
            onOpened: LibraryEntryActions.open(content.entry.entryKind, content.entry.entryId)
            onPlayed: LibraryEntryActions.play(content.entry.entryKind, content.entry.entryId,
                                               content.entry.entryTitle)
        }
    }
    // qmllint enable unqualified
}
