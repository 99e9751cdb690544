import QtQuick
import QtQuick.Layouts
import Lumora

// A labelled value between a decrease and an increase step button. Side by side, or,
// when stacked, the controls under the label at its end.
Item {
    id: row

    property string label
    property string detail
    property string valueText
    required property LyricsStep decrease
    required property LyricsStep increase
    property bool stacked: false

    implicitHeight: grid.implicitHeight + 2 * Theme.stepperRowPadding

    GridLayout {
        id: grid
        x: Theme.spacingL
        y: Theme.stepperRowPadding
        width: row.width - 2 * Theme.spacingL
        columns: row.stacked ? 1 : 2
        columnSpacing: Theme.stepperRowPadding
        rowSpacing: Theme.spacingS

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.spacingXxs

            Text {
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.listText.bodyMedium.size
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                visible: row.detail !== ""
                text: row.detail
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.listText.labelMedium.size
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }

        Row {
            objectName: "lyrics-stepper-controls"
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: Theme.spacingXs

            StepButton {
                anchors.verticalCenter: parent.verticalCenter
                step: row.decrease
            }
            TabularText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(Theme.lyricsStepValueWidth, contentWidth)
                height: Theme.stepButtonSize
                horizontalAlignment: Qt.AlignHCenter
                text: row.valueText
                font: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.listText.bodyMedium.size,
                                weight: Font.Bold })
                color: Theme.textPrimary
            }
            StepButton {
                anchors.verticalCenter: parent.verticalCenter
                step: row.increase
            }
        }
    }
}
