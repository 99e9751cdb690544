pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One band of the equaliser: its gain, the touch area with the band's track, and its
// frequency. A drag, a tap, a double tap and the accessibility steps go to the band's
// model, which snaps them to 0.5 dB and ends each with a release.
Column {
    id: slider

    required property EqBandValue band

    spacing: Theme.spacingXxs

    TabularText {
        objectName: "eq-band-value-" + slider.band.index
        width: slider.width
        height: 16
        horizontalAlignment: Qt.AlignHCenter
        text: slider.band.valueText
        font: Theme.text.labelSmall.font
        color: Theme.textPrimary
        Accessible.ignored: true
    }

    EqBandPainter {
        id: area
        objectName: "eq-band-" + slider.band.index
        width: slider.width
        height: 126
        gain: slider.band.gain
        primaryColor: Theme.primary
        textColor: Theme.textPrimary
        secondaryColor: Theme.textSecondary

        Accessible.role: Accessible.Slider
        Accessible.name: slider.band.accessibleName
        Accessible.description: slider.band.accessibleValue
        Accessible.onIncreaseAction: slider.band.increase()
        Accessible.onDecreaseAction: slider.band.decrease()

        DragHandler {
            id: drag
            target: null
            xAxis.enabled: false
            onActiveChanged: if (!active) slider.band.release()
            onCentroidChanged: if (active) slider.band.dragTo(centroid.position.y)
        }
        TapHandler {
            onSingleTapped: (point) => slider.band.tapAt(point.position.y)
            onDoubleTapped: slider.band.doubleTap()
        }
    }

    Text {
        width: slider.width
        horizontalAlignment: Text.AlignHCenter
        text: slider.band.label
        font: Theme.text.labelSmall.font
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        color: Theme.textSecondary
        Accessible.ignored: true
    }
}
