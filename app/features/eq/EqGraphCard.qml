import QtQuick
import Lumora

// The equaliser's response from 20 Hz to 20 kHz over ±12 dB, with its frequency axis.
Rectangle {
    id: card

    property list<real> curve

    radius: 10
    color: Theme.surfaceHigh
    implicitHeight: column.implicitHeight + 2 * Theme.spacingS

    component AxisLabel: Text {
        font: Theme.text.labelSmall.font
        color: Theme.textSecondary
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        Accessible.ignored: true
    }

    Column {
        id: column
        x: Theme.spacingS
        y: Theme.spacingS
        width: card.width - 2 * Theme.spacingS
        spacing: 4

        EqGraphPainter {
            objectName: "eq-graph"
            width: column.width
            height: 92
            curve: card.curve
            primaryColor: Theme.primary
            secondaryColor: Theme.textSecondary
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTrId("eq.graph")
        }
        Row {
            width: column.width

            AxisLabel {
                width: column.width / 5
                text: "20"
                horizontalAlignment: Text.AlignLeft
            }
            AxisLabel {
                width: column.width / 5
                text: "100"
                horizontalAlignment: Text.AlignHCenter
            }
            AxisLabel {
                width: column.width / 5
                text: "1k"
                horizontalAlignment: Text.AlignHCenter
            }
            AxisLabel {
                width: column.width / 5
                text: "10k"
                horizontalAlignment: Text.AlignHCenter
            }
            AxisLabel {
                width: column.width / 5
                text: "20k Hz"
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
