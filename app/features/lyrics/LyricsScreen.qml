pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumora

// The current track's lyrics over the whole window, on its artwork's colour: a header
// (close, the track's names, the lyrics options), the lines, and the progress with the
// transport buttons. Without lyrics it tells where lyrics come from and offers to pick
// a file. With no current track left (the last queue item removed) it closes itself once
// the frame is done; the end of the queue leaves the last track current and the screen
// open.
Rectangle {
    id: view
    objectName: "lyrics-screen"

    required property ScreenEntry screen

    color: Theme.backgroundOpaque

    LyricsScreenModel {
        id: model
    }

    readonly property bool trackGone: !CurrentTrack.hasTrack
    onTrackGoneChanged: view.closeOnceGone()
    Component.onCompleted: view.closeOnceGone()
    function closeOnceGone() {
        if (!view.trackGone)
            return
        // qmllint disable
        Qt.callLater(view.closeWithoutTrack)
        // qmllint enable
    }
    function closeWithoutTrack() {
        if (!CurrentTrack.hasTrack && view.screen)
            view.screen.close()
    }

    LyricsBackdrop {
        anchors.fill: parent
        visible: !view.trackGone
        colorFromArtwork: model.colorFromArtwork
    }

    Item {
        id: page
        anchors.fill: parent
        visible: !view.trackGone

        // The close button, the track's names, the options.
        Item {
            id: header
            objectName: "lyrics-header"
            anchors.top: parent.top
            anchors.topMargin: 6
            anchors.left: parent.left
            anchors.right: parent.right
            height: Math.max(close.height, names.implicitHeight)

            IconButton {
                id: close
                objectName: "lyrics-close"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconName: "expand_more"
                iconSize: 32
                iconColor: Theme.textPrimary
                tooltip: qsTrId("lyrics.close")
                onClicked: view.screen.close()
            }

            Column {
                id: names
                anchors.left: close.right
                anchors.right: options.left
                anchors.verticalCenter: parent.verticalCenter

                EntityNameText {
                    objectName: "lyrics-title"
                    width: names.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    entityType: "track"
                    entityId: CurrentTrack.trackId
                    originalName: CurrentTrack.title
                    nameStyle: Theme.listText.titleSmall
                }
                ArtistNamesText {
                    objectName: "lyrics-artists"
                    width: names.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    artistIds: CurrentTrack.artistIds
                    nameStyle: Theme.listText.bodySmall
                }
            }

            IconButton {
                id: options
                objectName: "lyrics-options"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "tune"
                iconColor: Theme.textPrimary
                tooltip: qsTrId("lyrics.options")
                onClicked: model.openOptions()
            }
        }

        Item {
            id: content
            objectName: "lyrics-content"
            anchors.top: header.bottom
            anchors.bottom: bottom.top
            anchors.left: parent.left
            anchors.right: parent.right

            // A load shows nothing for its first moments, then the spinner.
            BusyIndicator {
                objectName: "lyrics-progress"
                anchors.centerIn: parent
                width: 28
                height: 28
                padding: 0
                running: visible
                visible: model.loading && model.spinnerShown
                Material.accent: Theme.textSecondary
            }

            Flickable {
                id: noLyrics
                objectName: "lyrics-none"
                anchors.fill: parent
                visible: !model.loading && !model.hasLyrics
                contentWidth: width
                contentHeight: Math.max(height, noLyricsColumn.implicitHeight)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: noLyricsColumn
                    x: 34
                    width: noLyrics.width - 68
                    y: Math.max(0, (noLyrics.height - implicitHeight) / 2)
                    spacing: 12

                    MaterialIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "lyrics"
                        size: 56
                        color: Theme.textPrimary
                        opacity: 0.5
                    }
                    Text {
                        objectName: "lyrics-none-title"
                        width: noLyricsColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTrId("lyrics.none.title")
                        font.family: Theme.fontFamily
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "lyrics-none-hint"
                        width: noLyricsColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: qsTrId("lyrics.none.hint").arg(model.hintName)
                        font.family: Theme.fontFamily
                        // Pixel sizes are whole: 13.5 px rounds up.
                        font.pixelSize: 14
                        lineHeight: 1.45
                        color: Theme.textPrimary
                        opacity: 0.75
                    }
                    AppButton {
                        objectName: "lyrics-choose-file"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTrId("lyrics.none.choose")
                        highlighted: true
                        onClicked: model.pickFile()
                    }
                    Text {
                        width: noLyricsColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTrId("lyrics.none.offline")
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                        color: Theme.textPrimary
                        opacity: 0.6
                    }
                }
            }

            // The lines, over the whole content area while lyrics are in. A load hides them
            // and brings a new document, so the list reopens at the new lyrics' current line.
            Item {
                objectName: "lyrics-list-slot"
                anchors.fill: parent
                visible: !model.loading && model.hasLyrics

                LyricsListView {
                    objectName: "lyrics-list-view"
                    anchors.fill: parent
                    lyrics: model.document
                    offsetMs: model.offsetMs
                    showTranslation: model.showTranslation
                    textScale: model.textScale
                }
            }
        }

        // The progress and the transport buttons.
        Column {
            id: bottom
            objectName: "lyrics-bottom"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 22
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            topPadding: 8
            spacing: 4

            PlayerProgress {
                width: bottom.width
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 28

                IconButton {
                    objectName: "lyrics-previous"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "skip_previous"
                    iconSize: 32
                    iconColor: Theme.textPrimary
                    tooltip: qsTrId("player.previous")
                    onClicked: Player.previous()
                }

                AppAbstractButton {
                    id: play
                    objectName: "lyrics-play"
                    implicitWidth: 52
                    implicitHeight: 52
                    focusPolicy: Qt.TabFocus
                    hoverEnabled: true
                    readonly property string label: PlayerState.isPlaying ? qsTrId("controls.pause")
                                                                         : qsTrId("controls.play")
                    accessibleName: play.label
                    tooltip: play.label
                    onClicked: Player.togglePlay()

                    background: Rectangle {
                        radius: width / 2
                        color: Theme.textPrimary
                        Behavior on color {
                            ColorAnimation { duration: 200 }
                        }
                    }
                    contentItem: MaterialIcon {
                        name: PlayerState.isPlaying ? "pause" : "play_arrow"
                        size: 30
                        color: Theme.backgroundOpaque
                    }
                }

                IconButton {
                    objectName: "lyrics-next"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "skip_next"
                    iconSize: 32
                    iconColor: Theme.textPrimary
                    tooltip: qsTrId("player.next")
                    onClicked: Player.next()
                }
            }
        }
    }
}
