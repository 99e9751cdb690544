pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The folder page's header: the back button (without a top bar), the folder's name and
// its menu, the breadcrumb chips from the library folder down, and the summary with play
// and shuffle over everything below, which play through the page model's one playback.
//   FolderHeader { width: list.width; pageModel: folder }
Column {
    id: header

    required property FolderPageModel pageModel

    spacing: Theme.spacingS

    Row {
        objectName: "folder-header"
        width: parent.width
        height: Theme.headerBarHeight
        Item {
            width: TopBarScope.exists ? Theme.spacingM : Theme.touchTargetSize
            height: parent.height
            AppToolButton {
                id: back
                objectName: "folder-back"
                anchors.centerIn: parent
                visible: !TopBarScope.exists
                text: "arrow_back"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.iconSize
                // Its text is the icon's name.
                tooltip: qsTrId("collection.back")
                accessibleName: tooltip
                onClicked: AppRouter.canPop ? AppRouter.pop() : AppRouter.go("/library")
            }
        }
        Text {
            objectName: "folder-title"
            width: parent.width - (TopBarScope.exists ? Theme.spacingM : Theme.touchTargetSize)
                   - menu.width - Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            text: header.pageModel.title
            font: Theme.text.headlineMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        // The folder's menu, led by the page model's items (playing the folder).
        IconButton {
            id: menu
            objectName: "folder-menu"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "more_horiz"
            iconSize: Theme.iconSize
            iconColor: Theme.textSecondary
            tooltip: qsTrId("collection.moreActions")
            onClicked: {
                const leading = []
                for (const item of header.pageModel.menuItems)
                    leading.push({ icon: item.icon, label: item.label, key: item.key,
                                   onTap: () => header.pageModel.triggerMenuItem(item.key) })
                FolderFlows.showFolderMenu(menu, header.pageModel.path, Qt.point(0, 0), false, leading)
            }
        }
    }

    Flickable {
        objectName: "folder-breadcrumb"
        width: parent.width
        height: crumbs.height
        contentWidth: crumbs.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: crumbs
            x: Theme.spacingL
            spacing: Theme.spacingXs
            AppChip {
                objectName: "folder-crumb-root"
                label: qsTrId("folderPage.folders")
                selected: false
                onSelectionRequested: AppRouter.go("/library")
            }
            Repeater {
                model: header.pageModel.crumbs
                Row {
                    id: crumb
                    required property string label
                    required property string path
                    required property bool selected
                    spacing: Theme.spacingXs
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.iconSizeXs
                        color: Theme.textSecondary
                        text: "chevron_right"
                    }
                    AppChip {
                        objectName: "folder-crumb-" + crumb.path
                        label: crumb.label
                        selected: crumb.selected
                        enabled: !crumb.selected
                        onSelectionRequested: TypedNavigation.goFolder(crumb.path)
                    }
                }
            }
        }
    }

    PlaybackActions {
        objectName: "folder-summary"
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        playback: header.pageModel.playback
        size: Theme.collectionPlayButtonSize
        playLabel: qsTrId("folderPage.playFolder")
        caption: Text {
            objectName: "folder-summary-text"
            width: parent ? parent.width : 0
            text: header.pageModel.summaryText
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
