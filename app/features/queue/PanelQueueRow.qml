pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// A dense row of the queue panel, made for the mouse: the playing bars (the current row)
// or a drag handle that reorders as soon as the pointer moves, the cover at 40 px, the
// title and artists lines, a remove button shown only while the row is hovered (upcoming
// rows) and the duration. Hovering raises it; a double click plays (doubleClicked()), a
// single click does nothing.
Item {
    id: row

    property bool current: false
    property bool removable: false
    property bool missing: false
    property int playStatus: TrackListModel.NotCurrent
    property string titleText
    property string artistsText
    property string accessibleLabel
    property real durationMs: 0
    property string artworkSeed
    property string artworkPath

    signal doubleClicked()
    signal removeRequested()
    // A reorder drag from the handle, in window coordinates.
    signal reorderBegan(real sceneY)
    signal reorderMoved(real sceneY)
    signal reorderEnded()

    implicitWidth: 320
    implicitHeight: Theme.listRowExtent * 56 / 62

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel

    HoverHandler {
        id: hover
    }

    Rectangle {
        objectName: "panel-row-hover"
        x: 6
        width: row.width - 12
        height: row.height
        radius: 4
        color: hover.hovered && !row.missing ? Theme.surfaceHigh : "transparent"
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: !row.missing
        acceptedButtons: Qt.LeftButton
        onDoubleClicked: row.doubleClicked()
    }

    Row {
        x: 6 + 4
        width: row.width - 12 - 8
        height: row.height
        visible: !row.missing

        Item {
            width: 24
            height: parent.height

            NowPlayingIndicator {
                objectName: "panel-row-playing"
                anchors.centerIn: parent
                visible: row.current
                size: 14
                barCount: 3
                playing: row.playStatus === TrackListModel.Playing
            }

            Item {
                objectName: "panel-row-drag"
                anchors.centerIn: parent
                visible: !row.current
                width: 24
                height: 24

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "drag_indicator"
                    size: 18
                    color: Theme.textSecondary
                }

                MouseArea {
                    id: drag

                    property bool dragging: false

                    anchors.fill: parent
                    preventStealing: true
                    hoverEnabled: true
                    cursorShape: dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor

                    function sceneY(mouse: MouseEvent): real {
                        return drag.mapToItem(null, mouse.x, mouse.y).y
                    }

                    onPositionChanged: (mouse) => {
                        if (!pressed)
                            return
                        if (!dragging) {
                            dragging = true
                            row.reorderBegan(sceneY(mouse))
                        }
                        row.reorderMoved(sceneY(mouse))
                    }
                    onReleased: finish()
                    onCanceled: finish()

                    function finish() {
                        if (!dragging)
                            return
                        dragging = false
                        row.reorderEnded()
                    }

                    ToolTip.visible: containsMouse && !dragging
                    ToolTip.delay: Theme.tooltipDelay
                    ToolTip.text: qsTrId("tracks.row.dragToReorder")
                }
            }
        }

        Item {
            width: 4
            height: 1
        }

        Artwork {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 4
            seed: row.artworkSeed
            path: row.artworkPath
        }

        Item {
            width: 12
            height: 1
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - 24 - 4 - 40 - 12 - (row.removable ? 28 : 0)
                                - 4 - duration.width - 4)
            spacing: 2

            Text {
                objectName: "panel-row-title"
                width: parent.width
                text: row.titleText
                textFormat: Text.StyledText
                font.family: Theme.listText.bodyMedium.font.family
                font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: row.artistsText
                textFormat: Text.StyledText
                font.family: Theme.listText.bodySmall.font.family
                font.pixelSize: Theme.listText.bodySmall.font.pixelSize
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }

        IconButton {
            objectName: "panel-row-remove"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.removable
            enabled: hover.hovered
            opacity: hover.hovered ? 1 : 0
            width: 28
            height: 28
            padding: 6
            iconName: "close"
            iconSize: 16
            iconColor: Theme.textSecondary
            tooltip: qsTrId("player.queue.remove")
            onClicked: row.removeRequested()
        }

        Item {
            width: 4
            height: 1
        }

        TabularText {
            id: duration

            objectName: "panel-row-duration"
            // Wide enough for "h:mm:ss".
            width: 48 * Theme.listTextScaler
            height: parent.height
            text: Format.duration(row.durationMs)
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
            horizontalAlignment: Qt.AlignRight
        }
    }
}
