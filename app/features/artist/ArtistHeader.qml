import QtQuick
import Lumora

// The artist page's header: the round artwork (160 narrow), the names and the meta line
// centred, then the edit-names and menu buttons with play and shuffle, which play through
// the page model's one playback. The artwork's component is made by CollectionHeader's
// Loader, which Qt 6.4 cannot make from a bound component, so the header stays unbound.
//   ArtistHeader { pageModel: artist }
CollectionHeader {
    id: header

    required property ArtistPageModel pageModel

    objectName: "artist-header"
    artworkSize: Theme.artistArtworkSize
    centred: true
    circular: true
    // qmllint disable unqualified
    artwork: Component {
        Artwork { seed: header.pageModel.artworkSeed; path: header.pageModel.artworkPath; circle: true }
    }
    // qmllint enable unqualified

    HeaderNames {
        width: parent.width
        entityType: "artist"
        entityId: header.pageModel.artistId
        originalName: header.pageModel.name
        centred: true
    }
    Text {
        objectName: "artist-meta"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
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
            CollectionMenuButton {
                title: header.pageModel.name
                artworkSeed: header.pageModel.artworkSeed
                artworkPath: header.pageModel.artworkPath
                circle: true
                items: header.pageModel.menuItems
                onPicked: (key) => header.pageModel.triggerMenuItem(key)
            }
        ]
    }
}
