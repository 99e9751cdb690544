import QtQuick
import Lumora

// What shows through a see-through window: the opaque background, the current track's
// artwork over it, and the background again at 55 % over the artwork. Without a
// current track, the opaque background alone.
Item {
    id: backdrop
    objectName: "glass-backdrop"

    // Blur the artwork ("settings.bgBlur").
    property bool blur: true

    Accessible.ignored: true

    Rectangle {
        objectName: "glass-backdrop-ground"
        anchors.fill: parent
        color: Theme.backgroundOpaque
    }

    // THE ARTWORK GOES HERE. With a current track (its information's artwork), a full-size
    // BlurredArtwork at strength 4 when `blur`, else an Artwork filling the box without
    // corner radius; `artwork.visible` then says whether there is one. Until the
    // current-track information exists there is never a current track here.
    Item {
        id: artwork
        objectName: "glass-backdrop-artwork"
        anchors.fill: parent
        visible: false
    }

    Rectangle {
        objectName: "glass-backdrop-veil"
        anchors.fill: parent
        visible: artwork.visible
        color: Theme.backgroundOpaque
        opacity: 0.55
    }
}
