pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// One meter filling the player's square stage: the peak meter or the spectrum under a
// smaller cover, or the two VU dials stacked. Switching style cross-fades. Screen readers
// get one label for the whole meter, which changes only with the rounded reading; the
// painted content is hidden from them.
Item {
    id: view

    // A MeterStyle.
    property int style
    property MeterAnimator animator
    property string seed
    property string path

    readonly property alias model: meter

    Accessible.role: Accessible.Indicator
    Accessible.name: meter.semanticLabel

    PlayerMeterViewModel {
        id: meter
        style: view.style
        animator: view.animator
        availableWidth: view.width
        availableHeight: view.height
    }

    // The smaller cover above the peak meter and the spectrum: radius 8 on a soft shadow.
    component MeterArt: Item {
        id: art

        property real side
        property string seed
        property string path

        width: art.side
        height: art.side
        visible: art.side > 0

        SoftShadow {
            anchors.fill: parent
            radius: Theme.radiusMedium
            blurRadius: 30
            offsetY: 12
        }

        Artwork {
            anchors.fill: parent
            radius: Theme.radiusMedium
            seed: art.seed
            path: art.path
        }
    }

    // One style's face, shown while it is the style and faded in and out around that.
    component Face: Item {
        id: face

        property bool current

        opacity: face.current ? 1 : 0
        visible: face.opacity > 0
        Behavior on opacity {
            enabled: Theme.fadeDuration > 0
            NumberAnimation { duration: Theme.fadeDuration }
        }
    }

    Item {
        id: square
        objectName: "player-meter-square"
        anchors.centerIn: parent
        width: meter.side
        height: meter.side
        Accessible.ignored: true

        Face {
            anchors.fill: parent
            objectName: "player-meter-peak"
            current: meter.showsPeak

            MeterArt {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                side: meter.peakArtSide
                seed: view.seed
                path: view.path
            }

            PeakMeterPainter {
                objectName: "player-meter-peak-painter"
                anchors.bottom: parent.bottom
                width: square.width
                height: meter.peakHeight
                animator: meter.animator
                primary: meter.primary
                error: meter.error
                textPrimary: meter.textPrimary
                textSecondary: meter.textSecondary
                textScale: meter.textScale
                caption: meter.caption
                language: meter.language
                fontFamily: Theme.fontFamily
            }
        }

        Face {
            anchors.fill: parent
            objectName: "player-meter-vu"
            current: meter.showsVu

            Column {
                anchors.fill: parent
                spacing: Theme.meterRowSpacing

                Repeater {
                    model: 2

                    VuMeterPainter {
                        required property int index

                        objectName: "player-meter-vu-painter"
                        width: square.width
                        height: meter.vuHeight
                        channel: index
                        animator: meter.animator
                        primary: meter.primary
                        error: meter.error
                        textPrimary: meter.textPrimary
                        textSecondary: meter.textSecondary
                    }
                }
            }
        }

        Face {
            anchors.fill: parent
            objectName: "player-meter-spectrum"
            current: meter.showsSpectrum

            MeterArt {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                side: meter.spectrumArtSide
                seed: view.seed
                path: view.path
            }

            SpectrumPainter {
                objectName: "player-meter-spectrum-painter"
                anchors.bottom: parent.bottom
                width: square.width
                // Stands its headroom above the meter's box, where the highest caps ride.
                height: meter.spectrumHeight + headroom
                animator: meter.animator
                primary: meter.primary
                error: meter.error
                textPrimary: meter.textPrimary
                textSecondary: meter.textSecondary
                fontFamily: Theme.fontFamily
                textScale: meter.textScale
            }
        }
    }
}
