import QtQuick
import Lumora

// The right panel's now-playing view: the cover, the quality line, the names, the like
// button and the now-playing menu of the current track, a running sleep timer's chip,
// the player cards, the lyrics card and the next item in the queue.
Item {
    id: panel
    objectName: "now-playing-panel"

    Text {
        objectName: "now-playing-empty"
        anchors.fill: parent
        anchors.margins: Theme.spacingL
        visible: !CurrentTrack.hasTrack
        text: qsTrId("player.nowPlaying.empty")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: CurrentTrack.hasTrack
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 14
            width: scroller.width - 2 * 14
            topPadding: Theme.spacingXs
            bottomPadding: 14

            NowPlayingCover {
                width: column.width
                height: width
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
            }
            Item {
                width: 1
                height: Theme.spacingM
            }
            QualityLine {
                width: column.width
                format: CurrentTrack.format
                alignment: Qt.AlignLeft
            }
            Item {
                width: 1
                height: Theme.spacingS
            }
            Item {
                width: column.width
                height: Math.max(names.height, like.height)

                Column {
                    id: names
                    anchors.left: parent.left
                    anchors.right: like.left
                    anchors.rightMargin: Theme.spacingS
                    spacing: Theme.spacingXs

                    NameDetailBlock {
                        objectName: "now-playing-title"
                        width: names.width
                        trackId: CurrentTrack.trackId
                        title: CurrentTrack.title
                        maximumLineCount: 2
                    }
                    ArtistNamesText {
                        objectName: "now-playing-artists"
                        width: names.width
                        artistIds: CurrentTrack.artistIds
                        nameStyle: Theme.text.bodyMedium
                        maximumLineCount: 2
                    }
                }

                LikeButton {
                    id: like
                    objectName: "now-playing-like"
                    anchors.right: more.left
                    anchors.top: parent.top
                    trackId: CurrentTrack.trackId
                    iconSize: 22
                }

                IconButton {
                    id: more
                    objectName: "now-playing-more"
                    anchors.right: parent.right
                    anchors.verticalCenter: like.verticalCenter
                    iconName: "more_vert"
                    iconSize: 22
                    tooltip: qsTrId("fullPlayer.more")
                    onClicked: Sheets.showTrackMenu(more, CurrentTrack.trackId, {
                        position: more.mapToItem(null, more.width, more.height),
                        origin: "nowPlaying"
                    })
                }
            }
            Item {
                width: 1
                height: chip.visible ? Theme.spacingS : 0
            }
            SleepTimerChip {
                id: chip
                objectName: "now-playing-sleep-chip"
            }
            Item {
                width: 1
                height: Theme.spacingM
            }
            PlayerCards {
                id: cards
                width: column.width
                surface: PlayerCardsModel.NowPlayingPanel
            }
            Item {
                width: 1
                height: cards.count > 0 ? Theme.spacingM : 0
            }
            LyricsCard {
                id: lyricsCard
                objectName: "now-playing-lyrics-card"
                width: column.width
                framed: false
            }
            Item {
                width: 1
                height: lyricsCard.visible ? Theme.spacingM : 0
            }
            NextInQueue {
                width: column.width
            }
        }
    }
}
