import QtQuick
import Lumora

// The compact row of playback buttons (shuffle, previous, play/pause, next, repeat), its
// sizes derived from one icon size. accent: the play button's accent look; undefined
// means accent only for a play button larger than 48 px.
Row {
    id: row
    objectName: "transport-controls"

    property real iconSize: Theme.transportIconSize
    property var accent: undefined

    readonly property real tap: PlayerViewRules.transportTap(iconSize)
    readonly property real playDiameter: PlayerViewRules.transportPlayDiameter(iconSize)

    spacing: PlayerViewRules.transportGap(iconSize)

    IconButton {
        objectName: "transport-shuffle"
        anchors.verticalCenter: parent.verticalCenter
        width: row.tap
        height: row.tap
        padding: (row.tap - row.iconSize) / 2
        iconName: "shuffle"
        iconSize: row.iconSize
        iconColor: PlayerState.shuffle ? Theme.primary : Theme.textSecondary
        tooltip: qsTrId(PlayerViewRules.shuffleTooltipId(PlayerState.shuffle))
        onClicked: Player.toggleShuffle()
    }

    IconButton {
        objectName: "transport-previous"
        anchors.verticalCenter: parent.verticalCenter
        width: row.tap
        height: row.tap
        padding: (row.tap - row.iconSize) / 2
        enabled: PlayerState.hasCurrent
        iconName: "skip_previous"
        iconSize: row.iconSize
        iconColor: Theme.textPrimary
        tooltip: qsTrId("player.previous")
        onClicked: Player.previous()
    }

    PlayButton {
        objectName: "transport-play"
        anchors.verticalCenter: parent.verticalCenter
        diameter: row.playDiameter
        iconSize: row.iconSize
        accent: row.accent === undefined ? row.playDiameter > Theme.playButtonSize : row.accent
        playing: PlayerState.isPlaying
        enabled: PlayerState.hasCurrent
        opacity: enabled ? 1 : 0.5
        onClicked: Player.togglePlay()
    }

    IconButton {
        objectName: "transport-next"
        anchors.verticalCenter: parent.verticalCenter
        width: row.tap
        height: row.tap
        padding: (row.tap - row.iconSize) / 2
        enabled: PlayerState.hasCurrent
        iconName: "skip_next"
        iconSize: row.iconSize
        iconColor: Theme.textPrimary
        tooltip: qsTrId("player.next")
        onClicked: Player.next()
    }

    IconButton {
        objectName: "transport-repeat"
        anchors.verticalCenter: parent.verticalCenter
        width: row.tap
        height: row.tap
        padding: (row.tap - row.iconSize) / 2
        iconName: PlayerState.repeat === PlayerState.RepeatOne ? "repeat_one" : "repeat"
        iconSize: row.iconSize
        iconColor: PlayerState.repeat === PlayerState.RepeatOff ? Theme.textSecondary : Theme.primary
        tooltip: qsTrId(PlayerViewRules.repeatTooltipId(PlayerState.repeat))
        onClicked: Player.cycleRepeat()
    }
}
