import QtQuick
import QtQuick.Layouts
import Lumora

// The card shown while the library has no folder: the add-folder flow and its progress.
Rectangle {
    id: card
    objectName: "add-music-folder-card"

    implicitWidth: Theme.onboardingCardWidth
    implicitHeight: column.implicitHeight + 2 * Theme.spacingXl
    radius: Theme.radiusLarge
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        spacing: Theme.spacingM

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.logoSizeLarge
            Layout.preferredHeight: Theme.logoSizeLarge
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("playlists.addCard.title")
            wrapMode: Text.Wrap
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("playlists.addCard.body")
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
        ActionButton {
            objectName: "add-music-folder"
            Layout.alignment: Qt.AlignHCenter
            text: qsTrId("playlists.addCard.button")
            iconName: "create_new_folder"
            iconOutlined: true
            enabled: !progress.status.running
            onClicked: FolderFlows.addMusicFolder(card)
        }
        ScanProgressView {
            id: progress
            Layout.fillWidth: true
            textAlignment: Text.AlignHCenter
        }
    }
}
