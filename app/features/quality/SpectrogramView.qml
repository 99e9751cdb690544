pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// A spectrogram with its frequency axis, level legend, cut-off mark, time row and a
// read-out that follows the pointer. The picture, the legend and the dashed line are
// painted items of their own, so a pointer move redraws only the read-out.
Column {
    id: root

    required property SpectrumData source
    property real pictureHeight: 300
    property bool wide: false

    readonly property real axisWidth: wide ? 34 : 44
    readonly property real legendWidth: wide ? 58 : 62
    readonly property real textScale: Math.min(Theme.textScale, 1.3)
    readonly property bool pointerShown: pointer.active && !source.loading

    spacing: 3

    // The axis style: body-small at size px, with the scale capped.
    function axisFont(size) {
        return Qt.font({ family: Theme.fontFamily, pixelSize: size * root.textScale })
    }

    SpectrogramLabels {
        id: labels
        source: root.source
        wide: root.wide
    }

    // The read-out's pointer, in the picture area's coordinates; kept across new data.
    QtObject {
        id: pointer
        property bool active: false
        property real x: 0
        property real y: 0
    }

    Item {
        id: area
        objectName: "spectrum-area"
        x: root.axisWidth
        width: root.width - root.axisWidth - root.legendWidth
        height: root.pictureHeight

        SpectrogramPicture {
            objectName: "spectrum-picture"
            anchors.fill: parent
            source: root.source
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTrId("quality.spectrum.image")
        }

        BusyIndicator {
            objectName: "spectrum-loading"
            anchors.centerIn: parent
            width: 28
            height: 28
            running: root.source.loading
            visible: running
        }

        Repeater {
            objectName: "spectrum-axis"
            model: labels.axisLabels
            delegate: TabularText {
                required property var modelData
                x: -(root.axisWidth - 4)
                y: modelData.fraction * area.height - 7
                width: root.axisWidth - 8
                height: 14
                text: modelData.text
                horizontalAlignment: Qt.AlignRight
                color: Theme.textSecondary
                font: root.axisFont(10)
            }
        }

        Repeater {
            model: labels.levelLabels
            delegate: TabularText {
                required property string modelData
                required property int index
                x: area.width + root.legendWidth - 18 - width
                y: index / 6 * area.height - 7
                width: implicitWidth
                height: 14
                text: modelData
                color: Theme.textSecondary
                font: root.axisFont(9.5)
            }
        }

        SpectrogramLegend {
            x: area.width + root.legendWidth - 6 - width
            width: 8
            height: area.height
        }

        Item {
            id: cutoff
            objectName: "spectrum-cutoff"
            readonly property real lineY: (1 - root.source.cutoffFraction) * area.height
            visible: root.source.hasCutoff && !root.source.loading
            width: area.width
            height: area.height

            SpectrumDashedLine {
                objectName: "spectrum-cutoff-line"
                y: cutoff.lineY - height / 2
                width: parent.width
                height: 1.5
                color: Theme.accent
            }

            Rectangle {
                objectName: "spectrum-cutoff-label"
                x: area.width - 4 - width
                y: labels.cutoffLabelTop(cutoff.lineY)
                width: cutoffText.implicitWidth + 8
                height: cutoffText.implicitHeight
                radius: 3
                color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.7)

                Text {
                    id: cutoffText
                    x: 4
                    text: labels.cutoffText
                    maximumLineCount: 1
                    color: Theme.accent
                    font.family: Theme.fontFamily
                    font.pixelSize: (root.wide ? 11 : 10.5) * root.textScale
                    font.weight: Font.ExtraBold
                }
            }
        }

        MouseArea {
            objectName: "spectrum-pointer"
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            function follow(mouse) {
                pointer.x = Math.max(0, Math.min(mouse.x, width))
                pointer.y = Math.max(0, Math.min(mouse.y, height))
                pointer.active = true
            }
            onPositionChanged: mouse => follow(mouse)
            onPressed: mouse => follow(mouse)
            onExited: if (!pressed) pointer.active = false
        }

        Item {
            objectName: "spectrum-readout-layer"
            anchors.fill: parent
            visible: root.pointerShown

            Rectangle {
                x: pointer.x
                width: 1
                height: parent.height
                color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.45)
            }

            Item {
                id: bubble
                readonly property real bubbleWidth: readoutBox.width + 20
                x: labels.readoutLeft(pointer.x, area.width, bubbleWidth)
                y: pointer.y - height / 2
                width: bubbleWidth
                height: readoutBox.height

                Rectangle {
                    id: readoutBox
                    x: 10
                    width: readout.implicitWidth + 16
                    height: readout.implicitHeight + 6
                    radius: 6
                    color: Theme.textPrimary

                    Text {
                        id: readout
                        objectName: "spectrum-readout"
                        x: 8
                        y: 3
                        text: root.pointerShown
                              ? labels.readout(pointer.x, pointer.y, area.width, area.height) : ""
                        maximumLineCount: 1
                        color: Theme.background
                        font.family: Theme.fontFamily
                        font.pixelSize: 11.5 * root.textScale
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    // Five times from the start to the end, with equal space between them.
    Item {
        objectName: "spectrum-times"
        x: root.axisWidth
        width: area.width
        height: childrenRect.height

        Repeater {
            model: labels.timeLabels
            delegate: TabularText {
                required property string modelData
                required property int index
                x: index * (parent.width - width) / 4
                width: implicitWidth * scale
                height: implicitHeight
                // Scaled down to fit a narrow row.
                scale: Math.min(1, parent.width / 5 / Math.max(1, implicitWidth))
                transformOrigin: Item.Left
                text: modelData
                color: Theme.textSecondary
                font: root.axisFont(10)
            }
        }
    }
}
