pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora

// The strip of a folder-linked playlist: the folder's name and that a rescan adds its
// new songs; a tap opens the folder.
Rectangle {
    id: banner
    objectName: "playlist-folder-link"

    required property string path
    required property string folderName

    // The sentence, its folder's name set off in the primary text colour.
    readonly property FolderLinkBannerModel sentence: FolderLinkBannerModel {
        folderName: banner.folderName
        nameColor: Theme.textPrimary
    }

    implicitHeight: row.implicitHeight + 2 * Theme.spacingM
    radius: 10
    color: Theme.folderLinkBanner

    TapHandler {
        onTapped: TypedNavigation.openFolder(banner.path)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.spacingM
        spacing: Theme.spacingS
        MaterialIcon {
            name: "folder"
            outlined: true
            size: Theme.iconSizeXs
            color: Theme.primary
        }
        Text {
            objectName: "playlist-folder-link-text"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font: ControlStyles.bannerText.font
            color: Theme.textSecondary
            text: banner.sentence.text
        }
    }
}
