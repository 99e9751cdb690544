pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// One upcoming row of an UpcomingList: the row a subclass puts in contentItem, swiped
// from the end edge towards the start (the swipe background behind it), which removes
// its item at once. A leaving row ("queue-leaving-" + uid) no longer reacts while it
// collapses and fades with the list's factor; the subclass holds its content at the top,
// one row extent high, and hides it when the row was swiped away already.
SwipeDelegate {
    id: frame

    required property int index
    required property string uid
    required property bool leaving
    required property bool swiped
    readonly property UpcomingList list: ListView.view as UpcomingList
    // Behind the row while it is swiped; an empty one shows nothing.
    property Component swipeBackground: null

    readonly property bool lifted: list.scroll.dragFrom === index

    objectName: leaving ? "queue-leaving-" + uid : "queue-entry-" + uid
    width: list.width
    height: leaving ? list.rowExtent * list.factor : list.rowExtent
    opacity: leaving ? list.factor : 1
    clip: leaving
    enabled: !leaving
    padding: 0
    topInset: 0
    bottomInset: 0
    hoverEnabled: false
    // The row it holds takes the keyboard focus, once per entry.
    focusPolicy: Qt.NoFocus
    z: lifted ? 1 : 0
    transform: Translate {
        y: frame.list.scroll.dragFrom < 0 ? 0 : frame.list.scroll.shiftOf(frame.index)
    }

    background: Item {}

    swipe.enabled: !leaving && list.scroll.dragFrom < 0
    swipe.right: swipeBackground
    swipe.transition: Transition {
        SmoothedAnimation {
            velocity: -1
            duration: 200
        }
    }
    swipe.onCompleted: list.queue.swipeRemove(frame.uid)
}
