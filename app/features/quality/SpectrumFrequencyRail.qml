pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The frequency labels under the average spectrum, from 0 Hz at the start to the
// Nyquist frequency at the end; the last one carries the unit.
Item {
    id: root

    required property SpectrumData source
    property real startInset: 0
    property real endInset: 0

    implicitHeight: 18 + 3

    SpectrogramLabels {
        id: labels
        source: root.source
    }

    Item {
        id: strip
        objectName: "spectrum-rail-strip"
        x: root.startInset
        y: 3
        width: root.width - root.startInset - root.endInset
        height: 18

        Repeater {
            objectName: "spectrum-rail"
            model: labels.railLabels
            delegate: Text {
                required property var modelData
                x: labels.railLabelLeft(modelData.fraction, strip.width, implicitWidth)
                text: modelData.text
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: 10 * Math.min(Theme.textScale, 1.3)
            }
        }
    }
}
