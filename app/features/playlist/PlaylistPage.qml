import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Lumora

// The page of one playlist as a collection: the header with its artwork, name, meta line,
// menu and play buttons on the artwork's colour; the folder link; its songs, which play
// from any row and move by a long press. Nothing while loading; a playlist that does not
// exist shows "Page not found".
// The header and bar parts are made by DetailScaffold's Loaders, which cannot make bound
// components (Qt 6.4), so the page stays unbound; the lint's unqualified check is off
// around the components' lines that reach the page.
Item {
    id: page
    objectName: "page-playlist"

    required property pageRoute route

    readonly property PlaylistPageModel playlist: PlaylistPageModel {
        params: page.route.params
    }

    ArtworkColor {
        id: palette
        seed: page.playlist.artworkSeed
        path: page.playlist.artworkPath
    }

    CollectionRows {
        id: body
        trackIds: page.playlist.trackIds
        playlistId: page.playlist.playlistId
        contextType: "playlist"
        contextId: page.playlist.playlistId
        contextLabel: page.playlist.name
    }

    EmptyState {
        objectName: "playlist-not-found"
        anchors.centerIn: parent
        width: parent.width
        visible: !page.playlist.loading && !page.playlist.found
        icon: "queue_music"
        outlined: true
        title: qsTrId("playlists.page.notFound")
        message: qsTrId("playlists.page.notFoundMessage")
    }

    DetailScaffold {
        id: scaffold
        objectName: "playlist-tracks"
        anchors.fill: parent
        visible: page.playlist.found
        accentColor: palette.color
        model: body.rows

        header: Component {
            // qmllint disable unqualified
            Column {
                spacing: Theme.spacingL

                CollectionHeader {
                    width: parent.width
                    artworkSize: Theme.headerArtworkSize
                    artwork: Component {
                        PlaylistArtwork {
                            objectName: "playlist-artwork"
                            seed: page.playlist.artworkSeed
                            path: page.playlist.artworkPath
                            grid: page.playlist.artworkGrid
                            radius: Theme.radiusMedium
                        }
                    }

                    Text {
                        objectName: "playlist-name"
                        width: parent.width
                        text: page.playlist.name
                        font: Theme.text.headlineMedium.font
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 3
                    }
                    Text {
                        objectName: "playlist-meta"
                        width: parent.width
                        text: page.playlist.meta
                        font: Theme.text.bodyMedium.font
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }

                    actions: PlaybackActions {
                        width: parent.width
                        size: Theme.collectionPlayButtonSize
                        playback: body.playback
                        leading: IconButton {
                            id: menuButton
                            objectName: "playlist-menu"
                            iconName: "more_horiz"
                            iconSize: Theme.iconSize
                            iconColor: Theme.textSecondary
                            tooltip: qsTrId("collection.moreActions")
                            onClicked: page.playlist.showMenu(menuButton)
                        }
                    }
                }

                FolderLinkBanner {
                    width: parent.width
                    visible: page.playlist.linked
                    path: page.playlist.linkedFolder
                    folderName: page.playlist.linkedFolderName
                }
            }
            // qmllint enable unqualified
        }
        barTitle: Component {
            Text {
                // qmllint disable unqualified
                text: page.playlist.name
                // qmllint enable unqualified
                font: Theme.text.titleMedium.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        barLeading: Component {
            CompactPlayButton {
                // qmllint disable unqualified
                playback: body.playback
                // qmllint enable unqualified
            }
        }

        delegate: DelegateChooser {
            role: "rowKind"

            DelegateChoice {
                roleValue: "empty"

                EmptyState {
                    objectName: "playlist-empty"
                    // qmllint disable unqualified
                    width: scaffold.list.width
                    // qmllint enable unqualified
                    icon: "music_note"
                    outlined: true
                    title: qsTrId("playlists.page.empty")
                }
            }
            DelegateChoice {
                roleValue: "track"

                // qmllint disable unqualified
                TrackRow {
                    id: row

                    width: scaffold.list.width
                    showColumns: true
                    moreButton: true
                    playlistId: page.playlist.playlistId
                    dragByLongPress: true
                    lifted: scaffold.listScroll.dragFrom === row.index
                    z: lifted ? 1 : 0
                    transform: Translate {
                        y: scaffold.listScroll.dragFrom < 0 ? 0 : scaffold.listScroll.shiftOf(row.index)
                    }

                    onActivateRequested: body.rows.activate(row.index)
                    onReorderBegan: sceneY => scaffold.listScroll.beginDrag(row.index, sceneY)
                    onReorderMoved: sceneY => scaffold.listScroll.moveDrag(sceneY)
                    onReorderEnded: scaffold.listScroll.endDrag()
                }
                // qmllint enable unqualified
            }
        }
    }

    // Moving a row: the lifted row follows the pointer, those it passes make room (the
    // list scrolls while it is held near an edge), and the drop moves the entry in the
    // playlist; the new order comes back with the playlist. The tracks are the list's only
    // rows, so a row's index is its place.
    Connections {
        target: scaffold.listScroll

        function onDropped(from: int, to: int) {
            body.tracks.moveRow(from, to)
        }
    }
}
