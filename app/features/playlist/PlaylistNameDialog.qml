pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// Asks for a playlist's name: the confirm button only while the trimmed name is not
// empty; Enter in the field submits the same way.
FlowPopup {
    id: dialog
    objectName: "playlist-name-dialog"

    required property PlaylistNameDialogModel model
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

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            FieldLabel {
                objectName: "playlist-name-label"
                Layout.fillWidth: true
                text: qsTrId("playlists.dialog.nameLabel")
            }
            TextField {
                id: field
                objectName: "playlist-name-field"
                Layout.fillWidth: true
                Accessible.name: qsTrId("playlists.dialog.nameLabel")
                text: dialog.model.text
                focus: true
                onTextEdited: dialog.model.text = text
                onAccepted: dialog.model.submit()
                Component.onCompleted: forceActiveFocus()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacingS

            AppButton {
                objectName: "playlist-name-cancel"
                text: qsTrId("playlists.dialog.cancel")
                flat: true
                onClicked: dialog.model.cancel()
            }
            AppButton {
                objectName: "playlist-name-confirm"
                text: dialog.model.confirmLabel
                highlighted: true
                enabled: dialog.model.canConfirm
                onClicked: dialog.model.submit()
            }
        }
    }
}
