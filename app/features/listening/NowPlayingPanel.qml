import QtQuick
import Lumora

// The right panel's now-playing view: the cover, the quality line, the names and the
// like button of the current track, the player cards and the next item in the queue.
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
                    anchors.right: parent.right
                    anchors.top: parent.top
                    trackId: CurrentTrack.trackId
                    iconSize: 22
                }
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
            NextInQueue {
                width: column.width
            }
        }
    }
}
