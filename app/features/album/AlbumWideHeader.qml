pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The album page's header from 600 px: the artwork (192) beside the kicker, the names,
// the album artists, the count and the quality badge; the toolbar (play, shuffle, edit
// names, menu, and the sort at the end); then the table's column header.
//   AlbumWideHeader { pageModel: album }
Column {
    id: header

    required property AlbumPageModel pageModel

    objectName: "album-header"
    spacing: Theme.spacingS

    Row {
        width: parent.width
        spacing: Theme.spacingXl
        Artwork {
            width: Theme.wideHeaderArtworkSize
            height: Theme.wideHeaderArtworkSize
            seed: header.pageModel.artworkSeed
            path: header.pageModel.artworkPath
            radius: Theme.radiusCard
        }
        Column {
            width: parent.width - Theme.wideHeaderArtworkSize - Theme.spacingXl
            anchors.bottom: parent.bottom
            spacing: Theme.spacingXs
            Text {
                text: header.pageModel.kickerText
                font: Theme.text.titleSmall.font
                color: Theme.textPrimary
            }
            HeaderNames {
                width: parent.width
                titleSize: Theme.wideHeaderTitleSize
                entityType: "album"
                entityId: header.pageModel.albumId
                originalName: header.pageModel.title
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingS
                AlbumArtists {
                    visible: header.pageModel.artists.length > 0
                    artists: header.pageModel.artists
                }
                Text {
                    objectName: "album-meta"
                    text: header.pageModel.countText
                    font: Theme.text.bodyMedium.font
                    color: Theme.textSecondary
                }
                QualityBadge {
                    objectName: "album-quality-badge"
                    visible: header.pageModel.trackIds.length > 0
                             && header.pageModel.firstFormat.hasQualityBadge
                    format: header.pageModel.firstFormat
                }
            }
        }
    }
    Row {
        objectName: "album-toolbar"
        width: parent.width
        height: Theme.albumToolbarHeight
        spacing: 0
        WidePlayButton {
            anchors.verticalCenter: parent.verticalCenter
            playback: header.pageModel.playback
        }
        Item { width: Theme.spacingL; height: 1 }
        IconTap {
            anchors.verticalCenter: parent.verticalCenter
            enabled: header.pageModel.playback.enabled
            size: Theme.albumToolbarIconSize
            iconName: "shuffle"
            color: Theme.textSecondary
            label: qsTrId("collection.shufflePlay")
            onTapped: header.pageModel.playback.shufflePlay()
        }
        EditNamesButton {
            anchors.verticalCenter: parent.verticalCenter
            iconSize: Theme.albumToolbarIconSize
            onClicked: header.pageModel.editNames()
        }
        AlbumMenuButton {
            anchors.verticalCenter: parent.verticalCenter
            pageModel: header.pageModel
        }
        Item { width: parent.width - x - sortButton.width; height: 1 }
        AppToolButton {
            id: sortButton
            objectName: "album-sort"
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Row {
                spacing: Theme.inlineGap
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.iconSizeXxs
                    color: Theme.textSecondary
                    text: "sort"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.pageModel.sortLabels[header.pageModel.sort] ?? ""
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                }
            }
            tooltip: qsTrId("albumPage.sortBy")
            onClicked: sortMenu.open()
            AppMenu {
                id: sortMenu
                objectName: "album-sort-menu"
                Repeater {
                    model: header.pageModel.sortLabels
                    delegate: ChoiceMenuItem {
                        id: sortItem
                        required property string modelData
                        required property int index
                        objectName: "album-sort-" + index
                        current: header.pageModel.sort === sortItem.index
                        text: sortItem.modelData
                        onTriggered: header.pageModel.sort = sortItem.index
                    }
                }
            }
        }
    }
    AlbumTableHeader { width: parent.width + 2 * Theme.spacingL; x: -Theme.spacingL }
}
