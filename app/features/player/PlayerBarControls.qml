import QtQuick
import Lumora

// The player bar's end: a running sleep timer's chip at the start, beside the seek bar's
// time; then, aligned to the end, quality (from an area of 400), the lyrics, queue and
// devices buttons (devices from 240), the volume (inline from a 1100 px window, else a
// pop-up button), listening mode and the right-panel button. While the chip shows, the
// thresholds measure the area less the chip; the quality shows only where it fits whole
// between the chip and the buttons, so nothing runs into the seek bar.
Item {
    id: controls

    property int screenSize: Theme.Desktop
    property real windowWidth: 1280

    readonly property bool hasFormat: CurrentTrack.format.valid
    readonly property real chipSpace: chip.visible ? chip.width + Theme.spacingS : 0
    readonly property real room: width - chipSpace
    readonly property bool showsQuality: PlayerViewRules.showsQuality(room, hasFormat)
                                         && PlayerViewRules.fits(quality.implicitWidth,
                                                                 buttons.x - chipSpace)
    readonly property bool showsDevices: PlayerViewRules.showsDevices(room)
    readonly property bool inlineVolume: PlayerViewRules.inlineVolume(windowWidth)

    RightPanelState {
        id: queuePanel
        mode: "queue"
        screenSize: controls.screenSize
    }
    RightPanelState {
        id: devicesPanel
        mode: "devices"
        screenSize: controls.screenSize
    }
    RightPanelState {
        id: anyPanel
        screenSize: controls.screenSize
    }

    SleepTimerChip {
        id: chip
        objectName: "player-bar-sleep-chip"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }

    PlayerQualityInfo {
        id: quality
        objectName: "player-bar-quality-info"
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        visible: controls.showsQuality
        format: CurrentTrack.format
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        LyricsButton {
            objectName: "player-bar-lyrics"
            anchors.verticalCenter: parent.verticalCenter
            padding: Theme.compactPadding
        }

        IconButton {
            objectName: "player-bar-queue"
            anchors.verticalCenter: parent.verticalCenter
            padding: Theme.compactPadding
            iconName: "queue_music"
            iconColor: queuePanel.showing ? Theme.primary : Theme.textSecondary
            tooltip: qsTrId("player.queue")
            onClicked: queuePanel.toggle()
        }

        IconButton {
            objectName: "player-bar-devices"
            anchors.verticalCenter: parent.verticalCenter
            visible: controls.showsDevices
            padding: Theme.compactPadding
            iconName: "speaker_group"
            iconColor: devicesPanel.showing ? Theme.primary : Theme.textSecondary
            tooltip: qsTrId("player.devices")
            onClicked: devicesPanel.toggle()
        }

        VolumeControl {
            objectName: "player-bar-volume"
            anchors.verticalCenter: parent.verticalCenter
            visible: controls.inlineVolume
            volume: PlayerState.volume
            muted: PlayerState.muted
            sliderWidth: Theme.volumeSliderWidth
            onChangeVolume: (volume) => Player.setVolume(volume)
            onToggleMute: Player.toggleMute()
        }

        VolumePopup {
            objectName: "player-bar-volume-popup"
            anchors.verticalCenter: parent.verticalCenter
            visible: !controls.inlineVolume
        }

        IconButton {
            objectName: "player-bar-listening"
            anchors.verticalCenter: parent.verticalCenter
            padding: Theme.compactPadding
            iconName: "open_in_full"
            tooltip: qsTrId("player.listeningMode")
            onClicked: ListeningMode.set(true)
        }

        IconButton {
            objectName: "player-bar-panel"
            anchors.verticalCenter: parent.verticalCenter
            padding: Theme.compactPadding
            iconName: "view_sidebar"
            iconColor: anyPanel.showing ? Theme.primary : Theme.textSecondary
            tooltip: qsTrId("player.nowPlayingView")
            onClicked: anyPanel.toggle()
        }
    }
}
