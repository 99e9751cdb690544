pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The add-to-playlist sheet's picker: "New playlist…" and every playlist in creation
// order. A sheet on narrow windows, else a dialog of at most the dialog width and height.
FlowPopup {
    id: sheet
    objectName: "playlist-picker"

    required property PlaylistPickerModel model
    dialogModel: model
    maxWidth: Theme.dialogWidth
    maxHeight: Math.min(Theme.dialogMaxHeight, parent ? parent.height : Theme.dialogMaxHeight)

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingS

        Text {
            text: qsTrId("playlists.picker.title")
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
        }

        ActionRow {
            objectName: "playlist-picker-new"
            Layout.fillWidth: true
            icon: "add"
            label: qsTrId("playlists.picker.new")
            onChosen: sheet.model.pickNew()
        }

        ListView {
            objectName: "playlist-picker-list"
            // No current row: the view's own highlight would glide after it, a frame at a
            // time, whenever rows move in above it.
            currentIndex: -1
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            model: sheet.model.playlists

            delegate: ItemDelegate {
                id: row
                required property int index
                required property string playlistId
                required property string name
                required property string subtitle
                required property string artworkSeed
                required property string artworkPath

                objectName: "playlist-picker-" + playlistId
                width: ListView.view.width
                height: Theme.leadingSize + 2 * Theme.spacingS
                onClicked: sheet.model.pick(index)

                contentItem: RowLayout {
                    spacing: Theme.spacingM
                    Artwork {
                        Layout.preferredWidth: Theme.leadingSize
                        Layout.preferredHeight: Theme.leadingSize
                        seed: row.artworkSeed
                        path: row.artworkPath
                        radius: Theme.radiusSmall
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingXxs
                        Text {
                            Layout.fillWidth: true
                            text: row.name
                            elide: Text.ElideRight
                            font: Theme.text.bodyLarge.font
                            color: Theme.textPrimary
                        }
                        Text {
                            text: row.subtitle
                            font: Theme.text.bodySmall.font
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }

        Item {
            implicitHeight: Theme.spacingS
        }
    }
}
