import QtQuick
import Lumora

// The album page's header below 600 px: the artwork (220) over the names, the album
// artists and the meta line, then the edit-names and menu buttons with play and shuffle.
// The artwork's component is made by CollectionHeader's Loader, which Qt 6.4 cannot make
// from a bound component, so the header stays unbound.
//   AlbumNarrowHeader { pageModel: album }
CollectionHeader {
    id: header

    required property AlbumPageModel pageModel

    objectName: "album-header"
    artworkSize: Theme.headerArtworkSize
    // qmllint disable unqualified
    artwork: Component {
        Artwork { seed: header.pageModel.artworkSeed; path: header.pageModel.artworkPath; radius: Theme.radiusSmall }
    }
    // qmllint enable unqualified

    HeaderNames {
        width: parent.width
        entityType: "album"
        entityId: header.pageModel.albumId
        originalName: header.pageModel.title
    }
    AlbumArtists {
        width: parent.width
        visible: header.pageModel.artists.length > 0
        artists: header.pageModel.artists
    }
    Text {
        objectName: "album-meta"
        width: parent.width
        text: header.pageModel.metaText
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    actions: PlaybackActions {
        playback: header.pageModel.playback
        leading: [
            EditNamesButton {
                iconSize: Theme.iconSize
                onClicked: header.pageModel.editNames()
            },
            AlbumMenuButton { pageModel: header.pageModel }
        ]
    }
}
