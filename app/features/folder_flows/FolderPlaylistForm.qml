import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The folder-playlist form: the folder's card with its counts, the switch when adding,
// the two modes when the folder has subfolders, the name of the single playlist, and
// Cancel and Create (or Add).
ColumnLayout {
    id: form

    required property FolderPlaylistFormModel model

    spacing: Theme.spacingM

    Text {
        Layout.fillWidth: true
        text: form.model.title
        wrapMode: Text.Wrap
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
    }

    Rectangle {
        objectName: "folder-playlist-card"
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * Theme.spacingM
        radius: Theme.radiusMedium
        color: Theme.surfaceHigh

        RowLayout {
            id: card
            anchors.fill: parent
            anchors.margins: Theme.spacingM
            spacing: Theme.spacingM

            Rectangle {
                Layout.preferredWidth: Theme.iconTileSize
                Layout.preferredHeight: Theme.iconTileSize
                radius: Theme.radiusSmall
                color: Theme.surfaceHighest
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "folder"
                    color: Theme.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXxs
                Text {
                    Layout.fillWidth: true
                    text: form.model.folderName
                    elide: Text.ElideRight
                    font: Theme.text.titleMedium.font
                    color: Theme.textPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: form.model.shortPath
                    elide: Text.ElideMiddle
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                }
                // Its line is kept while the counts are read, so that their arrival
                // moves nothing under the pointer (empty text keeps one line's height).
                Text {
                    objectName: "folder-playlist-summary"
                    text: form.model.summary
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                }
            }
        }
    }

    RowLayout {
        visible: form.model.adding
        Layout.fillWidth: true
        spacing: Theme.spacingM
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXxs
            Text {
                Layout.fillWidth: true
                text: qsTrId("playlists.folderForm.switch")
                wrapMode: Text.Wrap
                font: Theme.text.bodyLarge.font
                color: Theme.textPrimary
            }
            Text {
                Layout.fillWidth: true
                text: qsTrId("playlists.folderForm.switchNote")
                wrapMode: Text.Wrap
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
            }
        }
        AppSwitch {
            objectName: "folder-playlist-switch"
            checked: form.model.enabled
            onToggled: form.model.enabled = checked
        }
    }

    ModeOption {
        objectName: "folder-playlist-single"
        visible: form.model.showOptions
        Layout.fillWidth: true
        title: qsTrId("playlists.folderForm.single")
        subtitle: form.model.singleDescription
        selected: form.model.singleSelected
        onTapped: form.model.selectSingle()
    }
    ModeOption {
        objectName: "folder-playlist-per-sub"
        visible: form.model.showOptions
        Layout.fillWidth: true
        title: qsTrId("playlists.folderForm.perSub")
        subtitle: form.model.perSubDescription
        selected: !form.model.singleSelected
        onTapped: form.model.selectPerSubfolder()
    }

    FieldLabel {
        visible: form.model.showName
        Layout.fillWidth: true
        text: qsTrId("playlists.folderForm.nameLabel")
    }
    TextField {
        objectName: "folder-playlist-name"
        visible: form.model.showName
        Layout.fillWidth: true
        text: form.model.name
        onTextEdited: form.model.name = text
        onAccepted: form.model.submitName()
    }

    // At the end, Cancel before the main action, in the order Tab takes them.
    Item {
        Layout.fillWidth: true
        implicitHeight: buttons.height

        Flow {
            id: buttons
            anchors.right: parent.right
            width: Math.min(parent.width, cancelButton.implicitWidth + spacing
                                          + confirmButton.implicitWidth)
            spacing: Theme.spacingS
            AppButton {
                id: cancelButton
                objectName: "folder-playlist-cancel"
                text: qsTrId("playlists.folderForm.cancel")
                flat: true
                onClicked: form.model.cancel()
            }
            AppButton {
                id: confirmButton
                objectName: "folder-playlist-confirm"
                text: form.model.confirmLabel
                highlighted: true
                enabled: form.model.canConfirm
                onClicked: form.model.confirm()
            }
        }
    }
}
