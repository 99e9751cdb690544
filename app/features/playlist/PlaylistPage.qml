import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The page of one playlist: header with its artwork, name, meta line and menu; the
// folder link; its songs. A playlist that does not exist shows "Page not found".
// The list's header cannot be a bound component, so the page stays unbound.
// qmllint disable unqualified
Item {
    id: page
    objectName: "page-playlist"

    required property pageRoute route

    readonly property PlaylistPageModel playlist: PlaylistPageModel {
        params: page.route.params
    }

    ColumnLayout {
        objectName: "playlist-not-found"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: !page.playlist.loading && !page.playlist.found
        spacing: Theme.spacingM

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "queue_music"
            outlined: true
            size: 48
            color: Theme.textSecondary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("playlists.page.notFound")
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("playlists.page.notFoundMessage")
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
    }

    ListView {
        id: list
        objectName: "playlist-tracks"
        anchors.fill: parent
        visible: page.playlist.found
        clip: true
        model: TrackListModel {
            trackIds: page.playlist.trackIds
        }

        header: ColumnLayout {
            width: list.width
            spacing: Theme.spacingL

            GridLayout {
                id: header
                readonly property bool wide: list.width >= 560
                Layout.fillWidth: true
                Layout.margins: Theme.spacingXl
                columns: wide ? 2 : 1
                columnSpacing: 24
                rowSpacing: 12

                PlaylistArtwork {
                    objectName: "playlist-artwork"
                    Layout.preferredWidth: header.wide ? 220 : Math.min(220, list.width - 48)
                    Layout.preferredHeight: Layout.preferredWidth
                    Layout.alignment: header.wide ? Qt.AlignBottom : Qt.AlignHCenter
                    seed: page.playlist.artworkSeed
                    path: page.playlist.artworkPath
                    grid: page.playlist.artworkGrid
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBottom
                    spacing: 4

                    Text {
                        objectName: "playlist-name"
                        Layout.fillWidth: true
                        text: page.playlist.name
                        maximumLineCount: 3
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font: Theme.text.headlineMedium.font
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "playlist-meta"
                        Layout.fillWidth: true
                        text: page.playlist.meta
                        font: Theme.text.bodyMedium.font
                        color: Theme.textSecondary
                    }
                    RowLayout {
                        Layout.topMargin: 16
                        spacing: Theme.spacingS
                        IconButton {
                            objectName: "playlist-menu"
                            iconName: "more_horiz"
                            iconSize: 24
                            tooltip: qsTrId("tracks.row.moreActions")
                            onClicked: page.playlist.showMenu(page)
                        }
                    }
                }
            }

            FolderLinkBanner {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacingXl
                Layout.rightMargin: Theme.spacingXl
                visible: page.playlist.linked
                path: page.playlist.linkedFolder
                folderName: page.playlist.linkedFolderName
            }

            Text {
                objectName: "playlist-empty"
                Layout.fillWidth: true
                Layout.topMargin: 48
                visible: page.playlist.trackIds.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("playlists.page.empty")
                font: Theme.text.titleLarge.font
                color: Theme.textSecondary
            }
        }

        delegate: Item {
            id: row
            required property string key
            required property string titleText
            required property string artistsText
            required property string artworkSeed
            required property string artworkPath

            objectName: row.key
            width: ListView.view.width
            height: Theme.listRowExtent

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacingXl
                anchors.rightMargin: Theme.spacingXl
                spacing: Theme.spacingM
                Artwork {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    seed: row.artworkSeed
                    path: row.artworkPath
                    radius: 4
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: row.titleText
                        textFormat: Text.StyledText
                        elide: Text.ElideRight
                        font: Theme.text.bodyLarge.font
                        color: Theme.textPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.artistsText
                        textFormat: Text.StyledText
                        elide: Text.ElideRight
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
