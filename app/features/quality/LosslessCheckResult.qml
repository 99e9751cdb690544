import QtQuick
import Lumora

// A stored check: its verdict, its average spectrum when stored with it, and the row
// that opens the spectrum page.
Rectangle {
    id: result

    required property SpectrumData spectrum

    signal openSpectrum()

    objectName: "qc-result"
    implicitHeight: body.implicitHeight + 24
    radius: 12
    color: Theme.surfaceHigh

    VerdictView {
        id: verdict
        source: result.spectrum
    }

    Column {
        id: body
        x: 14
        y: 12
        width: result.width - 28
        spacing: 8

        VerdictHead {
            width: body.width
            verdict: verdict
            iconSize: 30
        }

        LtasChart {
            objectName: "qc-ltas"
            visible: result.spectrum.ltasPresent
            width: body.width
            height: visible ? 46 : 0
            source: result.spectrum
            lineWidth: 1.5
            lineColor: Theme.primary
            markColor: Theme.accent
        }

        Item {
            objectName: "qc-open-spectrum"
            width: body.width
            height: openRow.implicitHeight + 8

            Row {
                id: openRow
                y: 4
                width: parent.width

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: openRow.width - 18
                    text: qsTrId("quality.section.viewSpectrum")
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 18
                    color: Theme.primary
                }
            }

            TapHandler {
                onTapped: result.openSpectrum()
            }
        }
    }
}
