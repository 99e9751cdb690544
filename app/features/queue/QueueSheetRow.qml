pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// An upcoming row of the queue sheet: the track row ("row-" + uid) with the playing bars
// before the title and the drag handle at its end, over the error-coloured swipe
// background with its delete icon.
UpcomingRowFrame {
    id: entry

    required property string key
    required property string trackId
    required property int position
    required property bool missing
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property string tooltipText
    required property string accessibleLabel
    required property string albumText
    required property real durationMs
    required property string artworkSeed
    required property string artworkPath
    required property audioFormat format

    swipeBackground: Rectangle {
        objectName: "queue-swipe-background"
        anchors.fill: parent
        color: Theme.error
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId("player.queue.remove")

        MaterialIcon {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingXl
            anchors.verticalCenter: parent.verticalCenter
            name: "delete"
            color: Theme.background
        }
    }

    Item {
        anchors.fill: parent
        visible: !(entry.leaving && entry.swiped)

        TrackRow {
            width: parent.width
            height: entry.list.rowExtent
            index: entry.index
            key: entry.key
            trackId: entry.trackId
            position: entry.position
            missing: entry.missing
            playStatus: entry.playStatus
            titleText: entry.titleText
            artistsText: entry.artistsText
            tooltipText: entry.tooltipText
            accessibleLabel: entry.accessibleLabel
            albumText: entry.albumText
            durationMs: entry.durationMs
            artworkSeed: entry.artworkSeed
            artworkPath: entry.artworkPath
            format: entry.format
            explicitKey: "row-" + entry.uid
            dragHandle: true
            // As in the panel: the handle is there to be dragged.
            dragHandleLongPress: false
            indicatorBeforeTitle: true
            lifted: entry.lifted
            onActivateRequested: entry.list.queue.upcoming.activate(entry.index)
            onReorderBegan: (sceneY) => entry.list.scroll.beginDrag(entry.index, sceneY)
            onReorderMoved: (sceneY) => entry.list.scroll.moveDrag(sceneY)
            onReorderEnded: entry.list.scroll.endDrag()
        }
    }
}
