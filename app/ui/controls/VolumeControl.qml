import QtQuick
import Lumora

// The player bar's volume: a mute button whose speaker shows the level, and a thin
// slider of sliderWidth. Dragging asks for changeVolume(volume), the button for
// toggleMute(); a muted control shows 0 whatever the volume.
Row {
    id: control

    property real volume: 1
    property bool muted: false
    property real sliderWidth: 100

    signal changeVolume(real volume)
    signal toggleMute()

    VolumeModel {
        id: model
        volume: control.volume
        muted: control.muted
    }

    IconButton {
        objectName: "volume-mute-button"
        anchors.verticalCenter: parent.verticalCenter
        iconName: model.iconName
        tooltip: qsTrId(model.muteTooltipId)
        onClicked: control.toggleMute()
    }

    ThinSlider {
        objectName: "volume-slider"
        anchors.verticalCenter: parent.verticalCenter
        width: control.sliderWidth
        fraction: model.shownVolume
        stepSize: model.step
        interactive: true
        semanticLabel: qsTrId("controls.volume")
        semanticValue: model.valueText
        onMoved: (fraction) => control.changeVolume(fraction)
        onIncreaseRequested: control.changeVolume(model.increasedVolume)
        onDecreaseRequested: control.changeVolume(model.decreasedVolume)
    }
}
