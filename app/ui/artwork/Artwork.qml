pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The cover of an item: its picture when it has one, else a placeholder made from its
// seed. Drawn as the square of the shorter side of its box, centred, with rounded
// corners (or round). Small covers come from the thumbnail cache in the size bucket of
// their drawn size; larger ones are decoded at that size. A new picture (or the same at
// a new size) loads behind the one shown and replaces it once it is in; a picture that
// cannot be shown gives the placeholder.
Item {
    id: artwork

    // What names the placeholder (the owner's identifier).
    property string seed
    // The picture's local file path; empty when there is none.
    property string path
    property real radius: 0
    property bool circle: false

    // Whether the picture is shown (false for the placeholder and while loading).
    readonly property bool pictureShown: !showsPlaceholder && front !== null
                                         && front.status === Image.Ready
    readonly property bool showsPlaceholder: wanted === "" || failed === wanted

    readonly property real side: Math.min(width, height)
    readonly property string wanted: ArtworkSources.source(path, side, Screen.devicePixelRatio,
                                                           radius, circle)
    // The address that could not be loaded.
    property string failed: ""
    // The two pictures, made when first needed: most items of a large library show
    // their placeholder and never make one.
    property Picture first: null
    property Picture second: null
    property bool firstInFront: true
    readonly property Picture front: firstInFront ? first : second
    property bool completed: false

    // One of the two pictures: address is what it loads, at requestSide (its drawn size,
    // so that it is drawn pixel for pixel and a card at a fractional position is not
    // resampled). Only the front one is visible.
    component Picture: Image {
        property string address
        property real requestSide

        anchors.fill: parent
        visible: false
        source: address
        sourceSize.width: requestSide
        sourceSize.height: requestSide
        fillMode: Image.PreserveAspectCrop
        // Filtered only while it is drawn at another size than its own.
        smooth: Math.abs(implicitWidth - width) >= 0.5
        asynchronous: true
    }

    Accessible.ignored: true

    onWantedChanged: load()
    onSideChanged: load()
    Component.onCompleted: {
        completed = true
        load()
    }

    function load() {
        if (!completed)
            return
        if (wanted === "" || failed === wanted) {
            if (first)
                first.address = ""
            if (second)
                second.address = ""
            return
        }
        if (front && front.address === wanted && front.requestSide === side
                && front.status !== Image.Error)
            return
        const image = back()
        image.requestSide = side
        image.address = wanted
        settle(image)
    }

    // The picture behind the front one, made on first use.
    function back(): Picture {
        if (firstInFront) {
            if (!second)
                second = made()
            return second
        }
        if (!first)
            first = made()
        return first
    }

    function made() {
        return pictureComponent.createObject(frame)
    }

    // The back picture takes the front once it is in. A picture that cannot be shown keeps
    // its address (hidden behind the placeholder) until the next load: its status may
    // come while its source is being set (a picture already in the cache), and clearing
    // the address then would set the source again from inside its own binding.
    function settle(image: Picture) {
        if (image === front || image.address !== wanted || image.requestSide !== side)
            return
        // A picture that cannot be shown comes as one clear pixel.
        if (image.status === Image.Error
                || (image.status === Image.Ready && image.implicitWidth <= 1
                    && image.implicitHeight <= 1)) {
            failed = wanted
        } else if (image.status === Image.Ready) {
            const old = front
            firstInFront = image === first
            image.visible = true
            if (old) {
                old.visible = false
                old.address = ""
            }
        }
    }

    // The handler lives in the picture's own context, so a picture whose load ends
    // while the cover is being destroyed calls nothing on it.
    Component {
        id: pictureComponent

        Picture {
            id: picture

            onStatusChanged: artwork.settle(picture)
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

    Item {
        id: frame
        anchors.centerIn: parent
        width: artwork.side
        height: artwork.side
        visible: !artwork.showsPlaceholder
    }
}
