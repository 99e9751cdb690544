import QtQuick
import Lumora

// A strongly blurred copy of a cover as a backdrop, covering its box. The blur is made
// once from a small copy of the picture (sigma in its pixels) and kept in a small
// cache; a new picture fades in over the old one. Without a local picture it shows the
// placeholder cover of the seed; while a picture loads, or when it cannot be blurred,
// nothing (or what was shown before).
Item {
    id: blurred

    property string seed
    property string path
    property real sigma: 4

    readonly property bool hasImage: image.hasImage

    GeneratedArtwork {
        objectName: "blurred-artwork-placeholder"
        anchors.fill: parent
        seed: blurred.seed
        visible: !image.localPicture && !image.hasImage
    }

    BlurredArtworkImage {
        id: image
        objectName: "blurred-artwork-image"
        anchors.fill: parent
        path: blurred.path
        sigma: blurred.sigma
        reducedMotion: Theme.reducedMotion
        onFadeRequested: fade.restart()
    }

    NumberAnimation {
        id: fade
        target: image
        property: "fade"
        from: 0
        to: 1
        duration: Theme.crossFadeDuration
        onFinished: image.finishFade()
    }
}
