pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora

// Shown when the library's folders hold no playable song: the folders, and the add and
// rescan flows.
Rectangle {
    id: card
    objectName: "library-empty-view"

    // The library folders' paths.
    property list<string> folders

    implicitWidth: Theme.onboardingCardWidth
    implicitHeight: column.implicitHeight + 2 * Theme.spacingXl
    radius: Theme.radiusLarge
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        spacing: Theme.spacingM

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "library_music"
            outlined: true
            size: Theme.iconSizeXl
            color: Theme.textSecondary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("playlists.emptyLibrary.title")
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("playlists.emptyLibrary.body")
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
        Repeater {
            model: card.folders
            delegate: RowLayout {
                id: folderRow
                required property string modelData
                objectName: "library-empty-folder"
                Layout.fillWidth: true
                spacing: Theme.spacingS
                MaterialIcon {
                    objectName: "library-empty-folder-icon"
                    name: "folder"
                    outlined: true
                    size: Theme.iconSizeXs
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "library-empty-folder-path"
                    Layout.fillWidth: true
                    text: folderRow.modelData
                    maximumLineCount: 2
                    wrapMode: Text.WrapAnywhere
                    elide: Text.ElideRight
                    font: Theme.text.bodySmall.font
                    color: Theme.textPrimary
                }
            }
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spacingS
            ActionButton {
                objectName: "library-empty-add"
                text: qsTrId("playlists.addCard.button")
                iconName: "create_new_folder"
                iconOutlined: true
                enabled: !progress.status.running
                onClicked: FolderFlows.addMusicFolder(card)
            }
            ActionButton {
                objectName: "library-empty-rescan"
                text: qsTrId("playlists.emptyLibrary.rescan")
                iconName: "refresh"
                kind: ActionButton.Outlined
                enabled: !progress.status.running
                onClicked: FolderFlows.rescanLibrary(card)
            }
        }
        ScanProgressView {
            id: progress
            Layout.fillWidth: true
            textAlignment: Text.AlignHCenter
        }
    }
}
