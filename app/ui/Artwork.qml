import QtQuick
import Lumora

// The cover of an item: its picture when it has one, else a placeholder made from its
// seed. Drawn as the square of the shorter side of its box, centred, with rounded
// corners (or round). Small covers come from the thumbnail cache in the size bucket of
// their drawn size; larger ones are decoded at that size. A new picture loads behind
// the one shown and replaces it once it is in; a picture that cannot be shown gives
// the placeholder.
Item {
    id: artwork

    // What names the placeholder (the owner's identifier).
    property string seed
    // The picture's local file path; empty when there is none.
    property string path
    property real radius: 0
    property bool circle: false

    // Whether the picture is shown (false for the placeholder and while loading).
    readonly property bool pictureShown: !showsPlaceholder && front.status === Image.Ready
    readonly property bool showsPlaceholder: wanted === "" || failed === wanted

    readonly property real side: Math.min(width, height)
    readonly property string wanted: ArtworkSources.source(path, side, Screen.devicePixelRatio,
                                                           radius, circle)
    // The address that could not be loaded.
    property string failed: ""
    property bool firstInFront: true
    readonly property Picture front: firstInFront ? first : second
    readonly property Picture back: firstInFront ? second : first

    // One of the two pictures; address is what it loads. It comes at the drawn size, so
    // it is drawn pixel for pixel (a card at a fractional position is not resampled);
    // only a picture smaller than its box is scaled.
    component Picture: Image {
        property string address
        property real side

        width: side
        height: side
        source: address
        sourceSize.width: side
        sourceSize.height: side
        fillMode: Image.PreserveAspectCrop
        smooth: implicitWidth + 0.5 < side
        asynchronous: true
    }

    Accessible.ignored: true

    onWantedChanged: load()
    Component.onCompleted: load()

    function load() {
        if (wanted === "" || failed === wanted) {
            first.address = ""
            second.address = ""
            return
        }
        if (front.address === wanted && front.status !== Image.Error)
            return
        back.address = wanted
        settle(back)
    }

    // The back picture takes the front once it is in.
    function settle(image: Picture) {
        if (image !== back || image.address !== wanted)
            return
        // A picture that cannot be shown comes as one clear pixel.
        if (image.status === Image.Error
                || (image.status === Image.Ready && image.implicitWidth <= 1
                    && image.implicitHeight <= 1)) {
            failed = wanted
            image.address = ""
        } else if (image.status === Image.Ready) {
            const old = front
            firstInFront = !firstInFront
            old.address = ""
        }
    }

    GeneratedArtwork {
        objectName: "artwork-placeholder"
        smooth: false
        anchors.centerIn: parent
        width: artwork.side
        height: artwork.side
        seed: artwork.seed
        radius: artwork.circle ? artwork.side / 2 : artwork.radius
        visible: artwork.showsPlaceholder
    }

    Picture {
        id: first
        anchors.centerIn: parent
        side: artwork.side
        visible: artwork.front === first && !artwork.showsPlaceholder
        onStatusChanged: artwork.settle(first)
    }

    Picture {
        id: second
        anchors.centerIn: parent
        side: artwork.side
        visible: artwork.front === second && !artwork.showsPlaceholder
        onStatusChanged: artwork.settle(second)
    }
}
