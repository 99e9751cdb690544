import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Lumora

// One artist: the header (on the blurred banner from 560 px), its most played tracks
// under "Popular" and the shelf of the albums it is the album artist of. Nothing while
// loading; "Page not found" for an unknown id or a failed read. The play buttons and the
// menu play through the page model's one playback.
// The header, banner and bar parts are made by Loaders (DetailScaffold, ArtistBanner),
// which cannot make a bound component, so the page stays unbound.
// qmllint disable unqualified
Item {
    id: page

    required property pageRoute route
    readonly property var params: route.params

    objectName: "page-artist"

    ArtistPageModel {
        id: artist
        artistId: page.params.id ?? ""
    }

    ArtworkColor {
        id: palette
        seed: artist.artworkSeed
        path: artist.artworkPath
    }

    EmptyState {
        objectName: "artist-not-found"
        anchors.centerIn: parent
        width: parent.width
        visible: artist.status === ArtistPageModel.NotFound
        icon: "person"
        title: qsTrId("page.notFound.title")
        message: qsTrId("page.notFound.body")
    }

    DetailScaffold {
        id: scaffold
        anchors.fill: parent
        visible: artist.status === ArtistPageModel.Ready
        accentColor: palette.color
        model: artist.status === ArtistPageModel.Ready ? artist.content : null
        header: Component {
            ArtistBanner {
                artworkSeed: artist.artworkSeed
                artworkPath: artist.artworkPath
                header: headerComponent
            }
        }
        barTitle: Component {
            EntityNameText {
                entityType: "artist"
                entityId: artist.artistId
                originalName: artist.name
                nameStyle: Theme.text.titleMedium
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        barLeading: Component {
            CompactPlayButton {
                playback: artist.playback
            }
        }
        delegate: DelegateChooser {
            role: "rowKind"
            DelegateChoice {
                roleValue: "popularTitle"
                SectionTitle {
                    objectName: "artist-popular"
                    width: scaffold.width
                    text: qsTrId("artistPage.popular")
                }
            }
            DelegateChoice {
                roleValue: "track"
                TrackRow {
                    id: row
                    width: scaffold.width
                    showPositionNumber: true
                    onActivateRequested: artist.content.activate(row.index)
                }
            }
            DelegateChoice {
                roleValue: "albumShelf"
                Column {
                    width: scaffold.width
                    Item { width: 1; height: 16 }
                    Shelf {
                        objectName: "artist-albums"
                        width: parent.width
                        title: qsTrId("artistPage.albums")
                        cardSize: 118
                        model: artist.albums
                        delegate: AlbumCard {
                            size: 118
                            subtitleKind: AlbumCardModel.YearAndType
                        }
                    }
                }
            }
        }
    }

    Component {
        id: headerComponent
        CollectionHeader {
            objectName: "artist-header"
            artworkSize: 160
            centred: true
            circular: true
            artwork: Component {
                Artwork { seed: artist.artworkSeed; path: artist.artworkPath; circle: true }
            }
            HeaderNames {
                width: parent.width
                entityType: "artist"
                entityId: artist.artistId
                originalName: artist.name
                centred: true
            }
            Text {
                objectName: "artist-meta"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: artist.metaText
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            actions: PlaybackActions {
                playback: artist.playback
                leading: [
                    EditNamesButton {
                        iconSize: 24
                        onClicked: artist.editNames()
                    },
                    CollectionMenuButton {
                        title: artist.name
                        artworkSeed: artist.artworkSeed
                        artworkPath: artist.artworkPath
                        circle: true
                        items: artist.trackIds.length === 0 ? [] : [
                            { icon: "play_arrow", label: qsTrId("controls.play"), key: "artist-menu-play",
                              onTap: () => artist.playback.play() },
                            { icon: "shuffle", label: qsTrId("collection.shufflePlay"), key: "artist-menu-shuffle",
                              onTap: () => artist.playback.shufflePlay() }
                        ]
                    }
                ]
            }
        }
    }
}
