pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The queue sheet's body: a grab handle, the header ("Queue", " · from " and the
// context's label, a close control), then either the empty queue's message or the
// current item's row pinned (on primary at 14 % over the opaque raised surface) above the
// scrolling upcoming rows, which end in 70 px of room, with the queue bar over the bottom.
Item {
    id: view

    // Without it (a sheet that draws its own), the view starts at its header.
    property bool grabHandle: true
    // The window's bottom safe area, for the bar.
    property real safeBottom: 0
    readonly property QueueViewModel model: queue

    signal closeRequested()

    objectName: "queue-view"
    implicitWidth: 400
    implicitHeight: 600

    QueueViewModel {
        id: queue
        reducedMotion: Theme.reducedMotion
    }

    Column {
        id: top

        width: view.width

        // The grab handle: 36 x 4, 6 px above and 4 below.
        Item {
            visible: view.grabHandle
            width: parent.width
            height: 6 + 4 + 4

            Rectangle {
                objectName: "queue-grab-handle"
                y: 6
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 4
                radius: 2
                color: Theme.textSecondary
                opacity: 0.6
            }
        }

        Item {
            objectName: "queue-header"
            width: parent.width
            height: Math.max(32, title.implicitHeight) + 2 + 6

            Row {
                id: titleLine

                x: 16
                y: 2
                width: parent.width - 16 - 12 - close.width
                height: Math.max(32, title.implicitHeight)

                Text {
                    id: title

                    objectName: "queue-title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("player.queue")
                    font.family: Theme.text.titleLarge.font.family
                    font.weight: Theme.text.titleLarge.font.weight
                    font.pixelSize: 17
                    color: Theme.textPrimary
                    maximumLineCount: 1
                }
                Text {
                    objectName: "queue-from"
                    anchors.baseline: title.baseline
                    width: Math.max(0, titleLine.width - title.width)
                    visible: text !== ""
                    text: queue.fromText
                    font.family: Theme.fontFamily
                    font.weight: Font.Medium
                    font.pixelSize: 12
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            IconButton {
                id: close

                objectName: "queue-close"
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 2 + (titleLine.height - height) / 2
                width: 32
                height: 32
                padding: 5
                iconName: "keyboard_arrow_down"
                iconSize: 22
                iconColor: Theme.textSecondary
                tooltip: qsTrId("player.queue.close")
                onClicked: view.closeRequested()
            }
        }
    }

    Text {
        objectName: "queue-empty"
        anchors.top: top.bottom
        anchors.bottom: view.bottom
        anchors.left: view.left
        anchors.right: view.right
        anchors.margins: 24
        visible: queue.empty
        text: qsTrId("player.queue.empty")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The pinned row's shadow over the list under it (spread −8: the shape inset by 8).
    SoftShadow {
        objectName: "queue-current-shadow"
        anchors.fill: pinned
        anchors.margins: 8
        z: 0.5
        visible: pinned.visible
        blurRadius: 12
        offsetY: 6
        strength: 0.6
    }

    // The current item's row, pinned above the list that scrolls under it.
    Rectangle {
        id: pinned

        objectName: "queue-current"
        anchors.top: top.bottom
        width: view.width
        height: queue.hasCurrent ? Theme.listRowExtent : 0
        z: 1
        visible: queue.hasCurrent && !queue.empty
        color: Theme.surfaceHighOpaque

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
        }

        Repeater {
            model: queue.current

            TrackRow {
                id: currentRow

                required property string uid

                width: pinned.width
                height: pinned.height
                explicitKey: "row-" + uid
                moreButton: true
                indicatorBeforeTitle: true
                onActivateRequested: queue.current.activate(currentRow.index)
            }
        }
    }

    UpcomingList {
        id: list

        anchors.top: pinned.bottom
        anchors.topMargin: 6
        anchors.bottom: view.bottom
        width: view.width
        visible: !queue.empty
        clip: true
        queue: queue
        rowExtent: Theme.listRowExtent
        // Room for the last row to scroll above the queue bar.
        bottomMargin: 70
        delegate: QueueSheetRow {}
    }

    QueueBar {
        anchors.bottom: view.bottom
        width: view.width
        visible: !queue.empty
        queue: queue
        safeBottom: view.safeBottom
    }
}
