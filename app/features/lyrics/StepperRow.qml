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

    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid
        x: 16
        y: 10
        width: row.width - 32
        columns: row.stacked ? 1 : 2
        columnSpacing: 10
        rowSpacing: 8

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.spacingXxs

            Text {
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 14.5 * Theme.listTextScaler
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
                font.pixelSize: 12 * Theme.listTextScaler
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
                width: Math.max(58, contentWidth)
                height: 36
                horizontalAlignment: Qt.AlignHCenter
                text: row.valueText
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 14.5 * Theme.listTextScaler,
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
