import QtQuick
import Lumora

// The seek bar of the player screens: the shown time, a thin slider and the track's
// duration, 20 px high. The two times sit in 44 px boxes, widened alike when a time
// needs more (an hour-long track, large text), so no time is ever cut. Dragging
// previews the time under the pointer; letting go, a tap or assistive technology's
// ±5 s steps ask for seek(position). Without `seekable`, or for a duration of 0, it
// only shows the times. Times are milliseconds.
Item {
    id: bar

    property real position
    property real duration
    property bool seekable: false

    signal seek(real position)

    implicitWidth: Theme.seekBarImplicitWidth
    implicitHeight: Theme.sliderHeight

    readonly property real timeWidth: Math.max(Theme.seekTimeMinWidth, shown.implicitWidth, total.implicitWidth)

    SeekBarModel {
        id: model
        position: bar.position
        duration: bar.duration
        seekable: bar.seekable
        onSeekRequested: (position) => bar.seek(position)
    }

    TabularText {
        id: shown
        objectName: "seek-bar-position"
        width: bar.timeWidth
        height: bar.height
        horizontalAlignment: Qt.AlignRight
        text: model.positionText
        font: ControlStyles.time.font
        color: Theme.textSecondary
    }

    ThinSlider {
        objectName: "seek-bar-slider"
        x: bar.timeWidth
        width: bar.width - 2 * bar.timeWidth
        height: bar.height
        fraction: model.fraction
        stepSize: model.stepFraction
        interactive: model.enabled
        previewText: model.previewText
        semanticLabel: qsTrId("controls.playbackPosition")
        semanticValue: model.semanticValue
        onMoved: (fraction) => model.drag(fraction)
        onReleased: (fraction) => model.release(fraction)
        onIncreaseRequested: model.increase()
        onDecreaseRequested: model.decrease()
    }

    TabularText {
        id: total
        objectName: "seek-bar-duration"
        x: bar.width - bar.timeWidth
        width: bar.timeWidth
        height: bar.height
        text: model.durationText
        font: ControlStyles.time.font
        color: Theme.textSecondary
    }
}
