pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// An upcoming row of the queue panel ("panel-row-" + uid): a PanelQueueRow with its
// remove button, reordered from its handle and swiped away over an empty background.
UpcomingRowFrame {
    id: entry

    required property bool missing
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property string accessibleLabel
    required property real durationMs
    required property string artworkSeed
    required property string artworkPath

    Item {
        anchors.fill: parent
        visible: !(entry.leaving && entry.swiped)

        PanelQueueRow {
            objectName: "panel-row-" + entry.uid
            width: parent.width
            height: entry.list.rowExtent
            removable: true
            missing: entry.missing
            playStatus: entry.playStatus
            titleText: entry.titleText
            artistsText: entry.artistsText
            accessibleLabel: entry.accessibleLabel
            durationMs: entry.durationMs
            artworkSeed: entry.artworkSeed
            artworkPath: entry.artworkPath
            onDoubleClicked: entry.list.queue.jumpTo(entry.uid)
            onRemoveRequested: entry.list.queue.remove(entry.uid)
            onReorderBegan: (sceneY) => entry.list.scroll.beginDrag(entry.index, sceneY)
            onReorderMoved: (sceneY) => entry.list.scroll.moveDrag(sceneY)
            onReorderEnded: entry.list.scroll.endDrag()
        }
    }
}
