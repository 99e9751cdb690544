import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// Asks before the stored results of a scope are deleted.
FlowPopup {
    id: dialog
    objectName: "quality-clear-dialog"

    required property ConfirmDialogModel model
    dialogModel: model
    maxWidth: 420

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingL

        Text {
            Layout.fillWidth: true
            text: dialog.model.title
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(18 * Math.min(Theme.textScale, 1.6))
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "quality-clear-body"
            Layout.fillWidth: true
            text: dialog.model.message
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(14 * Math.min(Theme.textScale, 1.6))
            lineHeight: 1.45
            color: Theme.textSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacingS

            AppButton {
                objectName: "quality-clear-cancel"
                text: dialog.model.cancelLabel
                flat: true
                onClicked: dialog.model.cancel()
            }
            AppButton {
                objectName: "quality-clear-confirm"
                defaultButton: true
                text: dialog.model.confirmLabel
                highlighted: true
                onClicked: dialog.model.confirm()
            }
        }
    }
}
