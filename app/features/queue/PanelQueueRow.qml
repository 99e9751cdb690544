pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// A dense row of the queue panel, made for the mouse: the playing bars (the current row)
// or a drag handle that reorders as soon as the pointer moves, the cover at 40 px, the
// title and artists lines, a remove button shown only while the row is hovered or has the
// keyboard focus (upcoming rows) and the duration. Hovering raises it; a double click, or
// Enter or Space while it has the focus, or the assistive press, plays (doubleClicked());
// a single click does nothing. Tab reaches the row and then its remove button; a focus
// ring marks the row. The Tab stop, the keys and the assistive press come from the shared
// base; doubleClicked() is its own signal.
AppAbstractButton {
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

    signal removeRequested()
    // A reorder drag from the handle, in window coordinates.
    signal reorderBegan(real sceneY)
    signal reorderMoved(real sceneY)
    signal reorderEnded()

    // The row or its remove button has the keyboard focus.
    readonly property bool keyFocused: activeFocus || remove.activeFocus

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.listRowExtent * 56 / 62
    padding: 0
    tabStop: !missing
    pressClicks: false
    sharedFocusRing: false
    accessibleName: accessibleLabel

    onActivated: if (!row.missing) row.doubleClicked()

    HoverHandler {
        id: hover
    }

    Rectangle {
        objectName: "panel-row-hover"
        x: Theme.compactPadding
        width: row.width - 2 * Theme.compactPadding
        height: row.height
        radius: Theme.radiusSmall
        color: hover.hovered && !row.missing ? Theme.surfaceHigh : "transparent"
        Behavior on color {
            ColorAnimation { duration: 200 }
        }

        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            shown: row.visualFocus
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: !row.missing
        acceptedButtons: Qt.LeftButton
        onDoubleClicked: row.doubleClicked()
    }

    Row {
        x: Theme.compactPadding + Theme.spacingXs
        width: row.width - 2 * (Theme.compactPadding + Theme.spacingXs)
        height: row.height
        visible: !row.missing

        Item {
            width: Theme.iconSize
            height: parent.height

            NowPlayingIndicator {
                objectName: "panel-row-playing"
                anchors.centerIn: parent
                visible: row.current
                size: Theme.rowPlayingBarsSize
                barCount: 3
                playing: row.playStatus === TrackListModel.Playing
            }

            Item {
                objectName: "panel-row-drag"
                anchors.centerIn: parent
                visible: !row.current
                width: Theme.iconSize
                height: Theme.iconSize

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "drag_indicator"
                    size: Theme.iconSizeXs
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

                    HoverTip {
                        id: dragTip
                        hovered: drag.containsMouse
                        pressed: drag.pressed
                        text: qsTrId("tracks.row.dragToReorder")
                    }
                    ToolTip.visible: dragTip.shown
                    ToolTip.delay: Theme.tooltipDelay
                    ToolTip.text: qsTrId("tracks.row.dragToReorder")
                }
            }
        }

        Item {
            width: Theme.spacingXs
            height: 1
        }

        Artwork {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.artworkSizeSmall
            height: Theme.artworkSizeSmall
            radius: Theme.radiusSmall
            seed: row.artworkSeed
            path: row.artworkPath
        }

        Item {
            width: Theme.spacingM
            height: 1
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - Theme.iconSize - Theme.spacingXs
                                - Theme.artworkSizeSmall - Theme.spacingM
                                - (row.removable ? Theme.iconTapSize : 0) - Theme.spacingXs
                                - duration.width - Theme.spacingXs)
            spacing: Theme.spacingXxs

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
            id: remove
            objectName: "panel-row-remove"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.removable
            enabled: hover.hovered || row.keyFocused
            opacity: hover.hovered || row.keyFocused ? 1 : 0
            width: Theme.iconTapSize
            height: Theme.iconTapSize
            padding: (Theme.iconTapSize - Theme.iconSizeXxs) / 2
            iconName: "close"
            iconSize: Theme.iconSizeXxs
            iconColor: Theme.textSecondary
            tooltip: qsTrId("player.queue.remove")
            onClicked: row.removeRequested()
        }

        Item {
            width: Theme.spacingXs
            height: 1
        }

        TabularText {
            id: duration

            objectName: "panel-row-duration"
            width: ControlRules.trackDurationWidth(Theme.listText.bodySmall.font)
            height: parent.height
            text: Format.duration(row.durationMs)
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
            horizontalAlignment: Qt.AlignRight
        }
    }
}
