pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The right panel's queue: "Now playing" with the current row, "Next in queue" (or "Next
// · from " and the context's label) with "Clear queue" while items follow, then the
// upcoming rows, which leave the way the sheet's do, and 16 px of room. An empty queue
// shows only its message.
Item {
    id: view

    readonly property QueueViewModel model: queue

    objectName: "queue-panel-view"

    QueueViewModel {
        id: queue
        reducedMotion: Theme.reducedMotion
    }

    component Section: Item {
        id: section

        property string text
        property alias trailing: trailingSlot.data

        width: parent ? parent.width : 0
        height: 12 + Math.max(label.implicitHeight, trailingSlot.childrenRect.height) + 4

        Text {
            id: label

            x: 12
            y: 12
            width: section.width - 12 - 8 - trailingSlot.width
            text: section.text
            font.family: Theme.text.titleSmall.font.family
            font.pixelSize: 13 * Math.min(Theme.textScale, 1.3)
            font.weight: Font.Bold
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            id: trailingSlot

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: label.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Text {
        objectName: "queue-panel-empty"
        anchors.fill: parent
        anchors.margins: 24
        visible: queue.empty
        text: qsTrId("player.queue.empty")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    UpcomingList {
        id: list

        anchors.fill: parent
        visible: !queue.empty
        clip: true
        queue: queue
        rowExtent: Theme.listRowExtent * 56 / 62
        header: Column {
            width: list.width

            Section {
                visible: queue.hasCurrent
                text: qsTrId("player.queue.nowPlaying")
            }
            Repeater {
                model: queue.current

                PanelQueueRow {
                    id: currentRow

                    required property string uid
                    required missing
                    required playStatus
                    required titleText
                    required artistsText
                    required accessibleLabel
                    required durationMs
                    required artworkSeed
                    required artworkPath

                    objectName: "panel-current-" + uid
                    width: list.width
                    height: list.rowExtent
                    current: true
                    onDoubleClicked: queue.togglePlay()
                }
            }
            Section {
                objectName: "queue-panel-next"
                text: queue.nextTitle
                trailing: TextButton {
                    objectName: "queue-panel-clear"
                    visible: queue.hasUpcoming
                    text: qsTrId("player.queue.clear")
                    onClicked: queue.clearUpcoming()
                }
            }
        }
        footer: Item {
            width: list.width
            height: 16
        }
        delegate: PanelUpcomingRow {}
    }
}
