pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The queue sheet's body: a grab handle, the header ("Queue", " · from " and the
// context's label, a close control), then either the empty queue's message or one
// scrolling column of the current item's row and the upcoming rows, which end in 70 px of
// room, with the queue bar over the bottom. The current row (on primary at 14 % over the
// opaque raised surface) pins to the top once the handle and header have scrolled away.
Item {
    id: view

    // Without it (a sheet that draws its own), the view starts at its header.
    property bool grabHandle: true
    // The window's bottom safe area, for the bar.
    property real safeBottom: 0
    readonly property QueueViewModel model: queue

    signal closeRequested()

    objectName: "queue-view"
    clip: true
    implicitWidth: Theme.queueImplicitWidth
    implicitHeight: Theme.queueImplicitHeight

    QueueViewModel {
        id: queue
        reducedMotion: Theme.reducedMotion
    }

    // Over the list's header, following its scrolling.
    Column {
        id: top

        y: queue.empty ? 0 : list.headerTop
        z: 2
        width: view.width

        // The grab handle, a little room above and its own height below.
        Item {
            visible: view.grabHandle
            width: parent.width
            height: Theme.inlineGap + 2 * Theme.dragHandleHeight

            Rectangle {
                objectName: "queue-grab-handle"
                y: Theme.inlineGap
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.dragHandleWidth
                height: Theme.dragHandleHeight
                radius: Theme.dragHandleHeight / 2
                color: Theme.textSecondary
                opacity: 0.6
            }
        }

        Item {
            objectName: "queue-header"
            width: parent.width
            height: Math.max(Theme.iconTapInkSize, title.implicitHeight) + Theme.spacingXxs
                    + Theme.inlineGap

            Row {
                id: titleLine

                x: Theme.spacingL
                y: Theme.spacingXxs
                width: parent.width - Theme.spacingL - Theme.spacingM - close.width
                height: Math.max(Theme.iconTapInkSize, title.implicitHeight)

                Text {
                    id: title

                    objectName: "queue-title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("player.queue")
                    font.family: Theme.text.titleLarge.font.family
                    font.weight: Theme.text.titleLarge.font.weight
                    font.pixelSize: Theme.queueTitleSize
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
                    font.pixelSize: Theme.queueCaptionSize
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            IconButton {
                id: close

                objectName: "queue-close"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacingM
                y: Theme.spacingXxs + (titleLine.height - height) / 2
                width: Theme.iconTapInkSize
                height: Theme.iconTapInkSize
                padding: (Theme.iconTapInkSize - Theme.iconSizeM) / 2
                iconName: "keyboard_arrow_down"
                iconSize: Theme.iconSizeM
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
        anchors.margins: Theme.spacingXl
        visible: queue.empty
        text: qsTrId("player.queue.empty")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The pinned row's shadow over the list under it, from its shape inset a step.
    SoftShadow {
        objectName: "queue-current-shadow"
        anchors.fill: pinned
        anchors.margins: Theme.spacingS
        z: 0.5
        visible: pinned.visible
        blurRadius: 12
        offsetY: 6
        strength: 0.6
    }

    // The current item's row, below the header until it reaches the top, then pinned there
    // with the rows scrolling under it.
    Rectangle {
        id: pinned

        objectName: "queue-current"
        y: Math.max(0, top.y + top.height)
        width: view.width
        height: queue.hasCurrent ? Theme.listRowExtent : 0
        z: 1
        visible: queue.hasCurrent && !queue.empty
        color: Theme.surfaceHighOpaque

        Rectangle {
            anchors.fill: parent
            color: Theme.queueCurrentRow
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

        anchors.fill: view
        visible: !queue.empty
        clip: true
        queue: queue
        rowExtent: Theme.listRowExtent
        // Room for the last row to scroll above the queue bar.
        bottomMargin: Theme.queueBarClearance
        // Room for the handle, the header and the current row, which lie over it.
        headerHeight: top.height + pinned.height + Theme.inlineGap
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
