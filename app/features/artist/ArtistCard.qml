import QtQuick
import Lumora

// An artist as a round media card: the display name (up to two lines), "Artist", open,
// and play on hover.
//   ArtistCard { artistId: …; size: 144 }
MediaCard {
    id: card

    required property string artistId

    readonly property ArtistCardModel info: ArtistCardModel {
        artistId: card.artistId
    }

    objectName: "artist-card-" + artistId
    circle: true
    artworkSeed: info.artworkSeed
    artworkPath: info.artworkPath
    accessibleLabel: info.accessibleLabel
    playable: true
    subtitle: info.subtitleText
    titleContent: EntityNameText {
        objectName: "artist-card-title"
        width: card.size
        entityType: "artist"
        entityId: card.artistId
        originalName: card.info.name
        nameStyle: ControlStyles.mediaCardTitle
        maximumLineCount: 2
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    onOpened: TypedNavigation.openArtist(artistId)
    onPlayed: info.play()
}
