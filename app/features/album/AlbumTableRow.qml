pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One row of the album table: number (play or pause under the mouse, the playing bars on
// the current track), the name lines with the quality badge, like, duration and more.
// Keyed by the track id, "#" and its row in its block. Activation (double click, the
// activate key) toggles the current track, else plays the album from this row.
FocusScope {
    id: row

    required property int index
    required property int sectionRow
    required property string trackId
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property string accessibleLabel
    required property real durationMs
    required property audioFormat format
    required property int number

    readonly property bool current: playStatus !== TrackListModel.NotCurrent
    readonly property bool hovered: hover.hovered

    signal activateRequested()

    objectName: trackId + "#" + sectionRow
    height: Theme.listRowExtent / 62 * 56
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.selected: current
    Accessible.name: accessibleLabel
    Accessible.onPressAction: row.activateRequested()
    Keys.onReturnPressed: row.activateRequested()
    Keys.onEnterPressed: row.activateRequested()
    Keys.onSpacePressed: row.activateRequested()

    LikeModel {
        id: like
        trackId: row.trackId
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        x: 16
        width: row.width - 32
        height: row.height
        radius: 4
        color: row.hovered ? Theme.surfaceHigh : "transparent"
        border.width: row.activeFocus ? 2 : 0
        border.color: Theme.primary
        Behavior on color { ColorAnimation { duration: Theme.reducedMotion ? 0 : 200 } }
    }

    TapHandler {
        onDoubleTapped: row.activateRequested()
    }

    TrackContextMenuRegion {
        anchors.fill: parent
        trackId: row.trackId
        origin: "album"
        longPress: false
    }

    Row {
        x: 24
        width: row.width - 48
        height: row.height

        Item {
            width: 40
            height: parent.height
            IconTap {
                anchors.centerIn: parent
                visible: row.hovered
                size: 18
                icon: row.playStatus === TrackListModel.Playing ? "pause" : "play_arrow"
                label: row.playStatus === TrackListModel.Playing ? qsTrId("controls.pause") : qsTrId("controls.play")
                onTapped: row.activateRequested()
            }
            NowPlayingIndicator {
                anchors.centerIn: parent
                visible: !row.hovered && row.current
                size: 14
                barCount: 3
                playing: row.playStatus === TrackListModel.Playing
            }
            TabularText {
                objectName: "album-row-number"
                anchors.centerIn: parent
                visible: !row.hovered && !row.current
                text: String(row.number)
                font: Theme.listText.bodySmall.font
                color: Theme.textSecondary
            }
        }
        Item { width: 8; height: 1 }
        Column {
            width: parent.width - 40 - 8 - 32 - 8 - 52 - 8 - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Accessible.ignored: true
            Text {
                width: parent.width
                text: row.titleText
                textFormat: Text.StyledText
                font.family: Theme.listText.bodyMedium.font.family
                font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
                color: row.current ? Theme.primary : Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                width: parent.width
                spacing: 0
                QualityBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    format: row.format
                }
                Text {
                    width: parent.width - x
                    text: row.artistsText
                    textFormat: Text.StyledText
                    font.family: Theme.listText.bodySmall.font.family
                    font.pixelSize: Theme.listText.bodySmall.font.pixelSize
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        Item {
            width: 32
            height: parent.height
            IconTap {
                objectName: "album-row-like"
                anchors.centerIn: parent
                visible: like.liked || row.hovered
                size: 18
                icon: like.liked ? "favorite" : "favorite_border"
                color: like.liked ? Theme.primary : Theme.textSecondary
                label: like.liked ? qsTrId("controls.like.remove") : qsTrId("controls.like")
                onTapped: like.toggle()
            }
        }
        Item { width: 8; height: 1 }
        TabularText {
            width: 52
            height: parent.height
            text: Format.duration(row.durationMs)
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
            horizontalAlignment: Qt.AlignRight
        }
        Item { width: 8; height: 1 }
        Item {
            width: 32
            height: parent.height
            IconTap {
                id: more
                anchors.centerIn: parent
                visible: row.hovered
                size: 20
                icon: "more_horiz"
                label: qsTrId("tracks.row.moreActions")
                onTapped: Sheets.showTrackMenu(row, row.trackId, { position: more.mapToItem(null, more.width, more.height), origin: "album" })
            }
        }
    }
}
