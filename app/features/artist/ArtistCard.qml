import QtQuick
import Lumora

// An artist as a round media card: the display name, "Artist", open and play on hover.
MediaCard {
    id: card

    property string artistId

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
        width: card.size
        entityType: "artist"
        entityId: card.artistId
        originalName: card.info.name
        nameStyle: Theme.text.titleSmall
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    onOpened: TypedNavigation.openArtist(artistId)
    onPlayed: info.play()
}
