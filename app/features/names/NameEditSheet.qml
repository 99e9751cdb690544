pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The name edit sheet: a dialog of at most 520 pixels from 600 pixels of width, else a
// bottom sheet of at least 240 pixels.
FlowPopup {
    id: sheet
    objectName: "name-edit-sheet"

    required property NameEditBodyModel model
    dialogModel: model
    maxWidth: 520
    height: asSheet ? Math.max(240, (parent ? parent.height : 800) * 0.92) : Math.min(implicitHeight, maxHeight)

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingM

        Text {
            text: sheet.model.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingM
            Artwork {
                Layout.preferredWidth: Theme.leadingSize
                Layout.preferredHeight: Theme.leadingSize
                seed: sheet.model.artworkSeed
                path: sheet.model.artworkPath
                radius: Theme.radiusSmall
                circle: sheet.model.circle
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXxs
                EntityNameText {
                    Layout.fillWidth: true
                    entityType: sheet.model.entityType
                    entityId: sheet.model.entityId
                    originalName: sheet.model.originalName
                    nameStyle: Theme.text.titleMedium
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        text: sheet.model.kindWord + (sheet.model.knownArtistIds.length > 0 ? " · " : "")
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                    }
                    ArtistNamesText {
                        Layout.fillWidth: true
                        visible: sheet.model.knownArtistIds.length > 0
                        artistIds: sheet.model.knownArtistIds
                    }
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: fields.implicitHeight
            contentHeight: fields.implicitHeight
            clip: true

            ColumnLayout {
                id: fields
                width: parent.width
                spacing: Theme.spacingS

                Text {
                    text: qsTrId("playlists.nameEdit.original")
                    font: Theme.text.labelSmall.font
                    color: Theme.textSecondary
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Theme.inputMinHeight
                    radius: Theme.radiusMedium
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.divider
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacingM
                        TextEdit {
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            text: sheet.model.originalName
                            font: Theme.text.bodyMedium.font
                            color: Theme.textPrimary
                        }
                        IconButton {
                            objectName: "name-edit-copy"
                            iconName: "content_copy"
                            iconSize: Theme.iconSizeS
                            tooltip: qsTrId("playlists.nameEdit.copy")
                            onClicked: sheet.model.copyOriginal()
                        }
                    }
                }

                Text {
                    Layout.topMargin: Theme.spacingM
                    text: qsTrId("playlists.nameEdit.alt")
                    font: Theme.text.labelSmall.font
                    color: Theme.textSecondary
                }
                TextField {
                    objectName: "name-edit-alt"
                    Layout.fillWidth: true
                    placeholderText: qsTrId("playlists.nameEdit.altHint")
                    text: sheet.model.alt
                    onTextEdited: sheet.model.alt = text
                    onAccepted: hanVietField.forceActiveFocus()
                }

                Text {
                    Layout.topMargin: Theme.spacingM
                    text: qsTrId("playlists.nameEdit.hanViet")
                    font: Theme.text.labelSmall.font
                    color: Theme.textSecondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    TextField {
                        id: hanVietField
                        objectName: "name-edit-han-viet"
                        Layout.fillWidth: true
                        text: sheet.model.hanViet
                        font.italic: sheet.model.tag === "auto"
                        color: sheet.model.tag === "auto" ? Theme.accent : Theme.textPrimary
                        onTextEdited: sheet.model.hanViet = text
                    }
                    NameTag {
                        objectName: sheet.model.tag === "auto" ? "chip-auto" : "chip-edited"
                        visible: sheet.model.tag !== ""
                        label: sheet.model.tagText
                        tint: sheet.model.tag === "auto" ? Theme.accent : Theme.primary
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spacingS
                    ActionButton {
                        objectName: "name-edit-confirm"
                        text: qsTrId("playlists.nameEdit.confirm")
                        iconName: "check"
                        kind: ActionButton.Outlined
                        compact: true
                        enabled: sheet.model.canConfirm
                        onClicked: sheet.model.confirm()
                    }
                    ActionButton {
                        objectName: "name-edit-reset"
                        text: qsTrId("playlists.nameEdit.reset")
                        iconName: "restart_alt"
                        kind: ActionButton.Outlined
                        compact: true
                        enabled: sheet.model.canReset
                        onClicked: sheet.model.reset()
                    }
                }

                Text {
                    Layout.topMargin: Theme.spacingL
                    visible: sheet.model.artists.length > 0
                    text: qsTrId("playlists.nameEdit.artists")
                    font: Theme.text.titleLarge.font
                    color: Theme.textPrimary
                }
                Repeater {
                    model: sheet.model.artists
                    delegate: ItemDelegate {
                        id: artistRow
                        required property int index
                        required property var modelData
                        objectName: "name-edit-artist-" + modelData.id
                        Layout.fillWidth: true
                        Accessible.name: qsTrId("playlists.nameEdit.editArtist")
                        onClicked: sheet.model.openArtist(index)
                        contentItem: RowLayout {
                            spacing: Theme.spacingM
                            Artwork {
                                Layout.preferredWidth: Theme.artworkSizeSmall
                                Layout.preferredHeight: Theme.artworkSizeSmall
                                seed: artistRow.modelData.artworkSeed
                                path: artistRow.modelData.artworkPath
                                circle: true
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spacingXxs
                                EntityNameText {
                                    Layout.fillWidth: true
                                    entityType: "artist"
                                    entityId: artistRow.modelData.id
                                    originalName: artistRow.modelData.name
                                    nameStyle: Theme.text.titleMedium
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: qsTrId("playlists.nameEdit.artistNote")
                                    elide: Text.ElideRight
                                    font: Theme.text.bodySmall.font
                                    color: Theme.textSecondary
                                }
                            }
                            MaterialIcon {
                                name: "chevron_right"
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingM
            AppButton {
                objectName: "name-edit-cancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("playlists.nameEdit.cancel")
                flat: true
                onClicked: sheet.model.cancel()
            }
            AppButton {
                objectName: "name-edit-save"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("playlists.nameEdit.save")
                highlighted: true
                enabled: !sheet.model.saving
                onClicked: sheet.model.save()
            }
        }
    }
}
