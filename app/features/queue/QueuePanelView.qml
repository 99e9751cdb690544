pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The right panel's queue, one scrolling column: "Now playing" with the current row, "Next
// in queue" (or "Next · from " and the context's label) with "Clear queue" while items
// follow, then the upcoming rows, which leave the way the sheet's do and end in 16 px of
// room. An empty queue shows only its message.
Item {
    id: view

    readonly property QueueViewModel model: queue

    objectName: "queue-panel-view"
    clip: true

    QueueViewModel {
        id: queue
        reducedMotion: Theme.reducedMotion
    }

    // A section's title: one bold line, 12 px in, 12 above, 8 at the end and 4 below, with
    // "Clear queue" after it where asked.
    component Section: Item {
        id: section

        property string text
        property bool clearButton: false

        width: parent ? parent.width : 0
        height: Theme.spacingM + Math.max(label.implicitHeight, clearButton ? clear.implicitHeight : 0)
                + Theme.spacingXs

        Text {
            id: label

            x: Theme.spacingM
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: Theme.spacingXs
            width: section.width - Theme.spacingM - Theme.spacingS
                   - (section.clearButton ? clear.width : 0)
            text: section.text
            font.family: Theme.text.titleSmall.font.family
            font.pixelSize: Theme.queueSectionTitleSize
            font.weight: Font.Bold
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        TextButton {
            id: clear

            objectName: section.clearButton ? "queue-panel-clear" : ""
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: label.verticalCenter
            width: Math.min(implicitWidth, section.width / 2)
            visible: section.clearButton
            text: qsTrId("player.queue.clear")
            onClicked: queue.clearUpcoming()
        }
    }

    Text {
        objectName: "queue-panel-empty"
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        visible: queue.empty
        text: qsTrId("player.queue.empty")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // Over the list's header, following its scrolling.
    Column {
        id: head

        y: list.headerTop
        z: 1
        width: view.width
        visible: !queue.empty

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
                width: head.width
                height: list.rowExtent
                current: true
                onDoubleClicked: queue.togglePlay()
            }
        }
        Section {
            objectName: "queue-panel-next"
            text: queue.nextTitle
            clearButton: queue.hasUpcoming
        }
    }

    UpcomingList {
        id: list

        anchors.fill: view
        visible: !queue.empty
        clip: true
        queue: queue
        rowExtent: Theme.listRowExtent * 56 / 62
        bottomMargin: Theme.spacingL
        headerHeight: head.height
        delegate: PanelUpcomingRow {}
    }
}
