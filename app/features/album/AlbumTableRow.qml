pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One row of the album table: number (play or pause under the mouse, the playing bars on
// the current track), the name lines with the quality badge, like, duration and more.
// Keyed by the track id, "#" and its row in its block. Activation (double click, Enter or
// Space, the assistive press) toggles the current track, else plays the album from this
// row. The table is one Tab stop; from its row Tab goes on to the row's like and more
// cells (shown while the row or one of them has the focus); the Menu key or Shift+F10
// opens the row's track menu. The Tab stop, keys, ring's showing and assistive press are
// the shared base's: one button named as every song row, selected while it plays or is
// paused.
KeyboardActivatable {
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
    // As the header's: wide enough for any track's time.
    readonly property real durationWidth: ControlRules.trackDurationWidth(
                                              Theme.listText.bodySmall.font,
                                              Theme.albumTableDurationWidth)
    readonly property bool rowHovered: hover.hovered
    // The row or one of its cells has the keyboard focus.
    readonly property bool keyFocused: activeFocus || likeTap.activeFocus || more.activeFocus

    signal activateRequested()

    objectName: trackId + "#" + sectionRow
    implicitHeight: Theme.albumRowExtent
    sharedFocusRing: false
    accessibleName: accessibleLabel

    Accessible.selectable: true
    Accessible.selected: current

    onActivated: row.activateRequested()
    onDoubleClicked: row.activateRequested()
    onMenuRequested: row.openMenu()

    // The track menu at the more cell's lower-right corner, as its button opens it.
    function openMenu() {
        Sheets.showTrackMenu(row, row.trackId, {
            position: more.mapToItem(null, more.width, more.height),
            origin: "album"
        })
    }

    LikeModel {
        id: like
        trackId: row.trackId
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        x: Theme.spacingL
        width: row.width - 2 * Theme.spacingL
        height: row.height
        radius: Theme.radiusSmall
        color: row.rowHovered ? Theme.surfaceHigh : "transparent"
        Behavior on color { ColorAnimation { duration: ControlStyles.hoverDuration } }

        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            shown: row.visualFocus
        }
    }

    TrackContextMenuRegion {
        anchors.fill: parent
        trackId: row.trackId
        origin: "album"
        longPress: false
    }

    Row {
        x: Theme.spacingXl
        width: row.width - 2 * Theme.spacingXl
        height: row.height

        Item {
            width: Theme.albumTableNumberWidth
            height: parent.height
            IconTap {
                anchors.centerIn: parent
                visible: row.rowHovered
                size: Theme.iconSizeXs
                iconName: row.playStatus === TrackListModel.Playing ? "pause" : "play_arrow"
                label: row.playStatus === TrackListModel.Playing ? qsTrId("controls.pause") : qsTrId("controls.play")
                onTapped: row.activateRequested()
            }
            NowPlayingIndicator {
                anchors.centerIn: parent
                visible: !row.rowHovered && row.current
                size: Theme.rowPlayingBarsSize
                barCount: 3
                playing: row.playStatus === TrackListModel.Playing
            }
            TabularText {
                objectName: "album-row-number"
                anchors.centerIn: parent
                visible: !row.rowHovered && !row.current
                text: String(row.number)
                font: Theme.listText.bodySmall.font
                color: Theme.textSecondary
            }
        }
        Item { width: Theme.spacingS; height: 1 }
        Column {
            width: parent.width - Theme.albumTableNumberWidth - row.durationWidth
                   - 3 * Theme.spacingS - 2 * Theme.albumTableActionWidth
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
            width: Theme.albumTableActionWidth
            height: parent.height
            IconTap {
                id: likeTap
                objectName: "album-row-like"
                anchors.centerIn: parent
                visible: like.liked || row.rowHovered || row.keyFocused
                size: Theme.iconSizeXs
                iconName: like.liked ? "favorite" : "favorite_border"
                color: like.liked ? Theme.primary : Theme.textSecondary
                label: like.liked ? qsTrId("controls.like.remove") : qsTrId("controls.like")
                onTapped: like.toggle()
            }
        }
        Item { width: Theme.spacingS; height: 1 }
        TabularText {
            objectName: "album-row-duration"
            width: row.durationWidth
            height: parent.height
            text: Format.duration(row.durationMs)
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
            horizontalAlignment: Qt.AlignRight
        }
        Item { width: Theme.spacingS; height: 1 }
        Item {
            width: Theme.albumTableActionWidth
            height: parent.height
            IconTap {
                id: more
                objectName: "album-row-more"
                anchors.centerIn: parent
                visible: row.rowHovered || row.keyFocused
                size: Theme.iconSizeS
                iconName: "more_horiz"
                label: qsTrId("tracks.row.moreActions")
                onTapped: row.openMenu()
            }
        }
    }
}
