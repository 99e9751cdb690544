import QtQuick
import Lumora

// The output device at the start, the transport row in the middle and the volume at the
// end; the two sides take equal shares, so the transport stays centred.
Item {
    id: controls
    objectName: "listening-controls"

    readonly property real share: Math.max(0, (width - transport.width) / 2)

    implicitHeight: Math.max(transport.height, volume.height, device.height)

    DeviceButton {
        id: device
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, controls.share)
    }

    TransportControls {
        id: transport
        anchors.centerIn: parent
        iconSize: 31
        accent: false
    }

    VolumeControl {
        id: volume
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        volume: PlayerState.volume
        muted: PlayerState.muted
        sliderWidth: 90
        onChangeVolume: (value) => Player.setVolume(value)
        onToggleMute: Player.toggleMute()
    }
}
