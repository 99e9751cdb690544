import QtQuick
import Lumora

// The spectrogram with its axes, then the average spectrum over its frequency rail with
// the same side insets.
Column {
    id: block

    required property SpectrumPageModel model
    readonly property bool wide: model.wide
    readonly property real startInset: wide ? 34 : 44
    readonly property real endInset: wide ? 58 : 0

    objectName: "spectrum-block"

    SpectrogramView {
        width: block.width
        source: block.model.data
        pictureHeight: block.wide ? 300 : 200
        wide: block.wide
    }

    Text {
        width: block.width
        topPadding: block.wide ? 14 : 12
        bottomPadding: 2
        text: qsTrId("quality.page.caption")
        font.family: Theme.text.bodySmall.font.family
        font.pixelSize: Theme.text.bodySmall.font.pixelSize
        font.weight: Font.Bold
        color: Theme.text.bodySmall.color
    }

    LtasChart {
        objectName: "spectrum-ltas"
        x: block.startInset
        width: block.width - block.startInset - block.endInset
        height: block.wide ? 110 : 90
        source: block.model.data
        lineWidth: 1.25
        lineColor: Theme.primary
        markColor: Theme.accent
    }

    SpectrumFrequencyRail {
        width: block.width
        source: block.model.data
        startInset: block.startInset
        endInset: block.endInset
    }
}
