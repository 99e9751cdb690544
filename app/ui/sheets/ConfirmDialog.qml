pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// A question with Cancel and a filled confirm button (deleting a playlist). It opens with
// the focus on the confirm button, which Enter presses; Tab goes between the two.
FlowPopup {
    id: dialog
    objectName: "confirm-dialog"

    required property ConfirmDialogModel model
    dialogModel: model
    maxWidth: Theme.dialogWidth

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingL

        Text {
            text: dialog.model.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: dialog.model.message
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacingS

            AppButton {
                objectName: "confirm-dialog-cancel"
                text: dialog.model.cancelLabel
                flat: true
                onClicked: dialog.model.cancel()
            }
            AppButton {
                objectName: "confirm-dialog-confirm"
                defaultButton: true
                text: dialog.model.confirmLabel
                highlighted: true
                onClicked: dialog.model.confirm()
            }
        }
    }
}
