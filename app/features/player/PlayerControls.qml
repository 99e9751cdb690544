import QtQuick
import Lumora

// The full player's wide row: shuffle and repeat as toggles with an "on" dot, previous
// and next, and a large play disc, spread across the width.
Item {
    id: controls
    objectName: "player-controls"

    readonly property real playSize: PlayerViewRules.playerControlsPlaySize()
    readonly property real step: (width - 4 * Theme.touchTargetSize - playSize) / 4

    implicitWidth: Theme.playerControlsImplicitWidth
    implicitHeight: playSize

    PlayerToggleButton {
        objectName: "player-shuffle"
        anchors.verticalCenter: parent.verticalCenter
        x: 0
        iconName: "shuffle"
        active: PlayerState.shuffle
        tooltip: qsTrId(PlayerViewRules.shuffleTooltipId(PlayerState.shuffle))
        onClicked: Player.toggleShuffle()
    }

    PlayerToggleButton {
        objectName: "player-previous"
        anchors.verticalCenter: parent.verticalCenter
        x: Theme.touchTargetSize + controls.step
        iconName: "skip_previous"
        enabled: PlayerState.hasCurrent
        tooltip: qsTrId("player.previous")
        onClicked: Player.previous()
    }

    AppAbstractButton {
        id: disc
        objectName: "player-play"
        anchors.verticalCenter: parent.verticalCenter
        x: 2 * (Theme.touchTargetSize + controls.step)
        width: controls.playSize
        height: controls.playSize
        enabled: PlayerState.hasCurrent
        hoverEnabled: true
        focusPolicy: Qt.TabFocus

        readonly property string label: qsTrId(ControlRules.playLabelId(PlayerState.isPlaying))

        accessibleName: label
        tooltip: disc.label

        onClicked: Player.togglePlay()

        background: Rectangle {
            radius: width / 2
            color: Theme.textPrimary
            opacity: disc.enabled ? 1 : 0.5

            Behavior on color {
                ColorAnimation {
                    duration: ControlStyles.colorDuration
                }
            }
        }
        contentItem: Item {
            MaterialIcon {
                anchors.centerIn: parent
                name: PlayerState.isPlaying ? "pause" : "play_arrow"
                size: Theme.iconSizeL
                color: Theme.background
            }
        }
    }

    PlayerToggleButton {
        objectName: "player-next"
        anchors.verticalCenter: parent.verticalCenter
        x: 2 * (Theme.touchTargetSize + controls.step) + controls.playSize + controls.step
        iconName: "skip_next"
        enabled: PlayerState.hasCurrent
        tooltip: qsTrId("player.next")
        onClicked: Player.next()
    }

    PlayerToggleButton {
        objectName: "player-repeat"
        anchors.verticalCenter: parent.verticalCenter
        x: controls.width - Theme.touchTargetSize
        iconName: PlayerState.repeat === PlayerState.RepeatOne ? "repeat_one" : "repeat"
        active: PlayerState.repeat !== PlayerState.RepeatOff
        tooltip: qsTrId(PlayerViewRules.repeatTooltipId(PlayerState.repeat))
        onClicked: Player.cycleRepeat()
    }
}
