import QtQuick
import QtQuick.Controls
import Lumora

// One album: below 600 px the narrow list (disc groups of track rows), from 600 px the
// wide table with its sort. Nothing while loading; "Page not found" for an unknown id or
// a failed read. Every play button, the shuffle and the menu play through the page
// model's one playback.
// The headers and bar parts are made by DetailScaffold's Loaders, which cannot make a
// bound component, so the page stays unbound; the rows are AlbumRows.
// qmllint disable unqualified
Item {
    id: page

    required property pageRoute route
    readonly property var params: route.params

    readonly property bool wide: Theme.screenSizeFor(width) !== Theme.Mobile

    objectName: "page-album"

    AlbumPageModel {
        id: album
        albumId: page.params.id ?? ""
        wide: page.wide
    }

    ArtworkColor {
        id: palette
        seed: album.artworkSeed
        path: album.artworkPath
    }

    EmptyState {
        objectName: "album-not-found"
        anchors.centerIn: parent
        width: parent.width
        visible: album.status === AlbumPageModel.NotFound
        icon: "album"
        title: qsTrId("page.notFound.title")
        message: qsTrId("page.notFound.body")
    }

    DetailScaffold {
        id: scaffold
        anchors.fill: parent
        visible: album.status === AlbumPageModel.Ready
        accentColor: palette.color
        model: album.status === AlbumPageModel.Ready ? album.content : null
        header: page.wide ? wideHeader : narrowHeader
        barTitle: Component {
            EntityNameText {
                entityType: "album"
                entityId: album.albumId
                originalName: album.title
                nameStyle: Theme.text.titleMedium
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        barLeading: Component {
            CompactPlayButton {
                playback: album.playback
            }
        }
        delegate: AlbumRows {
            pageModel: album
            rowWidth: scaffold.width
        }
    }

    Component {
        id: narrowHeader
        CollectionHeader {
            objectName: "album-header"
            artworkSize: 220
            artwork: Component {
                Artwork { seed: album.artworkSeed; path: album.artworkPath; radius: 4 }
            }
            HeaderNames {
                width: parent.width
                entityType: "album"
                entityId: album.albumId
                originalName: album.title
            }
            AlbumArtists {
                width: parent.width
                visible: album.artists.length > 0
                artists: album.artists
            }
            Text {
                objectName: "album-meta"
                width: parent.width
                text: album.metaText
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            actions: PlaybackActions {
                playback: album.playback
                leading: [
                    EditNamesButton {
                        iconSize: 24
                        onClicked: album.editNames()
                    },
                    AlbumMenuButton { pageModel: album }
                ]
            }
        }
    }

    Component {
        id: wideHeader
        Column {
            objectName: "album-header"
            spacing: 8
            Row {
                width: parent.width
                spacing: 24
                Artwork {
                    width: 192
                    height: 192
                    seed: album.artworkSeed
                    path: album.artworkPath
                    radius: 6
                }
                Column {
                    width: parent.width - 192 - 24
                    anchors.bottom: parent.bottom
                    spacing: 4
                    Text {
                        text: album.kickerText
                        font: Theme.text.titleSmall.font
                        color: Theme.textPrimary
                    }
                    HeaderNames {
                        width: parent.width
                        titleSize: 52
                        entityType: "album"
                        entityId: album.albumId
                        originalName: album.title
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        AlbumArtists { visible: album.artists.length > 0; artists: album.artists }
                        Text {
                            objectName: "album-meta"
                            text: album.countText
                            font: Theme.text.bodyMedium.font
                            color: Theme.textSecondary
                        }
                        QualityBadge { visible: album.trackIds.length > 0; format: album.firstFormat }
                    }
                }
            }
            Row {
                objectName: "album-toolbar"
                width: parent.width
                height: 70
                spacing: 0
                WidePlayButton {
                    anchors.verticalCenter: parent.verticalCenter
                    playback: album.playback
                }
                Item { width: 16; height: 1 }
                IconTap {
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: album.playback.enabled
                    size: 26
                    icon: "shuffle"
                    color: Theme.textSecondary
                    label: qsTrId("collection.shufflePlay")
                    onTapped: album.playback.shufflePlay()
                }
                EditNamesButton {
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 26
                    onClicked: album.editNames()
                }
                AlbumMenuButton {
                    anchors.verticalCenter: parent.verticalCenter
                    pageModel: album
                }
                Item { width: parent.width - x - sortButton.width; height: 1 }
                ToolButton {
                    id: sortButton
                    objectName: "album-sort"
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: Row {
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: Theme.iconFamily
                            font.pixelSize: 16
                            color: Theme.textSecondary
                            text: "sort"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: album.sortLabels[album.sort] ?? ""
                            font: Theme.text.bodySmall.font
                            color: Theme.textSecondary
                        }
                    }
                    ToolTip.visible: hovered
                    ToolTip.text: qsTrId("albumPage.sortBy")
                    onClicked: sortMenu.open()
                    Menu {
                        id: sortMenu
                        Instantiator {
                            model: album.sortLabels
                            delegate: MenuItem {
                                required property string modelData
                                required property int index
                                objectName: "album-sort-" + index
                                height: 48
                                checkable: true
                                checked: album.sort === index
                                text: modelData
                                onTriggered: album.sort = index
                            }
                            onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => sortMenu.removeItem(object)
                        }
                    }
                }
            }
            AlbumTableHeader { width: parent.width + 32; x: -16 }
        }
    }
}
