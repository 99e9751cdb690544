import QtQuick
import QtQuick.Controls
import Lumora

// A folder of the library as it lies on disk: the header with the folder's name, the
// breadcrumb chips from the library folder down, the summary with play and shuffle over
// everything below, then the subfolders and the folder's own tracks. The play buttons and
// the menu play through the page model's one playback.
// FolderContentSlivers makes the header, which cannot be a bound component, so the page
// stays unbound.
// qmllint disable unqualified
Item {
    id: page

    required property pageRoute route
    readonly property var query: route.query

    objectName: "page-folder"

    FolderContentSlivers {
        id: content
        anchors.fill: parent
        path: page.query.path ?? ""

        header: Column {
            width: content.width
            spacing: 8

            Row {
                objectName: "folder-header"
                width: parent.width
                height: 56
                Item {
                    width: TopBarScope.exists ? 12 : 48
                    height: parent.height
                    ToolButton {
                        objectName: "folder-back"
                        anchors.centerIn: parent
                        visible: !TopBarScope.exists
                        text: "arrow_back"
                        font.family: Theme.iconFamily
                        font.pixelSize: 24
                        ToolTip.visible: hovered
                        ToolTip.text: qsTrId("collection.back")
                        onClicked: AppRouter.canPop ? AppRouter.pop() : AppRouter.go("/library")
                    }
                }
                Text {
                    objectName: "folder-title"
                    width: parent.width - (TopBarScope.exists ? 12 : 48) - menu.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: content.folder.title
                    font: Theme.text.headlineMedium.font
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                // The folder's menu, led by playing the folder.
                IconButton {
                    id: menu
                    objectName: "folder-menu"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "more_horiz"
                    iconSize: 24
                    iconColor: Theme.textSecondary
                    tooltip: qsTrId("collection.moreActions")
                    onClicked: FolderFlows.showFolderMenu(menu, content.path, Qt.point(0, 0), false,
                        content.folder.trackIds.length === 0 ? [] : [
                            { icon: "play_arrow", label: qsTrId("folderPage.playFolder"), key: "folder-menu-play",
                              onTap: () => content.folder.playback.play() },
                            { icon: "shuffle", label: qsTrId("collection.shufflePlay"), key: "folder-menu-shuffle",
                              onTap: () => content.folder.playback.shufflePlay() }
                        ])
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
                    x: 16
                    spacing: 4
                    AppChip {
                        objectName: "folder-crumb-root"
                        label: qsTrId("folderPage.folders")
                        selected: false
                        onSelectionRequested: AppRouter.go("/library")
                    }
                    Repeater {
                        model: content.folder.crumbs
                        Row {
                            id: crumb
                            required property string label
                            required property string path
                            required property bool selected
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                font.family: Theme.iconFamily
                                font.pixelSize: 18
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
                x: 16
                width: parent.width - 32
                playback: content.folder.playback
                size: 52
                playLabel: qsTrId("folderPage.playFolder")
                caption: Text {
                    objectName: "folder-summary-text"
                    width: parent ? parent.width : 0
                    text: content.folder.summaryText
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
