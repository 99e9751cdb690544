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

    visible: CurrentTrack.hasTrack
    implicitHeight: CurrentTrack.hasTrack ? Theme.miniPlayerExtent : 0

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
        radius: Theme.radiusMedium
        clip: true
        color: PlayerViewRules.miniCard(model.colorFromArtwork, Theme.backgroundOpaque,
                                        artworkColor.color, Theme.dark, Theme.surfaceHighOpaque)

        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("player.openFullPlayer")

        Behavior on color {
            ColorAnimation {
                duration: ControlStyles.colorDuration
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
                width: Theme.artworkSizeSmall
                height: Theme.artworkSizeSmall
                radius: Theme.radiusSmall
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
            }

            Item {
                width: Theme.spacingM
                height: 1
            }

            TrackNameLines {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, card.width - art.width - Theme.spacingM - devices.width
                                - like.width - play.width - Theme.spacingS - Theme.spacingXs)
                trackId: CurrentTrack.trackId
                gap: Theme.spacingXxs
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
                padding: Theme.compactPadding
                iconColor: like.liked ? Theme.primary : Theme.textPrimary
            }

            IconButton {
                id: play
                objectName: "mini-play"
                anchors.verticalCenter: parent.verticalCenter
                padding: Theme.spacingS
                iconName: PlayerState.isPlaying ? "pause" : "play_arrow"
                iconSize: Theme.iconSize
                iconColor: Theme.textPrimary
                tooltip: qsTrId(ControlRules.playLabelId(PlayerState.isPlaying))
                onClicked: Player.togglePlay()
            }
        }

        MiniProgressLine {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacingS
            anchors.rightMargin: Theme.spacingS
            anchors.bottom: parent.bottom
            height: Theme.progressLineHeight
            cardColor: card.color
        }
    }
}
