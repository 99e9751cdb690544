import QtQuick
import Lumora

// An album as a media card: artwork, display name (up to two lines), the subtitle of its
// kind, open, and play on hover. On a round card the texts are centred.
//   AlbumCard { albumId: …; size: 118; subtitleKind: AlbumCardModel.YearAndType }
MediaCard {
    id: card

    required property string albumId
    property int subtitleKind: AlbumCardModel.TypeAndArtists

    readonly property AlbumCardModel info: AlbumCardModel {
        albumId: card.albumId
        subtitleKind: card.subtitleKind
    }

    objectName: "album-card-" + albumId
    artworkSeed: info.artworkSeed
    artworkPath: info.artworkPath
    accessibleLabel: info.accessibleLabel
    playable: true
    titleContent: EntityNameText {
        objectName: "album-card-title"
        width: card.size
        entityType: "album"
        entityId: card.albumId
        originalName: card.info.title
        nameStyle: ControlStyles.mediaCardTitle
        maximumLineCount: 2
        horizontalAlignment: card.circle ? Text.AlignHCenter : Text.AlignLeft
        Accessible.ignored: true
    }
    // One line: "2019 · Album", the artists, or "Album · " (at most half the card) and the
    // artists in the rest; centred as a whole on a round card.
    subtitleContent: Row {
        x: card.circle ? (card.size - width) / 2 : 0

        Text {
            objectName: "album-card-year-type"
            visible: card.subtitleKind === AlbumCardModel.YearAndType
            width: Math.min(implicitWidth, card.size)
            text: card.info.subtitleText
            textFormat: Text.PlainText
            font: ControlStyles.mediaCardSubtitle.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Text {
            id: typeWord
            objectName: "album-card-type"
            visible: card.subtitleKind === AlbumCardModel.TypeAndArtists
            width: Math.min(implicitWidth, card.size / 2)
            text: card.info.typePrefix
            textFormat: Text.PlainText
            font: ControlStyles.mediaCardSubtitle.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        ArtistNamesText {
            objectName: "album-card-artists"
            visible: card.subtitleKind !== AlbumCardModel.YearAndType
            width: Math.min(implicitWidth, card.size - (typeWord.visible ? typeWord.width : 0))
            artistIds: card.info.artistIds
            nameStyle: ControlStyles.mediaCardSubtitle
            Accessible.ignored: true
        }
    }
    onOpened: TypedNavigation.openAlbum(albumId)
    onPlayed: info.play()
}
