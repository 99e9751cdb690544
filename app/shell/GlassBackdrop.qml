import QtQuick
import Lumora

// What shows through a see-through window: the opaque background, the current track's
// artwork over it, and the background again at 55 % over the artwork. Without a
// current track, the opaque background alone. A track always has artwork to show: its
// album's or artist's picture, else their placeholder cover.
Item {
    id: backdrop
    objectName: "glass-backdrop"

    // Blur the artwork ("settings.bgBlur").
    property bool blur: true

    readonly property bool showsArtwork: CurrentTrack.hasTrack

    Accessible.ignored: true

    Rectangle {
        objectName: "glass-backdrop-ground"
        anchors.fill: parent
        color: Theme.backgroundOpaque
    }

    // Only the shown form exists, so the other never decodes or blurs a picture; and
    // none while the backdrop is hidden (an opaque window), which no one would see.
    Loader {
        objectName: "glass-backdrop-artwork"
        anchors.fill: parent
        active: backdrop.showsArtwork && backdrop.visible
        sourceComponent: backdrop.blur ? blurredArtwork : plainArtwork
    }

    Component {
        id: blurredArtwork

        BlurredArtwork {
            objectName: "glass-backdrop-blurred"
            seed: CurrentTrack.artworkSeed
            path: CurrentTrack.artworkPath
            sigma: 4
        }
    }

    // The square cover over the longer side, centred and cut to the box, so it covers
    // the box as the blurred one does.
    Component {
        id: plainArtwork

        Item {
            clip: true

            Artwork {
                objectName: "glass-backdrop-plain"
                anchors.centerIn: parent
                width: Math.max(parent.width, parent.height)
                height: width
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
            }
        }
    }

    Rectangle {
        objectName: "glass-backdrop-veil"
        anchors.fill: parent
        visible: backdrop.showsArtwork
        color: Theme.backgroundOpaque
        opacity: 0.55
    }
}
