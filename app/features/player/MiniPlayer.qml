import QtQuick
import Lumora

// The narrow layout's player card above the bottom bar: artwork, names, the devices slot,
// like and play/pause, with the progress line along its bottom. A tap asks for the full
// player (openFullPlayer); a fast sideways swipe skips. Without a current track it takes
// no space.
Item {
    id: mini
    objectName: "mini-player"

    // The output-device button, placed by the devices view.
    property Component devicesButton: null

    signal openFullPlayer()

    readonly property real textScale: Math.min(Math.max(Theme.textScale, 1), 1.3)

    visible: CurrentTrack.hasTrack
    implicitHeight: CurrentTrack.hasTrack ? 56 * textScale : 0

    MiniPlayerModel {
        id: model
        onPreviousRequested: Player.previous()
        onNextRequested: Player.next()
    }

    ArtworkColor {
        id: artworkColor
        seed: CurrentTrack.artworkSeed
        path: CurrentTrack.artworkPath
    }

    Rectangle {
        id: card
        objectName: "mini-player-card"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingS
        anchors.rightMargin: Theme.spacingS
        radius: 8
        clip: true
        color: PlayerViewRules.miniCard(model.colorFromArtwork, Theme.backgroundOpaque,
                                        artworkColor.color, Theme.dark, Theme.surfaceHighOpaque)

        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("player.openFullPlayer")

        Behavior on color {
            ColorAnimation {
                duration: Theme.reducedMotion ? 0 : 200
            }
        }

        TapHandler {
            onTapped: mini.openFullPlayer()
        }

        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            property real velocity: 0
            onCentroidChanged: {
                if (swipe.active)
                    swipe.velocity = swipe.centroid.velocity.x
            }
            onActiveChanged: {
                if (!swipe.active)
                    model.swiped(swipe.velocity, mini.LayoutMirroring.enabled)
                swipe.velocity = 0
            }
        }

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacingS
            anchors.rightMargin: Theme.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Artwork {
                id: art
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 4
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
            }

            Item {
                width: 12
                height: 1
            }

            TrackNameLines {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, card.width - art.width - 12 - devices.width - like.width
                                - play.width - Theme.spacingS - Theme.spacingXs)
                trackId: CurrentTrack.trackId
                gap: 2
            }

            Loader {
                id: devices
                objectName: "mini-devices"
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: mini.devicesButton
                active: mini.devicesButton !== null
            }

            LikeButton {
                id: like
                objectName: "mini-like"
                anchors.verticalCenter: parent.verticalCenter
                trackId: CurrentTrack.trackId
                iconSize: 26
                padding: 6
                iconColor: like.liked ? Theme.primary : Theme.textPrimary
            }

            IconButton {
                id: play
                objectName: "mini-play"
                anchors.verticalCenter: parent.verticalCenter
                padding: 8
                iconName: PlayerState.isPlaying ? "pause" : "play_arrow"
                iconSize: 24
                iconColor: Theme.textPrimary
                tooltip: qsTrId(ControlRules.playLabelId(PlayerState.isPlaying))
                onClicked: Player.togglePlay()
            }
        }

        MiniProgressLine {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            height: 2
            cardColor: card.color
        }
    }
}
