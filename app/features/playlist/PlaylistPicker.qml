pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The add-to-playlist sheet's picker: "New playlist…" and every playlist in creation
// order, one list for the keys (opened at "New playlist…", round from end to end). A sheet
// on narrow windows, else a dialog of at most the dialog width and height.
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

        Flickable {
            id: scroller
            objectName: "playlist-picker-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            contentWidth: width
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height

            ScrollBar.vertical: ScrollBar {}

            Column {
                id: rows
                width: scroller.width
                FocusGroup.list: true
                FocusGroup.wraps: true

                ActionRow {
                    objectName: "playlist-picker-new"
                    width: rows.width
                    iconName: "add"
                    label: qsTrId("playlists.picker.new")
                    onChosen: sheet.model.pickNew()
                }

                Repeater {
                    model: sheet.model.playlists

                    delegate: EntityRow {
                        required property int index
                        required property string playlistId
                        required property string name
                        required subtitle
                        required artworkSeed
                        required artworkPath

                        objectName: "playlist-picker-" + playlistId
                        width: rows.width
                        title: name
                        hasArtwork: true
                        tappable: true
                        accessibleLabel: name
                        onTapped: sheet.model.pick(index)
                    }
                }
            }
        }

        Item {
            implicitHeight: Theme.spacingS
        }
    }
}
