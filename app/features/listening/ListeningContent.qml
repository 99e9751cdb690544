import QtQuick
import Lumora

// What fills listening mode's stage: the square stage (cover or meters) as large as the
// free space allows, up to 640 px, then the track's names, quality and like button, the
// seek bar and the controls row, in a centred block at most 600 px wide. With nothing
// current the stage stays empty above "Nothing playing".
Item {
    id: content
    objectName: "listening-content"

    ListeningStageModel {
        id: shape
    }

    Item {
        id: stageArea
        width: content.width
        height: content.height - (CurrentTrack.hasTrack ? details.height : nothingPlaying.height
                                                          + Theme.spacingL)

        readonly property real side: ListeningRules.stageSide(width, height)

        Item {
            objectName: "listening-stage-box"
            readonly property bool circle: shape.circle
            readonly property bool shadow: shape.shadow
            anchors.centerIn: parent
            width: stageArea.side
            height: stageArea.side
            visible: stageArea.side > 0 && CurrentTrack.hasTrack

            SoftShadow {
                objectName: "listening-stage-shadow"
                anchors.fill: parent
                visible: shape.shadow
                circle: shape.circle
                radius: Theme.radiusMedium
                blurRadius: 60
                offsetY: 26
                strength: 0.55
            }

            PlayerStage {
                anchors.fill: parent
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
            }
        }
    }

    Text {
        id: nothingPlaying
        objectName: "listening-nothing-playing"
        anchors.top: stageArea.bottom
        anchors.topMargin: Theme.spacingL
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !CurrentTrack.hasTrack
        text: qsTrId("player.nothingPlaying")
        font: Theme.text.bodyLarge.font
        color: Theme.textSecondary
    }

    Column {
        id: details
        anchors.top: stageArea.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(content.width - 2 * Theme.spacingXl, ListeningRules.contentMaxWidth)
        visible: CurrentTrack.hasTrack
        topPadding: 18
        bottomPadding: Theme.spacingXl
        spacing: 0

        Item {
            width: details.width
            height: Math.max(names.height, like.height)

            Column {
                id: names
                anchors.left: parent.left
                anchors.right: like.left
                anchors.rightMargin: Theme.spacingS
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingXs

                NameDetailBlock {
                    objectName: "listening-title"
                    width: names.width
                    trackId: CurrentTrack.trackId
                    title: CurrentTrack.title
                    maximumLineCount: 1
                }
                Row {
                    width: names.width
                    spacing: 10

                    ArtistNamesText {
                        objectName: "listening-artists"
                        width: Math.min(implicitWidth, names.width - quality.width - 10)
                        artistIds: CurrentTrack.artistIds
                        font.pixelSize: 13 * Theme.listTextScaler
                    }
                    PlayerQualityInfo {
                        id: quality
                        anchors.verticalCenter: parent.verticalCenter
                        format: CurrentTrack.format
                    }
                }
            }

            LikeButton {
                id: like
                objectName: "listening-like"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                trackId: CurrentTrack.trackId
                iconSize: 24
            }
        }

        Item {
            width: 1
            height: Theme.spacingM
        }
        PlayerSeekBar {
            width: details.width
        }
        Item {
            width: 1
            height: Theme.spacingS
        }
        ListeningControlsRow {
            width: details.width
        }
    }
}
