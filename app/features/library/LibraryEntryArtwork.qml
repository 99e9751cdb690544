import QtQuick
import Lumora

// The 48-px picture of a library entry: the liked artwork for the liked entry, else the
// entry's artwork with 4-px corners, round for an artist.
Item {
    id: art

    property string entryKind
    property string artworkSeed
    property string artworkPath
    property real size: Theme.leadingSize

    implicitWidth: size
    implicitHeight: size

    LikedArtwork {
        visible: art.entryKind === "liked"
        size: art.size
        radius: Theme.radiusSmall
    }
    Artwork {
        visible: art.entryKind !== "liked"
        anchors.fill: parent
        seed: art.artworkSeed
        path: art.artworkPath
        radius: Theme.radiusSmall
        circle: art.entryKind === "artist"
    }
}
