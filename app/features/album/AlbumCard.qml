import QtQuick
import Lumora

// An album as a media card: artwork, display name, the subtitle of its kind, open and
// play on hover.
MediaCard {
    id: card

    required property string albumId
    property int subtitleKind: AlbumCardModel.TypeAndArtists

    objectName: "album-card-" + albumId
    artworkSeed: info.artworkSeed
    artworkPath: info.artworkPath
    accessibleLabel: info.accessibleLabel
    playable: true
    titleContent: EntityNameText {
        width: card.size
        entityType: "album"
        entityId: card.albumId
        originalName: card.info.title
        nameStyle: Theme.text.titleSmall
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: card.circle ? Text.AlignHCenter : Text.AlignLeft
    }
    subtitle: card.info.subtitleKind === AlbumCardModel.YearAndType ? card.info.subtitleText : ""
    subtitleContent: Row {
        visible: card.info.subtitleKind !== AlbumCardModel.YearAndType
        width: card.size
        Text {
            id: typeWord
            visible: card.info.subtitleKind === AlbumCardModel.TypeAndArtists
            width: Math.min(implicitWidth, card.size / 2)
            text: card.info.typePrefix
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
        ArtistNamesText {
            width: card.size - (typeWord.visible ? typeWord.width : 0)
            artistIds: card.info.artistIds
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    onOpened: TypedNavigation.openAlbum(albumId)
    onPlayed: info.play()

    readonly property AlbumCardModel info: AlbumCardModel {
        albumId: card.albumId
        subtitleKind: card.subtitleKind
    }
}
