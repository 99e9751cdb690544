pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One upcoming row of an UpcomingList: the row a subclass puts in it (filling it), which
// slides with a horizontal drag from the end edge towards the start over the swipe
// background; let go past the swipe's threshold, it removes its item at once, else it
// slides back (200 ms). The drag is taken from whatever the press went to once it moves
// sideways, so a swipe never ends as a tap on the row; the rows' drag handles keep theirs.
// A leaving row ("queue-leaving-" + uid) no longer reacts while it collapses and fades
// with the list's factor; the subclass holds its content at the top, one row extent high,
// and hides it when the row was swiped away already.
Item {
    id: frame

    required property int index
    required property string uid
    required property bool leaving
    required property bool swiped
    readonly property UpcomingList list: ListView.view as UpcomingList
    // Behind the row while it is swiped (filling it); none shows nothing.
    property alias swipeBackground: backdrop.data
    default property alias content: slider.data

    readonly property bool lifted: list.scroll.dragFrom === index
    // Towards the start edge: left, or right when the layout is mirrored.
    readonly property real towardsStart: LayoutMirroring.enabled ? 1 : -1
    // How far the row stands from its place, towards the start (0 .. width), and how fast
    // it last moved that way (px/s): the pointer's speed is gone once it is let go.
    property real swipeDistance: 0
    property real swipeVelocity: 0

    objectName: leaving ? "queue-leaving-" + uid : "queue-entry-" + uid
    width: list.width
    height: leaving ? list.rowExtent * list.factor : list.rowExtent
    opacity: leaving ? list.factor : 1
    clip: true
    enabled: !leaving
    z: lifted ? 1 : 0
    transform: Translate {
        y: frame.list.scroll.dragFrom < 0 ? 0 : frame.list.scroll.shiftOf(frame.index)
    }

    Item {
        id: backdrop

        anchors.fill: parent
        visible: frame.swipeDistance > 0
    }

    Item {
        id: slider

        x: frame.towardsStart * frame.swipeDistance
        width: frame.width
        height: frame.height
    }

    DragHandler {
        id: swipe

        target: null
        yAxis.enabled: false
        enabled: !frame.leaving && frame.list.scroll.dragFrom < 0
        onTranslationChanged: {
            slide.stop()
            frame.swipeDistance = Math.max(0, frame.towardsStart * swipe.translation.x)
            frame.swipeVelocity = frame.towardsStart * swipe.centroid.velocity.x
        }
        onActiveChanged: {
            if (swipe.active)
                return
            if (frame.list.queue.swipeDismisses(frame.swipeDistance, frame.width,
                                                frame.swipeVelocity)) {
                frame.list.queue.swipeRemove(frame.uid)
                slide.to = frame.width
            } else {
                slide.to = 0
            }
            slide.restart()
        }
    }

    NumberAnimation {
        id: slide

        target: frame
        property: "swipeDistance"
        duration: 200
        easing.type: Easing.OutCubic
    }
}
